#!/usr/bin/env bash
# Checks that no source includes a header of a layer above its own.
#   scripts/check-layers.sh [<root>]            checks the tree at <root>
#   scripts/check-layers.sh --self-test [<root>] plants a climbing include in
#                                                a copy and expects the check to fail
# Prints every climbing include as file:line and exits 1 when there is one.
set -euo pipefail

if [ "${1:-}" = "--self-test" ]; then
  root="${2:-$(dirname "$0")/..}"
  copy="$(mktemp -d)"
  trap 'rm -rf "$copy"' EXIT
  mkdir -p "$copy/scripts"
  cp "$0" "$copy/scripts/"
  for dir in platform zelvo shared; do cp -r "$root/$dir" "$copy/"; done
  "$copy/scripts/check-layers.sh" "$copy" >/dev/null || { echo "the clean copy failed the check" >&2; exit 1; }
  printf '#include "shell/frmMain.h"\n' >> "$copy/shared/modShared.cpp"
  if out="$("$copy/scripts/check-layers.sh" "$copy")"; then
    echo "a planted include of shell/ in shared/ passed the check" >&2
    exit 1
  fi
  grep -q "shared/modShared.cpp:[0-9]*: .*shell/frmMain.h" <<<"$out" || { echo "unexpected report: $out" >&2; exit 1; }
  echo "the planted include was found: $out"
  exit 0
fi

root="${1:-$(dirname "$0")/..}"
cd "$root"

# Folder, then the folders its sources may include (its own always).
# The layers lowest first, then the window modules and what sits on top.
reports="reports reports/engine reports/commands reports/layouts"
declare -A may=(
  [platform]="platform"
  [zelvo]="platform zelvo"
  [zelvo/testing]="platform zelvo zelvo/testing"
  [shared]="platform zelvo shared"
  [reports/engine]="platform zelvo shared reports/engine"
  [reports/commands]="platform zelvo shared reports/engine reports/commands"
  [reports/layouts]="platform zelvo shared reports/engine reports/layouts"
  [reports]="platform zelvo shared $reports"
  [shell]="platform zelvo shared $reports shell"
  [reportwindows]="platform zelvo shared $reports shell reportwindows"
  [groups]="platform zelvo shared $reports shell groups"
  [app]="platform zelvo shared $reports shell reportwindows groups app"
  [tools]="platform zelvo zelvo/testing shared tools"
)
# Window modules may include the layers, never one another.
for module in visits contracts reference property; do
  may[$module]="platform zelvo shared $reports shell $module"
  may[app]+=" $module"
done

# The table as lines "folder: allowed folders" for awk.
table=""
for key in "${!may[@]}"; do table+="$key:${may[$key]}"$'\n'; done

find . -path ./build -prune -o -path './build-*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print |
  sed 's|^\./||' | sort |
  xargs awk -v table="$table" '
    # The layer of a path: the longest folder of the table it starts with.
    function layer(path,   key, best) {
      best = ""
      for (key in may)
        if (index(path, key "/") == 1 && length(key) > length(best)) best = key
      return best
    }
    BEGIN {
      n = split(table, lines, "\n")
      for (i = 1; i <= n; i++) {
        if (lines[i] == "") continue
        split(lines[i], parts, ":")
        may[parts[1]] = " " parts[2] " "
      }
      status = 0
    }
    FNR == 1 { own = layer(FILENAME) }
    own != "" && match($0, /^[ \t]*#[ \t]*include[ \t]*"[^"]*"/) {
      header = substr($0, RSTART, RLENGTH); sub(/^[^"]*"/, "", header); sub(/"$/, "", header)
      target = layer(header)
      if (target != "" && index(may[own], " " target " ") == 0) {
        printf "%s:%d: %s/ may not include %s\n", FILENAME, FNR, own, header
        status = 1
      }
    }
    END { exit status }' || exit 1
