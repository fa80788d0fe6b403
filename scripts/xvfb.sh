# Starts and ends an Xvfb of a script's own: start_xvfb sets xvfb_display
# (":N", a free number that Xvfb picks itself) and xvfb_pid; stop_xvfb ends
# that Xvfb by its PID. Sourced by the scripts that need a display.
# AETHERVANE_XVFB_SCREEN sets the screen's size (1600x1200 unless given),
# AETHERVANE_XVFB_DPI its dots per inch (96 unless given).

start_xvfb()
{
    local numbers
    numbers=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${AETHERVANE_XVFB_SCREEN:-1600x1200}x24" -dpi "${AETHERVANE_XVFB_DPI:-96}" -nolisten tcp 3>"$numbers" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$numbers" ] && break
        sleep 0.1
    done
    xvfb_display=":$(head -n 1 "$numbers")"
    rm -f "$numbers"
    [ "$xvfb_display" != ":" ] || { echo "Xvfb did not start" >&2; return 1; }
}

stop_xvfb()
{
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
}
