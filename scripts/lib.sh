# Shared by the scripts: what a fresh Debian 12 machine needs, installed only when missing.
# shellcheck shell=bash

ringolo_packages=(
    cmake ninja-build g++ clang libclang-rt-14-dev
    qt6-base-dev qt6-qpa-plugins fonts-liberation
    libgtest-dev libgmock-dev libbenchmark-dev libfast-float-dev
    xvfb xauth xdotool imagemagick dbus-x11 at-spi2-core python3-pyatspi libx11-dev
    libqt6svg6 desktop-file-utils appstream dpkg-dev file valgrind
)
# The web edition: clang 19 for wasm32-wasi with its C and C++ libraries, and Node for its tests.
ringolo_packages+=(
    clang-19 lld-19 llvm-19 wasi-libc libc++-19-dev-wasm32 libc++abi-19-dev-wasm32
    libclang-rt-19-dev-wasm32 nodejs
)
# The web page: the font as WOFF2, the icons, and Chromium and npm for its tests. npm only
# where there is none yet: a Node that brings its own npm must not be replaced by Debian's.
ringolo_packages+=(woff2 librsvg2-bin chromium)
command -v npm >/dev/null || ringolo_packages+=(npm)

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

# A private X server on a display number it picks itself, so parallel runs never collide.
# Sets DISPLAY and XDG_RUNTIME_DIR; ringolo_work is a scratch folder, and every pid added to
# ringolo_pids is ended, and the folder removed, when the calling script exits.
start_private_display() {
    ringolo_work=$(mktemp -d)
    ringolo_pids=()
    trap 'for pid in "${ringolo_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
          rm -rf "$ringolo_work"' EXIT
    local fd display
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 800x600x24 -nolisten tcp >"$ringolo_work/xvfb.log" 2>&1 &
    ringolo_pids+=($!)
    if ! read -r -t 10 display <&"$fd"; then
        echo "Xvfb did not start" >&2
        cat "$ringolo_work/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$display" XDG_RUNTIME_DIR="$ringolo_work"
}
