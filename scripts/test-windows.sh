#!/usr/bin/env bash
# Installs what is missing, cross-builds the decoder and planesheet for
# Windows with mingw-w64 and runs their tests under Wine, with no display;
# then tests the installer and the zip (scripts/test-windows-packages.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
# Bookworm's wine64 runs 64-bit programs on its own: no i386 architecture needed.
scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine64 googletest nsis
cmake --preset windows
cmake --build --preset windows

# planesheet.exe runs on a bare Windows: it takes no DLL but the system's own.
program=build/windows/cli/planesheet.exe
foreign=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\tDLL Name: //p' |
          grep -viE '^(kernel32|msvcrt|shell32|ntdll)\.dll$' || true)
if [ -n "$foreign" ]; then
    echo "$program needs DLLs that Windows does not bring: $foreign" >&2
    exit 1
fi

ctest --preset windows -j "$(nproc)"

scripts/test-windows-packages.sh
