#!/usr/bin/env bash
# A batch holds the stands in flight, not all of them: the peak resident memory of 4,000
# small stands stays within a margin of that of 400 (the margin takes in the page cache that
# SQLite fills up to its bound and the list of stand names, about 100 bytes a stand).
set -euo pipefail
varno=$1
src=$2

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# Under AddressSanitizer freed blocks wait in a quarantine that grows with what was freed.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=1"
cd "$tmp"
cp "$src"/data/{LSVARNO.DAT,RUNOPT.DEF} .
cat >regime.toml <<'TOML'
title = "Two cycles, thinned from below"
[projection]
cycles = 2
[[manage]]
min_ba = 60.0
action = "thin"
order = "below"
residual_ba = 40.0
TOML
# 4,000 stands of four aspen and red maple records, the diameters varied by the number.
awk 'BEGIN {
  for (i = 1; i <= 4000; ++i) {
    f = sprintf("S%d.TRE", i)
    printf "%-16s%-8s%8d%8d%8d%8d%8d\n", "MEMORY TRACT", "M" i, 2024, 30, 25, 0, 4 > f
    print "0 0 0 0 0 0 0 0 0 0 55.0 0 0 0 0 0" > f
    print "0 0 0 0 0 0 0 0 65.0 0 0 0 0 0 0" > f
    for (r = 1; r <= 4; ++r)
      printf "%4d%4d%4d%6.1f%6.1f%8.1f%4d%4d\n", r, r % 2 ? 25 : 11, r % 2 ? 746 : 316,
        2 + r * 1.5 + (i % 7) * 0.3, 4.0, 60.0 + (i % 11), 1, 20 > f
    close(f)
  }
}'
# Peak resident memory, kilobytes, of a batch of the first n stands with four jobs.
peak() {
  local n=$1 list=()
  for ((i = 1; i <= n; ++i)); do list+=("S$i.TRE"); done
  /usr/bin/time -f %M -o "rss$n" "$varno" batch regime.toml "${list[@]}" --db "r$n.sqlite" \
    --jobs 4 --quiet || fail "batch of $n stands: status $?"
  [ "$(sqlite3 "r$n.sqlite" "SELECT count(*) FROM cases WHERE status = 'complete'")" -eq "$n" ] ||
    fail "batch of $n stands: not every case complete"
  cat "rss$n"
}
small=$(peak 400)
large=$(peak 4000)
echo "peak RSS: 400 stands $small kB, 4000 stands $large kB"
# Every case kept to the end would add some 15 kB a stand here (more than 50 MB).
[ "$large" -le $((small + small / 4 + 2048)) ] ||
  fail "4000 stands took $large kB, 400 took $small kB: memory grows with the stands"
