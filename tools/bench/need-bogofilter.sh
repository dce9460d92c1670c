#!/usr/bin/env bash
# Installs Debian's bogofilter, the yardstick of the comparison scripts, when
# it is missing.
set -euo pipefail
if ! command -v bogofilter >/dev/null; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends bogofilter >/dev/null
fi
