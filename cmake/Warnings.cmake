# Warnings for our own targets (not for third-party code).
function(krelstorm_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wsuggest-override)
endfunction()
