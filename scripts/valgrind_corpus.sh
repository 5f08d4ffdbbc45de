#!/usr/bin/env bash
# Runs the built tavelo_cmdline under valgrind's memcheck once per file of
# examples/, the fuzzing seeds and crash regressions, and the reaction corpus
# when present, as users run it: one process per file, several at a time.
# Fails on any memory error or leak that valgrind reports, and on any exit
# other than the tool's own 0 (identifier or reaction file written) and 2
# (error line); scripts/valgrind.supp hides two known quirks of the InChI
# library inside GetINCHI.
#
# Usage: scripts/valgrind_corpus.sh [build-dir] [corpus-dir]
#        (defaults: build, ../shared/corpus)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
CORPUS=${2:-../shared/corpus}
TOOL=$BUILD/tavelo_cmdline
if [ ! -x "$TOOL" ]; then
    echo "scripts/valgrind_corpus.sh: no tool at $TOOL; build it first" >&2
    exit 1
fi
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

inputs=(examples fuzz/seeds fuzz/crashes)
[ -d "$CORPUS" ] && inputs+=("$CORPUS")
find "${inputs[@]}" -type f ! -name '*.md' ! -name '*.tsv' -print0 | sort -z > "$WORK/files"
count=$(tr -cd '\0' < "$WORK/files" | wc -c)

# One line per file: its exit code, its name, and the valgrind log when not empty.
export TOOL WORK
xargs -0 -P "$(nproc)" -I{} bash -c '
    file=$1
    log=$(mktemp "$WORK/XXXXXX.log")
    status=0
    valgrind -q --leak-check=full --error-exitcode=1 --suppressions=scripts/valgrind.supp \
        --log-file="$log" "$TOOL" "$file" > /dev/null 2>&1 || status=$?
    if [ -s "$log" ] || { [ "$status" != 0 ] && [ "$status" != 2 ]; }; then
        { echo "FAILED (exit $status): $file"; cat "$log"; } > "$log.failed"
    fi
' _ {} < "$WORK/files"

failures=$(find "$WORK" -name '*.failed' | wc -l)
if [ "$failures" != 0 ]; then
    cat "$WORK"/*.failed | head -n 100
    echo "scripts/valgrind_corpus.sh: $failures of $count files failed under valgrind" >&2
    exit 1
fi
echo "scripts/valgrind_corpus.sh: $count files clean under valgrind"
