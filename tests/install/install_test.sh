#!/usr/bin/env bash
# Installs the build under a temporary DESTDIR with the prefix /usr and uses the installed
# program as a new user would: --init in an empty folder and again, a short run on the copied
# files, the charts drawn by the installed module, the note after a missing data file, and a
# recorded session replayed byte for byte.
set -euo pipefail
cmake=$1
build=$2
src=$3

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# Runs the installed program in the current folder with a time limit; the status in $rc.
run() {
  rc=0
  timeout -k 2 20 "$varno" "$@" || rc=$?
}

DESTDIR="$tmp/root" "$cmake" --install "$build" --prefix /usr >/dev/null
usr="$tmp/root/usr"
varno="$usr/bin/varno"
share="$usr/share/varno"
delivered=(ASPEN.TRE DATA-NOTE.md ECON.DEF HARDWOOD.TRE LSVARNO.DAT REDPINE.TRE RUNOPT.DEF)

[ -x "$varno" ] || fail "no executable at usr/bin/varno"
charts_dir=$(sed -n 's/^VARNO_CHARTS_DIR:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -f "$usr/$charts_dir/varno-charts.so" ] || fail "no chart module at usr/$charts_dir"
for f in "${delivered[@]}"; do
  cmp -s "$share/$f" "$src/data/$f" || fail "usr/share/varno/$f is not the delivered file"
done
cmp -s "$usr/share/man/man1/varno.1" "$src/man/varno.1" || fail "no man page in usr/share/man/man1"
cmp -s "$usr/share/man/man5/varno-regime.5" "$src/man/varno-regime.5" || fail "no regime man page in usr/share/man/man5"

# --init in an empty folder: every delivered file copied, each named, status 0.
mkdir "$tmp/stands"
cd "$tmp/stands"
run --init >init1.out
[ $rc -eq 0 ] || fail "--init: status $rc"
grep -qxF "Copying the delivered data files from $share into this folder:" init1.out ||
  fail "--init does not name the installed folder: $(cat init1.out)"
for f in "${delivered[@]}"; do
  cmp -s "$f" "$share/$f" || fail "--init did not copy $f"
  grep -qE "^  $f +copied\$" init1.out || fail "--init does not name $f as copied"
done

# Again, with one file of the user's own: nothing overwritten, every file named as kept.
echo "the user's own settings" >ECON.DEF
run --init >init2.out
[ $rc -eq 0 ] || fail "--init again: status $rc"
for f in "${delivered[@]}"; do
  grep -qE "^  $f +kept: the folder has a file of that name\$" init2.out ||
    fail "--init again does not name $f as kept"
done
! grep -q copied init2.out || fail "--init again copied a file"
[ "$(cat ECON.DEF)" = "the user's own settings" ] || fail "--init overwrote ECON.DEF"
cp "$share/ECON.DEF" ECON.DEF
rm init1.out init2.out

# A short run on the copied files: the options menu's J ends the program normally.
printf '\nn\nj\n1\n\n' >keys
run <keys >screen
[ $rc -eq 0 ] || fail "short run: status $rc"
grep -qx "VARNO HAS ENDED NORMALLY." screen || fail "short run did not end normally"
rm keys screen LPT1

# A run that draws no chart maps neither PLplot nor cairo; the installed module draws a batch's.
LD_DEBUG=files "$varno" --version 2>maps >/dev/null
grep -q libpng maps || fail "no trace of the libraries mapped"
! grep -qE "plplot|cairo" maps || fail "--version maps the charts' libraries"
run batch "$src/examples/regimes/economics.toml" REDPINE.TRE --db r.sqlite --quiet --charts c 2>errors
[ $rc -eq 0 ] || fail "batch with charts: status $rc: $(cat errors)"
[ ! -s errors ] || fail "batch with charts: $(cat errors)"
[ -s c/RP-1994-stocking.png ] || fail "the installed module drew no stocking chart"
rm -r maps errors r.sqlite c

# A missing data file: the program's message, then where the delivered files are.
mkdir "$tmp/bare"
cp LSVARNO.DAT ECON.DEF "$tmp/bare/"
(
  cd "$tmp/bare"
  printf '\nn\n' >keys
  run <keys >screen
  [ $rc -eq 1 ] || fail "missing RUNOPT.DEF: status $rc"
  tail -3 screen >last
  printf '%s\n' "Cannot find \"RUNOPT.DEF\".  Program ends." \
    "The delivered data files are in $share;" "\"varno --init\" copies them here." | cmp -s - last ||
    fail "missing RUNOPT.DEF: $(cat last)"
)

# A recorded session replayed in the same folder with the same files: options with the
# printer on, the folder listing, the red pine plantation through one cycle, the end menu.
cp -r "$tmp/stands" "$tmp/pristine"
printf '\nn\nc\n1\nd\n0\ne\n0\ng\n1\ni\n0\nz\n\nn\nn\nD\nC\nREDPINE.TRE\nn\n\n\n\n\n\n\nn\nn\n\n3\n\n\n' \
  >"$tmp/keys"
run --record session.rec <"$tmp/keys" >"$tmp/recorded.screen"
[ $rc -eq 0 ] || fail "recorded session: status $rc"
cmp -s session.rec "$tmp/keys" || fail "the record is not the lines typed"
mv LPT1 "$tmp/recorded.printer"
find . -mindepth 1 ! -name session.rec -delete
cp -r "$tmp/pristine/." .
run <session.rec >"$tmp/replayed.screen"
[ $rc -eq 0 ] || fail "replayed session: status $rc"
cmp "$tmp/recorded.screen" "$tmp/replayed.screen" || fail "the replayed screen differs"
cmp "$tmp/recorded.printer" LPT1 || fail "the replayed printout differs"
grep -q "session .rec" "$tmp/replayed.screen" || fail "the listing does not show the record"
echo "installed program: all checks passed"
