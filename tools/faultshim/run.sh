#!/usr/bin/env bash
# Fault runs of one compartment save of a large generated unit, outside CI (they take long):
#
#   tools/faultshim/run.sh [--build DIR] [--work DIR] [--jobs N] [--modes "eio enospc crash torn full"] [--step K]
#                          [--from N] [--save all|one] [--no-links]
#
# The save edits every level and adds a stand group (all, the default), or changes one storey value (one: tables
# patched in place only). --no-links: every link() fails with EPERM, in the saves and in the opens after them, as
# on a FAT file system (the backups of tables replaced whole are then copies). The save is first run once with the
# shim counting its file operations (unlink, fsync, creating opens, write, rename, link). Then, for every mode and
# every numbered operation from the N-th (every K-th with --step), a fresh copy of the
# unit is saved with the shim failing or ending the process at that operation, and the next program's open of the
# copy (without the shim, so that its recovery runs on a sound disk) dumps every row. Each run is counted as
#   before  the rows equal those before the save
#   after   the rows equal those of an undisturbed save
#   broken  anything else
# and separately when the save said "saved" but the rows are not the saved ones (a failure reported as success),
# and when batch leftovers remain after the open. Broken and misreported must be 0.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$here/../../build/asan"
work="${TMPDIR:-/tmp}/lhp-faultshim-$$"
jobs=3
modes="eio enospc crash torn full"
step=1
from=1
edit=all
unset LHP_FAULT_NOLINK
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --work) work="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --modes) modes="$2"; shift 2 ;;
    --step) step="$2"; shift 2 ;;
    --from) from="$2"; shift 2 ;;
    --save) edit="$2"; shift 2 ;;
    --no-links) export LHP_FAULT_NOLINK=1; shift ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
build="$(cd "$build" && pwd)"
shim="$build/tools/faultshim/liblhp_faultshim.so"
saver="$build/tools/faultshim/faultshim_save"
mkdataset="$build/platform/mkdataset"
for f in "$shim" "$saver" "$mkdataset"; do
  [ -e "$f" ] || { echo "missing $f: build the project first" >&2; exit 2; }
done
mkdir -p "$work"
work="$(cd "$work" && pwd)"
# The shim comes before the sanitizer runtime in the preload order; leaks of a process ended on purpose are noise.
export ASAN_OPTIONS="verify_asan_link_order=0:detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LC_ALL=C.UTF-8

# A copy of the base unit with a kel.ini naming the copy's data folder.
copy_unit() {
  rm -rf "$2"
  cp -a "$1" "$2"
  printf '[DATABASE]\r\nDATA=PATH=%s/ZDROJ\r\n' "$2" > "$2/kel.ini"
}

echo "== making the large unit in $work/base"
[ -n "${LHP_FAULT_NOLINK:-}" ] && echo "== every link() refused with EPERM"
"$mkdataset" "$work/base" --large > /dev/null
printf '[DATABASE]\r\nDATA=PATH=%s/ZDROJ\r\n' "$work/base" > "$work/base/kel.ini"
# One open settles whatever a first open of a generated unit does, so that every copy starts alike.
"$saver" dump "$work/base" "$work/before.dump" > /dev/null

# Runs a process outside the fault: without links the shim still refuses them (unarmed it fails nothing else).
unarmed() {
  if [ -n "${LHP_FAULT_NOLINK:-}" ]; then LD_PRELOAD="$shim" "$@"; else "$@"; fi
}

copy_unit "$work/base" "$work/clean"
unarmed "$saver" save "$work/clean" 150 "$edit" > "$work/clean.out"
grep -qx saved "$work/clean.out" || { echo "the undisturbed save failed:" >&2; cat "$work/clean.out" >&2; exit 1; }
unarmed "$saver" dump "$work/clean" "$work/after.dump" > /dev/null
cmp -s "$work/before.dump" "$work/after.dump" && { echo "the save changed nothing" >&2; exit 1; }

copy_unit "$work/base" "$work/count"
LD_PRELOAD="$shim" LHP_FAULT_MODE=count LHP_FAULT_COUNTS="$work/counts" "$saver" save "$work/count" 150 "$edit" > /dev/null
echo "== file operations of one save:" $(cat "$work/counts" | tr '\n' ' ')
all=$(awk '$1=="all"{print $2}' "$work/counts")
writes=$(awk '$1=="write"{print $2}' "$work/counts")
rm -rf "$work/clean" "$work/count"

# One run: mode, point. Prints "mode point class saidSaved leftovers".
one_run() {
  local mode="$1" at="$2" dir="$work/run-$1-$2"
  copy_unit "$work/base" "$dir"
  local said
  said=$(LD_PRELOAD="$shim" LHP_FAULT_MODE="$mode" LHP_FAULT_AT="$at" "$saver" save "$dir" 150 "$edit" 2> "$dir.err" || true)
  local opened
  opened=$(unarmed "$saver" dump "$dir" "$dir.dump" 2>> "$dir.err" || true)
  local class=broken
  if cmp -s "$dir.dump" "$work/before.dump"; then class=before
  elif cmp -s "$dir.dump" "$work/after.dump"; then class=after
  fi
  local saved=no
  [ "$said" = saved ] && saved=yes
  local left
  left=$(printf '%s\n' "$opened" | grep -c '^leftover:' || true)
  echo "$mode $at $class $saved $left"
  if [ "$class" = broken ] || { [ "$saved" = yes ] && [ "$class" != after ]; }; then
    mkdir -p "$work/kept"
    { echo "said: $said"; echo "open: $opened"; cat "$dir.err"; } > "$work/kept/$mode-$at.txt"
    cp "$dir.dump" "$work/kept/$mode-$at.dump"
  fi
  rm -rf "$dir" "$dir.dump" "$dir.err"
}
export -f one_run copy_unit unarmed
export work shim saver edit

: > "$work/results"
for mode in $modes; do
  last=$all
  [ "$mode" = torn ] && last=$writes
  seq "$from" "$step" "$last" | sed "s/^/$mode /" |
    xargs -P "$jobs" -n 2 bash -c 'one_run "$0" "$1"' >> "$work/results"
done

echo "== mode: points before after broken | said saved | said saved but not after | leftovers after the open"
for mode in $modes; do
  awk -v m="$mode" '$1==m { n++; c[$3]++; if ($4=="yes") said++; if ($4=="yes" && $3!="after") mis++; if ($5>0) left++ }
    END { printf "%-7s %4d %6d %5d %6d | %d | %d | %d\n", m, n, c["before"], c["after"], c["broken"], said, mis, left }' \
    "$work/results"
done
echo "results: $work/results"
