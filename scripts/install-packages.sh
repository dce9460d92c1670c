#!/usr/bin/env bash
# Installs the Debian packages of scripts/debian-packages.txt that are missing.
# Runs as root, or through sudo.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mapfile -t wanted < <(grep -v '^\s*#' "$here/debian-packages.txt" | grep -v '^\s*$')

# What the installed packages provide besides themselves: a nodejs built
# elsewhere, say, brings its own npm and refuses Debian's.
provided="$(dpkg-query -W -f='${Status}|${Provides}\n' 2>/dev/null |
  awk -F'|' '$1 == "install ok installed" { print $2 }' | tr ',' '\n' | sed 's/^ *//; s/ .*//')"

# installed PACKAGE: the package is installed, or an installed package provides it.
installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed' ||
    grep -qx -- "$1" <<< "$provided"
}

missing=()
for package in "${wanted[@]}"; do
  if ! installed "$package"; then
    missing+=("$package")
  fi
done
if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi
echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
