# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compilers of the POSIX thread model
# (g++-mingw-w64-x86-64-posix: std::thread and std::mutex, which GoogleTest needs, exist only
# there). Used by the Windows build of the plain parts (cmake/plain_parts.cmake):
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PLOTARIS_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PLOTARIS_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PLOTARIS_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${PLOTARIS_MINGW_TRIPLET}-windres)

# Headers and libraries only from the target's own tree; programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${PLOTARIS_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs carry the C++ runtime and the thread library, so they run without MinGW's DLLs
# beside them (under Wine, or copied to a Windows machine).
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
