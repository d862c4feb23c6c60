#!/usr/bin/env bash
# The folders of src/ are layers: platform at the bottom, then the state and dialogue helpers
# (frame), then the model and its subsystems, then the ways in (driver, batch, store, charts),
# then main. Every quoted include of a source file must point to its own folder, a lower
# layer, or a folder of its own layer that does not include it back by any path.
# Usage: layers_test.sh SOURCE_DIR
set -euo pipefail
src="$1/src"

rank() {
  case "$1" in
    platform) echo 0 ;;
    frame) echo 1 ;;
    datafiles | growth | reports | manage | value | econ | guides) echo 2 ;;
    driver | batch | store | charts) echo 3 ;;
    main) echo 4 ;;
    *) echo "" ;;
  esac
}

status=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
while IFS= read -r hit; do
  file=${hit%%:*}
  target=$(sed -E 's/.*#include "([^"]*)".*/\1/' <<<"${hit#*:}")
  rel=${file#"$src"/}
  if [[ $rel == */* ]]; then from=${rel%%/*}; else from=main; fi
  if [[ $target != */* ]]; then continue; fi
  to=${target%%/*}
  [[ $from == "$to" ]] && continue
  rf=$(rank "$from")
  rt=$(rank "$to")
  if [[ -z $rf || -z $rt ]]; then
    echo "$rel includes $target: folder with no layer (add it to $0)"
    status=1
  elif ((rt > rf)); then
    echo "$rel includes $target: a lower layer includes a higher one"
    status=1
  fi
  echo "$from $to" >>"$edges"
done < <(grep -rHE '^#include "' "$src" --include='*.h' --include='*.cpp')

# Two folders that reach each other, directly or round a loop, make tsort report a cycle.
if ! sort -u "$edges" | tsort >/dev/null 2>"$edges.err"; then
  echo "folders include each other:"
  cat "$edges.err"
  status=1
fi
rm -f "$edges.err"
exit $status
