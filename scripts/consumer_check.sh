#!/usr/bin/env bash
# Installs a build into a temporary prefix and uses it as a user's project
# would: every installed header must compile on its own against the installed
# tree, and tests/consumer (find_package(tavelo), tavelo::tavelo) must
# configure, build, run and print the identifier and short key it should.
#
# Usage: scripts/consumer_check.sh [build-dir]        (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
PREFIX=$WORK/prefix

cmake --install "$BUILD" --prefix "$PREFIX" > "$WORK/install.log"

# A public header that includes an uninstalled one fails here.
include_dir=$PREFIX/include/tavelo
headers=0
while IFS= read -r header; do
    printf '#include "%s"\n' "$header" |
        "${CXX:-c++}" -std=c++17 -Wall -Wextra -Werror -fsyntax-only -I "$include_dir" -x c++ - ||
        { echo "scripts/consumer_check.sh: installed header $header does not compile on its own" >&2; exit 1; }
    headers=$((headers + 1))
done < <(cd "$include_dir" && find . -name '*.h' | sed 's|^\./||' | sort)

cmake -S tests/consumer -B "$WORK/consumer" -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF > "$WORK/configure.log" ||
    { cat "$WORK/configure.log"; exit 1; }
found=$(sed -n 's/^tavelo_DIR:PATH=//p' "$WORK/consumer/CMakeCache.txt")
if [[ "$found" != "$PREFIX"/* ]]; then
    echo "scripts/consumer_check.sh: the consumer found the package at '$found', not in $PREFIX" >&2
    exit 1
fi
cmake --build "$WORK/consumer" > "$WORK/build.log" || { cat "$WORK/build.log"; exit 1; }

expected='Tavelo=0.03.1S/O2/c1-2<>O3/c1-3-2/d+
Short-TaveloKey=SA-FUHFF-MYMOFIZGZY-CBENFWSGAL-UHFFFADPSC-NUHFF-NUHFF-NUHFF-ZZZ'
actual=$("$WORK/consumer/tavelo_consumer")
if [ "$actual" != "$expected" ]; then
    printf 'scripts/consumer_check.sh: the consumer printed\n%s\ninstead of\n%s\n' "$actual" "$expected" >&2
    exit 1
fi
echo "scripts/consumer_check.sh: $headers installed headers compile on their own; the consumer builds and runs"
