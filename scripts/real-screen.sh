#!/usr/bin/env bash
# Runs a command on a real X screen, as a desktop shows the program: a virtual
# X server at 1280 x 800 and 96 dpi with a small window manager (jwm),
# the command on Qt's X platform (xcb) with the desktop's fonts, and the
# application font at the points given (MORVAN_FUENTE_PT, which the programs
# and the test programs honour). Pointer and key events typed there with xdotool reach the
# program through the X server as a user's do; the tests save screenshots of
# the whole screen there (MORVAN_PANTALLA_REAL).
#
# With --vnc the command runs instead on Qt's VNC platform at 1280 x 800: a
# screen the program draws itself, with no window manager, as a remote
# viewer sees it; the test programs then give their clicks and keys as a
# viewer does, through the program's own VNC server (on a free port).
#
#   scripts/real-screen.sh [--pt N] [--vnc] [--] command [args...]
#
# The command's exit status is the script's. The X server and the window
# manager are this script's own and end with it, and so does the command
# when the script is stopped.
set -euo pipefail
pt=""
vnc=0
while [ $# -gt 0 ]; do
  case "$1" in
    --pt) pt="$2"; shift 2 ;;
    --vnc) vnc=1; shift ;;
    --) shift; break ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  echo "usage: $0 [--pt N] [--vnc] [--] command [args...]" >&2
  exit 2
fi
if [ "$vnc" = 1 ]; then
  # A port nobody listens on.
  port=""
  for _ in $(seq 200); do
    p=$(( 15900 + RANDOM % 20000 ))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then port=$p; break; fi
  done
  [ -n "$port" ] || { echo "$0: no free port for the VNC screen" >&2; exit 2; }
  export QT_QPA_PLATFORM="vnc:size=1280x800:port=$port"
  export QT_FONT_DPI=96
  unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
  if [ -n "$pt" ]; then export MORVAN_FUENTE_PT="$pt"; fi
  export MORVAN_PANTALLA_REAL=1
  exec "$@"
fi
for tool in Xvfb jwm xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }
done

work=$(mktemp -d /tmp/morvan-x.XXXXXX)
xpid=""
wmpid=""
cmdpid=""
cleanup() {
  [ -n "$cmdpid" ] && kill "$cmdpid" 2>/dev/null || true
  [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# Stopped (a time limit, Ctrl+C): the command, the window manager and the
# X server end with the script.
trap 'exit 143' TERM INT

# A display number of its own: the server picks a free one and writes it.
Xvfb -displayfd 3 -screen 0 1280x800x24 -dpi 96 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xpid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xpid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 2; }
  sleep 0.1
done
[ -s "$work/display" ] || { echo "$0: the X server did not start" >&2; exit 2; }
export DISPLAY=":$(head -n1 "$work/display")"

# The window manager with its defaults but no desktop of its own: no tray,
# no menu, no programs started.
cat >"$work/jwmrc" <<'JWM'
<?xml version="1.0"?>
<JWM>
  <Desktops width="1" height="1"/>
  <FocusModel>click</FocusModel>
</JWM>
JWM
jwm -f "$work/jwmrc" >"$work/wm.log" 2>&1 &
wmpid=$!
# The window manager is there once it names itself on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

export QT_QPA_PLATFORM=xcb
export QT_FONT_DPI=96
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
if [ -n "$pt" ]; then export MORVAN_FUENTE_PT="$pt"; fi
# The tests save pictures of the whole screen too.
export MORVAN_PANTALLA_REAL=1

status=0
"$@" &
cmdpid=$!
wait "$cmdpid" || status=$?
cmdpid=""

exit $status
