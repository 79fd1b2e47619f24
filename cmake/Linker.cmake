# Links with LLVM's lld when the compiler can use it: the test build links
# the whole game into each of its programs, which lld does several times
# faster than the system's default linker. Without lld the default linker
# serves.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" KRELSTORM_HAVE_LLD)
if(KRELSTORM_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
