#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the PostgreSQL run need:
# the packages listed in scripts/deps/*.txt (one a line, # starts a comment).
# Safe to run again: packages already present are left alone.
set -euo pipefail
cd "$(dirname "$0")"
mapfile -t PKGS < <(cat deps/*.txt | sed 's/#.*//' | tr -s ' \t' '\n' | grep -v '^$' | sort -u)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
