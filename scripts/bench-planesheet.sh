#!/usr/bin/env bash
# Times planesheet decoding a folder of 20,000 plane files to CSV against cat
# reading the same files, alternating the two, and prints the ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target planesheet generate-samples >/dev/null

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
build/release/scripts/samples/generate-samples "$folder"
(
    cd "$folder"
    samples=(*.pln)
    for i in $(seq -w 0 19999); do
        cp "${samples[$((10#$i % ${#samples[@]}))]}" "plane-$i.pln"
    done
    rm -f "${samples[@]}"
)

milliseconds() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

rounds=${1:-5}
cat_total=0
planesheet_total=0
milliseconds cat "$folder"/*.pln >/dev/null  # warm the page cache
for _ in $(seq "$rounds"); do
    cat_total=$((cat_total + $(milliseconds cat "$folder"/*.pln)))
    planesheet_total=$((planesheet_total + $(milliseconds build/release/cli/planesheet --format csv "$folder")))
done
echo "20,000 files, $rounds rounds: cat $((cat_total / rounds)) ms, planesheet --format csv $((planesheet_total / rounds)) ms"
awk -v p="$planesheet_total" -v c="$cat_total" 'BEGIN { printf "planesheet / cat: %.2f (goal <= 2)\n", p / c }'
