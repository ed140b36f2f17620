# 64-bit Raspberry Pi OS (Pi 3, 4, 5, Zero 2 W): Debian's arm64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(ringolo_triple aarch64-linux-gnu)
set(ringolo_debian_arch arm64)
set(ringolo_qemu qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
