#!/usr/bin/env bash
# A private, headless PulseAudio server for the sound tests: a null sink at
# 22050 Hz whose monitor is also offered as an ordinary source (Qt lists no
# monitor sources), so what is played can be recorded back.
#
#   scripts/test-sound-server.sh start [OWNER_PID] [monitor-only]
#       Starts the server and prints the environment to use, one NAME=value a
#       line (also written to $QUENMORA_SOUND_SERVER_DIR/env). With OWNER_PID
#       the server stops by itself once that process has gone. With
#       monitor-only the sink's monitor is the server's only source and its
#       default, as on a machine with no microphone.
#   scripts/test-sound-server.sh stop DIR
#       Stops the server started in DIR (the QUENMORA_SOUND_SERVER_DIR printed).
#   scripts/test-sound-server.sh restart DIR
#       Stops that server and starts it again on the same socket.
set -euo pipefail

# A process that has exited but not yet been reaped by its new parent still
# answers kill -0; it counts as gone.
is_running() {
  [[ -r /proc/$1/status ]] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null
}

# Waits up to five seconds for process $1 to be gone.
await_end() {
  for _ in $(seq 50); do
    is_running "$1" || break
    sleep 0.1
  done
}

stop_server() {
  local dir=$1
  for name in watcher quiet server; do
    if [[ -f "$dir/$name.pid" ]]; then
      kill "$(cat "$dir/$name.pid")" 2>/dev/null || true
    fi
  done
  if [[ -f "$dir/server.pid" ]]; then
    await_end "$(cat "$dir/server.pid")"
  fi
  rm -rf "$dir"
}

# Runs the server of DIR with its configuration, in the background.
launch_server() {
  local dir=$1
  # Root in CI: PulseAudio warns but runs, as long as HOME and the runtime
  # folder are its own and writable.
  HOME=$dir/home XDG_RUNTIME_DIR=$dir/runtime PULSE_RUNTIME_PATH=$dir/runtime \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --disable-shm=yes -F "$dir/server.pa" >"$dir/server.log" 2>&1 </dev/null &
  echo $! >"$dir/server.pid"
}

# Waits until the server of DIR answers and SOURCE passes sound, keeping its
# null sink awake; stops the server and exits if it does not.
await_server() {
  local dir=$1 source=$2
  local ready=no
  for _ in $(seq 100); do
    if pactl info >/dev/null 2>&1; then
      ready=yes
      break
    fi
    sleep 0.1
  done
  if [[ $ready != yes ]]; then
    cat "$dir/server.log" >&2
    stop_server "$dir"
    echo "test-sound-server: the server did not come up" >&2
    exit 1
  fi

  # An idle null sink suspends, and waking it delays the next stream by up to
  # 1.5 s; one silent stream at the sink's own rate keeps it running.
  pacat --playback --rate=22050 --channels=1 --format=s16le --latency-msec=40 \
    /dev/zero >"$dir/quiet.log" 2>&1 </dev/null &
  echo $! >"$dir/quiet.pid"

  # A fresh server passes no sound for its first second or two; the tests
  # would meet that as a stalled stream. Ready means sound comes back out of
  # the monitor.
  local flowing=no
  for _ in $(seq 50); do
    if [[ $(timeout 0.2 parec --device="$source" --raw --rate=22050 --channels=1 \
      --format=s16le --latency-msec=20 2>/dev/null | head -c 2 | wc -c) -gt 0 ]]; then
      flowing=yes
      break
    fi
  done
  if [[ $flowing != yes ]]; then
    cat "$dir/server.log" >&2
    stop_server "$dir"
    echo "test-sound-server: no sound comes through the server" >&2
    exit 1
  fi
}

# Stops the server of DIR and starts it again on the same socket, as a
# desktop's sound server comes back after a crash.
restart_server() {
  local dir=$1
  for name in quiet server; do
    kill "$(cat "$dir/$name.pid")" 2>/dev/null || true
  done
  await_end "$(cat "$dir/server.pid")"
  launch_server "$dir"
  export PULSE_SERVER=unix:$dir/native PULSE_RUNTIME_PATH=$dir/runtime
  await_server "$dir" "$(sed -n 's/^set-default-source //p' "$dir/server.pa")"
}

start_server() {
  local owner=${1:-}
  local sources=${2:-}
  local dir
  dir=$(mktemp -d /tmp/quenmora-sound.XXXXXX)
  chmod 700 "$dir"
  mkdir -m 700 "$dir/runtime" "$dir/home"
  local socket=$dir/native

  local source=quenmora_monitor
  cat >"$dir/server.pa" <<PA
load-module module-native-protocol-unix socket=$socket auth-anonymous=1
load-module module-null-sink sink_name=quenmora_sink rate=22050 channels=2
set-default-sink quenmora_sink
PA
  if [[ $sources == monitor-only ]]; then
    source=quenmora_sink.monitor
  else
    echo "load-module module-remap-source source_name=quenmora_monitor master=quenmora_sink.monitor" \
      >>"$dir/server.pa"
  fi
  echo "set-default-source $source" >>"$dir/server.pa"

  launch_server "$dir"
  export PULSE_SERVER=unix:$socket PULSE_RUNTIME_PATH=$dir/runtime
  await_server "$dir" "$source"

  if [[ -n $owner ]]; then
    (
      while is_running "$owner"; do sleep 1; done
      rm -f "$dir/watcher.pid"
      stop_server "$dir"
    ) >/dev/null 2>&1 </dev/null &
    echo $! >"$dir/watcher.pid"
  fi

  {
    echo "PULSE_SERVER=$PULSE_SERVER"
    echo "PULSE_RUNTIME_PATH=$PULSE_RUNTIME_PATH"
    echo "QUENMORA_SOUND_SERVER_DIR=$dir"
  } | tee "$dir/env"
}

case "${1:-}" in
  start) start_server "${2:-}" "${3:-}" ;;
  stop) stop_server "${2:?usage: test-sound-server.sh stop DIR}" ;;
  restart) restart_server "${2:?usage: test-sound-server.sh restart DIR}" ;;
  *)
    echo "usage: test-sound-server.sh start [OWNER_PID] [monitor-only] | stop DIR | restart DIR" >&2
    exit 2
    ;;
esac
