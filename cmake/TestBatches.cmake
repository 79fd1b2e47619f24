# Test sources compiled in batches: with KRELSTORM_BATCH_TESTS on, each run of
# sixteen sources of a test program is compiled as one translation unit (a
# "unity" build). Most of a test file's compile time goes to the headers and
# templates it shares with the others, which a batch reads and generates
# once. A test file keeps its file-local helpers in
# `namespace TEST_FILE_SCOPE`: in a batch the name is unique to each file, so
# that helpers of the same name in two files stay apart; without batches it
# stands for the anonymous namespace.
option(KRELSTORM_BATCH_TESTS "Compile the test sources in batches of sixteen" ON)

function(krelstorm_batch_test_sources target)
  if(KRELSTORM_BATCH_TESTS)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE 16
      UNITY_BUILD_UNIQUE_ID TEST_FILE_SCOPE)
  else()
    target_compile_definitions(${target} PRIVATE TEST_FILE_SCOPE=)
  endif()
endfunction()
