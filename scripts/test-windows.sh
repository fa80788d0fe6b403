#!/usr/bin/env bash
# Installs what is missing, cross-builds the decoder, planesheet and the
# Win32 viewer for Windows with mingw-w64, and runs their tests under Wine:
# the window's tests on an Xvfb display of this script's own, ended by its
# PID at the end; then tests the installer and the zip
# (scripts/test-windows-packages.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
# Bookworm's wine64 runs 64-bit programs on its own: no i386 architecture needed.
scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine64 googletest xvfb nsis
cmake --preset windows
cmake --build --preset windows

# The programs run on a bare Windows: they take no DLL but the system's own.
for program in build/windows/cli/planesheet.exe build/windows/win32/aethervane-viewer.exe; do
    foreign=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\tDLL Name: //p' |
              grep -viE '^(kernel32|msvcrt|shell32|user32|gdi32|comctl32|uxtheme|ntdll|oleacc|ole32|oleaut32)\.dll$' || true)
    if [ -n "$foreign" ]; then
        echo "$program needs DLLs that Windows does not bring: $foreign" >&2
        exit 1
    fi
done

# shellcheck source=scripts/xvfb.sh
source scripts/xvfb.sh
start_xvfb
stop()
{
    # Wine's programs in the window tests' prefix end before their display does.
    WINEPREFIX=$PWD/build/windows/wine-prefix-display "$(command -v wineserver || echo /usr/lib/wine/wineserver)" -w || true
    stop_xvfb
}
trap stop EXIT
AETHERVANE_WINE_DISPLAY=$xvfb_display ctest --preset windows -j "$(nproc)"

scripts/test-windows-packages.sh
