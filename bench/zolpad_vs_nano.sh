#!/bin/sh
# The same edits in ZOLPAD and in nano --constantshow (which also rewrites
# the cursor position on every key), both in tmux at 80x25 under
# xterm-256color: the bytes each writes to the terminal per typed character
# (a 70-character line) and per cursor move (60 times Right), recorded with
# tmux pipe-pane, one key at a time. Usage: zolpad_vs_nano.sh BUILD_DIR
set -eu
build=$(cd "${1:-build}" && pwd)
if ! command -v tmux >/dev/null || ! command -v nano >/dev/null; then
  echo "zolpad_vs_nano: needs tmux and nano"
  exit 0
fi
work=$(mktemp -d)
trap 'tmux -S "$work/tmux" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
text="The quick brown fox jumps over the lazy dog while the cat sleeps inside"
t() { tmux -S "$work/tmux" "$@"; }

wait_for() {
  i=0
  while ! t capture-pane -p -t t | grep -q "$1"; do
    i=$((i + 1))
    [ "$i" -lt 100 ] || { echo "zolpad_vs_nano: '$1' did not show" >&2; exit 1; }
    sleep 0.1
  done
}

# Keys one at a time, each given time to be handled and shown.
send_each() {
  for key in "$@"; do
    t send-keys -t t "$key"
    sleep 0.05
  done
  sleep 0.5
}

# measure NAME READY COMMAND: prints NAME, bytes per typed character, bytes per move.
measure() {
  name=$1 ready=$2
  shift 2
  t -f /dev/null new-session -d -s t -x 80 -y 25 "cd '$work' && exec env TERM=xterm-256color $*"
  t set-option -sg escape-time 10
  wait_for "$ready"
  sleep 0.5
  t pipe-pane -t t "cat > '$work/$name.typed'"
  # shellcheck disable=SC2046
  send_each $(printf '%s' "$text" | sed 's/./& /g; s/   / Space /g')
  t pipe-pane -t t
  wait_for "$text"
  send_each Home
  t pipe-pane -t t "cat > '$work/$name.moves'"
  # shellcheck disable=SC2046
  send_each $(yes Right | head -n 60)
  t pipe-pane -t t
  t kill-server
  typed=$(wc -c < "$work/$name.typed")
  moves=$(wc -c < "$work/$name.moves")
  awk -v n="$name" -v t="$typed" -v m="$moves" -v c="${#text}" \
    'BEGIN { printf "%-28s %8.1f bytes per typed character %8.1f bytes per cursor move\n", n, t / c, m / 60 }'
}

measure zolpad "<UNTITLED>" "$build/zolpad"
measure "nano --constantshow" "New Buffer" nano --ignorercfiles --constantshow
