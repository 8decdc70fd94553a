#!/usr/bin/env bash
# Starts the program on a virtual X server (for machines without a display),
# waits until the main window is on screen, saves a screenshot and ends.
# Usage: tools/avvio_senza_schermo.sh <program> <screenshot.png>
set -euo pipefail
programma=$1
immagine=$2
titolo="Almanacco del sole  a  VER  ODERUD  AVIVOVUV"

app=
xvfb=
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
for n in $(seq 90 120); do
    [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ] && continue
    schermo=:$n
    Xvfb "$schermo" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do xdpyinfo -display "$schermo" >/dev/null 2>&1 && break; sleep 0.1; done
    xdpyinfo -display "$schermo" >/dev/null 2>&1 && break
    kill $xvfb 2>/dev/null || true
done
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

registro=$(mktemp)
DISPLAY=$schermo "$programma" 2>"$registro" &
app=$!
# The intro window gives way to the main window after eight seconds.
for _ in $(seq 300); do
    if DISPLAY=$schermo xwininfo -name "$titolo" 2>/dev/null | grep -q IsViewable; then
        sleep 1
        DISPLAY=$schermo import -window root "$immagine"
        echo "La finestra principale e' aperta: schermata salvata in $immagine"
        exit 0
    fi
    if ! kill -0 $app 2>/dev/null; then
        echo "Il programma si e' chiuso prima di mostrare la finestra:" >&2
        cat "$registro" >&2
        exit 1
    fi
    sleep 0.1
done
echo "La finestra principale non e' comparsa entro 30 secondi" >&2
exit 1
