#!/usr/bin/env bash
# Builds and runs every test twice: a plain build, then one under
# AddressSanitizer (with leak checks) and UndefinedBehaviorSanitizer; runs
# the tests of the worker thread under ThreadSanitizer; then packs the Debian
# package and checks it. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/deps.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

echo "== Plain build"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMELVARA_TOOLS=ON >/dev/null
cmake --build build/test -j"$jobs"
ctest --test-dir build/test --output-on-failure -j"$jobs"

echo "== Sanitizer build"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DMELVARA_SANITIZE=ON >/dev/null
cmake --build build/asan -j"$jobs"
ctest --test-dir build/asan --output-on-failure -j"$jobs"

# The worker thread's own tests, under ThreadSanitizer. The window's tests
# stay out: Qt's libraries are not built for the checker, and their image
# threads hand data over in ways it cannot see.
echo "== Thread sanitizer build"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1:suppressions=$PWD/tests/tsan.supp"
cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=Debug -DMELVARA_TSAN=ON >/dev/null
cmake --build build/tsan -j"$jobs" --target tst_computerturn
build/tsan/tests/app/tst_computerturn workerAnswerWaitsForTheDelayAndThinkingComesAndGoes \
    cancelledSearchStopsAndIsNeverPlayed answerReadyAfterACancelIsDropped \
    interfaceThreadJobRunsWhenTheDelayEnds destroyedWhileSearchingLeavesNothingBehind

# The Debian package, packed from the Release build and checked without
# installing it.
echo "== Package"
bash tools/package.sh --check
