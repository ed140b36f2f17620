# Shared by the scripts: what a fresh Debian 12 machine needs, installed only when missing.
# shellcheck shell=bash

ringolo_packages=(
    cmake ninja-build g++ clang libclang-rt-14-dev
    qt6-base-dev qt6-qpa-plugins fonts-liberation
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool imagemagick dbus-x11 at-spi2-core python3-pyatspi libx11-dev
    libqt6svg6 desktop-file-utils appstream dpkg-dev file valgrind
)

ensure_packages() {
    local missing=() p
    for p in "${ringolo_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

# Configures a preset's tree once; after that Ninja reconfigures by itself when CMake files change.
configure() {
    [ -f "build/$1/build.ninja" ] || cmake --preset "$1" >/dev/null
}

build() {
    configure "$1"
    cmake --build --preset "$1"
}
