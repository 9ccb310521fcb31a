#!/bin/sh
# Installs what is missing (the project's packages, clang and its libFuzzer), builds the fuzz build
# in build-fuzz, runs every fuzz target at once for SECONDS each (default 60), then reports per
# target the executions, the corpus and the findings. Exits 1 when a target found anything.
#   sh scripts/fuzz.sh [SECONDS]
# Corpora grow in build-fuzz/fuzz/corpus/<target> from run to run; the seeds (build-fuzz/fuzz/seeds)
# are made from the project's files at every build. A finding is a crash-, leak-, timeout- or oom-
# file in build-fuzz/fuzz/findings/<target>; reproduce it with build-fuzz/bin/fuzz_<target> FILE.
set -e
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
case "$SECONDS_EACH" in ''|*[!0-9]*) echo "usage: sh scripts/fuzz.sh [SECONDS]" >&2; exit 2 ;; esac

sh scripts/setup.sh clang libclang-rt-14-dev

# -O1 keeps the assertions (no NDEBUG) and runs fast enough under the sanitizers.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" \
  -DVOG_FUZZ=ON -DVOG_TESTS=OFF >/dev/null
cmake --build build-fuzz --target fuzz_targets

out=build-fuzz/fuzz
# target:max_len:dictionary
TARGETS="form_text:40000:fuzz/form.dict form_binary:40000: form_load:40000:fuzz/form.dict
  bmp:8192: png:8192: wave:4096: script:4096:fuzz/script.dict play:40000:$out/play.dict"

export VOG_BACKEND=headless
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$out/logs"
pids=""
for target in $TARGETS; do
  name=${target%%:*}; rest=${target#*:}; maxlen=${rest%%:*}; dict=${rest#*:}
  rm -rf "$out/findings/$name"
  mkdir -p "$out/corpus/$name" "$out/findings/$name"
  "build-fuzz/bin/fuzz_$name" -max_total_time="$SECONDS_EACH" -max_len="$maxlen" -rss_limit_mb=2048 \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$out/findings/$name/" ${dict:+-dict="$dict"} \
    "$out/corpus/$name" "$out/seeds/$name" >"$out/logs/$name.log" 2>&1 &
  pids="$pids $name:$!"
done

status=0
printf '%-12s %12s %16s  %s\n' target executions corpus findings
for entry in $pids; do
  name=${entry%%:*}
  rc=0
  wait "${entry#*:}" || rc=$?
  log="$out/logs/$name.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  corpus=$(grep -o 'corp: [0-9]*/[0-9A-Za-z]*' "$log" | tail -n 1 | cut -d' ' -f2)
  findings=$(cd "$out/findings/$name" && ls | grep -E '^(crash|leak|timeout|oom)-' | tr '\n' ' ' || true)
  if [ -n "$findings" ]; then
    status=1
  elif [ "$rc" -ne 0 ]; then
    findings="exit status $rc, see $log"
    status=1
  fi
  printf '%-12s %12s %16s  %s\n' "$name" "${runs:-?}" "${corpus:-?}" "${findings:-none}"
done
if [ "$status" -ne 0 ]; then
  echo "fuzz: findings in $out/findings (logs in $out/logs)"
  for entry in $pids; do
    name=${entry%%:*}
    grep -q -E '^(==[0-9]+==ERROR|==fuzz==|SUMMARY)' "$out/logs/$name.log" || continue
    echo "--- $name"
    grep -E -A6 '^(==[0-9]+==ERROR|==fuzz==)' "$out/logs/$name.log" | head -n 14
  done
fi
exit $status
