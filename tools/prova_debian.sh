#!/usr/bin/env bash
# A new user's first try, on a clean Debian of the given release:
#
#   tools/prova_debian.sh bookworm|trixie        (as root; `make prova-debian` runs it)
#
# debootstrap --variant=minbase <release>, only make and git installed in it, a
# fresh clone of this repository's current commit, then `make run` (which must
# install only what the program needs), `make test`,
# `make deb`, `apt-get install ./build/almanacco_*.deb`, `almanacco-cli --paese
# CREMONA`, the menu entry and `man almanacco-cli`. The time of each stage is
# printed as it ends, and all of them at the end.
#
# Only the committed state is tried (the current commit, HEAD). Everything lives
# in $ALMANACCO_CHROOT (default /var/tmp/almanacco-chroot), outside the repository:
#   cache/<release>-minbase.tgz   the packages of the base system, downloaded once
#                                  (debootstrap --make-tarball), unpacked anew each run;
#   cache/apt-<release>/          apt's downloaded packages, bind-mounted on the
#                                  chroot's /var/cache/apt/archives: a rerun installs
#                                  the same packages without downloading them again;
#   <release>/                    the chroot of the last run, removed when the next
#                                  one starts (kept for a look afterwards);
#   <release>-risultati/          the log of each stage and the screenshot of `make run`.
# Delete the cache folder to start from nothing.
#
# The Debian mirror is the one this machine's apt uses (its sources, read by
# `apt-get indextargets`); ALMANACCO_SPECCHIO=<url> chooses another, and is
# needed on a machine whose apt has no Debian source.
set -euo pipefail

rilascio=${1:-}
case "$rilascio" in
  bookworm|trixie) ;;
  *) echo "use: $0 bookworm|trixie" >&2; exit 2 ;;
esac
if [ "$(id -u)" != 0 ]; then
  echo "$0: needs root (debootstrap, chroot, mount); try: sudo $0 $rilascio" >&2
  exit 2
fi

repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
commit=$(git -C "$repo" rev-parse HEAD)
base=${ALMANACCO_CHROOT:-/var/tmp/almanacco-chroot}
radice=$base/$rilascio
cache=$base/cache
archivi=$cache/apt-$rilascio
tarball=$cache/$rilascio-minbase.tgz
risultati=$base/$rilascio-risultati
mkdir -p "$cache" "$archivi/partial" "$risultati"

# The mirrors of the machine's apt sources: Debian's own archive and its
# security archive (a URL whose path ends in /debian or /debian-security).
fonte() {
  apt-get indextargets --format '$(REPO_URI)' 2>/dev/null | sed 's,/*$,,' | grep -E "/$1\$" | head -n 1 || true
}
specchio=${ALMANACCO_SPECCHIO:-$(fonte debian)}
sicurezza=${ALMANACCO_SPECCHIO_SICUREZZA:-$(fonte debian-security)}
if [ -z "$specchio" ]; then
  echo "$0: no Debian mirror among apt's sources; set ALMANACCO_SPECCHIO=<url of a Debian mirror>" >&2
  exit 2
fi
command -v debootstrap >/dev/null || {
  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap
}

tempi=()
fase() {  # fase <name> <command...>: runs a stage, logs it, prints its time
  local nome=$1; shift
  local inizio=$SECONDS
  echo "== $(date -u +%H:%M:%S) $nome"
  local esito
  # In a subshell of its own, outside any condition, so that a failing command
  # stops the stage (errexit does not act inside an if or a || list).
  set +e
  (set -e; "$@") > >(tee "$risultati/$nome.log") 2>&1
  esito=$?
  set -e
  if [ "$esito" != 0 ]; then
    tempi+=("$(printf '%-14s %5d s  FAILED' "$nome" $((SECONDS - inizio)))")
    echo "== $nome FAILED after $((SECONDS - inizio)) s (log: $risultati/$nome.log)"
    printf '%s\n' "${tempi[@]}"
    exit 1
  fi
  tempi+=("$(printf '%-14s %5d s' "$nome" $((SECONDS - inizio)))")
  echo "== $nome: $((SECONDS - inizio)) s"
}

