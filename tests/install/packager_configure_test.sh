#!/usr/bin/env bash
# A packager's configure, the game alone: with the tests, tools and benchmarks off, CMake must
# not look for GoogleTest, Google Benchmark, libpng or nlohmann-json (each is made unfindable
# here), the game must still be there to build, and warnings must not be errors.
# Usage: packager_configure_test.sh SOURCE_DIR
set -uo pipefail
source=$1
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
if ! cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release \
        -DQUORB_TESTS=OFF -DQUORB_TOOLS=OFF -DQUORB_BENCH=OFF \
        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
        -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON -DCMAKE_DISABLE_FIND_PACKAGE_nlohmann_json=ON \
        >"$build/configure.log" 2>&1; then
    cat "$build/configure.log"
    echo "FAIL: the packager's configure failed"
    exit 1
fi
failures=0
targets=$(cmake --build "$build" --target help 2>/dev/null)
echo "$targets" | grep -qx '\.\.\. quorb' || { echo "FAIL: no quorb target"; failures=1; }
for unwanted in quorb_headless quorb-script quorb-claim gtest; do
    if echo "$targets" | grep -qx "\.\.\. $unwanted"; then
        echo "FAIL: the game-only build still has $unwanted"
        failures=1
    fi
done
flags=$build/shell/CMakeFiles/quorb.dir/flags.make
if [ ! -f "$flags" ] || grep -q -- '-Werror' "$flags"; then
    echo "FAIL: a packager's build treats warnings as errors"
    failures=1
fi
[ "$failures" -eq 0 ] && echo "packager configure test passed"
exit "$failures"
