#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing. With
# everything present it does nothing and needs no network.
set -euo pipefail

packages=(g++ cmake make pkg-config libsdl2-dev libstb-dev libgtest-dev xvfb x11-xkb-utils libx11-dev libxtst-dev)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}" >&2
if [[ $(id -u) -eq 0 ]]; then
    sudo=()
elif command -v sudo >/dev/null; then
    sudo=(sudo)
else
    echo "Missing packages (${missing[*]}) and no sudo to install them as root." >&2
    exit 1
fi
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
