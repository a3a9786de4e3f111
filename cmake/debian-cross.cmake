# Cross-compiling with Debian's cross compilers for one architecture. The
# architecture's file sets PUSHWRIGHT_TRIPLET and CMAKE_SYSTEM_PROCESSOR and
# includes this one. The target's libraries are Debian's multiarch packages in
# /usr/lib/<triplet>; the SDL headers and link files come from the -dev
# packages unpacked into PUSHWRIGHT_SDL_DEV_ROOT (scripts/cross.sh), because
# Debian's libsdl1.2-dev cannot be installed for two architectures at once.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${PUSHWRIGHT_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${PUSHWRIGHT_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${PUSHWRIGHT_TRIPLET})
# GCC's notes on ARM that an argument is passed differently than before GCC
# 7.1 concern mixing with code built by that old compiler; nothing here is.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)

# Test programs and build steps that run a built program go through qemu-user.
set(CMAKE_CROSSCOMPILING_EMULATOR ${PUSHWRIGHT_QEMU})

if(DEFINED PUSHWRIGHT_SDL_DEV_ROOT)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} ${PUSHWRIGHT_SDL_DEV_ROOT})
  set(ENV{PKG_CONFIG_LIBDIR} ${PUSHWRIGHT_SDL_DEV_ROOT}/usr/lib/${PUSHWRIGHT_TRIPLET}/pkgconfig)
endif()
