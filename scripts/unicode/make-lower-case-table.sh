#!/usr/bin/env bash
# Remakes core/lower_case_table.h from the Qt that this machine has.
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -fPIC scripts/unicode/lower_case_table.cpp $(pkg-config --cflags --libs Qt6Core) -o "$work/lower_case_table"
"$work/lower_case_table" >core/lower_case_table.h
echo "wrote core/lower_case_table.h"
