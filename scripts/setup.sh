#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the benchmarks need.
set -euo pipefail
if [ "$(id -u)" = 0 ]; then SUDO=; else SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y cmake g++ make libinchi-dev libinchi-bin nettle-dev \
    libgtest-dev libgmock-dev libbenchmark-dev valgrind clang libclang-rt-dev \
    python3 bc time
