#!/usr/bin/env bash
# Runs a GUI test on the display it is given or, when there is none, on a
# private Xvfb display with a private session bus, so that `ctest -L gui`
# works with or without a desktop. Listing the tests needs no display.
set -euo pipefail
if [ -n "${DISPLAY:-}" ] || [[ " $* " == *" --gtest_list_tests "* ]]; then
  exec "$@"
fi
exec xvfb-run -a dbus-run-session -- "$@"
