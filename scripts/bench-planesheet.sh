#!/usr/bin/env bash
# Builds and runs planesheet_bench: planesheet against its floors, side by side.
# Arguments go to the benchmark (--rounds N, --planesheet PATH).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target planesheet_bench >/dev/null
exec build/release/bench/planesheet_bench "$@"
