#!/usr/bin/env bash
# Runs the viewer on a copy of samples/ under Xvfb with the openbox window
# manager, selects the first sample, points at its weight so that the field's
# tooltip shows, and saves a picture of the window, title bar included, to
# docs/viewer.png (or the file given).
set -euo pipefail
cd "$(dirname "$0")/.."
output=$(realpath -m "${1:-docs/viewer.png}")
scripts/install-deps.sh xvfb xauth x11-utils xdotool imagemagick openbox
cmake --preset release >/dev/null
cmake --build --preset release --target aethervane-viewer >/dev/null
mkdir -p "$(dirname "$output")"

# A folder of its own, so that the picture shows no path of this checkout.
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/planes"
cp samples/*.pln "$folder/planes/"

export output folder viewer="$PWD/build/release/app/aethervane-viewer"
xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -dpi 96" bash -c '
    set -euo pipefail
    openbox >/dev/null 2>&1 &
    (cd "$folder/planes" && exec "$viewer") &
    viewer_pid=$!
    trap "kill $viewer_pid 2>/dev/null || true" EXIT
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --name "^Aethervane Plane Viewer$" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "the viewer did not open" >&2; exit 1; }
    # The window manager has placed and shown the window before it is used.
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    sleep 1
    # Where the window lies on the screen: its client area, menu bar included.
    geometry=$(xwininfo -id "$window")
    left=$(awk "/Absolute upper-left X/ { print \$4 }" <<<"$geometry")
    top=$(awk "/Absolute upper-left Y/ { print \$4 }" <<<"$geometry")
    width=$(awk "/Width:/ { print \$2 }" <<<"$geometry")
    height=$(awk "/Height:/ { print \$2 }" <<<"$geometry")
    # The first entry of the file list, then the weight value, whose tooltip
    # shows after a moment; the view settles before the shot.
    xdotool mousemove $((left + 500)) $((top + 45)) click 1
    sleep 0.3
    xdotool mousemove $((left + 110)) $((top + 243))
    sleep 1.5
    # The window with its frame: openbox draws a title bar above the client
    # area and a border of one pixel around.
    import -window root -crop "$((width + 2))x$((height + 21))+$((left - 1))+$((top - 20))" +repage "$output"
'
echo "saved $output"
