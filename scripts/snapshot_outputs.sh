#!/usr/bin/env bash
# Records the tool's output on every example and corpus file, and on the
# reconstruction of every identifier the forward road prints (with and
# without its auxiliary line), so that two builds can be compared byte for
# byte:
#   scripts/snapshot_outputs.sh build /tmp/before
#   ... change, rebuild ...
#   scripts/snapshot_outputs.sh build /tmp/after && diff -r /tmp/before /tmp/after
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: snapshot_outputs.sh <build dir> <output dir> [corpus dir]}
out=${2:?usage: snapshot_outputs.sh <build dir> <output dir> [corpus dir]}
corpus=${3:-../shared/corpus}
tool="$build/tavelo_cmdline"
rm -rf "$out"
mkdir -p "$out"
run() {  # input file, record name, options...
    local input=$1 name=$2
    shift 2
    local rc=0
    "$tool" "$input" "$@" </dev/null >"$out/$name.out" 2>"$out/$name.err" || rc=$?
    echo "$rc" >"$out/$name.rc"
}
{ find examples -type f; [ -d "$corpus" ] && find "$corpus" -type f; } | sort |
while IFS= read -r file; do
    name=$(printf "%s" "${file#"$corpus"/}" | tr "/" "_")
    run "$file" "$name"
    if [ "$(cat "$out/$name.rc")" = 0 ] && head -n1 "$out/$name.out" | grep -q '^Tavelo='; then
        head -n2 "$out/$name.out" >"$out/$name.tavelo"
        run "$out/$name.tavelo" "$name.reconstructed"
        run "$out/$name.tavelo" "$name.reconstructed_rd" /rd
        # Without the auxiliary line the structures come from the InChIs alone.
        head -n1 "$out/$name.out" >"$out/$name.inchi_only.tavelo"
        run "$out/$name.inchi_only.tavelo" "$name.inchi_only_rd" /rd
        sed -e 's/^\$DATM.*/$DATM <date>/' -i "$out/$name.reconstructed.out" "$out/$name.reconstructed_rd.out" \
            "$out/$name.inchi_only_rd.out"
    fi
done
echo "$(find "$out" -type f | wc -l) files in $out"
