#!/usr/bin/env bash
# Makes the program file's icon, 32x32 in 16 colours, from the window's XPM
# icon, so that Windows shows the picture that the Linux window carries.
# Needs ImageMagick. Usage: win32/make-icon.sh
set -euo pipefail
cd "$(dirname "$0")/.."
convert qt/aethervane-viewer.xpm -colors 16 -type Palette ico:win32/aethervane-viewer.ico
