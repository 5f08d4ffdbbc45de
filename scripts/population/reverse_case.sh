#!/usr/bin/env bash
# One reaction of the reverse-road population, in its own folder (written by
# reverse_road.py prepare):
#   reverse_case.sh TOOL HELPER CASE_DIR
# 1. Unless the folder holds "compose-only", the forward road on source.rdf
#    (fwd.*) and the helper on it (src.out): the forward road's lines 1 and 2
#    become identifier.txt; where it fails, composed.txt does (identifier.from
#    says which, "none" when neither exists). COMPOSED=1 takes composed.txt
#    wherever there is one.
# 2. The reverse road on identifier.txt (with.*) and on its first line alone
#    (without.*); every file written with exit 0 goes through the forward road
#    again (with.back.*, without.back.*), and the one written without the
#    auxiliary line through the helper (without.helper.out).
# Each run leaves NAME.out, NAME.err and NAME.rc. Exits 0 whatever the tool
# did: reverse_road.py judges the files.
set -uo pipefail
tool=$1
helper=$2
cd "$3" || exit 1

run() {
    local name=$1
    shift
    "$@" >"$name.out" 2>"$name.err"
    echo $? >"$name.rc"
}

force=()
[[ -e equilibrium ]] && force=(/force-equilibrium)
if [[ ! -e compose-only ]]; then
    run fwd "$tool" source.rdf "${force[@]}"
    run src "$helper" source.rdf
fi
# COMPOSED=1 prefers the composed lines, to check the composition itself.
if [[ -e fwd.rc && $(<fwd.rc) == 0 && ! (${COMPOSED:-0} == 1 && -e composed.txt) ]]; then
    head -n 2 fwd.out >identifier.txt
    echo forward >identifier.from
elif [[ -e composed.txt ]]; then
    cp composed.txt identifier.txt
    echo composed >identifier.from
else
    echo none >identifier.from
    exit 0
fi
head -n 1 identifier.txt >identifier-noaux.txt

# The equilibrium note of a written file is not read back.
back=()
[[ $(head -n 1 identifier.txt) =~ /d=(/u[0-9-]*)?$ ]] && back=(/force-equilibrium)
for road in with without; do
    input=identifier.txt
    [[ $road == without ]] && input=identifier-noaux.txt
    # An identifier given alone has no road with the auxiliary line.
    [[ $road == with && -z $(sed -n 2p identifier.txt) ]] && continue
    run "$road" "$tool" "$input"
    [[ $(<"$road.rc") == 0 ]] || continue
    run "$road.back" "$tool" "$road.out" "${back[@]}"
    if [[ $road == without ]]; then
        run "$road.helper" "$helper" "$road.out"
    fi
done
exit 0