montati=()
smonta() {
  # Processes still running inside the chroot (an X server a test left) go
  # first, else their mounts stay busy.
  local p
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$radice" ] && kill -9 "${p#/proc/}" 2>/dev/null || true
  done
  local i
  for ((i = ${#montati[@]} - 1; i >= 0; i--)); do
    umount "${montati[i]}" 2>/dev/null || umount -l "${montati[i]}" || true
  done
  montati=()
}
trap smonta EXIT
trap 'exit 130' INT TERM
monta() {  # monta <mount options...> <target inside the chroot>
  local dove=$radice${*: -1}
  mkdir -p "$dove"
  mount "${@:1:$#-1}" "$dove"
  montati+=("$dove")
}

# Runs a command in the chroot as a fresh root login would, without this
# machine's display or environment.
dentro() {
  env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive \
    chroot "$radice" /bin/bash -euo pipefail -c "$1"
}

echo "release $rilascio, commit $commit, mirror $specchio"
[ -z "$(git -C "$repo" status --porcelain --untracked-files=no)" ] ||
  echo "note: the working tree has changes that are not committed; they are not tried"

sistema_di_base() {
  if [ ! -s "$tarball" ]; then
    rm -rf "$base/scarico-$rilascio"
    debootstrap --variant=minbase --make-tarball="$tarball.nuovo" "$rilascio" "$base/scarico-$rilascio" "$specchio"
    mv "$tarball.nuovo" "$tarball"
    rm -rf "$base/scarico-$rilascio"
  fi
  if [ -e "$radice" ]; then
    if grep -q " $radice/" /proc/mounts; then
      echo "$radice has mounts: another run?" >&2
      return 1
    fi
    rm -rf "$radice"
  fi
  debootstrap --variant=minbase --unpack-tarball="$tarball" "$rilascio" "$radice" "$specchio"
}
fase debootstrap sistema_di_base

monta -t proc proc /proc
monta -t devpts -o newinstance,ptmxmode=0666 devpts /dev/pts
monta -t tmpfs -o mode=1777 tmpfs /dev/shm
monta --bind "$archivi" /var/cache/apt/archives
cp /etc/resolv.conf "$radice/etc/resolv.conf"
{
  echo "deb $specchio $rilascio main"
  echo "deb $specchio $rilascio-updates main"
  [ -z "$sicurezza" ] || echo "deb $sicurezza $rilascio-security main"
} > "$radice/etc/apt/sources.list"

fase make-git dentro 'apt-get update && apt-get install -y --no-install-recommends make git'

git -C "$repo" bundle create "$radice/root/almanacco.bundle" HEAD
fase clone dentro 'cd /root && git -c advice.detachedHead=false clone -q almanacco.bundle almanacco && git -C almanacco log --oneline -1'

# `make run` first, as a user who only wants the program: it installs what
# running needs and no more (no GoogleTest, no clang), then `make test` in the
# same folder adds the rest and configures the build again with the tests.
fase make-run dentro 'cd /root/almanacco && make run && test -s build/almanacco.png
  for p in libgtest-dev libbenchmark-dev openbox clang; do
    if dpkg-query -W -f="\${Status}" $p 2>/dev/null | grep -q "install ok installed"; then
      echo "make run installed $p, which only the tests need" >&2; exit 1
    fi
  done'
fase make-test dentro 'cd /root/almanacco && make test'
cp "$radice/root/almanacco/build/almanacco.png" "$risultati/almanacco.png"
fase make-deb dentro 'cd /root/almanacco && make deb'
fase install-deb dentro 'cd /root/almanacco && apt-get install -y ./build/almanacco_*.deb'
fase cli dentro 'almanacco-cli --paese CREMONA'
fase menu dentro '
  voce=/usr/share/applications/almanacco.desktop
  test -f "$voce"
  desktop-file-validate "$voce"
  grep -E "^(Name|Exec|Icon|Categories)=" "$voce"
  programma=$(sed -n "s/^Exec=\([^ ]*\).*/\1/p" "$voce")
  command -v "$programma"
  ls /usr/share/icons/hicolor/*/apps/almanacco.*'
fase man dentro 'apt-get install -y --no-install-recommends man-db >/dev/null
  man -P cat almanacco-cli > /tmp/pagina
  head -n 12 /tmp/pagina
  grep -q -- --paese /tmp/pagina
  man -w almanacco'

echo "== all done: release $rilascio, commit $commit"
printf '%s\n' "${tempi[@]}"
