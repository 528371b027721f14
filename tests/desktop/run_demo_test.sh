#!/usr/bin/env bash
# `make run` without a display: the demo plays on settings of its own, so the user's settings
# file is left exactly as it was (and none is made), and its build prints one progress line.
#   run_demo_test.sh BUILD_DIR
set -euo pipefail
build=$1
top=$(cd "$(dirname "$0")/../.." && pwd)
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
fail() {
  echo "run_demo_test: $*" >&2
  exit 1
}
demo() {
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/config" \
    ORVANTIS_BUILD_DIR="$build" "$top/scripts/run-newest" >"$home/out" 2>&1 ||
    fail "the demo failed: $(cat "$home/out")"
}

demo
[[ ! -e $home/config/orvantis/user.reg ]] || fail "the demo made the user's settings file"

settings=$home/config/orvantis/user.reg
mkdir -p "$(dirname "$settings")"
printf '%s\n' 'Windows Registry Editor Version 5.00' '' \
  '[HKEY_CURRENT_USER\Software\Quillmere\Orvantis]' '"LastPosition"=dword:00000007' \
  '"Lesson"=dword:00000009' >"$settings"
cp "$settings" "$home/before"
demo
cmp -s "$home/before" "$settings" || fail "the demo changed the user's settings: $(cat "$settings")"
grep -q "reader-demo-5-go-menu.png" "$home/out" || fail "no screenshots listed: $(cat "$home/out")"

# The build of `make run` (here one with nothing to do) is one progress line, with no
# "Entering directory" lines around it.
"$top/scripts/quiet-build" "$build" 1 >"$home/build-out" 2>&1 || fail "the build failed"
lines=$(wc -l <"$home/build-out")
[[ $lines -eq 1 ]] || fail "the build printed $lines lines: $(head -5 "$home/build-out")"
grep -q '^\[100%\]' "$home/build-out" || fail "no progress line: $(cat "$home/build-out")"
