#!/usr/bin/env bash
# Runs the Win32 viewer under Wine on an Xvfb display of its own, on a copy
# of samples/, selects the first sample and saves a picture of the window,
# frame included, to docs/viewer-windows.png (or the file given). With
# TOOLTIP=1 it first points at the weight, so that the field's tooltip shows. DPI (96 unless given; 144
# is 150 %, 192 is 200 %) is the display's and Wine's dots per inch.
# Usage: scripts/screenshot-windows.sh [FILE [DPI]]
set -euo pipefail
cd "$(dirname "$0")/.."
output=$(realpath -m "${1:-docs/viewer-windows.png}")
dpi=${2:-96}
scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine64 googletest xvfb x11-utils xdotool imagemagick fonts-wine
cmake --preset windows >/dev/null
cmake --build --preset windows --target aethervane-viewer >/dev/null
mkdir -p "$(dirname "$output")"

# A folder of its own, so that the picture shows no path of this checkout.
folder=$(mktemp -d)
# shellcheck source=scripts/xvfb.sh
source scripts/xvfb.sh
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
viewer_pid=""
finish()
{
    [ -n "$viewer_pid" ] && kill "$viewer_pid" 2>/dev/null || true
    WINEPREFIX=$prefix "$wineserver" -w 2>/dev/null || true
    stop_xvfb
    rm -rf "$folder"
}
prefix=$PWD/build/windows/wine-prefix-screenshot-$dpi
trap finish EXIT
mkdir "$folder/planes"
cp samples/*.pln "$folder/planes/"

AETHERVANE_XVFB_SCREEN=2400x1800 AETHERVANE_XVFB_DPI=$dpi start_xvfb
export AETHERVANE_WINE_DISPLAY=$xvfb_display DISPLAY=$xvfb_display
run=(scripts/wine-run.sh "$prefix")
if [ ! -e "$prefix/.dpi" ]; then
    # Wine's dots per inch, for the system and for this user.
    "${run[@]}" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    "${run[@]}" reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
        /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    # Wine draws the frame's buttons in Marlett, which Debian's Wine does not
    # find in fonts-wine's folder by itself; the window's own face is left
    # as the tests have it.
    cp /usr/share/wine/fonts/marlett.ttf "$prefix/drive_c/windows/Fonts/"
    WINEPREFIX=$prefix "$wineserver" -w
    touch "$prefix/.dpi"
fi
root=$PWD
(cd "$folder/planes" && exec "$root/scripts/wine-run.sh" "$prefix" "$root/build/windows/win32/aethervane-viewer.exe") &
viewer_pid=$!
window=""
for _ in $(seq 200); do
    window=$(xdotool search --name "^Aethervane Plane Viewer$" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "the viewer did not open" >&2; exit 1; }
sleep 1
geometry=$(xwininfo -id "$window")
left=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$geometry")
top=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$geometry")
width=$(awk '/Width:/ { print $2 }' <<<"$geometry")
height=$(awk '/Height:/ { print $2 }' <<<"$geometry")
# The client area's place on the screen, and the layout's pixels at this DPI.
scale() { echo $(( ($1 * 2 * dpi + 1440) / 2880 )); }
client_left=$(scale 1995)
client_top=$(scale 2025)
# The first entry of File1 (the panel at 7320, 120; File1 120 below its top),
# then, if asked, the weight value, whose tooltip shows after a moment.
xdotool mousemove $((client_left + $(scale 7800))) $((client_top + $(scale 360))) click 1
sleep 0.5
if [ "${TOOLTIP:-0}" = 1 ]; then
    xdotool mousemove $((client_left + $(scale 1700))) $((client_top + $(scale 3360)))
    sleep 1.5
fi
import -window root -crop "${width}x${height}+${left}+${top}" +repage "$output"
echo "saved $output"
