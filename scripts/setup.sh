#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# then configures and builds the targets named (every target, the tests and
# benchmarks among them, when none is named). Installs nothing when
# everything is there, and compiles only what changed.
#   scripts/setup.sh [--test-locales] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

test_locales=false
targets=()
for arg in "$@"; do
  case "$arg" in
    --test-locales) test_locales=true ;;
    *) targets+=("$arg") ;;
  esac
done

packages=(cmake g++ make ninja-build qt6-base-dev libqt6sql6-sqlite qt6-charts-dev qt6-multimedia-dev
          libgl-dev fonts-liberation sqlite3 libsqlite3-dev poppler-utils)
# One question to dpkg for all of them: a start with nothing to install or
# compile takes well under a second.
installed=$'\n'"$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)"$'\n'
missing=()
for p in "${packages[@]}"; do
  [[ "$installed" == *$'\n'"$p install ok installed"$'\n'* ]] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]} (run as root to install them)" >&2
    exit 1
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

# The locales the tests run under (US, British and German dates and
# numbers), with --test-locales only: the program itself needs none of them.
absent=()
if $test_locales; then
  for l in en_US.UTF-8 en_GB.UTF-8 de_DE.UTF-8; do
    locale -a 2>/dev/null | grep -qix "${l/UTF-8/utf8}" || absent+=("$l")
  done
fi
if [ ${#absent[@]} -gt 0 ] && [ "$(id -u)" -ne 0 ]; then
  echo "Locales not generated: ${absent[*]} (run as root to generate them); the tests read their formats from Qt all the same" >&2
elif [ ${#absent[@]} -gt 0 ]; then
  if ! dpkg-query -W -f='${Status}' locales 2>/dev/null | grep -q "install ok installed"; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq locales
  fi
  for l in "${absent[@]}"; do
    line="$l UTF-8"
    if grep -q "^# *$line" /etc/locale.gen; then
      sed -i "s/^# *$line/$line/" /etc/locale.gen
    elif ! grep -q "^$line" /etc/locale.gen; then
      echo "$line" >> /etc/locale.gen
    fi
  done
  locale-gen
fi

# Only a new build folder is configured, for Ninja. One made before keeps its
# generator and its options (the addresses of the Help menu's web pages, say)
# and is not configured here again: its build tool does that by itself when a
# CMake file or a shipped file changed, so a build with nothing to compile
# ends in a moment. A folder whose configuration never finished is configured
# again with the options it has.
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
elif [ ! -f build/build.ninja ] && [ ! -f build/Makefile ]; then
  cmake -S . -B build >/dev/null
fi
cmake --build build -j"$(nproc)" ${targets[@]+--target "${targets[@]}"}
