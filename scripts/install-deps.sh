#!/usr/bin/env bash
# Installs the Debian or Ubuntu packages that the build needs and the machine
# lacks. Usage: install-deps.sh [extra package...]
set -euo pipefail

# dpkg-dev and file let CPack work out the Debian package's dependencies; the
# accessibility test switches Qt's accessibility on through its private headers;
# libx11-dev lets the viewer's benchmark read the real window back from the display.
packages=(cmake ninja-build g++ qt6-base-dev qt6-base-private-dev libgtest-dev libgmock-dev libbenchmark-dev
          nlohmann-json3-dev libcli11-dev fonts-liberation dpkg-dev file libx11-dev "$@")

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    echo "Not a Debian or Ubuntu system: install these packages, or your system's equivalents:" >&2
    echo "  ${packages[*]}" >&2
    exit 0
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
