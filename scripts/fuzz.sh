#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs one of them, or all in turn, for a given time:
#   scripts/fuzz.sh TARGET|all SECONDS
# New inputs go to a working corpus in the build folder ($FUZZ_BUILD_DIR, default build-fuzz),
# seeded from tests/data/fuzz/<target>/; a crash, hang or leak leaves its input in
# <build>/artifacts/<target>/ and makes the script fail. Copy such an input into the seed corpus
# once the parser is fixed, so that the corpus replay in the tests keeps it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ $# -ne 2 || ! $2 =~ ^[0-9]+$ ]]; then
  echo "usage: $0 TARGET|all SECONDS" >&2
  exit 2
fi
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
CC=${CC:-clang-14} CXX=${CXX:-clang++-14} cmake -S "$root" -B "$build" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRILLBOOK_FUZZ=ON -DDRILLBOOK_SANITIZE=ON \
  -DDRILLBOOK_BUILD_PLATFORM=OFF -DDRILLBOOK_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

if [[ $1 == all ]]; then
  targets=$(cd "$build/fuzz" && ls fuzz_* | sed 's/^fuzz_//')
else
  targets=$1
  [[ -x $build/fuzz/fuzz_$1 ]] || { echo "no fuzz target $1" >&2; exit 2; }
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:suppressions=$root/tests/asan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for target in $targets; do
  corpus=$build/corpus/$target
  artifacts=$build/artifacts/$target/
  mkdir -p "$corpus" "$artifacts"
  dict=()
  [[ -f $root/fuzz/$target.dict ]] && dict=(-dict="$root/fuzz/$target.dict")
  echo "== fuzz $target for $2 s"
  if ! "$build/fuzz/fuzz_$target" "$corpus" "$root/tests/data/fuzz/$target" "${dict[@]}" \
      -max_total_time="$2" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$artifacts" 2>"$build/$target.log"; then
    failed+=("$target")
  fi
  grep -E '^(stat::number_of_executed_units|stat::new_units_added|==[0-9]+==ERROR|SUMMARY)' \
    "$build/$target.log" || true
done
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "failed: ${failed[*]} (inputs in $build/artifacts/, logs in $build/*.log)" >&2
  exit 1
fi
