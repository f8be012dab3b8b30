# What scripts/fuzz-smoke and scripts/fuzz-long share: the build of every target, the list of
# targets, one target's run with its dictionary, and its rate.

# Leak checks scan the whole heap after an input that allocated more than it freed; the fast
# runs leave them to the replay. A small quarantine still finds most uses after free.
FUZZ_FAST_ASAN="detect_leaks=0:quarantine_size_mb=8:malloc_context_size=8"
FUZZ_LEAK_ASAN="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

fuzz_targets() {
  cat build-fuzz/fuzz/targets.txt
}

# Configures the fuzz preset and builds every target; the log goes to $1.
fuzz_build() {
  # Clang warns about things gcc does not; the warning gate is the default build, not this one.
  if ! cmake --preset fuzz -DMIROVALE_WERROR=OFF >"$1" 2>&1; then
    tail -n 40 "$1"
    echo "fuzz: configure failed" >&2
    exit 1
  fi
  local targets=()
  for target in $(fuzz_targets); do
    targets+=(--target "fuzz_$target")
  done
  if ! cmake --build build-fuzz -j"$(nproc)" "${targets[@]}" >>"$1" 2>&1; then
    tail -n 40 "$1"
    echo "fuzz: build failed" >&2
    exit 1
  fi
  mkdir -p build-fuzz/artifacts
}

# fuzz_run TARGET LIBFUZZER-ARGS...: runs the target with the settings every run shares.
fuzz_run() {
  local target=$1
  shift
  local dict=()
  [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")
  "build-fuzz/fuzz/fuzz_$target" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
    -malloc_limit_mb=1024 "${dict[@]}" -artifact_prefix="build-fuzz/artifacts/$target-" "$@"
}

# Executions per second of a finished run, from its log $1.
fuzz_rate() {
  sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 \2/p' "$1" |
    awk '{ printf "%d runs in %d s (%d/s)", $1, $2, ($2 > 0 ? $1 / $2 : $1) }'
}
