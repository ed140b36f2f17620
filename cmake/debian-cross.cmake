# Cross-builds the Linux window for a Raspberry Pi with Debian's cross compiler for TRIPLE,
# against a sysroot of Debian's own packages for that architecture (lib.sh's ensure_sysroot makes
# it under build/sysroot/ARCH). Included by the toolchain file of each architecture, which sets
# ringolo_triple, ringolo_debian_arch, ringolo_qemu and CMAKE_SYSTEM_PROCESSOR first.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${ringolo_triple}-gcc)
set(CMAKE_CXX_COMPILER ${ringolo_triple}-g++)

# try_compile's projects read this file again, and see only the variables listed here.
set(RINGOLO_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../build/sysroot/${ringolo_debian_arch}"
    CACHE PATH "The target's Debian packages, extracted")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES RINGOLO_SYSROOT)
get_filename_component(RINGOLO_SYSROOT "${RINGOLO_SYSROOT}" ABSOLUTE)
if(NOT EXISTS "${RINGOLO_SYSROOT}/.packages")
    message(FATAL_ERROR "No sysroot in ${RINGOLO_SYSROOT}: scripts/sysroot ${ringolo_debian_arch} makes it")
endif()
set(CMAKE_SYSROOT "${RINGOLO_SYSROOT}")

# The target's headers, libraries and CMake packages from the sysroot; the build's own programs
# (rsvg-convert, gzip) and Qt's code generators (moc, rcc, uic) from the host.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${RINGOLO_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${RINGOLO_SYSROOT}/usr/lib/${ringolo_triple}/pkgconfig:${RINGOLO_SYSROOT}/usr/share/pkgconfig")

# The target's programs the build and the tests run (the icon converter, the test programs) go
# through qemu-user, with the sysroot as the place of their loader and libraries. qemu looks
# there for most paths, but not for faccessat's, by which Qt checks its plugin folder: named.
set(CMAKE_CROSSCOMPILING_EMULATOR ${ringolo_qemu} -L ${RINGOLO_SYSROOT}
    -E QT_PLUGIN_PATH=/usr/lib/${ringolo_triple}/qt6/plugins)

# The .deb's architecture, which dpkg on the build machine would give as its own, and where
# dpkg-shlibdeps finds the target's libraries: in the sysroot, whose DEBIAN/ holds their symbols.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${ringolo_debian_arch})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${RINGOLO_SYSROOT}/usr/lib/${ringolo_triple})
