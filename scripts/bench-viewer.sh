#!/usr/bin/env bash
# Runs the viewer's benchmark (bench/viewer_bench.cpp) under Xvfb with the
# openbox window manager, so that its live lists' figures measure the real
# window as it shows on a display. Arguments go to viewer_bench: [ROUNDS]
# [--viewer PATH] [--live-only].
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh xvfb xauth openbox
cmake --preset release >/dev/null
cmake --build --preset release --target viewer_bench >/dev/null
export bench="$PWD/build/release/bench/viewer_bench"
xvfb-run --auto-servernum --server-args="-screen 0 1600x900x24 -dpi 96" bash -c '
    openbox >/dev/null 2>&1 &
    exec "$bench" "$@"
' bench "$@"
