#!/usr/bin/env bash
# Runs a Windows program that opens windows under Wine, on an X display: the
# one that AETHERVANE_WINE_DISPLAY names (test-windows.sh starts one Xvfb for
# all tests), else an Xvfb of its own, ended by its PID once the prefix's Wine
# programs have ended (Wine's desktop process holds the display till then).
# Usage: wine-window-run.sh PREFIX PROGRAM [ARGUMENT...]
set -euo pipefail
here=$(dirname "$0")
if [ -n "${AETHERVANE_WINE_DISPLAY:-}" ]; then
    exec "$here/wine-run.sh" "$@"
fi
# shellcheck source=scripts/xvfb.sh
source "$here/xvfb.sh"
start_xvfb
trap stop_xvfb EXIT
status=0
AETHERVANE_WINE_DISPLAY=$xvfb_display "$here/wine-run.sh" "$@" || status=$?
WINEPREFIX=$1 "$(command -v wineserver || echo /usr/lib/wine/wineserver)" -w
exit $status
