#!/usr/bin/env bash
# Runs the sanitizer build's whole test suite N times in a row, each at full parallelism, while
# the machine is kept busy beside it, and prints how many runs passed. A test that fails only
# under load (a race, a leak report that depends on when a thread ends) shows up here.
#   scripts/repeat-tests.sh N [BUILD_DIR] [--load stress|none]
# BUILD_DIR defaults to build-sanitize, built by run-tests.sh. The load is stress-ng's CPU and
# memory workers, one per core (install stress-ng for it). Each failed run's output is kept in
# the folder printed at the end. A tool to show that the suite is stable, not part of CI.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage() {
  echo "usage: scripts/repeat-tests.sh N [BUILD_DIR] [--load stress|none]" >&2
  exit 2
}
[ $# -ge 1 ] || usage
runs=$1
shift
[[ $runs =~ ^[1-9][0-9]*$ ]] || usage
build=$root/build-sanitize
load=stress
while [ $# -gt 0 ]; do
  case $1 in
    --load)
      [ $# -ge 2 ] || usage
      load=$2
      shift 2
      ;;
    -*) usage ;;
    *)
      build=$(cd "$1" && pwd)
      shift
      ;;
  esac
done
[ -f "$build/CTestTestfile.cmake" ] || { echo "$build is no built test tree" >&2; exit 2; }
case $load in
  stress)
    command -v stress-ng >/dev/null || { echo "stress-ng is not installed (apt-get install stress-ng), or use --load none" >&2; exit 2; }
    ;;
  none) ;;
  *) usage ;;
esac

# shellcheck source=scripts/sanitizer-env.sh
source "$root/scripts/sanitizer-env.sh"
logs=$(mktemp -d "${TMPDIR:-/tmp}/repeat-tests.XXXXXX")
stress=""
stop_load() { [ -z "$stress" ] || kill "$stress" 2>/dev/null || true; }
trap stop_load EXIT
trap 'exit 130' INT TERM
if [ "$load" = stress ]; then
  stress-ng --cpu "$(nproc)" --vm 2 --vm-bytes 10% --timeout 0 --quiet &
  stress=$!
fi

passed=0
for ((run = 1; run <= runs; run++)); do
  start=$SECONDS
  if ctest --test-dir "$build" --output-on-failure -j "$(nproc)" >"$logs/run-$run.log" 2>&1; then
    passed=$((passed + 1))
    echo "run $run of $runs: passed ($((SECONDS - start)) s)"
    rm "$logs/run-$run.log"
  else
    echo "run $run of $runs: FAILED ($((SECONDS - start)) s):"
    sed -n '/The following tests FAILED/,$p' "$logs/run-$run.log"
  fi
done
echo "$passed of $runs runs passed (load: $load); failed runs' output in $logs"
[ "$passed" -eq "$runs" ]
