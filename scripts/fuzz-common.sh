# Shared by the scripts/fuzz-*.sh runs (sourced, not run): builds one libFuzzer target of the fuzz preset and runs it
# over its committed corpus, which is only read; new inputs and crashers go to a scratch folder. A crasher is
# minimised (-minimize_crash=1) and committed to the target's corpus together with its fix.
# run_fuzz NAME BINARY CORPUS SECONDS [libFuzzer options...]
run_fuzz() {
  local name="$1" binary="$2" corpus="$3" seconds="$4"
  shift 4
  if ! command -v clang++-16 >/dev/null 2>&1; then
    echo "fuzz-$name: clang++ not found, skipping (install clang-16 and libclang-rt-16-dev)"
    return 0
  fi
  cmake --preset fuzz
  cmake --build --preset fuzz --target "$(basename "$binary")"
  local scratch
  scratch="$(mktemp -d "${TMPDIR:-/tmp}/fuzz-$name.XXXXXX")"
  echo "fuzz-$name: new inputs in $scratch"
  ASAN_OPTIONS=detect_leaks=1 "$binary" -max_total_time="$seconds" -artifact_prefix="$scratch/" "$@" \
    "$scratch" "$corpus"
}
