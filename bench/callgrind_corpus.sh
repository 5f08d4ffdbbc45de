#!/usr/bin/env bash
# Counts instructions of tavelo_cmdline under callgrind: per corpus file and
# in total, with the share executed inside libinchi, and the tool's start-up
# on an RXN file without components against a one-line iostream program.
#
# Usage: bench/callgrind_corpus.sh [build-dir] [corpus-dir]
#   build-dir   holds tavelo_cmdline (default: build)
#   corpus-dir  reaction files to run (default: ../shared/corpus beside the repository)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$repo/build}
corpus=${2:-$repo/../shared/corpus}
tool=$build/tavelo_cmdline
[ -x "$tool" ] || { echo "no tavelo_cmdline in $build" >&2; exit 1; }
[ -d "$corpus" ] || { echo "no corpus folder $corpus" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }

work=$(mktemp -d /tmp/tavelo_callgrind.XXXXXX)
trap 'rm -rf "$work"' EXIT

# Runs the command under callgrind and prints "<total Ir> <Ir in libinchi>".
# Self cost is summed per object file; the cost line after a "calls=" line is
# the inclusive cost of a call and is skipped, so every instruction counts once.
profile() {
    local out=$work/callgrind.out
    valgrind --tool=callgrind --collect-atstart=yes --dump-instr=no \
        --callgrind-out-file="$out" "$@" >/dev/null 2>"$work/valgrind.log" || true
    awk '
        /^ob=/ {
            id = $1; sub(/^ob=/, "", id)
            if (NF > 1) { name[id] = $2 } else if (id !~ /^\(/) { name[id] = id }
            current = id; next
        }
        /^cob=/ {
            id = $1; sub(/^cob=/, "", id)
            if (NF > 1) { name[id] = $2 } else if (id !~ /^\(/) { name[id] = id }
            next
        }
        /^calls=/ { skip = 1; next }
        /^[0-9+*-]/ {
            if (skip) { skip = 0; next }
            cost[current] += $2; next
        }
        /^summary:/ { total = $2 }
        END {
            inchi = 0
            for (id in cost) if (name[id] ~ /libinchi\.so/) inchi += cost[id]
            printf "%d %d\n", total, inchi
        }' "$out"
}

percent() { awk -v part="$1" -v whole="$2" 'BEGIN { printf "%.1f", whole ? 100 * part / whole : 0 }'; }

echo "== Corpus: instructions (Ir) per file"
printf "%14s %14s %7s  %s\n" "Ir" "Ir libinchi" "share" "file"
sum_total=0
sum_inchi=0
count=0
while IFS= read -r -d '' file; do
    read -r total inchi < <(profile "$tool" "$file")
    printf "%14d %14d %6s%%  %s\n" "$total" "$inchi" "$(percent "$inchi" "$total")" "${file#"$corpus"/}"
    sum_total=$((sum_total + total))
    sum_inchi=$((sum_inchi + inchi))
    count=$((count + 1))
done < <(find "$corpus" -type f \( -iname '*.rxn' -o -iname '*.rdf' -o -iname '*.rd' \
    -o -iname '*.mol' -o -iname '*.sdf' -o -iname '*.sd' \) -print0 | sort -z)
printf "%14d %14d %6s%%  TOTAL (%d files)\n" "$sum_total" "$sum_inchi" \
    "$(percent "$sum_inchi" "$sum_total")" "$count"

echo
echo "== Start-up: RXN file without components vs a one-line iostream program"
empty_rxn=$work/empty.rxn
printf '$RXN\n\n\n\n  0  0\n' >"$empty_rxn"
cat >"$work/hello.cpp" <<'EOF'
#include <iostream>
int main()
{
    std::cout << "hello" << std::endl;
    return 0;
}
EOF
"${CXX:-c++}" -O2 -o "$work/hello" "$work/hello.cpp"

read -r tool_ir _ < <(profile "$tool" "$empty_rxn")
read -r hello_ir _ < <(profile "$work/hello")

# Wall time of many runs, to show what the instruction counts mean in practice.
runs=200
wall_ms() {
    local start end
    start=$(date +%s%N)
    for ((i = 0; i < runs; i++)); do "$@" >/dev/null 2>&1 || true; done
    end=$(date +%s%N)
    awk -v ns="$((end - start))" -v n="$runs" 'BEGIN { printf "%.3f", ns / n / 1e6 }'
}
tool_ms=$(wall_ms "$tool" "$empty_rxn")
hello_ms=$(wall_ms "$work/hello")

printf "%-28s %14s %12s\n" "" "Ir" "ms per run"
printf "%-28s %14d %12s\n" "tavelo_cmdline empty.rxn" "$tool_ir" "$tool_ms"
printf "%-28s %14d %12s\n" "one-line iostream program" "$hello_ir" "$hello_ms"
printf "ratio (tool / program): %s in Ir\n" \
    "$(awk -v a="$tool_ir" -v b="$hello_ir" 'BEGIN { printf "%.2f", b ? a / b : 0 }')"
