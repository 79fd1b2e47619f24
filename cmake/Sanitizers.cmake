# AddressSanitizer + UndefinedBehaviorSanitizer for the whole build, so that
# the libraries, the test programs and GoogleTest's main agree on the runtime.
if(KRELSTORM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# A fuzz build instruments every library for libFuzzer's coverage feedback;
# only the fuzz programs link libFuzzer itself (fuzz/CMakeLists.txt).
if(KRELSTORM_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
