# Cross build for 32-bit Windows with Debian's mingw-w64 (posix thread model,
# for std::mutex). Double arithmetic goes through SSE2 as on x86-64, so that
# only long double uses the x87 unit and the answers match the 64-bit builds.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(NEBBIX_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
