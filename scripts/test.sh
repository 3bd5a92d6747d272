#!/usr/bin/env bash
# Builds Plotaris and runs every test; runs them all again built with AddressSanitizer and
# UndefinedBehaviorSanitizer in a build directory of their own; then fuzzes. Each block's output
# goes to a log file, shown only when the block fails; the command ends with a verdict of every
# block and fails when any block failed.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${PLOTARIS_BUILD_DIR:-$ROOT/build}"
ASAN_BUILD_DIR="${PLOTARIS_ASAN_BUILD_DIR:-$ROOT/build-asan}"
LOG_DIR="${PLOTARIS_TEST_LOG_DIR:-$BUILD_DIR/test-logs}"
mkdir -p "$LOG_DIR"
rm -f "$LOG_DIR"/*.log "$LOG_DIR"/*.xml "$LOG_DIR"/*.note

# ---- How a block runs -------------------------------------------------------------------------
#   block NAME FUNCTION [ARGS...]
# runs FUNCTION in a subshell under `set -e`, its output in $LOG_DIR/NAME.log. FUNCTION returns 0
# (passed), 77 (skipped) or anything else (failed); it may call `note TEXT` to give the verdict
# one line of detail (counts, times). A later block runs also when an earlier one failed.
VERDICT=()
FAILED=0
STARTED=$SECONDS

note() { printf '%s' "$*" >"$BLOCK_NOTE"; }

block() {
    local name=$1
    shift
    local file=${name// /-}
    local log="$LOG_DIR/$file.log" start=$SECONDS rc=0
    export BLOCK_NOTE="$LOG_DIR/$file.note" BLOCK_LOG="$log"
    echo "test: $name ..."
    set +e
    (
        set -e
        "$@"
    ) >"$log" 2>&1
    rc=$?
    set -e
    local result detail=""
    case $rc in
        0) result=passed ;;
        77) result=skipped ;;
        *)
            result=FAILED
            FAILED=$((FAILED + 1))
            echo "test: $name failed (exit $rc); its log, $log, without the lines of what passed:"
            # Progress lines of the build and of passed tests say nothing about the failure.
            grep -Ev '^\[[0-9]+/[0-9]+\] |Test +#[0-9]+: .* Passed +[0-9.]+ sec$|^ +Start +[0-9]+: ' \
                "$log" | tail -n 400 || true
            ;;
    esac
    [[ -s $BLOCK_NOTE ]] && detail=$(<"$BLOCK_NOTE")
    VERDICT+=("$(printf '%-16s %-8s %s (%d s)' "$name" "$result" "$detail" $((SECONDS - start)))")
    echo "test: $name $result"
}

# One line from CTest's JUnit report: how many tests in how many suites (test programs' groups)
# ran, passed, failed and were skipped.
ctest_summary() {
    local junit=$1
    [[ -f $junit ]] || {
        echo "no test report"
        return
    }
    local head tests failures skipped disabled suites
    # CTest puts the attributes on lines of their own.
    head=$(tr '\n\t' '  ' <"$junit" | grep -m1 -o '<testsuite [^>]*>')
    attribute() { sed -n "s/.* $1=\"\\([0-9]*\\)\".*/\\1/p" <<<"$head"; }
    tests=$(attribute tests)
    failures=$(attribute failures)
    skipped=$(attribute skipped)
    disabled=$(attribute disabled)
    suites=$(grep -o '<testcase name="[^"]*"' "$junit" | sed 's/<testcase name="\([^".]*\).*/\1/' |
        sort -u | wc -l)
    echo "$tests tests in $suites suites: $((tests - failures - ${skipped:-0} - ${disabled:-0})) passed," \
        "$failures failed, $((${skipped:-0} + ${disabled:-0})) skipped"
}

# Runs the tests of a build directory; the verdict gets their counts.
#   run_ctest DIR REPORT [ENV...]
run_ctest() {
    local dir=$1 junit="$LOG_DIR/$2.xml" rc=0
    shift 2
    env "$@" ctest --test-dir "$dir" --output-on-failure --no-tests=error --timeout 600 \
        --output-junit "$junit" || rc=$?
    note "$(ctest_summary "$junit")"
    return "$rc"
}

