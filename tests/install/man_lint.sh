#!/usr/bin/env bash
# The man page renders without a warning: mandoc's lint at warning level prints nothing, and
# it holds no merge conflict markers (mandoc takes them for ordinary text).
set -uo pipefail
page=$1
command -v mandoc >/dev/null || { echo "mandoc is missing (scripts/deps.sh installs it)" >&2; exit 1; }
[ -f "$page" ] || { echo "no man page at $page" >&2; exit 1; }
if grep -n -E '^(<<<<<<<|=======$|>>>>>>>)' "$page"; then
  echo "merge conflict markers in $page" >&2
  exit 1
fi
out=$(mandoc -T lint -W warning "$page" 2>&1)
rc=$?
if [ -n "$out" ] || [ $rc -ne 0 ]; then
  echo "$out"
  echo "mandoc -T lint -W warning: status $rc" >&2
  exit 1
fi
