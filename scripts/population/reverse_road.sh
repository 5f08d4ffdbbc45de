#!/usr/bin/env bash
# The reverse road over a population of generated reactions, under ASan and
# UBSan:
#   scripts/population/reverse_road.sh [molecules (50000) | quick] [build dir (build-reverse)] [work dir]
# "quick" is 2,000 molecules. SEED (1) picks the population, JOBS (6) the
# number of runs at a time, EDGE_SHARE (0.15) the share of edge forms among
# generate_edges.py's molecules, ISOLATE_MAX (3000) how many molecules of
# failing reactions are run on their own to name the culprits; COMPOSED=1
# takes the identifiers composed from inchi_main's texts even where the
# forward road gives them (a check of the composition).
#
# Half the molecules come from generate.py, half from generate_edges.py;
# inchi_main computes their InChIs, AuxInfos and stereo-free InChIs. They are
# grouped into reactions of 0 to 6 components per role (reactants, products,
# agents), now and then with components without structure or as an
# equilibrium; each reaction is written as an RD file, and the tool's forward
# road on it gives the identifier and auxiliary line (where it refuses, the
# lines are composed from inchi_main's texts, or from crafted texts for
# structures that no reader takes). The tool's reverse road then runs on each
# identifier file with its auxiliary line and without it. A file written with
# exit 0 must read back through the forward road: with the auxiliary line as
# the same identifier, without it as the same structures stereo aside (the
# stereo-free InChIs of its molecules, group by group). Exit 2 must come with
# exactly one line "ERROR: ..." on standard error; anything else is a crash.
#
# The cases of known_cases.tsv, faults seen before, run beside the population.
#
# Prints the figures and exits 1 on any read-back failure, unclear refusal or
# crash (known cases included), 2 on its own errors. The work dir keeps
# failures.tsv (case, road, what happened, the molecules that fail on their
# own, the command that replays it) and the folders of the failing cases
# (identifier.txt, identifier-noaux.txt and each run's .out/.err/.rc);
# KEEP_ALL=1 keeps every case.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
count=${1:-50000}
[[ $count == quick ]] && count=2000
build=${2:-build-reverse}
work=${3:-$(mktemp -d "${TMPDIR:-/tmp}/reverse-road.XXXXXX")}
jobs=${JOBS:-6}
seed=${SEED:-1}
shards=3 # per generator; both generators' shards run side by side
start=$(date +%s)

if ! [[ $count =~ ^[0-9]+$ ]] || ((count < 2)); then
    echo "reverse_road.sh: molecule count must be a number of at least 2, not '$count'" >&2
    exit 2
fi
mkdir -p "$work"
work=$(cd "$work" && pwd)
rm -rf "$work/gen" "$work/cases" "$work/known" "$work/isolated" "$work/failures.tsv" "$work/molecules.tsv"
mkdir -p "$work/gen"

echo "building $build (ASan + UBSan, Debug)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTAVELO_SANITIZE=ON -DTAVELO_BUILD_DEV_TOOLS=ON \
    -DTAVELO_BUILD_TESTS=OFF >"$work/cmake.log"
cmake --build "$build" -j4 --target tavelo_cmdline stereo_free_components >"$work/build.log"
build=$(cd "$build" && pwd)
tool=$build/tavelo_cmdline
helper=$build/scripts/population/stereo_free_components
[[ -x $tool && -x $helper ]] || { echo "reverse_road.sh: $tool or $helper not built" >&2; exit 2; }

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

echo "generating $count molecules"
per_generator=$((count / 2))
shard_size() { # total, shard number: the shard's share
    local total=$1 k=$2 each=$(( ($1 + shards - 1) / shards ))
    local n=$(( total - each * (k - 1) ))
    (( n > each )) && n=$each
    (( n < 0 )) && n=0
    echo "$n"
}
inchi_texts() { # base: InChI/AuxInfo and stereo-free InChI of base.twin.sdf
    # inchi_main exits non-zero when it skips a structure (empty twins
    # included); reverse_road.py checks that it wrote texts at all.
    inchi_main "$1.twin.sdf" "$1.inchi.txt" "$1.inchi.log" "$1.inchi.prb" >/dev/null 2>&1 || true
    inchi_main "$1.twin.sdf" "$1.snon.txt" "$1.snon.log" "$1.snon.prb" -SNon >/dev/null 2>&1 || true
    [[ -s $1.inchi.txt && -s $1.snon.txt ]]
}
pids=()
for k in $(seq 1 "$shards"); do
    n=$(shard_size "$per_generator" "$k")
    if ((n > 0)); then
        (
            base=$work/gen/pop.$k
            python3 scripts/population/generate.py "$n" $((seed * 100 + k)) >"$base.tool.sdf"
            ln -s "pop.$k.tool.sdf" "$base.twin.sdf"
            inchi_texts "$base"
        ) &
        pids+=($!)
    fi
    n=$(shard_size $((count - per_generator)) "$k")
    if ((n > 0)); then
        (
            base=$work/gen/edges.$k
            python3 scripts/population/generate_edges.py "$n" $((seed * 100 + 50 + k)) "$base" \
                "${EDGE_SHARE:-0.15}"
            inchi_texts "$base"
        ) &
        pids+=($!)
    fi
done
for pid in "${pids[@]}"; do
    wait "$pid" || { echo "reverse_road.sh: generating molecules failed (see $work/gen)" >&2; exit 2; }
done

python3 scripts/population/reverse_road.py prepare "$work" "$seed"
cases=$(find "$work/cases" -mindepth 1 -maxdepth 1 -type d | wc -l)
((cases > 0)) || { echo "reverse_road.sh: no reactions prepared" >&2; exit 2; }

run_cases() { # folder holding one folder per case
    find "$1" -mindepth 1 -maxdepth 1 -type d -print0 |
        xargs -0 -P "$jobs" -n 1 "$root/scripts/population/reverse_case.sh" "$tool" "$helper"
}
echo "prepared in $(($(date +%s) - start)) s; running $cases reactions, $jobs at a time"
phase=$(date +%s)
run_cases "$work/cases"
run_cases "$work/known"
echo "ran in $(($(date +%s) - phase)) s"

# Every molecule of a failing reaction on its own, to name the culprits.
phase=$(date +%s)
python3 scripts/population/reverse_road.py isolate "$work"
[[ -z $(ls -A "$work/isolated") ]] || run_cases "$work/isolated"
echo "isolated in $(($(date +%s) - phase)) s"

echo
python3 scripts/population/reverse_road.py report "$work" $(($(date +%s) - start)) && status=0 || status=$?
echo "work dir $work"
exit "$status"
