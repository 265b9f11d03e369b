#!/bin/sh
# Installs the build into a scratch prefix and runs the installed program from there: the
# worked design, a headless key script, --window finding the installed module, a design saved
# in a library and listed, and a printout made as a PDF.
# Usage: installed_program_test.sh BUILD_DIR
set -eu
build=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/trafo-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
program=$scratch/prefix/bin/trafo
[ -x "$program" ] || fail "no installed program"
[ -f "$scratch/prefix/share/man/man1/trafo.1.gz" ] || fail "no installed manual"
ls "$scratch"/prefix/lib*/trafo/trafo-window.so "$scratch"/prefix/lib/*/trafo/trafo-window.so \
  2>/dev/null | grep -q . || fail "no installed window module"

cd "$scratch"
"$program" design --primary 230 --secondary 12,1 --core 15 --flux-density 1.16 \
  --current-density 3.5 >design.json || fail "trafo design exits $?"
grep -q '"status": "accepted"' design.json || fail "the worked design is not accepted"
grep -q '"heightReserve": 14.706,' design.json || fail "the worked design's height reserve"

mkdir screens
printf '<Break>' >keys
"$program" --keys keys --screens screens || fail "the key script exits $?"
grep -q '^end break$' screens/session.log || fail "the key script's session log"
[ -f screens/0001.txt ] || fail "no snapshot"
[ -s screens/0001.png ] || fail "no PNG snapshot: the installed PNG module not found"
ls "$scratch"/prefix/lib*/trafo/trafo-terminal.so "$scratch"/prefix/lib/*/trafo/trafo-terminal.so \
  2>/dev/null | grep -q . || fail "no installed terminal module"

# The installed program finds its installed module: without a display it is the display
# that is missing, not the module.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$program" --window 2>window.err || status=$?
[ "$status" = 2 ] || fail "--window without a display exits $status"
grep -q 'needs a display' window.err || fail "--window: $(cat window.err)"

# The installed library module: a design saved and listed back.
ls "$scratch"/prefix/lib*/trafo/trafo-library.so "$scratch"/prefix/lib/*/trafo/trafo-library.so \
  2>/dev/null | grep -q . || fail "no installed library module"
"$program" design --primary 230 --secondary 12,1 --core 15 --flux-density 1.16 \
  --current-density 3.5 --save worked --library designs.sqlite >/dev/null \
  || fail "trafo design --save exits $?"
"$program" library list --library designs.sqlite >list.txt || fail "trafo library list exits $?"
grep -q worked list.txt || fail "the saved design is not listed: $(cat list.txt)"

# The installed printout program: the dialogue's report as a PDF.
printf '\033E%s\033F\r\n\f' "Vypocet transformatoru" >report.prn
"$program" printout report.prn -o report.pdf || fail "trafo printout exits $?"
pdftotext report.pdf - | grep -q 'Vypocet transformatoru' \
  || fail "the printout's PDF: $(pdftotext report.pdf - 2>&1)"

MANWIDTH=80 mandoc -T ascii "$scratch/prefix/share/man/man1/trafo.1.gz" | grep -q 'trafo design' \
  || fail "the installed manual does not render"
echo "installed program: 1 passed, 0 failed"
