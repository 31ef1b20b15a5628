#!/usr/bin/env bash
# Screenshots of the window list and the icons on a made-up desktop: the
# real bar on a virtual X server (1024 x 768) under openbox or bare, with
# windows of the test window program, a few installed applications (desktop
# entries for stand-in programs in a private data folder) and the Adwaita
# icon theme named in GTK's settings file.
#
# Usage: desktop-shots.sh BUILD OUT
#   BUILD  a build folder (src/app/nuvolar, tests/platform/linux/nuvolar_test_window)
#   OUT    where the PNG files go
set -euo pipefail
build=$(realpath "${1:?usage: desktop-shots.sh BUILD OUT}")
out=$(realpath -m "${2:?usage: desktop-shots.sh BUILD OUT}")
bar="$build/src/app/nuvolar"
windows="$build/tests/platform/linux/nuvolar_test_window"
mkdir -p "$out"

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
}
trap cleanup EXIT

# The stand-in programs and their desktop entries: name, Name=, Icon=.
applications=(
  "gnome-calculator|Calculator|accessories-calculator"
  "gedit|Text Editor|accessories-text-editor"
  "gucharmap|Character Map|accessories-character-map"
  "pinta|Pinta|applications-graphics"
  "system-config-printer|Print Settings|printer"
  "nautilus|Files|system-file-manager"
  "gnome-terminal|Terminal|utilities-terminal"
  "sol|Solitaire|applications-games"
)

make_desktop() {
  local work=$1
  mkdir -p "$work/bin" "$work/data/applications" "$work/user/.config/gtk-3.0" "$work/home" "$work/run"
  chmod 700 "$work/run"
  printf '[Settings]\ngtk-icon-theme-name=Adwaita\n' >"$work/user/.config/gtk-3.0/settings.ini"
  local line program name icon
  for line in "${applications[@]}"; do
    IFS='|' read -r program name icon <<<"$line"
    printf '#!/bin/sh\nexec %q --title %q --class %q --no-icon --no-input\n' "$windows" "$name" "$program" \
      >"$work/bin/$program"
    chmod +x "$work/bin/$program"
    printf '[Desktop Entry]\nType=Application\nName=%s\nExec=%s\nIcon=%s\nCategories=Utility;\n' \
      "$name" "$program" "$icon" >"$work/data/applications/$program.desktop"
  done
}

# start_session WORK SCALE WM [SCREEN]: Xvfb (1024x768 unless SCREEN says
# otherwise), the window manager (openbox or none) and the bar; sets DISPLAY.
start_session() {
  local work=$1 scale=$2 wm=$3 screen=${4:-1024x768}
  Xvfb -displayfd 9 -screen 0 "${screen}x24" -nolisten tcp 9>"$work/display" >/dev/null 2>"$work/xvfb.log" &
  pids+=($!)
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$work/display")"
  if [ "$wm" = openbox ]; then
    HOME="$work/user" openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
  fi
  HOME="$work/user" NUVOLAR_HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/data" \
    XDG_CONFIG_HOME="$work/user/.config" PATH="$work/bin:$PATH" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
    LC_ALL=C.UTF-8 TZ=UTC "$bar" >"$work/bar.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do xwininfo -root -children 2>/dev/null | grep -q '"Nuvolar 1.10"' && break; sleep 0.1; done
  # The list and the icons come after the first frame, WIN.INI's stand-ins with them.
  sleep 3
}

# Windows of the test program, each given on its own: title, class, icon colour or "-".
open_window() {
  local title=$1 class=$2 colour=$3
  shift 3
  local icon=(--icon "$colour")
  [ "$colour" = - ] && icon=(--no-icon)
  "$windows" --title "$title" --class "$class" "${icon[@]}" --no-input "$@" >/dev/null &
  pids+=($!)
}

bar_in() {
  local height
  height=$(xwininfo -root | awk '/Height:/ {print $2}')
  xdotool mousemove 512 $((height - 1))
  sleep 0.6
}

shot() { sleep 0.8; import -window root "$out/$1.png"; echo "$out/$1.png"; }

# Most windows bring icons of their own; openbox gives its own icon to
# those that bring none (Calculator, Character Map here).
titles=("notes.txt - Text Editor|gedit|e0a020" "Terminal - ~/src|gnome-terminal|404040" "Calculator|gnome-calculator|-"
        "Inbox - Mail|mail|3070d0" "Budget 2027.ods|calc|30a040" "Photos|pinta|9040c0" "Downloads - Files|nautilus|806030"
        "Solitaire|sol|20a0a0" "Character Map|gucharmap|-" "README.md - Text Editor|gedit|e0a020")

window_list_shots() {
  local scale=$1 wm=$2 tag=$3 screen=${4:-1024x768}
  local work
  work=$(mktemp -d "${TMPDIR:-/tmp}/nuvolar-shots.XXXXXX")
  make_desktop "$work"
  start_session "$work" "$scale" "$wm" "$screen"
  local i line title class colour
  for i in 0 1 2; do
    IFS='|' read -r title class colour <<<"${titles[$i]}"
    open_window "$title" "$class" "$colour"
  done
  sleep 1; bar_in; shot "$tag-3-windows"
  # The budget's window takes commands: it asks for attention once the
  # window manager has made the newer windows active.
  mkfifo "$work/budget.in"
  for i in 3 4 5 6 7 8 9; do
    IFS='|' read -r title class colour <<<"${titles[$i]}"
    if [ "$i" = 4 ]; then
      "$windows" --title "$title" --class "$class" --icon "$colour" <"$work/budget.in" >/dev/null &
      pids+=($!)
      exec 8>"$work/budget.in"
    else
      open_window "$title" "$class" "$colour"
    fi
  done
  sleep 1
  echo "urgent 1 1" >&8
  xdotool search --name 'Solitaire' windowminimize 2>/dev/null || true
  bar_in; shot "$tag-10-windows"
  # Half a flash later: the other phase of the flashing button.
  sleep 0.5; import -window root "$out/$tag-10-windows-flash.png"
  "$windows" --count 30 --title "Report" --class report --no-input >/dev/null &
  pids+=($!)
  sleep 1.5; bar_in; shot "$tag-40-windows"
  exec 8>&-
  cleanup
  rm -rf "$work"
}

menu_shots() {
  local scale=$1 tag=$2
  local work
  work=$(mktemp -d "${TMPDIR:-/tmp}/nuvolar-shots.XXXXXX")
  make_desktop "$work"
  start_session "$work" "$scale" openbox
  bar_in
  local height
  height=$(xwininfo -root | awk '/Height:/ {print $2}')
  xdotool mousemove $((30 * scale)) $((height - 10 * scale)) click 1
  sleep 0.8
  xdotool key Down Right
  shot "$tag-start-menu"
  xdotool key Escape Escape
  sleep 0.3
  xdotool mousemove $((30 * scale)) $((height - 10 * scale)) click 1
  sleep 0.5
  xdotool key r
  sleep 1
  xdotool type --delay 80 't'
  shot "$tag-run-matches"
  cleanup
  rm -rf "$work"
}

window_list_shots 1 openbox openbox-1x
window_list_shots 2 openbox openbox-2x
window_list_shots 2 openbox openbox-2x-2048 2048x1536
window_list_shots 1 none bare-1x
menu_shots 1 icons-1x
menu_shots 2 icons-2x
