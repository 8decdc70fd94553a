#!/usr/bin/env sh
# Checks what a build folder installs, by the two roads of the README:
#
# 1. the Debian package, made as `make deb` makes it (cpack -G DEB on the build
#    folder's CPack configuration, here into a temporary folder): its control
#    fields (name, architecture, the dependencies that dpkg-shlibdeps found and
#    those added by hand, each the name of a package installed here), files
#    owned by root; then its contents, unpacked with dpkg-deb -x, are checked
#    as an installation under /usr. Skipped, with a message, without dpkg-deb.
# 2. `cmake --install` into a temporary prefix.
#
# For each installed tree: exactly the expected files; the installed
# almanacco-cli runs on its own; the menu entry, the icons and the AppStream
# metadata point at each other and at installed files; the manual page covers
# every option that `almanacco-cli --help` lists; desktop-file-validate and
# appstreamcli accept the two metadata files (each is skipped, with a message,
# when its tool is not installed), the latter but for the missing homepage.
#
# verifica_installazione.sh CMAKE CPACK BUILD SOURCE BINDIR DATADIR MANDIR DOCDIR GUI
#   CMAKE CPACK  the cmake and cpack programs of the build
#   BUILD    the build folder to install
#   SOURCE   the top source folder
#   BINDIR DATADIR MANDIR DOCDIR   the GNUInstallDirs folders, relative to the prefix
#   GUI      si when the desktop program is built, no otherwise
set -eu

