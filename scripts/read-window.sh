#!/usr/bin/env bash
# Reads the real window as a screen reader does: runs the viewer on a copy of
# samples/ under Xvfb with openbox, a D-Bus session and the AT-SPI bus, prints
# its accessible tree, then presses Tab, Space, Down, Down, Return and "n" in
# it and prints what each key made the window tell (scripts/read_window.py).
# Other keys, as xdotool names them, may be given instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh xvfb xauth xdotool openbox dbus-daemon at-spi2-core python3-pyatspi
cmake --preset release >/dev/null
cmake --build --preset release --target aethervane-viewer >/dev/null

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/planes"
cp samples/*.pln "$folder/planes/"
[ $# -gt 0 ] || set -- Tab space Down Down Return n

export folder viewer="$PWD/build/release/app/aethervane-viewer" reader="$PWD/scripts/read_window.py"
xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -dpi 96" dbus-run-session -- bash -c '
    set -euo pipefail
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    bus_pid=$!
    openbox >/dev/null 2>&1 &
    openbox_pid=$!
    # Qt tells AT-SPI only while a screen reader is on, or when asked to always.
    (cd "$folder/planes" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$viewer") &
    viewer_pid=$!
    trap "kill $viewer_pid $openbox_pid $bus_pid 2>/dev/null || true" EXIT
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --name "^Aethervane Plane Viewer$" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "the viewer did not open" >&2; exit 1; }
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    /usr/bin/python3 "$reader" "$@"
' read-window "$@" 2> >(grep -v -e "Failed to set fd limit" -e "XDG_RUNTIME_DIR" >&2)
