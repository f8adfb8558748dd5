#!/usr/bin/env bash
# Checks that the folders stay layers: a folder includes only from the rows below it, and
# two folders of one row never include each other. Row 0 stands on its own floor:
# platform/ is under everything, plan/ and settings/ included, so it has a rank of its
# own below theirs. Prints each include that breaks the rule and fails when there is one.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Ranks: twice the row, less one for the floor of row 0.
declare -A layer=(
  [app]=10
  [editor]=8 [files]=8 [printing]=8 [figures]=8
  [session]=6
  [core]=4
  [drawing]=2 [textui]=2
  [plan]=0 [settings]=0
  [platform]=-1
)
status=0

for folder in "${!layer[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r line; do
    file="${line%%:*}"
    target="$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$line")"
    [ -n "${layer[$target]:-}" ] && [ "$target" != "$folder" ] || continue
    if ((layer[$target] > layer[$folder])); then
      echo "upward include: $file includes $target/"
      status=1
    elif ((layer[$target] == layer[$folder])); then
      echo "same-row include: $file includes $target/"
      status=1
    fi
  done < <(grep -rHE '^#include "[^/"]+/' "$folder" --include='*.h' --include='*.cpp' || true)
done
exit $status
