#!/usr/bin/env bash
# Installs what is missing, builds, and starts Morvan21 on the embedded database.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target Morvan21
exec build/src/app/Morvan21 "$@"
