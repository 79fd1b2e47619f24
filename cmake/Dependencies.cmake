# Third-party libraries, all from the distribution's -dev packages
# (scripts/setup.sh installs them).
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(TREMOR REQUIRED IMPORTED_TARGET vorbisidec)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)

if(KRELSTORM_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()

if(KRELSTORM_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
