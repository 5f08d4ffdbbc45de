#!/usr/bin/env bash
# The memory that the InChI library loses when it cannot rebuild an InChI
# alone: every InChI that a population run (run.sh) lists as the library's own
# failure without its AuxInfo (lines "LIBRARY InChI") goes through the tool
# without its AuxInfo, under valgrind, one process each.
#   scripts/population/parser_leaks.sh <tavelo_cmdline> <population work dir> [at most (100)]
# Prints how many leak, and the least and most bytes definitely lost by one.
set -euo pipefail
tool=${1:?usage: parser_leaks.sh <tavelo_cmdline> <population work dir> [at most]}
work=${2:?usage: parser_leaks.sh <tavelo_cmdline> <population work dir> [at most]}
limit=${3:-100}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cat "$work"/check.*.err |
    awk '/^LIBRARY InChI: / { getline; print }' |
    head -n "$limit" >"$out/inchis"
[ -s "$out/inchis" ] || { echo "no parser failures listed in $work" >&2; exit 1; }
n=0
while IFS= read -r inchi; do
    n=$((n + 1))
    printf 'Tavelo=0.03.1S/%s<>/d+\n' "${inchi#InChI=1S/}" >"$out/$n.tavelo"
done <"$out/inchis"
find "$out" -name '*.tavelo' -print0 |
    xargs -0 -P "$(nproc)" -I{} sh -c 'valgrind --leak-check=full "$1" "$2" >/dev/null 2>"$2.vg" || true' sh "$tool" {}
for vg in "$out"/*.vg; do
    awk '/definitely lost:/ { gsub(",", "", $4); print $4; found = 1 } END { if (!found) print 0 }' "$vg"
done |
    sort -n | awk '{ v[NR] = $1; if ($1 > 0 && !leaks++) least = $1 }
        END { printf "failures %d, leaking %d, least %d bytes, most %d bytes (leaking runs only)\n", NR, leaks, least, v[NR] }'
