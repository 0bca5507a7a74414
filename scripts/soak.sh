#!/usr/bin/env bash
# The long soak run: 10,000 random learner actions on the sample lesson through
# drillbook-host --driver, under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer.
# Usage: scripts/soak.sh [ACTIONS [SEED [BUILD_DIR]]]   (defaults: 10000, 1, build-sanitize)
# The same seed gives the same actions; a failure names the action it stopped at.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
actions=${1:-10000}
seed=${2:-1}
build=${3:-$root/build-sanitize}
"$root/scripts/build.sh" "$build" -DDRILLBOOK_SANITIZE=ON
# intercept_tls_get_addr=0 as in run-tests.sh (the leak check misreads some dynamic TLS blocks).
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0:suppressions=$root/tests/asan.supp"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
DRILLBOOK_SOAK_ACTIONS=$actions DRILLBOOK_SOAK_SEED=$seed "$build/tests/e2e/soak_tests"
