#!/usr/bin/env bash
# Builds the fuzz harnesses with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for SECONDS from seeds cut out of a real libntfs-3g volume. Any crash, leak,
# out-of-bounds access or undefined behaviour fails the run; the input is kept in BUILD_DIR.
# Needs clang and libclang-rt-14-dev (Debian 12), and the fixture volumes' tools.
# Usage: run-fuzz.sh BUILD_DIR FIXTURE_DIR SECONDS
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${1:?usage: run-fuzz.sh BUILD_DIR FIXTURE_DIR SECONDS}
fixtures=${2:?fixture folder}
mkdir -p "$build" "$fixtures"
build=$(cd "$build" && pwd)
fixtures=$(cd "$fixtures" && pwd)
seconds=${3:?seconds}

"$here/../tools/ntfs_fixture/make-fixtures.sh" "$fixtures"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >"$build.configure.log" ||
    { cat "$build.configure.log"; exit 1; }
fi
cmake --build "$build" -j2 >"$build/build.log" || { tail -40 "$build/build.log"; exit 1; }

# Seeds: the tiny volume cut after its MFT, and its MFT alone as an image of records.
u16() { od -An -tu2 -j "$2" -N2 "$1" | tr -d ' '; }
u32() { od -An -tu4 -j "$2" -N4 "$1" | tr -d ' '; }
image="$fixtures/tiny.img"
cluster=$(( $(u16 "$image" 11) * $(od -An -tu1 -j 13 -N1 "$image" | tr -d ' ') ))
mft=$(( $(u32 "$image" 48) * cluster ))
mkdir -p "$build/seeds/volume" "$build/seeds/record" "$build/corpus/volume" "$build/corpus/record"
dd if="$image" of="$build/seeds/volume/tiny-volume" bs=512 count=$(( (mft + 72 * 1024) / 512 )) \
  status=none
dd if="$image" of="$build/seeds/record/tiny-mft" bs=512 skip=$(( mft / 512 )) count=144 \
  status=none

for kind in volume record; do
  echo "fuzzing unerase_${kind}_fuzzer for ${seconds}s"
  (cd "$build" && "./unerase_${kind}_fuzzer" -max_total_time="$seconds" -max_len=131072 \
      -rss_limit_mb=2048 -timeout=20 -print_final_stats=1 "corpus/$kind" "seeds/$kind" \
      2>"$build/$kind.log") || { tail -60 "$build/$kind.log"; exit 1; }
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/$kind.log" | sed 's/^/  /'
done
