#!/usr/bin/env bash
# Fails when a folder of src/ that holds sources (.cpp or .h) is not named in
# docs/ARCHITECTURE.md as `src/<path>`, so the map keeps up with the tree.
# A name counts only whole: "src/casefiles" inside "src/casefiles/lines"
# does not name the area's root.
set -euo pipefail
cd "$(dirname "$0")/.."
map=docs/ARCHITECTURE.md
[[ -f $map ]] || { echo "check-architecture-map: $map is missing" >&2; exit 1; }

missing=()
while IFS= read -r folder; do
  pattern=$(printf '%s' "$folder" | sed 's/[.[\*^$]/\\&/g')
  if ! grep -Eq "(^|[^A-Za-z0-9_/])${pattern}/?([^A-Za-z0-9_/]|\$)" "$map"; then
    missing+=("$folder")
  fi
done < <(find src -type f \( -name '*.cpp' -o -name '*.h' \) -printf '%h\n' | sort -u)

if ((${#missing[@]})); then
  echo "check-architecture-map: folders of src/ that $map does not name:" >&2
  printf '  %s\n' "${missing[@]}" >&2
  exit 1
fi
echo "check-architecture-map: every folder of src/ with sources is named in $map."
