#!/usr/bin/env bash
# Checks that the folders stay layers: a folder includes only from its own row or the
# rows below it, and below the top row two folders of one row never include each other
# both ways. Prints each include that breaks the rule and fails when there is one.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

declare -A layer=(
  [app]=3 [editor]=3 [files]=3 [printing]=3 [figures]=3
  [core]=2
  [drawing]=1 [textui]=1
  [plan]=0 [settings]=0 [platform]=0
)
top=3
status=0
declare -A edges=()

for folder in "${!layer[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r line; do
    file="${line%%:*}"
    target="$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$line")"
    [ -n "${layer[$target]:-}" ] || continue
    if ((layer[$target] > layer[$folder])); then
      echo "upward include: $file includes $target/ (layer ${layer[$target]} above ${layer[$folder]})"
      status=1
    fi
    [ "$target" != "$folder" ] && edges["$folder>$target"]=1
  done < <(grep -rHE '^#include "[^/"]+/' "$folder" --include='*.h' --include='*.cpp' || true)
done

for edge in "${!edges[@]}"; do
  from="${edge%%>*}" to="${edge##*>}"
  if ((layer[$from] == layer[$to] && layer[$from] < top)) && [ -n "${edges[$to>$from]:-}" ]; then
    echo "same-row folders include each other: $from/ and $to/"
    status=1
  fi
done
exit $status
