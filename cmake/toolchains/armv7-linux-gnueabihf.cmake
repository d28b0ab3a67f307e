# 32-bit ARM (armv7, hard float) Linux with Debian's cross compiler
# (g++-arm-linux-gnueabihf) and the target's libraries through multiarch
# (libsqlite3-dev:armhf ...). time_t and pointers are 32 bits here, as on
# older Android phones. The tests run under qemu-arm (scripts/test-cross).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7-a)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
# The loader and C library of libc6:armhf (multiarch), the ones the other libraries came with.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# pkg-config must read the target's .pc files, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/arm-linux-gnueabihf/pkgconfig:/usr/share/pkgconfig)
# ARM code, not Thumb: a Thumb function's address is odd, which UndefinedBehaviorSanitizer's
# alignment check takes for a misaligned reference whenever a function is bound to one. The
# check is here for data (RapidJSON's values), which it then sees alone.
# -Wno-psabi: GCC notes on every std::map iterator that its ARM argument passing changed in
# GCC 7.1; everything here is built by one compiler, so the note says nothing.
set(CMAKE_C_FLAGS_INIT "-marm")
set(CMAKE_CXX_FLAGS_INIT "-marm -Wno-psabi")
