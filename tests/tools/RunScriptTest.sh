#!/usr/bin/env bash
# run.sh started from another folder: the program it starts resolves relative
# file names against that folder, and only the program writes to standard
# output. A copy of run.sh runs in a stand-in repository whose package
# installer, cmake and program only record what they were given.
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
chmod +x "$repository/run.sh" "$repository/scripts/install-packages.sh" "$work/stubs/cmake" \
  "$repository/build/bin/zorbel-spam"
echo "the mail here" > "$work/elsewhere/mail.eml"
echo "the mail in the repository" > "$repository/mail.eml"

out=$(cd "$work/elsewhere" && PATH="$work/stubs:$PATH" ../repository/run.sh classify mail.eml 2> "$work/err")
expected="folder $work/elsewhere
found mail.eml: the mail here"
[ "$out" = "$expected" ] || fail "standard output was [$out], expected [$expected]"
grep -q "^cmake --build $repository/build " "$work/err" || fail "not built in the repository: $(cat "$work/err")"
grep -q "^installing nothing" "$work/err" || fail "installer output not on standard error"
echo "1 passed, 0 failed"
