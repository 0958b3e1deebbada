#!/usr/bin/env bash
# Runs the program's whole life under strace: start, type, calculate with the summary, close
# the main window, close the support window and answer Yes. Fails on any file opened for writing
# outside the temporary and device paths that the toolkit uses, and on any network socket (local
# sockets to the X server and the session bus are the toolkit's own). Usage: nothing_written.sh PROGRAM
source "$(dirname "$0")/x_session.sh"
program=$1
command -v strace >/dev/null || fail "strace is not installed (script/setup installs it)"
trace=$(mktemp)

start_x_server
start_window_manager
strace -f -qq -o "$trace" -e trace=open,openat,openat2,creat,socket,mkdir,rename,unlink "$program" &
pid=$!
started_pids+=("$pid")

main=$(find_window 'Zorvane1\.3\.3Plurimo')
xdotool mousemove --window "$main" 60 64 click 1       # into the original price
xdotool key --clearmodifiers ctrl+a type '12'
xdotool mousemove --window "$main" 96 238 click 1      # 确认提示
xdotool mousemove --window "$main" 72 192 click 1      # 计算折扣
summary=""
for _ in $(seq 300); do  # the box shares the main window's title
  summary=$(xdotool search --all --onlyvisible --name '^Zorvane1\.3\.3Plurimo$' 2>/dev/null |
    grep -v "^$main\$" | head -n1) || true
  [[ -n $summary ]] && break
  sleep 0.1
done
[[ -n $summary ]] || fail "no summary box"
xdotool windowactivate --sync "$summary"
xdotool key --clearmodifiers Return
answer_prompt "$(close_to_prompt "$main")" 是
wait_for_exit "$pid"
[[ $exit_status == 0 ]] || fail "the program ended with status $exit_status"

# A trace that saw nothing would pass every check below: the program opens its libraries.
grep -q 'openat(.*\.so' "$trace" || fail "the trace shows no library opened: strace saw nothing"
# Writes: opened with O_WRONLY, O_RDWR or O_CREAT, created, renamed or removed.
writes=$(grep -E 'O_WRONLY|O_RDWR|O_CREAT|creat\(|mkdir\(|rename\(|unlink\(' "$trace" |
  grep -v -E '= -1 E' |
  grep -v -E "\"(/dev/|/tmp/|${XDG_RUNTIME_DIR}/|/proc/self/)" || true)
[[ -z $writes ]] || fail "files written:
$writes"
sockets=$(grep -E 'socket\(AF_INET6?,' "$trace" || true)
[[ -z $sockets ]] || fail "network sockets opened:
$sockets"
rm -f "$trace"
echo "nothing written, no network socket"
