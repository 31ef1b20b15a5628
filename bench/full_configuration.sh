# shellcheck shell=bash
# Sourced by the start-up bench and scripts/startup-symbols.sh.
#
# write_full_configuration NUVOLAR-CFG OUTPUT PLAIN: a full configuration,
# written as plain INI text to PLAIN and scrambled into OUTPUT: group
# captions, every slot of the ten groups with a description, a command line
# and a working directory. The StartUp entries have no command line, so
# that a start measures the bar's own work rather than thirty programs
# being started.
write_full_configuration() {
  local cfgtool=$1 output=$2 plain=$3
  {
    printf '[info]\nversion=1.10\nv1.00=1\n[menus]\n'
    for g in 2 3 4 5 6 7 8 9; do printf '%s=Group &%s\n' "$g" "$g"; done
    printf '[MI]\n'
    for s in $(seq 0 14); do printf '0%s=Desktop entry %s\n' "$s" "$s"; done
    for s in $(seq 0 29); do printf 's%s=StartUp entry %s\n' "$s" "$s"; done
    for g in 2 3 4 5 6 7 8 9; do for s in $(seq 0 29); do printf 'm%s%s=Program %s.%s\n' "$g" "$s" "$g" "$s"; done; done
    printf '[CL]\n'
    for s in $(seq 0 14); do printf '0%s=/usr/bin/true desktop%s\n' "$s" "$s"; done
    for g in 2 3 4 5 6 7 8 9; do for s in $(seq 0 29); do printf 'm%s%s=/usr/bin/true %s %s\n' "$g" "$s" "$g" "$s"; done; done
    printf '[WD]\n'
    for g in 2 3 4 5 6 7 8 9; do for s in $(seq 0 29); do printf 'm%s%s=/tmp\n' "$g" "$s"; done; done
  } >"$plain"
  "$cfgtool" scramble "$plain" "$output" >/dev/null
}
