#!/usr/bin/env bash
# Runs a Windows program under Wine, in a Wine prefix of its own that is made
# on first use, with no display: CTest's emulator for the Windows build.
# Usage: wine-run.sh PREFIX PROGRAM [ARGUMENT...]
set -euo pipefail

prefix=$1
shift
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
# No Gecko or Mono to install, and no menu builder: making the prefix would
# have it write the prefix's file types into the home folder's desktop menus.
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY

# Tests start in parallel: one of them makes the prefix, the others wait.
if [ ! -e "$prefix/.made" ]; then
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        if [ ! -e "$prefix/.made" ]; then
            "$wine" wineboot --init >/dev/null 2>&1
            # A crashing test prints its backtrace and ends, with no dialog.
            "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
            touch "$prefix/.made"
        fi
    ) 9>"$prefix.lock"
fi
exec "$wine" "$@"
