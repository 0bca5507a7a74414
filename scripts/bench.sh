#!/usr/bin/env bash
# Builds the benchmarks (DRILLBOOK_BUILD_BENCH=ON; a new build folder is configured for Release)
# and runs every one of them; each ends with one line of its figures and their ratio against
# the goal.
#   scripts/bench.sh [--quick] [build-dir]
# --quick: small inputs and short runs, to show that they work (CI), not to judge times.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
quick=()
runs=11
if [[ ${1:-} == --quick ]]; then
  quick=(--quick)
  runs=1
  shift
fi
dir=${1:-$root/build-bench}
# An existing build folder keeps its build type, so the tests' tree is not rebuilt for this.
build_type=()
[[ -f $dir/CMakeCache.txt ]] || build_type=(-DCMAKE_BUILD_TYPE=Release)
cmake -S "$root" -B "$dir" "${build_type[@]}" -DDRILLBOOK_BUILD_BENCH=ON >/dev/null
cmake --build "$dir" -j "$(nproc)" --target bench_parsing bench_configuration bench_speech \
  bench_voice_comparison bench_bare_mdi_window bench_bare_video_window bench_screen_watch \
  drillbook-host drillbook

summary=()
for bench in parsing configuration speech voice_comparison; do
  echo "== bench_$bench"
  out=$("$dir/bench/bench_$bench" "${quick[@]}")
  echo "$out"
  summary+=("$(tail -n 1 <<<"$out")")
done
# The Whisper recogniser beside PocketSphinx, on the same answers.
echo "== bench_speech --recognizer whisper"
out=$("$dir/bench/bench_speech" "${quick[@]}" --recognizer whisper)
echo "$out"
summary+=("Whisper: $(tail -n 1 <<<"$out")")

echo "== host: start-up and interaction"
if [[ -x $dir/bin/drillbook-host ]]; then
  out=$(python3 "$root/bench/host_benchmarks.py" "$dir/bin/drillbook-host" \
    "$dir/bench/bench_bare_mdi_window" "$dir/bench/bench_bare_video_window" \
    "$dir/bench/bench_screen_watch" "$root/lessons/sample" "$runs")
  echo "$out"
  while IFS= read -r line; do summary+=("$line"); done <<<"$out"
else
  summary+=("Start-up and interaction: not run (drillbook-host was not built)")
fi

echo "== speech latency over a whole drill"
if [[ -x $dir/bin/drillbook-host ]]; then
  for recognizer in pocketsphinx whisper; do
    out=$(python3 "$root/bench/drill_speech_latency.py" "$dir/bin/drillbook-host" \
      "$root/lessons/sample" "${quick[@]}" --recognizer "$recognizer")
    echo "$out"
    summary+=("$out")
  done
else
  summary+=("Speech latency over a whole drill: not run (drillbook-host was not built)")
fi

echo "== summary"
printf '%s\n' "${summary[@]}"
