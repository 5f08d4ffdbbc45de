#!/usr/bin/env bash
# Sweeps the implicit hydrogens of one atom, 0 to 127, of every element the
# InChI library knows, alone and among neighbours, charged, as a radical and
# as deuterium, through each road by which our code calls the library (an
# input record, an AuxInfo atom layer, an InChI; see
# scripts/sweeps/implicit_hydrogen_sweep.cpp), under valgrind's memcheck: an
# invalid read or write counts as a crash as much as a signal does.
#
#   scripts/sweeps/implicit_hydrogens.sh [jobs (4)] [work dir]
#
# Prints, per road, element class and number of neighbours, the largest
# count the library answers cleanly, where its "severe error" and its
# crashes begin, and how far our checks let counts through; then the most
# hydrogens the library adds itself to an atom that leaves the count to it.
# Exits non-zero when a crash lies on a call that our checks let through.
# Needs valgrind; builds the preset tools (folder build-tools). About four
# and a half minutes with four jobs (17 minutes of processor time): not part
# of the test run.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${1:-4}
work=${2:-$(mktemp -d)}
mkdir -p "$work/logs"
start=$(date +%s)
cmake --preset tools >"$work/cmake.log"
cmake --build --preset tools -j"$jobs" --target implicit_hydrogen_sweep >"$work/build.log"
sweep=build-tools/scripts/sweeps/implicit_hydrogen_sweep

# One valgrind process per road and eight elements, the longest roads
# first; each sequence runs in a child of its own, whose memcheck log stays
# in the work dir.
mapfile -t elements < <("$sweep" elements)
for road in inchi record auxinfo valence; do
    for ((i = 0; i < ${#elements[@]}; i += 8)); do
        echo "$road ${elements[*]:i:8}"
    done
done >"$work/items"
export sweep work
xargs -P "$jobs" -L1 bash -c '
    road=$1
    name="$road.$2"
    valgrind -q --undef-value-errors=no --leak-check=no --keep-stacktraces=none \
        --suppressions=scripts/valgrind.supp --log-file="$work/logs/$name.%p.log" \
        "$sweep" "$@" >"$work/$name.out" 2>"$work/$name.err" || echo "$name: exit $?" >>"$work/failed"
' _ <"$work/items"

cat "$work"/*.out >"$work/sweep.txt"
if [ -e "$work/failed" ]; then
    cat "$work/failed"
    echo "implicit_hydrogens.sh: a sweep process failed (work dir $work)" >&2
    exit 1
fi

# road element class variant neighbours accepted clean first_fatal first_crash verdict
awk '
    function lower(old, new) { return old == "" || (new != "-" && (old == "-" || new + 0 < old + 0)) }
    $10 == "unsafe" { print "UNSAFE " $0 > "/dev/stderr"; unsafe = 1 }
    $1 == "valence" {
        if (!($3 in most) || $7 + 0 > most[$3]) { most[$3] = $7 + 0; most_at[$3] = $2 }
        if ($9 != "-") valence_crash[$3] = valence_crash[$3] " " $2
        next
    }
    {
        k = $1 " " $3 " " $5 ($4 == "mobile" ? "-mobile" : "")
        keys[k] = 1
        if (lower(clean[k], $7)) { clean[k] = $7; clean_at[k] = $2 " " $4 }
        if (lower(fatal[k], $8)) { fatal[k] = $8; fatal_at[k] = $2 " " $4 }
        if (lower(crash[k], $9)) { crash[k] = $9; crash_at[k] = $2 " " $4 }
        if (!(k in accepted) || $6 + 0 > accepted[k]) accepted[k] = $6 + 0
    }
    function at(value, where) { return value == "-" ? "-" : value " (" where ")" }
    END {
        for (k in keys) {
            split(k, f, " ")
            printf "%-8s %-9s %10s %8s %20s %26s %26s\n", f[1], f[2], f[3], accepted[k],
                at(clean[k], clean_at[k]), at(fatal[k], fatal_at[k]), at(crash[k], crash_at[k]) | "sort -k1,1 -k2,2 -k3,3n"
        }
        close("sort -k1,1 -k2,2 -k3,3n")
        for (k in most)
            printf "valence  %-9s the library adds at most %d hydrogens itself (%s)%s\n", k, most[k], most_at[k],
                k in valence_crash ? "; crashes on" valence_crash[k] : ""
        exit unsafe
    }' "$work/sweep.txt" >"$work/summary.txt" && status=0 || status=1
printf "%-8s %-9s %10s %8s %20s %26s %26s\n" road class neighbours accepted "clean up to" "severe error from" \
    "crash from"
cat "$work/summary.txt"
if [ "$status" = 0 ]; then
    echo "Every count that our checks let through is safe on every road."
else
    echo "UNSAFE: a crash lies on a call that our checks let through (lines above)." >&2
fi
echo "time $(( $(date +%s) - start )) s (work dir $work)"
exit $status
