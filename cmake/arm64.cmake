# 64-bit ARM (Debian arm64).
set(PUSHWRIGHT_TRIPLET aarch64-linux-gnu)
set(PUSHWRIGHT_QEMU qemu-aarch64-static)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
