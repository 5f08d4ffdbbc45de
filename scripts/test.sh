#!/usr/bin/env bash
# Builds the project with warnings as errors (preset release, folder build)
# and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release
cmake --build --preset release -j "$(nproc)"
ctest --preset release -j "$(nproc)"
