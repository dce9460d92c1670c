#!/usr/bin/env bash
# run.sh builds, then starts the desktop program with its arguments, or the
# command-line tool when the first word is one of the tool's commands; the
# tool resolves relative file names against the folder run.sh was started
# from, and only the programs write to standard output. Without a display the
# desktop program is not started and one line says how to start it. A copy of
# run.sh runs in a stand-in repository whose package installer, cmake and
# programs only record what they were given.
# usage: RunScriptTest.sh RUN_SH
set -euo pipefail
run_sh=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

repository="$work/repository"
mkdir -p "$repository/scripts" "$repository/build/bin" "$work/stubs" "$work/elsewhere"
cp "$run_sh" "$repository/run.sh"
printf '#!/usr/bin/env bash\necho "installing nothing"\n' > "$repository/scripts/install-packages.sh"
printf '#!/usr/bin/env bash\necho "cmake $*"\n' > "$work/stubs/cmake"
cat > "$repository/build/bin/zorbel-spam" <<'PROGRAM'
#!/usr/bin/env bash
printf 'folder %s\n' "$PWD"
for file in "$@"; do
  [ -f "$file" ] && printf 'found %s: %s\n' "$file" "$(cat "$file")"
done
exit 0
PROGRAM
printf '#!/usr/bin/env bash\necho "desktop program [$*]"\n' > "$repository/build/bin/zorbel-spam-filter"
chmod +x "$repository/run.sh" "$repository/scripts/install-packages.sh" "$work/stubs/cmake" \
  "$repository/build/bin/zorbel-spam" "$repository/build/bin/zorbel-spam-filter"
echo "the mail here" > "$work/elsewhere/mail.eml"
echo "the mail in the repository" > "$repository/mail.eml"

# Each row: name | display | arguments | expected exit status | expected standard output
rows=(
  "tool command from another folder|:99|classify mail.eml|0|folder $work/elsewhere
found mail.eml: the mail here"
  "ask goes to the tool without a display||ask mail.eml|0|folder $work/elsewhere
found mail.eml: the mail here"
  "the desktop program with its argument|:99|-minimized|0|desktop program [-minimized]"
  "the desktop program without arguments|:99||0|desktop program []"
  "no display: nothing starts||-minimized|2|"
)
for row in "${rows[@]}"; do
  IFS='|' read -r name display arguments status expected <<< "$row"
  expected=${row#*|*|*|*|}
  set +e
  # shellcheck disable=SC2086  # the arguments are words
  out=$(cd "$work/elsewhere" && env -u WAYLAND_DISPLAY DISPLAY="$display" PATH="$work/stubs:$PATH" \
          ../repository/run.sh $arguments 2> "$work/err")
  got=$?
  set -e
  [ "$got" = "$status" ] || fail "$name: exit status $got, expected $status ($(cat "$work/err"))"
  [ "$out" = "$expected" ] || fail "$name: standard output was [$out], expected [$expected]"
  grep -q "^cmake --build $repository/build " "$work/err" || fail "$name: not built in the repository"
  grep -q "^installing nothing" "$work/err" || fail "$name: installer output not on standard error"
  if [ "$status" != 0 ]; then
    grep -v "^cmake \|^installing" "$work/err" > "$work/said"
    [ "$(wc -l < "$work/said")" = 1 ] || fail "$name: not one line: $(cat "$work/said")"
    grep -q "build/bin/zorbel-spam " "$work/said" || fail "$name: the tool is not named: $(cat "$work/said")"
  fi
done
echo "run.sh: every case passed"
