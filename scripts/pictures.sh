#!/usr/bin/env bash
# Makes the README's pictures: the program on the standard test data (six
# groups with their visits, contracts, agents, companies and packages),
# on a virtual display with a window manager, driven from the keyboard as
# a user would. Writes docs/pictures/*.png.
#   scripts/pictures.sh            (installs Xvfb, openbox, xdotool and
#                                   ImageMagick when missing, as root)
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
for pair in Xvfb:xvfb openbox:openbox xdotool:xdotool import:imagemagick; do
  command -v "${pair%%:*}" >/dev/null || missing+=("${pair#*:}")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
scripts/setup.sh zelvo zelvo-createdb zelvo-sample

out="$PWD/docs/pictures"
mkdir -p "$out"
home="$(mktemp -d)"
display=":$((90 + RANDOM % 100))"
cleanup() {
  kill "${app:-}" "${wm:-}" "${xvfb:-}" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT

export HOME="$home" LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8 DISPLAY="$display"
unset QT_QPA_PLATFORM
build/bin/zelvo-createdb --first-run >/dev/null
data="$home/.local/share/Orvanta"
rm -f "$data/Zelvo.mdb"
build/bin/zelvo-sample "$data" --standard >/dev/null

Xvfb "$display" -screen 0 1280x860x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
sleep 1
openbox >/dev/null 2>&1 & wm=$!
sleep 1
key() { xdotool key --delay 150 "$@"; sleep 0.7; }
shot() { sleep 1.5; import -window root "$out/$1.png"; }

# Starts the program and waits for its main window (the splash and the tip
# of the day go first); each picture starts afresh.
start() {
  build/bin/zelvo >/dev/null 2>&1 & app=$!
  local main=""
  for _ in $(seq 60); do
    main="$(xdotool search --onlyvisible --name 'Orvanta' 2>/dev/null | head -1 || true)"
    [ -n "$main" ] && break
    sleep 0.5
  done
  [ -n "$main" ] || { echo "the main window did not show" >&2; exit 1; }
  sleep 3
  for _ in 1 2 3; do xdotool key Escape; sleep 0.4; done
  xdotool windowactivate --sync "$main"
  sleep 1
}
stop() { kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true; app=""; }

# A menu opened from the keyboard shows its first entry chosen.
# 1. The main window with the Reports menu and its group reports open.
start
key alt+r Down Down Down Down Down Right
shot main-menu
stop

# 2. A data-entry window: the new visit (Add, first entry).
start
key alt+a Return
shot data-entry
stop

# 3. A report preview: Reports > Group Reports > Group Profiles.
start
key alt+r Down Down Down Down Down Right Down Down Return
shot report-preview
stop

# 4. A chart: Reports > Miscellaneous > Year To Date Charts > YTD Trip Types.
start
key alt+r Down Down Down Down Right Down Down Down Right Return
shot chart
stop

echo "Wrote $(ls "$out"/*.png | wc -l) pictures to $out"
