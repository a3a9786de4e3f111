# 32-bit ARM with hardware floating point (Debian armhf).
set(PUSHWRIGHT_TRIPLET arm-linux-gnueabihf)
set(PUSHWRIGHT_QEMU qemu-arm-static)
set(CMAKE_SYSTEM_PROCESSOR arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
