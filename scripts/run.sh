#!/usr/bin/env bash
# Installs what is missing, builds, and opens the viewer on samples/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --target aethervane-viewer planesheet
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display to open the window on: run this from a desktop session," >&2
    echo "or see the window with scripts/screenshot.sh, which runs it under Xvfb." >&2
    exit 1
fi
cd samples
exec ../build/release/app/aethervane-viewer
