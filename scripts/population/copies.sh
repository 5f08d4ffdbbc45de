#!/usr/bin/env bash
# Molecules of two or three equal copies of one structure (generate_copies.py)
# through inchi_main, then every InChI and AuxInfo it writes through the
# converter's checks and the converter (population_check) and through
# the tool's reverse road (copies.py tool), in a sanitizer build:
#   scripts/population/copies.sh [molecules (5000)] [build dir (build-population)] [work dir]
# Prints the layers and forms of repeat counts the library wrote (copies.py
# forms), the population check's counts and the tool's; exits non-zero on any
# refusal, read-back failure, error or sanitizer report. SEED (1) picks the
# population.
set -euo pipefail
cd "$(dirname "$0")/../.."
count=${1:-5000}
build=${2:-build-population}
work=${3:-$(mktemp -d)}
seed=${SEED:-1}
jobs=4
mkdir -p "$work"
work=$(cd "$work" && pwd)
start=$(date +%s)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTAVELO_SANITIZE=ON -DTAVELO_BUILD_DEV_TOOLS=ON \
    -DTAVELO_BUILD_TESTS=OFF >"$work/cmake.log"
cmake --build "$build" -j"$jobs" --target population_check tavelo_cmdline >"$work/build.log"
python3 scripts/population/generate_copies.py "$count" "$seed" >"$work/molecules.sdf"
inchi_main "$work/molecules.sdf" "$work/inchi.txt" "$work/inchi.log" "$work/inchi.prb" >/dev/null 2>&1 || true
echo "molecules $count"
grep -h "^Processed" "$work/inchi.log" | awk '{ print "inchi_main: processed " $2 ", errors " $4 }'
python3 scripts/population/copies.py forms "$work/inchi.txt"
status=0
ASAN_OPTIONS=detect_leaks=1 "$build/scripts/population/population_check" "$work/inchi.txt" 2>"$work/check.err" || status=1
JOBS=$jobs python3 scripts/population/copies.py tool "$build/tavelo_cmdline" "$work" "$work/inchi.txt" || status=1
echo "time $(( $(date +%s) - start )) s (work dir $work)"
exit $status
