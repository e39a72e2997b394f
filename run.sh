#!/usr/bin/env bash
# Installs what is missing, builds into build/ and starts Telvana!.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
telvana_install_missing
telvana_build default
exec build/app/telvana "$@"
