#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program with the arguments
# given. The program runs in the folder run.sh was started from, so relative
# file names mean what they mean there; building reports on standard error,
# leaving standard output to the program.
set -euo pipefail
repository="$(cd "$(dirname "$0")" && pwd)"
"$repository/scripts/install-packages.sh" >&2
cmake -S "$repository" -B "$repository/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$repository/build" -j "$(nproc)" >&2
exec "$repository/build/bin/zorbel-spam" "$@"
