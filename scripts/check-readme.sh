#!/usr/bin/env bash
# The README's first two code blocks are its two commands, the run command
# and then the test command, and CI runs that test command.
#   scripts/check-readme.sh [SOURCE_FOLDER]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
first_two="$(awk '/^```/ { inside = !inside; if (!inside) n++; next } inside && n < 2 { print n + 1 ": " $0 }' README.md)"
expected=$'1: scripts/run.sh\n2: scripts/test.sh'
if [ "$first_two" != "$expected" ]; then
  echo "README.md: the first two code blocks must hold scripts/run.sh and then scripts/test.sh; they hold:" >&2
  echo "$first_two" >&2
  exit 1
fi
if ! grep -qx 'scripts/test.sh' .ci/run; then
  echo ".ci/run does not run the README's test command scripts/test.sh" >&2
  exit 1
fi
