#!/usr/bin/env bash
# Random molecules through inchi_main, then every InChI and AuxInfo it writes
# through the pre-conversion checks and the structure converter (with the
# AuxInfo and without it), every molfile written back through the molfile
# reader, and the AuxInfo the library writes for the structure it rebuilds
# from each InChI alone through the AuxInfo check and the converter (which
# must refuse what a molfile without coordinates cannot hold: stereo, implicit
# isotopic hydrogen; counted by cause), in a sanitizer build:
#   scripts/population/run.sh [molecules (50000)] [build dir (build-population)] [work dir]
# Prints the counts; exits non-zero on any refusal, read-back failure, error or
# sanitizer report.
# Every case is listed in <work dir>/check.*.err, the InChI library's own
# failures to rebuild an InChI (lines "LIBRARY") too.
set -euo pipefail
cd "$(dirname "$0")/../.."
count=${1:-50000}
build=${2:-build-population}
work=${3:-$(mktemp -d)}
jobs=4
mkdir -p "$work"
start=$(date +%s)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTAVELO_SANITIZE=ON -DTAVELO_BUILD_DEV_TOOLS=ON \
    -DTAVELO_BUILD_TESTS=OFF >"$work/cmake.log"
cmake --build "$build" -j"$jobs" --target population_check >"$work/build.log"
per_job=$(( (count + jobs - 1) / jobs ))
for job in $(seq 1 "$jobs"); do
    n=$(( job < jobs ? per_job : count - per_job * (jobs - 1) ))
    (
        python3 scripts/population/generate.py "$n" "$job" >"$work/molecules.$job.sdf"
        # Standard InChI with AuxInfo: the library's defaults.
        inchi_main "$work/molecules.$job.sdf" "$work/inchi.$job.txt" "$work/inchi.$job.log" "$work/inchi.$job.prb" \
            >/dev/null 2>&1 || true
        ASAN_OPTIONS=detect_leaks=1 "$build/scripts/population/population_check" "$work/inchi.$job.txt" \
            >"$work/check.$job.out" 2>"$work/check.$job.err" || echo "job $job: exit $?" >>"$work/check.$job.out"
    ) &
done
wait
echo "molecules $count"
grep -h "^Processed" "$work"/inchi.*.log | awk '{ s += $2; e += $4 } END { print "inchi_main: processed " s ", errors " e }'
cat "$work"/check.*.out | awk '
    /^InChIs/ { gsub(",", ""); i += $2; a += $4; r += $6; l += $9; b += $12; e += $14; z += $18; next }
    /^Without coordinates/ { gsub("[(),]", ""); w += $4; ws += $6; wi += $9; wa += $16; wo += $18; next }
    { print; bad = 1 }
    END {
        print "InChIs " i ", AuxInfos " a ", refusals " r ", library failures " l ", read-back failures " b ", errors " e \
            ", AuxInfos without coordinates " z
        print "AuxInfos without coordinates refused by the converter " w " (stereo " ws ", isotopic hydrogen " wi \
            ", another structure rebuilt by the library " wa ", other " wo ")"
        exit (bad || r || b || e)
    }' \
    && status=0 || status=1
echo "time $(( $(date +%s) - start )) s (work dir $work)"
exit $status
