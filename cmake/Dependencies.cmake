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

# The sample-content generator draws with Cairo, rasterises its fonts with
# FreeType and encodes its music with the reference Vorbis encoder (which
# exports the same symbol names as the integer decoder the framework plays
# with, so the two never share a program).
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
find_package(Freetype REQUIRED)
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)

if(KRELSTORM_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()

if(KRELSTORM_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
