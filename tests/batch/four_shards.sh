#!/usr/bin/env bash
# Four shards of a batch run under GNU parallel into four databases and merged with
# `varno merge` equal the one-process run case by case: every table's rows, all columns
# but the case ids and the start times, matched through the cases' stand files.
set -euo pipefail
varno=$1
src=$2

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
cd "$tmp"
cp "$src"/data/{LSVARNO.DAT,RUNOPT.DEF,ECON.DEF} .
cp "$src/examples/regimes/economics.toml" regime.toml
# Nine stands: the bundled ones under three names each, so each shard has two or three and
# a stand in the wrong shard or a case merged twice shows as a difference.
stands=()
for n in 1 2 3; do
  for s in ASPEN HARDWOOD REDPINE; do
    cp "$src/data/$s.TRE" "$s$n.TRE"
    stands+=("$s$n.TRE")
  done
done

"$varno" batch regime.toml "${stands[@]}" --db one.sqlite --jobs 2 --quiet ||
  fail "one-process batch: status $?"
parallel --halt now,fail=1 "$varno" batch regime.toml "${stands[@]}" --db shard{}.sqlite \
  --shard {}/4 --jobs 1 --quiet ::: 1 2 3 4 || fail "a shard failed"
for k in 1 2 3 4; do
  n=$(sqlite3 "shard$k.sqlite" "SELECT count(*) FROM cases")
  [ "$n" -ge 2 ] || fail "shard $k holds $n cases"
done
"$varno" merge merged.sqlite shard1.sqlite shard2.sqlite shard3.sqlite shard4.sqlite ||
  fail "merge: status $?"

# Every table's rows, each led by its case's stand file, sorted: one text per database.
dump() {
  local db=$1 t cols
  for t in $(sqlite3 "$db" "SELECT name FROM sqlite_master WHERE type = 'table' AND
                            name NOT LIKE 'sqlite_%' ORDER BY name"); do
    cols=$(sqlite3 "$db" "SELECT group_concat('t.' || name, ', ') FROM pragma_table_info('$t')
                          WHERE name NOT IN ('case_id', 'start_time')")
    if sqlite3 "$db" "SELECT 1 FROM pragma_table_info('$t') WHERE name = 'case_id'" | grep -q 1
    then
      echo "== $t"
      if [ "$t" = cases ]; then
        sqlite3 -csv "$db" "SELECT $cols FROM cases t" | LC_ALL=C sort
      else
        sqlite3 -csv "$db" "SELECT c.stand_file, $cols FROM $t t JOIN cases c USING (case_id)" |
          LC_ALL=C sort
      fi
    else
      echo "== $t"
      sqlite3 -csv "$db" "SELECT * FROM $t" | LC_ALL=C sort
    fi
  done
}
dump one.sqlite >one.txt
dump merged.sqlite >merged.txt
[ "$(sqlite3 merged.sqlite "SELECT count(*) FROM cases")" -eq ${#stands[@]} ] ||
  fail "the merged database does not hold one case per stand"
[ "$(sqlite3 merged.sqlite "SELECT count(DISTINCT case_id) FROM cases")" -eq ${#stands[@]} ] ||
  fail "case ids are not unique after the merge"
# The figures themselves are there: a stand table, trees and the measures of every stand.
for t in stand volumes trees measures; do
  n=$(sqlite3 one.sqlite "SELECT count(DISTINCT case_id) FROM $t")
  [ "$n" -eq ${#stands[@]} ] || fail "$t has rows of $n stands, not ${#stands[@]}"
done
diff one.txt merged.txt >diff.txt || {
  head -20 diff.txt >&2
  fail "the merged shards differ from the one-process run"
}
echo "four shards merged equal the one-process run: $(wc -l <one.txt) rows"
