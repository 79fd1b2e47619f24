# AddressSanitizer + UndefinedBehaviorSanitizer for the whole build, so that
# the libraries, the test programs and GoogleTest's main agree on the runtime.
if(KRELSTORM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