if [ $# -ne 9 ]; then
    echo "uso: $0 CMAKE CPACK BUILD SOURCE BINDIR DATADIR MANDIR DOCDIR si|no" >&2
    exit 2
fi
cmake=$1 cpack=$2 build=$3 sorgenti=$4 bindir=$5 datadir=$6 mandir=$7 docdir=$8 gui=$9

lavoro=$(mktemp -d -t almanacco-installazione.XXXXXX)

# `cmake --install`, and CPack's own installation step, write the list of what
# they installed into the build folder. The list of an earlier real
# installation is put back afterwards; otherwise the list written here is
# removed.
manifesto=$build/install_manifest.txt
if [ -e "$manifesto" ]; then
    cp -p "$manifesto" "$lavoro/manifesto"
fi
pulisci() {
    if [ -e "$lavoro/manifesto" ]; then
        cp -p "$lavoro/manifesto" "$manifesto"
    else
        rm -f "$manifesto"
    fi
    rm -rf "$lavoro"
}
trap pulisci EXIT
trap 'exit 1' HUP INT PIPE TERM

errori=0
strada=
sbaglia() {
    echo "ERRORE${strada:+ ($strada)}: $*" >&2
    errori=$((errori + 1))
}

# controlla_albero PREFIX WHAT: the checks of one installed tree; WHAT names
# the road in the messages.
controlla_albero() {
    prefisso=$1
    strada=$2
    # --- Exactly the expected files -------------------------------------------
    man1=$mandir/man1
    gz=
    if [ -e "$prefisso/$man1/almanacco-cli.1.gz" ]; then
        gz=.gz
    fi
    desktop=almanacco.desktop
    metainfo=org.almanaccodelsole.almanacco.metainfo.xml
    lati="16 32 48 64 128 256"
    {
        echo "$bindir/almanacco-cli"
        echo "$man1/almanacco-cli.1$gz"
        echo "$docdir/copyright"
        if [ "$gui" = si ]; then
            echo "$bindir/almanacco"
            echo "$man1/almanacco.1$gz"
            echo "$datadir/applications/$desktop"
            echo "$datadir/metainfo/$metainfo"
            for lato in $lati; do
                echo "$datadir/icons/hicolor/${lato}x${lato}/apps/almanacco.png"
            done
            echo "$datadir/icons/hicolor/scalable/apps/almanacco.svg"
        fi
    } | sort >"$lavoro/attesi"
    (cd "$prefisso" && find . ! -type d | sed 's|^\./||' | sort) >"$lavoro/installati"
    if ! diff -u "$lavoro/attesi" "$lavoro/installati" >"$lavoro/differenze"; then
        sbaglia "i file installati non sono quelli attesi (- atteso, + installato):"
        cat "$lavoro/differenze" >&2
    fi

    # --- The programs ----------------------------------------------------------
    programmi=almanacco-cli
    if [ "$gui" = si ]; then
        programmi="$programmi almanacco"
    fi
    for p in $programmi; do
        [ -x "$prefisso/$bindir/$p" ] || sbaglia "$bindir/$p non e' un programma eseguibile"
    done

    cli=$prefisso/$bindir/almanacco-cli
    if [ -x "$cli" ]; then
        # Run from outside the build folder: the tables must be inside the program.
        if (cd "$lavoro" && "$cli" --data 01/01/2003 >"$lavoro/uscita" 2>"$lavoro/errore"); then
            [ "$(sed -n 1p "$lavoro/uscita")" = 01/01/2003 ] || sbaglia "almanacco-cli installato: prima riga inattesa"
            sed -n 2p "$lavoro/uscita" | grep -q '^Alba ' || sbaglia "almanacco-cli installato: manca la riga dell'alba"
        else
            sbaglia "almanacco-cli installato non riesce: $(cat "$lavoro/errore")"
        fi
    fi

    # --- Manual pages ------------------------------------------------------------
    testo_pagina() {
        if [ -n "$gz" ]; then gzip -dc "$1"; else cat "$1"; fi
    }
    pagina_cli=$prefisso/$man1/almanacco-cli.1$gz
    if [ -e "$pagina_cli" ] && [ -x "$cli" ]; then
        # The options that head an entry (the line after .TP) of the OPZIONI section.
        testo_pagina "$pagina_cli" | sed 's/\\-/-/g' |
            awk '/^\.SH/ { dentro = ($2 == "OPZIONI") } dentro && prima == ".TP" { print } { prima = $0 }' |
            grep -o -- '--[a-z][a-z]*' | sort -u >"$lavoro/voci" || true
        opzioni=$("$cli" --help | grep -o -- '--[a-z][a-z]*' | sort -u || true)
        [ -n "$opzioni" ] || sbaglia "almanacco-cli --help non elenca opzioni"
        for o in $opzioni; do
            grep -qx -- "$o" "$lavoro/voci" || sbaglia "la pagina di manuale non ha una voce per $o"
        done
    fi
    if command -v lexgrog >/dev/null 2>&1; then
        for pagina in "$prefisso/$man1"/*; do
            lexgrog "$pagina" >/dev/null || sbaglia "lexgrog non trova il nome in $(basename "$pagina")"
        done
    else
        echo "lexgrog non installato: controllo delle intestazioni delle pagine saltato"
    fi

    if [ "$gui" = si ]; then
        # --- Menu entry -------------------------------------------------------
        voce=$prefisso/$datadir/applications/$desktop
        if [ -e "$voce" ]; then
            if command -v desktop-file-validate >/dev/null 2>&1; then
                if ! desktop-file-validate "$voce" >"$lavoro/validazione" 2>&1; then
                    sbaglia "desktop-file-validate rifiuta $desktop:"
                    cat "$lavoro/validazione" >&2
                fi
                cat "$lavoro/validazione"
            else
                echo "desktop-file-validate non installato (pacchetto desktop-file-utils): controllo saltato"
            fi
            comando=$(sed -n 's/^Exec=//p' "$voce" | cut -d' ' -f1)
            [ -x "$prefisso/$bindir/$comando" ] || sbaglia "Exec=$comando non e' un programma installato in $bindir"
            icona=$(sed -n 's/^Icon=//p' "$voce")
            for lato in $lati; do
                png=$prefisso/$datadir/icons/hicolor/${lato}x${lato}/apps/$icona.png
                if [ ! -e "$png" ]; then
                    sbaglia "Icon=$icona: manca l'icona ${lato}x${lato}"
                    continue
                fi
                # Width and height of the PNG header: bytes 16 to 23, big-endian.
                # shellcheck disable=SC2046 # one argument per byte
                set -- $(od -An -tu1 -j16 -N8 "$png")
                larghezza=$(( ($1 << 24) + ($2 << 16) + ($3 << 8) + $4 ))
                altezza=$(( ($5 << 24) + ($6 << 16) + ($7 << 8) + $8 ))
                if [ "$larghezza" != "$lato" ] || [ "$altezza" != "$lato" ]; then
                    sbaglia "l'icona ${lato}x${lato} e' grande ${larghezza}x${altezza}"
                fi
            done
            [ -e "$prefisso/$datadir/icons/hicolor/scalable/apps/$icona.svg" ] ||
                sbaglia "Icon=$icona: manca l'icona scalabile"
            # The window tells the desktop which entry it belongs to.
            nome=$(sed -n 's/.*setDesktopFileName(QStringLiteral("\([^"]*\)")).*/\1/p' "$sorgenti/ui/main.cpp")
            [ "$nome.desktop" = "$desktop" ] ||
                sbaglia "ui/main.cpp chiama setDesktopFileName(\"$nome\"), la voce installata e' $desktop"
        fi

        # --- AppStream metadata -----------------------------------------------
        scheda=$prefisso/$datadir/metainfo/$metainfo
        if [ -e "$scheda" ]; then
            if command -v appstreamcli >/dev/null 2>&1; then
                # The project has no web page, so the file has no homepage:
                # that one warning (url-homepage-missing, from AppStream 1.0,
                # Debian 13) is let through, alone; any other warning or error
                # fails. (AppStream 0.16, Debian 12, does not know the tag, so
                # --override cannot name it there.)
                if ! appstreamcli validate --no-net "$scheda" >"$lavoro/validazione" 2>&1; then
                    if ! grep -qE '^W: .*: url-homepage-missing( |$)' "$lavoro/validazione" ||
                        grep -E '^[WE]: ' "$lavoro/validazione" | grep -vqE ': url-homepage-missing( |$)'; then
                        sbaglia "appstreamcli validate rifiuta $metainfo:"
                        cat "$lavoro/validazione" >&2
                    fi
                fi
                cat "$lavoro/validazione"
            else
                echo "appstreamcli non installato (pacchetto appstream): controllo saltato"
            fi
            id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$scheda")
            [ "$id.metainfo.xml" = "$metainfo" ] || sbaglia "il file $metainfo contiene l'id $id"
            grep -q "<launchable type=\"desktop-id\">$desktop</launchable>" "$scheda" ||
                sbaglia "$metainfo non rimanda alla voce $desktop"
            for b in $(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$scheda"); do
                [ -x "$prefisso/$bindir/$b" ] || sbaglia "$metainfo nomina il programma $b, che non e' installato"
            done
        fi
    fi

}

# --- 1. The Debian package, as `make deb` makes it ------------------------------
if command -v dpkg-deb >/dev/null 2>&1; then
    strada=pacchetto
    if ! (cd "$build" && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$lavoro/pacchetto") \
        >"$lavoro/cpack.log" 2>&1; then
        cat "$lavoro/cpack.log" >&2
        echo "ERRORE: cpack -G DEB non riuscito: make deb non fa il pacchetto" >&2
        exit 1
    fi
    set -- "$lavoro"/pacchetto/almanacco_*.deb
    if [ $# -ne 1 ] || [ ! -e "$1" ]; then
        echo "ERRORE: cpack non ha fatto un solo pacchetto almanacco_*.deb:" "$lavoro"/pacchetto/* >&2
        exit 1
    fi
    deb=$1
    campo() { dpkg-deb -f "$deb" "$1"; }
    [ "$(campo Package)" = almanacco ] || sbaglia "il pacchetto si chiama $(campo Package)"
    architettura=$(dpkg --print-architecture)
    [ "$(campo Architecture)" = "$architettura" ] ||
        sbaglia "architettura $(campo Architecture), attesa $architettura"
    [ "$(basename "$deb")" = "almanacco_$(campo Version)_$architettura.deb" ] ||
        sbaglia "nome del file $(basename "$deb") diverso da almanacco_<versione>_<architettura>.deb"
    # Each dependency, without its version and its alternatives, one a line.
    campo Depends | tr ',' '\n' | sed 's/|.*//; s/(.*)//; s/[[:space:]]//g' | grep . | sort -u >"$lavoro/dipendenze"
    attese="libc6 libstdc++6 tzdata"
    if [ "$gui" = si ]; then
        attese="$attese libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n"
        attese="$attese fonts-liberation2 fonts-dancingscript"
    fi
    # A library package renamed for 64-bit time (Debian 13's libqt6core6t64 for
    # libqt6core6) is the same library.
    for d in $attese; do
        case $d in
            lib*) t64=${d}t64 ;;
            *) t64=$d ;;
        esac
        grep -qx -e "$d" -e "$t64" "$lavoro/dipendenze" || sbaglia "manca la dipendenza $d (Depends: $(campo Depends))"
    done
    # A name that is no package would stop apt-get install: each one must be
    # the name of a package installed here, where the program was built and run.
    while read -r d; do
        dpkg-query -W -f='${Status}\n' "$d" 2>/dev/null | grep -q 'install ok installed' ||
            sbaglia "la dipendenza $d non e' un pacchetto installato su questa macchina"
    done <"$lavoro/dipendenze"
    dpkg-deb -c "$deb" | awk '$2 != "root/root" { print }' >"$lavoro/proprietari"
    if [ -s "$lavoro/proprietari" ]; then
        sbaglia "file del pacchetto non di root:"
        cat "$lavoro/proprietari" >&2
    fi
    dpkg-deb -x "$deb" "$lavoro/radice"
    controlla_albero "$lavoro/radice/usr" pacchetto
else
    echo "dpkg-deb non installato: controllo del pacchetto Debian saltato"
fi

# --- 2. cmake --install into a temporary prefix --------------------------------
strada="cmake --install"
if ! "$cmake" --install "$build" --prefix "$lavoro/prefisso" >"$lavoro/install.log" 2>&1; then
    cat "$lavoro/install.log" >&2
    echo "ERRORE: cmake --install non riuscito" >&2
    exit 1
fi
controlla_albero "$lavoro/prefisso" "cmake --install"

if [ "$errori" -gt 0 ]; then
    echo "$errori errori" >&2
    exit 1
fi
echo "pacchetto Debian e installazione in un prefisso temporaneo: tutto a posto"
