#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset, build/fuzz/) and runs each one
# on its seed corpus in tests/fuzz/corpus/NAME/, all at once, then prints the
# executions and findings per target. Exits non-zero when a target found
# something or did not run.
#
#   scripts/fuzz.sh [SECONDS] [NAME...]   each target for SECONDS (default 20)
#   ZK_FUZZ_RUNS=N scripts/fuzz.sh        each target for N executions instead
#
# Inputs found on the way go to OUT/corpus/NAME/ (the seeds stay as they are),
# a crashing input is kept in OUT/findings/NAME/ and the fuzzer's output in
# OUT/NAME.log, where OUT is $ZK_FUZZ_OUT or build/fuzz.
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$ZK_ROOT"

seconds=${1:-20}
shift $(($# > 0 ? 1 : 0))
runs=${ZK_FUZZ_RUNS:-}
out=${ZK_FUZZ_OUT:-$ZK_BUILD/fuzz}

cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j "$ZK_JOBS" >/dev/null || {
  zk_log "building the fuzz targets failed"
  cmake --build --preset fuzz -j "$ZK_JOBS" 2>&1 | tail -30
  exit 1
}

bin="$ZK_BUILD/fuzz/tests/fuzz"
if (($#)); then
  targets=("$@")
else
  targets=()
  for seeds in tests/fuzz/corpus/*/; do
    name=$(basename "$seeds")
    [[ -x "$bin/${name}_fuzz" ]] && targets+=("$name")
  done
fi

limit=(-max_total_time="$seconds")
length="$seconds s"
if [[ -n "$runs" ]]; then
  limit=(-runs="$runs")
  length="$runs executions"
fi
zk_log "fuzzing ${targets[*]} ($length each)"

pids=()
for name in "${targets[@]}"; do
  work="$out/corpus/$name"
  findings="$out/findings/$name"
  mkdir -p "$work" "$findings"
  rm -f "$findings"/*
  # A slow input counts as a finding; the fuzzer's own leak check stays on.
  "$bin/${name}_fuzz" "${limit[@]}" -timeout=10 -print_final_stats=1 -artifact_prefix="$findings/" \
    "$work" "tests/fuzz/corpus/$name" >"$out/$name.log" 2>&1 &
  pids+=($!)
done

status=0
printf '%-16s %14s %10s %s\n' target executions findings status
for i in "${!targets[@]}"; do
  name=${targets[$i]}
  wait "${pids[$i]}"
  code=$?
  log="$out/$name.log"
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  found=$(find "$out/findings/$name" -type f | wc -l)
  result=ok
  if ((code != 0 || found > 0)) || [[ -z "$executions" ]]; then
    result="FAILED (exit $code, see $log)"
    status=1
  fi
  printf '%-16s %14s %10s %s\n' "$name" "${executions:-?}" "$found" "$result"
done
for name in "${targets[@]}"; do
  for finding in "$out/findings/$name"/*; do
    [[ -f "$finding" ]] || continue
    zk_log "$name: $finding"
    grep -m3 -E 'check failed|ERROR|SUMMARY' "$out/$name.log" | sed 's/^/    /'
  done
done
exit "$status"
