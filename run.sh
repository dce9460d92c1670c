#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program with the arguments given.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-packages.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
exec ./build/bin/zorbel-spam "$@"
