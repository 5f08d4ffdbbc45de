#!/usr/bin/env bash
# Instruction counts (callgrind) of the library reading every corpus reaction
# in one process, side by side with inchi_main computing the InChIs, AuxInfos
# and InChIKeys of the same molecules in one process.
#
# Usage: bench/compare_with_inchi_main.sh [build-dir] [corpus-dir]
# The build dir must have been configured with -DTAVELO_BUILD_BENCHMARKS=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build-bench}
CORPUS=${2:-../shared/corpus}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# Only the files that the forward road reads to the end take part, so both
# sides see the same molecules.
: > "$WORK/files"
while IFS= read -r -d '' f; do
    if "$BUILD/tavelo_cmdline" "$f" > /dev/null 2>&1; then
        first=$(head -c 15 "$f")
        [ "$first" = "Tavelo=0.03.1S/" ] || printf '%s\n' "$f" >> "$WORK/files"
    fi
done < <(find "$CORPUS" -type f \( -iname '*.rxn' -o -iname '*.rdf' -o -iname '*.rd' \) -print0 | sort -z)
mapfile -t FILES < "$WORK/files"
python3 bench/extract_molfiles.py "${FILES[@]}" > "$WORK/all.sdf"
molecules=$(grep -c '^\$\$\$\$$' "$WORK/all.sdf")

count() { # command... -> total instructions
    valgrind --tool=callgrind --callgrind-out-file="$WORK/cg.out" "$@" > /dev/null 2>&1
    callgrind_annotate "$WORK/cg.out" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}'
}

ours=$(count "$BUILD/bench/corpus_library_run" "${FILES[@]}")
theirs=$(cd "$WORK" && count inchi_main all.sdf -STDIO -Key -NoLabels)
echo "reaction files: ${#FILES[@]}, molecules: $molecules"
echo "library, one process:    $ours instructions"
echo "inchi_main, one process: $theirs instructions"
awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "ratio: %.3f\n", a / b }'
