#!/usr/bin/env bash
# Start-up to the first drawn frame, resident and private memory, measured from outside the
# programs in one virtual X display with Mesa's software renderer. With several programs the runs
# take turns (A B A B ...), so a busy machine weighs on each alike. Prints every run and, per
# program, the medians.
# Usage: bench/window/startup.sh [RUNS] -- program [args...] [-- program [args...]]...
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
runs=${1:-10}
shift || true
[ "${1:-}" = "--" ] && shift
programs=()
current=""
for arg in "$@"; do
  if [ "$arg" = "--" ]; then
    programs+=("$current")
    current=""
  else
    current+="$(printf '%q ' "$arg")"
  fi
done
[ -n "$current" ] && programs+=("$current")
[ "${#programs[@]}" -gt 0 ] || { echo "usage: $0 [RUNS] -- program [args...] [-- program ...]" >&2; exit 2; }
tool="${TMPDIR:-/tmp}/first_frame.$$"
cc -O2 -o "$tool" "$here/first_frame.c" -lX11
# A display number nobody else holds, so two measurements at once do not share a screen.
display=${STARTUP_DISPLAY:-}
if [ -z "$display" ]; then
  for n in $(seq 97 140); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
  done
fi
Xvfb "$display" -screen 0 540x960x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb"; rm -f "$tool"' EXIT
sleep 1
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
declare -A times rss priv
for ((i = 0; i < runs; i++)); do
  for ((p = 0; p < ${#programs[@]}; p++)); do
    line=$(eval "DISPLAY=$display $(printf '%q' "$tool") 3 ${programs[$p]}" 2>/dev/null | tail -1 || true)
    echo "run $i [$p] ${programs[$p]}: $line"
    times[$p]+="$(echo "$line" | awk '{print $2}') "
    rss[$p]+="$(echo "$line" | awk '{print $4}') "
    priv[$p]+="$(echo "$line" | awk '{print $6}') "
    sleep 0.5
  done
done
for ((p = 0; p < ${#programs[@]}; p++)); do
  # shellcheck disable=SC2086
  echo "median ${programs[$p]}: first frame $(median ${times[$p]}) ms," \
    "resident $(median ${rss[$p]}) kB, private $(median ${priv[$p]}) kB"
done
