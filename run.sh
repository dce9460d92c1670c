#!/usr/bin/env bash
# Installs what is missing, builds, and starts the desktop program
# zorbel-spam-filter from build/bin/ with the arguments given ("-minimized"
# starts it in the tray). A first word that is one of the command-line tool's
# commands (train, classify, ask, ...) runs the tool build/bin/zorbel-spam
# instead, in the folder run.sh was started from, so relative file names mean
# what they mean there. Building reports on standard error, leaving standard
# output to the program.
set -euo pipefail
repository="$(cd "$(dirname "$0")" && pwd)"
"$repository/scripts/install-packages.sh" >&2
cmake -S "$repository" -B "$repository/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$repository/build" -j "$(nproc)" >&2

case "${1:-}" in
  train|classify|eval|show|explain|config|programs|review|filter|ask|--help)
    exec "$repository/build/bin/zorbel-spam" "$@" ;;
esac
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: zorbel-spam-filter needs the desktop: start ./run.sh in a terminal of your desktop session (or under xvfb-run -a dbus-run-session --); the command-line tool is build/bin/zorbel-spam (./run.sh --help)." >&2
  exit 2
fi
exec "$repository/build/bin/zorbel-spam-filter" "$@"
