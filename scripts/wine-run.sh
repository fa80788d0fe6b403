#!/usr/bin/env bash
# Runs a Windows program under Wine, in a Wine prefix of its own that is made
# on first use: CTest's emulator for the Windows build. With no display
# unless AETHERVANE_WINE_DISPLAY names one (see wine-window-run.sh); a prefix
# that programs open windows in is made with that display set, so that Wine
# takes its X11 driver for it.
# Usage: wine-run.sh PREFIX PROGRAM [ARGUMENT...]
set -euo pipefail

prefix=$1
shift
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
# No Gecko or Mono to install, and no menu builder: making the prefix would
# have it write the prefix's file types into the home folder's desktop menus.
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WAYLAND_DISPLAY
if [ -n "${AETHERVANE_WINE_DISPLAY:-}" ]; then
    export DISPLAY=$AETHERVANE_WINE_DISPLAY
else
    unset DISPLAY
fi
# A drive T: of the prefix's own, whose root tests may write in and delete from.
export AETHERVANE_TEST_DRIVE='T:\'

# Tests start in parallel: one of them makes the prefix, the others wait.
if [ ! -e "$prefix/.made" ]; then
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        if [ ! -e "$prefix/.made" ]; then
            "$wine" wineboot --init >/dev/null 2>&1
            # A crashing test prints its backtrace and ends, with no dialog.
            "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
            # On a display of the tests' own there is no window manager: Wine
            # draws the windows' frames itself and waits for none to map.
            if [ -n "${DISPLAY:-}" ]; then
                "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
            fi
            mkdir -p "$prefix/drive_t"
            ln -sfn ../drive_t "$prefix/dosdevices/t:"
            touch "$prefix/.made"
        fi
    ) 9>"$prefix.lock"
fi
exec "$wine" "$@"
