#!/usr/bin/env bash
# Runs the viewer on samples/ under Xvfb, selects the first sample and saves a
# screenshot of the window to docs/viewer.png (or the file given).
set -euo pipefail
cd "$(dirname "$0")/.."
output=$(realpath -m "${1:-docs/viewer.png}")
scripts/install-deps.sh xvfb xauth x11-utils xdotool imagemagick
cmake --preset release >/dev/null
cmake --build --preset release --target aethervane-viewer >/dev/null
mkdir -p "$(dirname "$output")"

export output
xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -dpi 96" bash -c '
    set -euo pipefail
    (cd samples && exec ../build/release/app/aethervane-viewer) &
    viewer=$!
    trap "kill $viewer 2>/dev/null || true" EXIT
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --name "^Aethervane Plane Viewer$" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "the viewer did not open" >&2; exit 1; }
    # The first entry of the file list, and the view settles before the shot.
    xdotool mousemove --window "$window" 500 45 click 1
    sleep 0.5
    import -window "$window" "$output"
'
echo "saved $output"
