#!/usr/bin/env bash
# Remakes samples/ from the generator's table.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target generate-samples
build/release/scripts/samples/generate-samples samples
