#!/usr/bin/env bash
# The tool as users run it, one process per reaction file, side by side with
# one inchi_main process computing the InChIs, AuxInfos and InChIKeys of the
# same file's molecules: instructions (callgrind) and peak memory
# (/usr/bin/time), per file and summed, and the share of the tool's
# instructions spent inside the InChI library (the inclusive cost of its API
# calls, the C library work they cause included).
#
# Usage: bench/tool_vs_inchi_main.sh [build-dir] [corpus-dir]
#        (defaults: build, ../shared/corpus); a Release build gives the
#        meaningful figures.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
CORPUS=${2:-../shared/corpus}
TOOL=$BUILD/tavelo_cmdline
[ -x "$TOOL" ] || { echo "no tavelo_cmdline in $BUILD" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# "<total Ir> <Ir inside the InChI library's API calls>" of one command.
profile() {
    valgrind --tool=callgrind --callgrind-out-file="$WORK/cg.out" "$@" > /dev/null 2>&1 || true
    callgrind_annotate --inclusive=yes --threshold=100 "$WORK/cg.out" 2> /dev/null | awk '
        /PROGRAM TOTALS/ { gsub(",", "", $1); total = $1 }
        /libinchi\.so/ && $0 ~ /[?]:(Get|Free|INCHIGEN_|CheckINCHI)[A-Za-z_]*( |$)/ {
            gsub(",", "", $1); inchi += $1
        }
        END { printf "%d %d\n", total, inchi }'
}

peak_kb() {
    /usr/bin/time -f '%M' -o "$WORK/time.txt" "$@" > /dev/null 2>&1 || true
    cat "$WORK/time.txt"
}

printf '%12s %12s %6s %9s %9s %8s  %s\n' "tool Ir" "inchi_main" "ratio" "tool KB" "main KB" "in InChI" "file"
n=0
sum_tool=0
sum_main=0
sum_inchi=0
sum_tool_kb=0
sum_main_kb=0
while IFS= read -r -d '' f; do
    # Only files that the forward road reads to the end, so both sides see
    # the same molecules.
    "$TOOL" "$f" > /dev/null 2>&1 || continue
    [ "$(head -c 15 "$f")" = "Tavelo=0.03.1S/" ] && continue
    python3 bench/extract_molfiles.py "$f" > "$WORK/mols.sdf"
    read -r tool inchi < <(profile "$TOOL" "$f")
    read -r main _ < <(cd "$WORK" && profile inchi_main mols.sdf -STDIO -Key -NoLabels)
    tool_kb=$(peak_kb "$TOOL" "$f")
    main_kb=$(cd "$WORK" && peak_kb inchi_main mols.sdf -STDIO -Key -NoLabels)
    printf '%12d %12d %6.3f %9d %9d %7.1f%%  %s\n' "$tool" "$main" "$(echo "$tool / $main" | bc -l)" \
        "$tool_kb" "$main_kb" "$(echo "100 * $inchi / $tool" | bc -l)" "${f#"$CORPUS"/}"
    n=$((n + 1))
    sum_tool=$((sum_tool + tool))
    sum_main=$((sum_main + main))
    sum_inchi=$((sum_inchi + inchi))
    sum_tool_kb=$((sum_tool_kb + tool_kb))
    sum_main_kb=$((sum_main_kb + main_kb))
done < <(find "$CORPUS" -type f \( -iname '*.rxn' -o -iname '*.rdf' -o -iname '*.rd' \) -print0 | sort -z)
[ "$n" -gt 0 ] || { echo "no reaction file read to the end" >&2; exit 1; }
echo
echo "reaction files: $n"
printf 'per reaction: tool %d Ir, %d KB peak; inchi_main %d Ir, %d KB peak\n' \
    $((sum_tool / n)) $((sum_tool_kb / n)) $((sum_main / n)) $((sum_main_kb / n))
printf 'ratio of summed instructions (tool / inchi_main): %.3f\n' "$(echo "$sum_tool / $sum_main" | bc -l)"
printf 'share of the tool inside the InChI library: %.1f%%\n' "$(echo "100 * $sum_inchi / $sum_tool" | bc -l)"
