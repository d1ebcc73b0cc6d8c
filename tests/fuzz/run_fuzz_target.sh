#!/bin/sh
# run_fuzz_target.sh FUZZER CORPUS [LIBFUZZER OPTIONS...]
# Runs a fuzz target on its corpus with inputs allowed to grow to the largest file in it (at
# least libFuzzer's usual 4096 bytes), so that no seed is cut short.
fuzzer=$1
corpus=$2
shift 2
largest=$(find "$corpus" -type f -printf '%s\n' 2>/dev/null | sort -n | tail -n 1)
if [ -z "$largest" ] || [ "$largest" -lt 4096 ]; then
    largest=4096
fi
exec "$fuzzer" -max_len="$largest" "$@" "$corpus"
