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
numero=
trap 'kill $app $xvfb 2>/dev/null || true; rm -f "$numero"' EXIT
# The server takes a free display by itself and writes its number when it is
# ready: a number picked here from the lock files in /tmp could belong to a
# server this /tmp does not show (one outside a chroot), and the program would
# open on that one.
numero=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$numero" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 300); do
    [ -s "$numero" ] && break
    if ! kill -0 $xvfb 2>/dev/null; then
        echo "Xvfb non si e' avviato" >&2
        exit 1
    fi
    sleep 0.1
done
if [ ! -s "$numero" ]; then
    echo "Xvfb non e' pronto dopo 30 secondi" >&2
    exit 1
fi
schermo=:$(head -n 1 "$numero")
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
