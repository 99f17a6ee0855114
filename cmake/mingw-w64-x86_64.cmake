# Cross-compiles for 64-bit Windows with mingw-w64; the tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZK_MINGW_PREFIX x86_64-w64-mingw32)
# The posix thread model gives std::thread and std::mutex to GoogleTest.
find_program(CMAKE_C_COMPILER NAMES ${ZK_MINGW_PREFIX}-gcc-posix ${ZK_MINGW_PREFIX}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${ZK_MINGW_PREFIX}-g++-posix ${ZK_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${ZK_MINGW_PREFIX}-windres REQUIRED)

# Every executable, tests and benchmarks included, carries its C++ runtime, so
# Wine needs no mingw DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

set(CMAKE_FIND_ROOT_PATH /usr/${ZK_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

find_program(ZK_WINE NAMES wine wine64)
if(ZK_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZK_WINE})
endif()
