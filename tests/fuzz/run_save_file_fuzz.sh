#!/usr/bin/env bash
# Builds the save-file reader with clang's libFuzzer and runs it for a bounded time.
# Usage: run_save_file_fuzz.sh <source dir> <work dir> [seconds]
# Exits 77 (a skip for ctest) when clang or its fuzzer runtime is not installed.
set -euo pipefail
src="$1"
work="$2"
seconds="${3:-20}"
cxx="${VL_FUZZ_CXX:-$(command -v clang++ || command -v clang++-14 || true)}"
if [[ -z "$cxx" ]]; then
    echo "clang++ not found; skipping the save-file fuzz run"
    exit 77
fi
mkdir -p "$work/corpus"
probe="$work/probe.cpp"
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe"
if ! "$cxx" -fsanitize=fuzzer "$probe" -o "$work/probe" 2>/dev/null; then
    echo "$cxx has no libFuzzer runtime; skipping the save-file fuzz run"
    exit 77
fi
binary="$work/Kiv_SaveFileFuzz"
sources=("$src/tests/fuzz/Kiv_SaveFileFuzz.cpp"
         "$src/src/circuit/Kiv_SaveFile.cpp" "$src/src/circuit/Kiv_SceneData.cpp" "$src/src/circuit/Kiv_PartData.cpp"
         "$src/src/progress/SavedProgress.cpp"
         "$src/src/platform/storage/Json.cpp" "$src/src/platform/math/MathJson.cpp"
         "$src/src/platform/services/Debug.cpp")
# Rebuilt only when a source or header of the reader changed since the last build.
stale=1
if [[ -x "$binary" ]]; then
    stale=0
    for f in "${sources[@]}" "$src"/src/circuit/Kiv_SaveFile.hpp "$src"/src/circuit/Kiv_SceneData.hpp \
             "$src"/src/circuit/Kiv_PartData.hpp "$src"/src/progress/SavedProgress.hpp \
             "$src"/src/platform/storage/Json.hpp; do
        if [[ "$f" -nt "$binary" ]]; then stale=1; fi
    done
fi
if [[ $stale == 1 ]]; then
    "$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
        -I"$src/src" "${sources[@]}" -o "$binary"
fi
cp -n "$src"/tests/fuzz/corpus/* "$work/corpus/" 2>/dev/null || true
# Seeds nested far past the reader's limit (lists, and objects inside a part), made here rather
# than kept as 100 KB files; the fuzzer's mutations then work on deep inputs too.
deep=50000
{ printf '{"partData": '; head -c "$deep" /dev/zero | tr '\0' '['; } >"$work/corpus/deep-lists"
{ printf '{"partData": [{"x": '; for ((i = 0; i < deep / 8; i++)); do printf '{"a": '; done; printf '1'
  head -c $((deep / 8)) /dev/zero | tr '\0' '}'; printf ', "partLevel": 1}], "income": 0, "unlockedZones": 1}'
} >"$work/corpus/deep-objects"
# Inputs large enough to hold the deep seeds; small ones still make most of the corpus.
"$binary" -max_total_time="$seconds" -max_len=262144 -len_control=20 -timeout=10 -rss_limit_mb=2048 \
    -dict="$src/tests/fuzz/save_file.dict" -print_final_stats=1 "$work/corpus"
