#!/usr/bin/env bash
# Checks the Debian package with Debian's own tools, then runs the programs it installs.
# usage: check.sh PACKAGE.deb CLOSE_WINDOW; needs an X display.
set -u
package=$1
closer=$2
source_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
check() {  # check NAME COMMAND...: runs the command, reports and counts a failure
  local name=$1
  shift
  if "$@" >"$scratch/out" 2>&1; then
    echo "ok:     $name"
  else
    echo "FAILED: $name"
    sed 's/^/        /' "$scratch/out"
    failed=$((failed + 1))
  fi
}
no_output() { "$@" >/dev/null 2>"$scratch/err" && [[ ! -s "$scratch/err" ]] || { cat "$scratch/err"; return 1; }; }
lintian_clean() {  # no errors, by lintian's own exit status; warnings are listed but do not fail
  command -v lintian >/dev/null || { echo "lintian is not installed"; return 1; }
  lintian --pedantic --fail-on error "$package" 2>&1 | grep -v 'running with root privileges'
  return "${PIPESTATUS[0]}"
}

# Hints count too: the tool prints them but exits with 0.
silent() { "$@" >"$scratch/said" 2>&1; local status=$?; cat "$scratch/said"; ((status == 0)) && [[ ! -s "$scratch/said" ]]; }
check "desktop-file-validate without errors, warnings or hints" \
  silent desktop-file-validate "$source_root/data/org.morventa.Morventa.desktop"
check "appstreamcli validate" appstreamcli validate --no-net "$source_root/data/org.morventa.Morventa.metainfo.xml"
check "lintian: no errors" lintian_clean

root="$scratch/root"
check "dpkg -x" dpkg -x "$package" "$root"
for page in morventa morventa-snapshot; do
  check "man -l $page(1) without warnings" \
    no_output env LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/man1/$page.1.gz"
done
for file in usr/share/applications/org.morventa.Morventa.desktop usr/share/metainfo/org.morventa.Morventa.metainfo.xml \
    usr/share/icons/hicolor/16x16/apps/org.morventa.Morventa.png usr/share/doc/morventa/copyright; do
  check "installed: /$file" test -s "$root/$file"
done
# The icon that the menu entry names is one that the package installs.
icon=$(sed -n 's/^Icon=//p' "$root/usr/share/applications/org.morventa.Morventa.desktop")
icon_installed() { compgen -G "$root/usr/share/icons/hicolor/*/apps/$icon.png" >/dev/null; }
check "installed: the entry's icon $icon" icon_installed
rendered() { "$root/usr/bin/morventa-snapshot" --example 9.3 --values 10,0,0 "$scratch/view.png" && test -s "$scratch/view.png"; }
check "installed morventa-snapshot renders 9.3" rendered
started_and_closed() {
  "$root/usr/bin/morventa" &
  local pid=$!
  if ! "$closer" "Projekt MORVENTA"; then
    kill "$pid"
    return 1
  fi
  wait "$pid"
}
check "installed morventa starts and ends with 0 when closed" started_and_closed
echo "$failed package checks failed"
((failed == 0))
