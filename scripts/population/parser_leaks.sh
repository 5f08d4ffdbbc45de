#!/usr/bin/env bash
# The memory that the InChI library's InChI parser loses when it fails to
# rebuild an InChI: every InChI that a population run (run.sh) lists as the
# library's own failure ("no InChI has been created", "No structural data")
# goes through the tool without its AuxInfo, under valgrind, one process each.
#   scripts/population/parser_leaks.sh <tavelo_cmdline> <population work dir> [at most (100)]
# Prints the definitely lost bytes per process: how many leak, least, most.
set -euo pipefail
tool=${1:?usage: parser_leaks.sh <tavelo_cmdline> <population work dir> [at most]}
work=${2:?usage: parser_leaks.sh <tavelo_cmdline> <population work dir> [at most]}
limit=${3:-100}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cat "$work"/check.*.err |
    awk '/^LIBRARY InChI: (Error: no InChI has been created|InChI library: No structural data)/ { getline; print }' |
    head -n "$limit" >"$out/inchis"
[ -s "$out/inchis" ] || { echo "no parser failures listed in $work" >&2; exit 1; }
n=0
while IFS= read -r inchi; do
    n=$((n + 1))
    printf 'Tavelo=0.03.1S/%s<>/d+\n' "${inchi#InChI=1S/}" >"$out/$n.tavelo"
    valgrind --leak-check=full "$tool" "$out/$n.tavelo" >/dev/null 2>"$out/$n.vg" || true
    awk '/definitely lost:/ { gsub(",", "", $4); print $4; found = 1 } END { if (!found) print 0 }' "$out/$n.vg"
done <"$out/inchis" |
    sort -n | awk '{ v[NR] = $1; if ($1 > 0) leaks++ }
        END { printf "failures %d, leaking %d, least %d bytes, most %d bytes\n", NR, leaks, v[1], v[NR] }'