# ---- The blocks ------------------------------------------------------------------------------

build_all() {
    "$ROOT/scripts/setup.sh"
}

tests() {
    run_ctest "$BUILD_DIR" tests
}

# The read-only and permission cases again as a user without privileges.
unprivileged() {
    bash "$ROOT/scripts/unprivileged_tests.sh" "$BUILD_DIR"
    note "$(grep -c '^unprivileged tests: .* passed' "$BLOCK_LOG") suites as nobody"
}

# The Debian package of that build, checked as a distribution checks it.
package() {
    "$ROOT/scripts/check_package.sh" "$BUILD_DIR"
    note "lintian, desktop-file-validate, appstreamcli: clean"
}

# The plain C++ parts built for Windows with MinGW-w64, their unit tests run under Wine.
windows_build() {
    local rc=0 junit="$LOG_DIR/windows-tests.xml"
    bash "$ROOT/scripts/windows_tests.sh" --output-junit "$junit" || rc=$?
    if ((rc == 77)); then
        note "$(grep -m1 '^windows tests skipped' "$BLOCK_LOG")"
        return 77
    fi
    local leftOut
    leftOut=$(sed -n 's/^-- .*: left out here: //p' "$BLOCK_LOG" | tr ':' '\n' | grep -c . || true)
    note "$(ctest_summary "$junit") under $(grep -m1 -o 'wine-[^ ]*' "$BLOCK_LOG" || echo Wine)," \
        "$leftOut known differences left out"
    return "$rc"
}

# The test binaries also run while they are built (test discovery), so the options hold for the
# build too. Leak reports are on; the suppression file names the one leak outside our code.
SANITIZER_ENV=(
    ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
    LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp"
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
)
sanitizer_run() {
    local generator=()
    if [[ ! -f "$ASAN_BUILD_DIR/CMakeCache.txt" ]] && command -v ninja >/dev/null; then
        generator=(-G Ninja)
    fi
    cmake -S "$ROOT" -B "$ASAN_BUILD_DIR" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DPLOTARIS_SANITIZE=ON -DBUILD_TESTING=ON
    env "${SANITIZER_ENV[@]}" cmake --build "$ASAN_BUILD_DIR" --parallel "$(nproc)"
    run_ctest "$ASAN_BUILD_DIR" sanitizer-tests "${SANITIZER_ENV[@]}"
}

fuzzing() {
    local rc=0
    "$ROOT/scripts/fuzz.sh" || rc=$?
    local log="$LOG_DIR/fuzzing.log"
    if grep -q 'fuzzing skipped' "$log"; then
        note "clang++ not found"
        return 77
    fi
    # libFuzzer ends each run with "Done N runs in S second(s)"; the targets run in order.
    local summary
    summary=$(awk '/^fuzz: .*: replaying/ { next }
        /^Done [0-9]+ runs in [0-9]+ second/ { t += $5; n++; r += $2 }
        END { if (n) printf "%d targets, %d s, %d runs", n, t, r }' "$log")
    ((rc == 0)) && note "${summary:-no fuzz run}, no crash" || note "${summary:-} crash or timeout found"
    return "$rc"
}

block build build_all
if [[ ${VERDICT[0]} == *FAILED* ]]; then
    echo "test: nothing else runs without a build"
else
    block tests tests
    block unprivileged unprivileged
    block package package
    block "windows build" windows_build
    block "sanitizer run" sanitizer_run
    block fuzzing fuzzing
fi

# ---- Verdict ---------------------------------------------------------------------------------
echo
echo "Verdict ($(((SECONDS - STARTED) / 60)) min $(((SECONDS - STARTED) % 60)) s; logs in $LOG_DIR):"
printf '  %s\n' "${VERDICT[@]}"
if ((FAILED)); then
    echo "FAILED: $FAILED of ${#VERDICT[@]} blocks"
    exit 1
fi
echo "PASSED: all ${#VERDICT[@]} blocks (skipped ones say so above)"
