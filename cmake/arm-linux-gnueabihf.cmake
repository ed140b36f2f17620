# 32-bit Raspberry Pi OS on ARMv7 and later (Pi 2, 3, 4, Zero 2 W): Debian's armhf.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(ringolo_triple arm-linux-gnueabihf)
set(ringolo_debian_arch armhf)
set(ringolo_qemu qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
