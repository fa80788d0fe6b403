#!/usr/bin/env bash
# Builds the decoder's fuzz target with clang and runs it for SECONDS (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
scripts/install-deps.sh clang libclang-rt-dev
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
corpus=build/fuzz/corpus
mkdir -p "$corpus"
build/fuzz/fuzz/decode_fuzz -max_total_time="$seconds" -max_len=2048 -print_final_stats=1 "$corpus" samples
