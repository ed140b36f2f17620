# Shared by the scripts: what a fresh Debian 12 machine needs, installed only when missing.
# shellcheck shell=bash

# What building and running the program needs (scripts/run), one package a line. The program
# also uses the last two when they are there: the Wayland platform plugin and Qt's own Dutch.
ringolo_run_packages=(
    cmake
    ninja-build
    g++
    qt6-base-dev
    qt6-qpa-plugins
    fonts-liberation
    libfast-float-dev
    libfontconfig-dev
    # Grapheme clusters for the edit rule (the web module compiles the same release's source).
    libutf8proc-dev
    pkg-config
    # The window icon's pixels are rendered from its SVG at build time.
    librsvg2-bin
    qt6-wayland
    qt6-translations-l10n
)
# Everything else the tests, benchmarks, screenshots and the package need (scripts/test).
ringolo_test_packages=(
    clang
    libclang-rt-14-dev
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    xvfb
    xauth
    xdotool
    imagemagick
    dbus-x11
    at-spi2-core
    python3-pyatspi
    libx11-dev
    desktop-file-utils
    appstream
    dpkg-dev
    file
    valgrind
    weston
    qt6ct
    lintian
    man-db
    # The web page in three engines: Chromium, Firefox ESR and WebKitGTK (its WebDriver
    # server and MiniBrowser), and the locale sources WebKitGTK's languages are compiled from.
    chromium
    firefox-esr
    webkit2gtk-driver
    locales
    # The nginx configuration beside the Caddyfile, tested unprivileged, and the self-signed
    # certificate its HTTPS example is tested with.
    nginx-light
    libnginx-mod-http-brotli-static
    openssl
    # GoogleTest's sources, to build the tables for Windows (run under Wine).
    googletest
)
# npm only where there is none yet: a Node that brings its own npm must not be replaced by Debian's.
command -v npm >/dev/null || ringolo_test_packages+=(npm)

# What building and serving the web edition needs (scripts/web): clang 19 for wasm32-wasi with
# its C and C++ libraries and binaryen's optimiser, Node to generate the page, fontTools (with
# brotli for WOFF2) to cut the faces, the icons' pixels, and Caddy to serve the site.
ringolo_web_packages=(
    cmake
    ninja-build
    libfast-float-dev
    clang-19
    lld-19
    llvm-19
    wasi-libc
    libc++-19-dev-wasm32
    libc++abi-19-dev-wasm32
    libclang-rt-19-dev-wasm32
    binaryen
    # utf8proc's source comes from Debian's source package (cmake/Utf8procSource.cmake); a host C
    # compiler builds its grapheme tables from it.
    debian-archive-keyring
    gcc
    nodejs
    # the served scripts and style without comments and indentation
    node-terser
    node-clean-css
    fonttools
    python3-fonttools
    python3-brotli
    librsvg2-bin
    python3
    caddy
)

# What building, testing and packaging the Windows edition needs (the windows preset): Debian's
# mingw-w64 cross compiler (posix threads) and its windres, the icon's pixels and the .ico,
# Wine to run the exe and its tests with the face the window is drawn in, and the packages'
# tools (wixl for the MSI, zip). utf8proc's source comes as for the web edition.
ringolo_windows_packages=(
    cmake
    ninja-build
    libfast-float-dev
    g++-mingw-w64-x86-64-posix
    binutils-mingw-w64-x86-64
    debian-archive-keyring
    gcc
    librsvg2-bin
    icoutils
    wine
    wine64
    fonts-wine
    msitools
    wixl
    # The MSI's summary and File table mended after wixl, through libmsi from Python.
    gir1.2-libmsi-1.0
    python3-gi
    zip
    python3
    # Real UTF-8 locales for the Windows tests (localedef), so Wine takes paths beyond ASCII.
    locales
)

# What cross-building the Linux window for a Raspberry Pi and testing it here needs (the arm64
# and armhf presets): Debian's cross compilers, qemu-user to run what they build, and mmdebstrap
# to extract the target's own packages into a sysroot (ensure_sysroot), which leaves the
# machine's packages alone. Qt's code generators come from the host's qt6-base-dev.
ringolo_arm_packages=(
    cmake
    ninja-build
    g++-aarch64-linux-gnu
    g++-arm-linux-gnueabihf
    qemu-user-static
    mmdebstrap
    debian-archive-keyring
    qt6-base-dev
    librsvg2-bin
    dpkg-dev
)
# The target's packages in the sysroot: what the window, its tests and the start-up floor build
# against, and what they load when run under qemu (the X11 platform plugin, the face).
ringolo_sysroot_packages=(
    libc6-dev
    libstdc++-12-dev
    qt6-base-dev
    libfontconfig-dev
    libutf8proc-dev
    libfast-float-dev
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    libx11-dev
    qt6-qpa-plugins
    fonts-liberation
)
ringolo_debian_sources=(
    "deb http://deb.debian.org/debian bookworm main"
    "deb http://deb.debian.org/debian bookworm-updates main"
    "deb http://deb.debian.org/debian-security bookworm-security main"
)

