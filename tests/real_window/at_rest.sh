# Sourced by tests that wait for a program to be at rest, measured in processor time, which the
# load of the machine does not stretch as it stretches the time on the clock.

# The clock ticks of processor time (user and system) that process $1 has used; fails once the
# process has ended (also while it waits, a zombie, for its parent to collect it).
cpu_ticks() {
  awk '$3 == "Z" || $3 == "X" { exit 1 } { print $14 + $15 }' "/proc/$1/stat" 2>/dev/null
}

# Prints the milliseconds of processor time that process $1 uses in the next $2 seconds; returns
# non-zero if the process has ended by then.
cpu_ms_over() {
  local before after
  before=$(cpu_ticks "$1") || return 1
  sleep "$2"
  after=$(cpu_ticks "$1") || return 1
  echo $(( (after - before) * 1000 / $(getconf CLK_TCK) ))
}

# Waits until process $1 uses at most 20 ms of processor time in a second (a program in its event
# loop with nothing to do), for up to $2 seconds, and sets `rest_after` to the seconds waited.
# Returns non-zero if the process never came to rest or has ended.
wait_until_at_rest() {
  local used
  for ((rest_after = 1; rest_after <= $2; rest_after++)); do
    used=$(cpu_ms_over "$1" 1) || return 1
    (( used <= 20 )) && return 0
  done
  return 1
}
