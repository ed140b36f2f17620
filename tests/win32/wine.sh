# shellcheck shell=bash
# Wine for the Windows edition's tests: Debian's wine64, never the user's prefix. Sourced after
# scripts/lib.sh.
#
# A run makes one prefix (tests/win32/prefix, a CTest fixture) in the build tree: `template`,
# which no server ever runs in, and `shared`, a copy for the console tests, which run side by
# side under its one wineserver. A test with windows takes its own copy of the template with
# its own server and X server, so its clicks and keys meet no other test's windows.

# No debug channels, and no prompt to install Mono or Gecko; no menu entries or file
# associations written into the real home.
wine_environment() {
    export WINEDEBUG=-all WINEARCH=win64
    export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
    unset WINESERVER WINELOADER
}

# Points Wine at prefix folder $1, whose home is beside it: wineboot links the profile's
# Desktop and Documents to the home's, which must not be the user's.
wine_use_prefix() {
    export WINEPREFIX="$1/prefix" HOME="$1/home"
    mkdir -p "$HOME"
}

# A copy of the template $1 into $2: the large files that are never written (the DLLs and
# programs) linked, everything else (registry, ini files) copied, so the copy writes nothing
# back into the template.
wine_copy_prefix() {
    cp -al "$1" "$2"
    find "$2" -type f ! \( -iname '*.dll' -o -iname '*.exe' -o -iname '*.drv' -o -iname '*.sys' \
        -o -iname '*.nls' -o -iname '*.ocx' -o -iname '*.cpl' -o -iname '*.acm' -o -iname '*.tlb' \
        -o -iname '*.ax' -o -iname '*.ds' -o -iname '*.fon' -o -iname '*.ttf' -o -iname '*.com' \
        -o -iname '*.mui' -o -iname '*.msstyles' -o -iname '*.vxd' \) -print0 |
        while IFS= read -r -d '' file; do
            cp -p "$file" "$file.copy" && mv -f "$file.copy" "$file"
        done
}

# Wine takes its user locale from the first program of a session, so every program in a
# prefix runs under the one in wine_locale (nl_NL.UTF-8, say; unset: the caller's). Through env,
# so that the shell itself does not try a locale it may not have.
wine_locale=${wine_locale:-}
# The locales the tests run Wine under, compiled by the prefix fixture into the run's folder
# (glibc finds them through LOCPATH): without the real locale, glibc falls back to ASCII and
# Wine, which still takes the locale's name for its region, cannot take a path beyond ASCII.
wine_locales=(nl_NL en_US)

# Compiles wine_locales into folder $1/locales.
wine_make_locales() {
    compile_locales "$1/locales" "${wine_locales[@]}"
}
wine_command() {
    env ${wine_locale:+LC_ALL="$wine_locale"} "$@"
}

# Registry values from a REGEDIT4 file $1, in the current prefix.
wine_registry() {
    wine_command wine regedit /S "$(wine_command winepath -w "$1")"
}

# The current prefix's server, started now and kept until the calling script exits, when it is
# told to end (with every program in the prefix) before the scratch folder goes.
wine_start_server() {
    wine_command wineserver -f -p &
    ringolo_pids+=($!)
    ringolo_cleanup+=("WINEPREFIX='$WINEPREFIX' wineserver -k 2>/dev/null; wait $! 2>/dev/null")
}

# A private copy of the run's template prefix (folder $1, made by tests/win32/prefix) with its
# own server, in the scratch folder, under wine_locale from $1's locales; with $2, the screen's
# dots per inch (LogPixels). Its windows live on a Wine desktop as large as the X screen ($3,
# 800x600 by default), so Wine itself activates and focuses windows as Windows does (a message
# box gives the focus back to its owner), with no window manager. Call after
# start_private_display.
wine_private_prefix() {
    wine_environment
    if [ -n "$wine_locale" ]; then
        if [ ! -d "$1/locales/$wine_locale" ]; then
            echo "wine_private_prefix: no locale $wine_locale in $1/locales" >&2
            return 1
        fi
        export LOCPATH="$1/locales"
    fi
    mkdir -p "$ringolo_work/wine"
    wine_copy_prefix "$1/template/prefix" "$ringolo_work/wine/prefix"
    wine_use_prefix "$ringolo_work/wine"
    wine_start_server
    {
        printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\n"Desktop"="Default"\n\n'
        printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\n"Default"="%s"\n\n' \
            "${3:-800x600}"
        printf '[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:%08x\n' "${2:-96}"
    } >"$ringolo_work/session.reg"
    wine_registry "$ringolo_work/session.reg"
}