# What shows how a rebuilt release differs (scripts/rebuild): diffoscope, installed without
# what it recommends, the tools for formats Ringolo has none of (R, Java, ffmpeg, ...).
ringolo_report_packages=(
    diffoscope-minimal
)

# Installs what is missing of the lists named (run, test, web, windows, arm, report); with no
# name, of the first four, what every amd64 artefact and its tests need. The report list comes
# without recommended packages.
ensure_packages() {
    local lists=("$@") missing=() bare=() list p
    [ ${#lists[@]} -eq 0 ] && lists=(run test web windows)
    for list in "${lists[@]}"; do
        local -n packages="ringolo_${list}_packages"
        for p in "${packages[@]}"; do
            dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' && continue
            if [ "$list" = report ]; then bare+=("$p"); else missing+=("$p"); fi
        done
    done
    [ ${#missing[@]} -eq 0 ] && [ ${#bare[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]} ${bare[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    local install=(env DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq)
    [ ${#missing[@]} -eq 0 ] || "${install[@]}" "${missing[@]}"
    [ ${#bare[@]} -eq 0 ] || "${install[@]}" --no-install-recommends "${bare[@]}"
}

# The Debian packages of architecture $1 (arm64, armhf) extracted into build/sysroot/$1, made
# again when the list changes. Nothing is installed or configured there: the cross builds read
# their headers and libraries, qemu their loader and libraries. Kept beside them: apt's lists
# and configuration (the packages' dependencies are resolved against the same archive) and, in
# DEBIAN/, the libraries' symbols and shlibs, where dpkg-shlibdeps reads those of a package it
# finds a library in.
ensure_sysroot() {
    local arch=$1 root=build/sysroot/$1 wanted deb link
    wanted="bookworm ${ringolo_sysroot_packages[*]} ${ringolo_debian_sources[*]}"
    [ "$(cat "$root/.packages" 2>/dev/null)" = "$wanted" ] && return 0
    rm -rf "$root"
    mkdir -p build/sysroot
    # The merged-usr hook's dpkg talks; what mmdebstrap said is shown when it fails.
    mmdebstrap --quiet --variant=extract --architectures="$arch" --skip=cleanup/apt \
        --hook-dir=/usr/share/mmdebstrap/hooks/merged-usr \
        --include="$(IFS=,; echo "${ringolo_sysroot_packages[*]}")" \
        bookworm "$root" "${ringolo_debian_sources[@]}" >"build/sysroot/$arch.log" 2>&1 ||
        { cat "build/sysroot/$arch.log" >&2; return 1; }
    mkdir "$root/DEBIAN"
    for deb in "$root"/var/cache/apt/archives/*.deb; do
        dpkg-deb --info "$deb" symbols >>"$root/DEBIAN/symbols" 2>/dev/null || true
        dpkg-deb --info "$deb" shlibs >>"$root/DEBIAN/shlibs" 2>/dev/null || true
    done
    rm -f "$root"/var/cache/apt/archives/*.deb
    # Links to an absolute path (libm.so to /lib/...) would lead the linker out of the sysroot.
    find "$root" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
        ln -sfn "$(realpath -sm --relative-to="$(dirname "$link")" "$root$(readlink "$link")")" "$link"
    done
    echo "$wanted" >"$root/.packages"
}

# Configures a preset's tree once; after that Ninja reconfigures by itself when CMake files change.
# A preset's cache variables reach an existing tree only through the preset, so a tree older
# than CMakePresets.json is configured again.
configure() {
    if [ ! -f "build/$1/build.ninja" ] || [ CMakePresets.json -nt "build/$1/CMakeCache.txt" ]; then
        cmake --preset "$1" >/dev/null
    fi
}

# Compiles the UTF-8 locales NAME... (nl_NL, say) into FOLDER, for LOCPATH: a locale of the
# run's own, whatever the machine has generated. localedef may warn and still write it.
compile_locales() {
    local folder=$1 name
    shift
    mkdir -p "$folder"
    for name in "$@"; do
        localedef -i "$name" -f UTF-8 "$folder/$name.UTF-8" 2>/dev/null || true
        [ -d "$folder/$name.UTF-8" ] || { echo "localedef could not make $name.UTF-8" >&2; return 1; }
    done
}

build() {
    configure "$1"
    cmake --build --preset "$1"
}

# A scratch folder, ringolo_work, and a list of pids, ringolo_pids: every pid added is ended,
# and the folder removed, when the calling script exits. Commands added to ringolo_cleanup run
# first (a Wine prefix's server is told to end before its folder goes).
start_private_work() {
    ringolo_work=$(mktemp -d)
    ringolo_pids=()
    ringolo_cleanup=()
    trap 'for step in "${ringolo_cleanup[@]}"; do eval "$step" || true; done
          for pid in "${ringolo_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
          rm -rf "$ringolo_work"' EXIT
}

# A private X server, so parallel runs never collide. Its number is drawn at random, well
# away from the page tests' range (200-999): X servers left to pick the lowest free number with
# -displayfd alone at the same moment can take over each other's socket, while a server given
# its number takes the lock first and exits if the number is taken, and another is drawn.
# -noreset: by default the server resets whenever its last client leaves (dbus-launch's does,
# early), and a program connecting during the reset is refused: "could not connect to display".
# Sets DISPLAY and XDG_RUNTIME_DIR (the scratch folder). SIZE is the screen's (ringolo_screen,
# or 800x600, unless given): the windows with their "Meer" panel open are wider than 800 pixels.
start_private_display() {
    start_private_work
    local size=${1:-${ringolo_screen:-800x600}} attempt fd number shown pid tick
    for attempt in $(seq 20); do
        number=$((1000 + RANDOM % 30000))
        exec {fd}<> <(:)
        Xvfb ":$number" -displayfd "$fd" -screen 0 "${size}x24" -nolisten tcp -noreset \
            >"$ringolo_work/xvfb.log" 2>&1 &
        pid=$!
        shown=
        # Xvfb writes the number once it listens; if it exits first, nothing comes.
        for tick in $(seq 100); do
            read -r -t 0.1 shown <&"$fd" || true
            [ -n "$shown" ] || ! kill -0 "$pid" 2>/dev/null && break
        done
        exec {fd}<&-
        if [ "$shown" = "$number" ]; then
            ringolo_pids+=("$pid")
            export DISPLAY=":$number" XDG_RUNTIME_DIR="$ringolo_work"
            return 0
        fi
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    echo "Xvfb found no free display" >&2
    cat "$ringolo_work/xvfb.log" >&2
    return 1
}

# A private headless Wayland compositor on a socket in its own runtime folder (the scratch
# folder), with no X display beside it. Sets WAYLAND_DISPLAY and XDG_RUNTIME_DIR.
start_private_compositor() {
    start_private_work
    unset DISPLAY
    export XDG_RUNTIME_DIR="$ringolo_work" WAYLAND_DISPLAY=wayland-ringolo
    weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 --no-config \
        >"$ringolo_work/weston.log" 2>&1 &
    ringolo_pids+=($!)
    local i
    for i in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && return 0
        sleep 0.1
    done
    echo "weston did not start" >&2
    cat "$ringolo_work/weston.log" >&2
    return 1
}

# Qt programs started after this take qt6ct's "darker" colour scheme, from a private
# configuration folder in the scratch folder, never the user's. Call after start_private_*.
use_dark_scheme() {
    export XDG_CONFIG_HOME="$ringolo_work/config" QT_QPA_PLATFORMTHEME=qt6ct
    mkdir -p "$XDG_CONFIG_HOME/qt6ct"
    printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\nstyle=Fusion\n' \
        /usr/share/qt6ct/colors/darker.conf >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
}

# A private session bus with the accessibility bus on it, for driving the program as a screen
# reader would. Call after one of the start_private_* above.
start_accessibility_bus() {
    eval "$(dbus-launch --sh-syntax)"
    ringolo_pids+=("$DBUS_SESSION_BUS_PID")
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$ringolo_work/atspi.log" 2>&1 &
    ringolo_pids+=($!)
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
}

# Succeeds when two folders scripts/release wrote hold the same artefacts, byte for byte (their
# own modes and times aside); else shows diffoscope's report of every difference and fails.
same_release() {
    if cmp -s "$1/SHA256SUMS" "$2/SHA256SUMS" && (cd "$1" && sha256sum --quiet -c SHA256SUMS) &&
        (cd "$2" && sha256sum --quiet -c SHA256SUMS) &&
        [ "$(ls -A "$1")" = "$(ls -A "$2")" ]; then
        return 0
    fi
    echo "The release in $2 differs from the one in $1:" >&2
    diffoscope --no-progress --exclude-directory-metadata=yes "$1" "$2" >&2 || true
    return 1
}
