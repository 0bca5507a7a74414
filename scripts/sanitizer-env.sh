# The sanitizers' options for running the tests of a build with -DDRILLBOOK_SANITIZE=ON; sourced
# by run-tests.sh and scripts/repeat-tests.sh with $root set to the source tree.
# intercept_tls_get_addr=0: the sanitizers' own record of dynamic TLS blocks (kept through
# __tls_get_addr) can take a block that glibc allocated, at an address 16 bytes past a page, for
# an old glibc's block with a header before it, and read a range from that; the leak check's
# tracer then crashes ("Tracer caught signal 11"). The host hits this depending on which
# libraries the component and its modules have loaded by then. Without the record the blocks are
# still scanned, as the heap blocks they are.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0:suppressions=$root/tests/asan.supp"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
