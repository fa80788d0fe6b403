#!/usr/bin/env bash
# Installs what is missing, builds, and shows the decoded samples.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
build/release/scripts/samples/generate-samples "$(mktemp -d)" >/dev/null
