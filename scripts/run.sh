#!/usr/bin/env bash
# Builds the program and its command-line tools (not the tests), creates
# the database and the settings file where none exist yet, and starts the
# program. With nothing to compile it starts at once.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh zelvo zelvo-createdb zelvo-sample
if [ -x build/bin/zelvo-createdb ]; then
  build/bin/zelvo-createdb --first-run
fi
exec build/bin/zelvo "$@"
