#!/usr/bin/env bash
# Both roads over real molecules, under ASan and UBSan:
#   scripts/population/real_molecules.sh [SD file (../shared/molecules/real-molecules.sdf.gz)] [build dir (build-reverse)] [work dir]
# Each molecule becomes the one reactant of an RD file; the forward road gives
# its identifier and auxiliary line, and the reverse road rebuilds a file from
# both lines and from the identifier alone, as in the generated population
# (reverse_case.sh, judged by reverse_road.py). Every molfile written with the
# auxiliary line also goes through inchi_main. TOOL runs another tool (a
# release before, say) in place of the build's; the helper that reads the
# written files stays the build's. JOBS (6) runs at a time.
#
# Prints the figures (also in <work dir>/report.txt): per road, how many are
# written and read back, refused (by the README's reasons; AuxInfo repeat
# counts apart), fail to read back, end unclearly or crash. Exits 1 on any
# read-back failure, unclear refusal or crash, 2 on its own errors.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
sdf=${1:-../shared/molecules/real-molecules.sdf.gz}
build=${2:-build-reverse}
work=${3:-$(mktemp -d "${TMPDIR:-/tmp}/real-molecules.XXXXXX")}
jobs=${JOBS:-6}
start=$(date +%s)
[[ -f $sdf ]] || { echo "real_molecules.sh: no SD file $sdf" >&2; exit 2; }
sdf=$(cd "$(dirname "$sdf")" && pwd)/$(basename "$sdf")
mkdir -p "$work"
work=$(cd "$work" && pwd)
rm -rf "$work/cases" "$work/molecules.tsv" "$work/written."*

echo "building $build (ASan + UBSan, Debug)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTAVELO_SANITIZE=ON -DTAVELO_BUILD_DEV_TOOLS=ON \
    -DTAVELO_BUILD_TESTS=OFF >"$work/cmake.log"
cmake --build "$build" -j4 --target tavelo_cmdline stereo_free_components >"$work/build.log"
build=$(cd "$build" && pwd)
tool=${TOOL:-$build/tavelo_cmdline}
helper=$build/scripts/population/stereo_free_components
[[ -x $tool && -x $helper ]] || { echo "real_molecules.sh: $tool or $helper not built" >&2; exit 2; }
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

python3 scripts/population/real_molecules.py prepare "$work" "$sdf" "$(dirname "$sdf")/sources.tsv.gz"
echo "running with $tool, $jobs at a time"
find "$work/cases" -mindepth 1 -maxdepth 1 -type d -print0 |
    xargs -0 -P "$jobs" -n 1 "$root/scripts/population/reverse_case.sh" "$tool" "$helper"

python3 scripts/population/real_molecules.py written "$work"
if [[ -s $work/written.sdf ]]; then
    # inchi_main exits non-zero when it skips a structure.
    (cd "$work" && inchi_main written.sdf written.txt written.log written.prb >/dev/null 2>&1) || true
fi
echo
python3 scripts/population/real_molecules.py report "$work" $(($(date +%s) - start)) && status=0 || status=$?
echo "tool $tool; work dir $work"
exit "$status"
