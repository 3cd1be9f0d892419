#!/usr/bin/env bash
# Builds the program, creates the database and the settings file where
# none exist yet, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if [ -x build/bin/zelvo-createdb ]; then
  build/bin/zelvo-createdb --first-run
fi
exec build/bin/zelvo "$@"
