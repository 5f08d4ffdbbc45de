#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (preset fuzz) and runs each, all at
# once, for a bounded time over its seeds, its crash regressions, examples/
# and the reaction corpus when present, with its dictionary when it has one
# (put together by the build from the parts in fuzz/dict/, as
# BUILD/fuzz/<target>.dict; the seeds are made by fuzz/make_seeds.py). Then
# replays every input under valgrind in a build without sanitizers (preset
# fuzz-replay): the InChI library is not instrumented, so only valgrind sees
# it read or write outside its own memory.
#
# Fails (non-zero) on a crash, a sanitizer report, a leak, a timeout, an
# out-of-memory, or a valgrind error or definite leak.
#
# Usage: fuzz/run.sh [seconds-per-target]        (default 60)
# Environment: FUZZ_BUILD    build folder (default build-fuzz; the replay
#                            build goes to FUZZ_BUILD-replay)
#              FUZZ_WORK     folder for corpora, logs and findings (default:
#                            a temporary folder, removed when all passes)
#              FUZZ_VALGRIND set to 0 to skip the replay
#              FUZZ_SEED     libFuzzer's random seed (default: a new one each run)
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET=${1:-60}
BUILD=${FUZZ_BUILD:-build-fuzz}
REPLAY_BUILD=$BUILD-replay
CORPUS=../shared/corpus
JOBS=$(nproc)
if [ -n "${FUZZ_WORK:-}" ]; then
    WORK=$FUZZ_WORK
    mkdir -p "$WORK"
    KEEP_WORK=1
else
    WORK=$(mktemp -d)
    KEEP_WORK=0
fi

# Runs a command with its output in a log, shown only when the command fails.
logged() {
    local log=$1
    shift
    if ! "$@" > "$log" 2>&1; then
        tail -n 50 "$log"
        echo "fuzz/run.sh: failed: $*" >&2
        exit 1
    fi
}

targets=()
for source in fuzz/fuzz_*.cpp; do
    targets+=("$(basename "$source" .cpp)")
done

echo "== building the fuzz targets in $BUILD"
logged "$WORK/build.log" cmake --preset fuzz -B "$BUILD"
logged "$WORK/build.log" cmake --build "$BUILD" -j "$JOBS"

replay=0
if [ "${FUZZ_VALGRIND:-1}" != 0 ] && command -v valgrind > /dev/null; then
    replay=1
    # Built while the fuzzers run: the plain programs fuzz/*_replay.
    (
        cmake --preset fuzz-replay -B "$REPLAY_BUILD" &&
            cmake --build "$REPLAY_BUILD" --target fuzz_replays -j "$((JOBS > ${#targets[@]} ? JOBS - ${#targets[@]} : 1))"
    ) > "$WORK/replay-build.log" 2>&1 &
    replay_build=$!
fi

echo "== fuzzing ${#targets[@]} targets for ${SECONDS_PER_TARGET} s each"
declare -A pids
for t in "${targets[@]}"; do
    mkdir -p "$WORK/$t/corpus"
    inputs=("fuzz/seeds/$t")
    [ -d "fuzz/crashes/$t" ] && inputs+=("fuzz/crashes/$t")
    inputs+=(examples)
    [ -d "$CORPUS" ] && inputs+=("$CORPUS")
    # The tokens of the grammar the target reads, when it has them.
    dict=()
    [ -f "$BUILD/fuzz/$t.dict" ] && dict=(-dict="$BUILD/fuzz/$t.dict")
    "$BUILD/fuzz/$t" -max_total_time="$SECONDS_PER_TARGET" -rss_limit_mb=2048 -timeout=10 \
        "${dict[@]}" ${FUZZ_SEED:+-seed="$FUZZ_SEED"} -print_final_stats=1 -artifact_prefix="$WORK/$t/" "$WORK/$t/corpus" "${inputs[@]}" \
        > "$WORK/$t.log" 2>&1 &
    pids[$t]=$!
done

failed=0
for t in "${targets[@]}"; do
    status=0
    wait "${pids[$t]}" || status=$?
    stats=$(grep -E '^#[0-9]+.*cov:' "$WORK/$t.log" | tail -n 1 | grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [^ ]+' || true)
    runs=$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$WORK/$t.log" | grep -oE '[0-9]+$' || echo '?')
    printf '%-22s exit %-3s runs %-9s %s\n' "$t" "$status" "$runs" "$stats"
    if [ "$status" != 0 ] || ls "$WORK/$t"/crash-* "$WORK/$t"/leak-* "$WORK/$t"/timeout-* "$WORK/$t"/oom-* \
        > /dev/null 2>&1; then
        failed=1
        grep -E -A 30 'ERROR:|runtime error|==[0-9]+== ' "$WORK/$t.log" | head -n 60 || tail -n 40 "$WORK/$t.log"
        ls "$WORK/$t"/crash-* "$WORK/$t"/leak-* "$WORK/$t"/timeout-* "$WORK/$t"/oom-* 2> /dev/null || true
    fi
done

if [ "$replay" = 1 ]; then
    if ! wait "$replay_build"; then
        tail -n 50 "$WORK/replay-build.log"
        echo "fuzz/run.sh: the replay build failed" >&2
        exit 1
    fi
    echo "== replaying every input under valgrind"
    for t in "${targets[@]}"; do
        inputs=("$WORK/$t/corpus" "fuzz/seeds/$t" examples)
        [ -d "fuzz/crashes/$t" ] && inputs+=("fuzz/crashes/$t")
        [ -d "$CORPUS" ] && inputs+=("$CORPUS")
        count=$(find "${inputs[@]}" -type f | wc -l)
        mkdir -p "$WORK/$t/valgrind"
        status=0
        # One log per valgrind process; the replay names each input in it
        # before running it.
        find "${inputs[@]}" -type f -print0 | sort -z |
            REPLAY_LOGS="$WORK/$t/valgrind" xargs -0 -n 200 -P "$JOBS" bash -c \
                'exec valgrind -q --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite \
                    --show-leak-kinds=definite --suppressions=scripts/valgrind.supp "$0" "$@" \
                    2> "$(mktemp "$REPLAY_LOGS/XXXXXX.log")"' "$REPLAY_BUILD/fuzz/${t}_replay" || status=$?
        printf '%-22s %6d inputs under valgrind: %s\n' "$t" "$count" "$([ "$status" = 0 ] && echo clean || echo FAILED)"
        if [ "$status" != 0 ]; then
            failed=1
            grep -l '^==[0-9]*== ' "$WORK/$t/valgrind"/*.log | head -n 3 | while read -r log; do
                grep -B 1 -A 25 -m 1 '^==[0-9]*== [A-Z]' "$log"
            done
        fi
    done
fi

if [ "$failed" != 0 ]; then
    echo "fuzz/run.sh: findings above; corpora, logs and inputs kept in $WORK" >&2
    exit 1
fi
[ "$KEEP_WORK" = 1 ] || rm -rf "$WORK"
echo "fuzz/run.sh: no findings"
