#!/usr/bin/env bash
# `cmake --install` into a fresh prefix gives what a desktop menu needs: the menu entry (valid by
# desktop-file-validate) naming an executable and an icon that are both installed where the
# freedesktop.org conventions look. Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d "${TMPDIR:-/tmp}/orv-install-XXXXXX")
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "install: $*" >&2; exit 1; }
entry=$prefix/share/applications/orvantis.desktop
[[ -f $entry ]] || fail "no menu entry at share/applications/orvantis.desktop"
command -v desktop-file-validate >/dev/null ||
  fail "desktop-file-validate is missing (desktop-file-utils, in scripts/install-deps)"
desktop-file-validate "$entry" || fail "the menu entry is not valid"

icon=$(sed -n 's/^Icon=//p' "$entry")
[[ -f $prefix/share/icons/hicolor/scalable/apps/$icon.svg ]] ||
  fail "the entry's icon '$icon' is not in the hicolor theme"
grep -q '<rect ' "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ||
  fail "the icon holds no picture"
exe=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[[ -x $prefix/bin/$exe ]] || fail "the entry's program '$exe' is not installed in bin/"
echo "install: the reader, its menu entry and its icon are in place"
