#!/usr/bin/env bash
# Installs what building, running and testing Melvara needs on Debian 12.
# Quiet and quick when everything is already there.
set -euo pipefail

pkgs=(cmake g++ make qt6-base-dev qt6-base-dev-tools libgl-dev python3
      fonts-dejavu-core fonts-noto-core fonts-noto-color-emoji
      xvfb xauth)
case "${1:-}" in
    --bench) pkgs+=(libbenchmark-dev) ;;
    # Packing (dpkg-shlibdeps, file) and checking the package.
    --package) pkgs+=(dpkg-dev file appstream desktop-file-utils man-db) ;;
esac

missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
