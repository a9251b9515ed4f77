#!/usr/bin/env bash
# Start-up to the first drawn frame and resident memory, measured from outside the program in a
# virtual X display with Mesa's software renderer. Runs each program RUNS times and prints every
# run and the medians. Usage: bench/window/startup.sh [RUNS] -- program [args...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
runs=${1:-10}
shift || true
[ "${1:-}" = "--" ] && shift
tool="${TMPDIR:-/tmp}/first_frame"
cc -O2 -o "$tool" "$here/first_frame.c" -lX11
display=:97
Xvfb "$display" -screen 0 540x960x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb"' EXIT
sleep 1
times=()
rss=()
for ((i = 0; i < runs; i++)); do
  line=$(DISPLAY="$display" "$tool" 3 "$@" 2>/dev/null | tail -1)
  echo "run $i: $line"
  times+=("$(echo "$line" | awk '{print $2}')")
  rss+=("$(echo "$line" | awk '{print $4}')")
  sleep 0.5
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
echo "median first frame: $(median "${times[@]}") ms, median resident memory: $(median "${rss[@]}") kB"
