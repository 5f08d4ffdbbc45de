#!/usr/bin/env bash
# Instructions (callgrind Ir) that the tool spends rebuilding RXN files from
# identifier files, summed, with the reactants and products rebuilt:
#   bench/callgrind_reconstruction.sh <tavelo_cmdline> <identifier files...>
# Run it with two builds of the tool on the same files and divide the
# difference by the components to get a cost per reconstructed component.
set -euo pipefail
tool=${1:?usage: callgrind_reconstruction.sh <tavelo_cmdline> <identifier files...>}
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
total=0
components=0
for file in "$@"; do
    valgrind --tool=callgrind --callgrind-out-file="$work/cg" "$tool" "$file" >/dev/null 2>"$work/err" || true
    ir=$(awk '/^(summary|totals):/ { print $2; exit }' "$work/cg")
    total=$((total + ir))
    line=$(head -n1 "$file")
    identifier=${line#Tavelo=0.03.1}
    identifier=${identifier%/d*}
    count=$(printf "%s" "$identifier" |
        awk -F'<>' '{ n = 0; for (i = 1; i <= 2 && i <= NF; i++) if ($i != "") n += split($i, parts, "!"); print n }')
    components=$((components + count))
done
echo "files $# components $components Ir $total"
