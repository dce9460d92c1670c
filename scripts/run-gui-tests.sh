#!/usr/bin/env bash
# Runs the tests labelled "gui" of one build folder under Xvfb with a private
# session bus: scripts/run-gui-tests.sh build (or build-asan). The sanitized
# build reads the leak suppressions of scripts/lsan-gui.supp, which name only
# libraries that keep their allocations for the process's life.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:?usage: run-gui-tests.sh BUILD_FOLDER}"
for tool in xvfb-run dbus-run-session; do
  if ! command -v "$tool" >/dev/null; then
    echo "FAILED: $tool is missing; scripts/install-packages.sh installs it" >&2
    exit 1
  fi
done
runtime="$(mktemp -d)"
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
# A session bus would start the accessibility bus; the tests need none.
export NO_AT_BRIDGE=1
# Our pages need no GPU compositing: smaller and steadier under Xvfb.
export WEBKIT_DISABLE_COMPOSITING_MODE=1
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/lsan-gui.supp:print_suppressions=0"
# One dialog test at a time: they share the X server's focus and pointer.
xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  ctest --test-dir "$build" -L gui --output-on-failure "${@:2}"
