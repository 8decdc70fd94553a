#!/usr/bin/env python3
"""almanacco-cli --ics read back by an independent iCalendar parser.

    verifica_ics.py ALMANACCO_CLI

For each case the calendar file is parsed with the icalendar package (Debian's
python3-icalendar) and every sunrise and sunset is held against the same
day's row of `almanacco-cli --anno`: the same minute on the same day, and the
same instant in UTC once the parser has applied the zone (Europe/Rome from the
system's zone database, a typed zone from the file's own VTIMEZONE), the
change-over days of summer time included. Two exports give the same UIDs for
the same events; every line is at most 75 octets of whole UTF-8 characters,
ended by CRLF; a name with an apostrophe and accents comes back as it went.
Exits 77 (skipped) where the icalendar package is missing.
"""
import subprocess
import sys
from datetime import datetime, timedelta, timezone

try:
    import icalendar
except ImportError:
    print("python3-icalendar non installato: prova saltata")
    sys.exit(77)

CLI = sys.argv[1]
guasti = []


def esegui(argomenti):
    r = subprocess.run([CLI] + argomenti, capture_output=True, env={"LANG": "C.UTF-8", "PATH": "/usr/bin:/bin"})
    if r.returncode != 0:
        sys.exit(f"{argomenti}: uscito con {r.returncode}: {r.stderr.decode()}")
    return r.stdout


def righe_ben_fatte(nome, file):
    if not file.endswith(b"\r\n"):
        guasti.append(f"{nome}: l'ultima riga non finisce con CRLF")
    for n, riga in enumerate(file.split(b"\r\n")[:-1], 1):
        if b"\n" in riga or b"\r" in riga:
            guasti.append(f"{nome}: riga {n} con un a capo che non e' CRLF")
        if len(riga) > 75:
            guasti.append(f"{nome}: riga {n} di {len(riga)} ottetti")
        try:
            riga.decode("utf-8")
        except UnicodeDecodeError:
            guasti.append(f"{nome}: riga {n} spezza un carattere UTF-8")


def istante(data, ora, scarto_minuti):
    """The UTC instant of a local "dd/mm/yyyy" and "hh:mm" on a clock scarto minutes east."""
    locale = datetime.strptime(data + " " + ora, "%d/%m/%Y %H:%M")
    return (locale - timedelta(minutes=scarto_minuti)).replace(tzinfo=timezone.utc)


def attesi_dalla_tabella(argomenti, fuso_ore):
    """(event, row date) -> (local "hh:mm", UTC instant) of the year table."""
    attesi = {}
    righe = esegui(argomenti).decode().splitlines()
    for riga in righe[1:]:
        campi = riga.split(";")
        data, legale = campi[0], campi[6] == "si"
        scarto = fuso_ore * 60 + (60 if legale else 0)
        for evento, campo in (("alba", campi[1]), ("tramonto", campi[3])):
            if not campo:
                continue
            # A precise time of the day before or after: "dd/mm/yyyy hh:mm".
            giorno, ora = campo.split(" ") if " " in campo else (data, campo)
            attesi[(evento, datetime.strptime(data, "%d/%m/%Y").strftime("%Y%m%d"))] = (
                ora, istante(giorno, ora, scarto))
    return attesi


def eventi_del_file(file):
    """UID -> (event, row date, local "hh:mm", UTC instant, SUMMARY, LOCATION)."""
    eventi = {}
    for e in icalendar.Calendar.from_ical(file).walk("VEVENT"):
        uid = str(e["UID"])
        inizio = e["DTSTART"].dt
        if inizio.tzinfo is None:
            guasti.append(f"{uid}: DTSTART senza fuso")
            continue
        tipo, giorno = uid.split("-")[0], uid.split("-")[1]
        eventi[uid] = (tipo, giorno, inizio.strftime("%H:%M"), inizio.astimezone(timezone.utc),
                       str(e["SUMMARY"]), str(e["LOCATION"]))
    return eventi


def confronta(nome, argomenti, fuso_ore):
    file = esegui(["--ics"] + argomenti)
    righe_ben_fatte(nome, file)
    eventi = eventi_del_file(file)
    attesi = attesi_dalla_tabella(argomenti, fuso_ore)
    trovati = {}
    for uid, (tipo, giorno, ora, utc, sommario, _) in eventi.items():
        trovati[(tipo, giorno)] = (ora, utc)
        if not sommario.endswith(" " + ora):
            guasti.append(f"{nome}: {uid}: il sommario {sommario!r} non dice {ora}")
    mancanti = sorted(set(attesi) - set(trovati))
    in_piu = sorted(set(trovati) - set(attesi))
    if mancanti:
        guasti.append(f"{nome}: {len(mancanti)} eventi della tabella mancano nel calendario, il primo {mancanti[0]}")
    if in_piu:
        guasti.append(f"{nome}: {len(in_piu)} eventi senza riga nella tabella, il primo {in_piu[0]}")
    diversi = [(k, attesi[k], trovati[k]) for k in sorted(set(attesi) & set(trovati)) if attesi[k] != trovati[k]]
    for k, a, t in diversi[:5]:
        guasti.append(f"{nome}: {k}: tabella {a[0]} ({a[1]:%Y-%m-%d %H:%M} UTC), calendario {t[0]} "
                      f"({t[1]:%Y-%m-%d %H:%M} UTC)")
    print(f"{nome}: {len(attesi)} albe e tramonti della tabella, {len(trovati)} nel calendario, "
          f"{len(diversi)} diversi")
    return file, eventi


# Italian towns and the default site on Europe/Rome, a typed southern site on
# a fixed zone and on Italy's rule with its own VTIMEZONE, a wartime year.
file_cremona, eventi_cremona = confronta("CREMONA 2027", ["--paese", "CREMONA", "--anno", "2027"], 1)
confronta("CREMONA 2027 preciso", ["--paese", "CREMONA", "--anno", "2027", "--preciso"], 1)
confronta("CREMONA 1941", ["--paese", "CREMONA", "--anno", "1941"], 1)
confronta("luogo predefinito 2028", ["--anno", "2028"], 1)
confronta("33:52S 70:40O fuso -5 senza ora legale",
          ["--lat", "33:52S", "--lon", "70:40O", "--fuso", "-5", "--legale", "no", "--anno", "2027"], -5)
confronta("33:52S 70:40O fuso -4 con l'ora legale, preciso",
          ["--lat", "33:52S", "--lon", "70:40O", "--fuso", "-4", "--anno", "2027", "--preciso"], -4)

# The change-over days are among those compared: say so, so that a year
# without them cannot pass unnoticed.
for giorno in ("20270328", "20271031"):
    if ("alba", giorno) not in {(t, g) for t, g, *_ in eventi_cremona.values()}:
        guasti.append(f"CREMONA 2027: nessuna alba del {giorno}, giorno del cambio d'ora")

# The same events, the same UIDs, on a second export.
_, di_nuovo = confronta("CREMONA 2027 di nuovo", ["--paese", "CREMONA", "--anno", "2027"], 1)
if {u: v[:4] for u, v in eventi_cremona.items()} != {u: v[:4] for u, v in di_nuovo.items()}:
    guasti.append("due esportazioni di CREMONA 2027 non hanno gli stessi UID per gli stessi eventi")

# A name with an apostrophe and an accent, through escaping and folding.
file = esegui(["--ics", "--paese", "trinità d'agultu e vigno", "--data", "21/06/2027",
               "--eventi", "alba,tramonto,crepuscoli,ora_doro,ora_blu,fasi_lunari", "--avviso", "30"])
righe_ben_fatte("TRINITA' D'AGULTU E VIGNO", file)
calendario = icalendar.Calendar.from_ical(file)
for e in calendario.walk("VEVENT"):
    if str(e["LOCATION"]) != "Trinità d'Agultu e Vigno":
        guasti.append(f"luogo letto {str(e['LOCATION'])!r}")
    if str(e["SUMMARY"]).startswith("Alba") and not str(e["SUMMARY"]).startswith("Alba a Trinità d'Agultu e Vigno "):
        guasti.append(f"sommario letto {str(e['SUMMARY'])!r}")
    allarmi = e.walk("VALARM")
    if len(allarmi) != 1 or allarmi[0]["TRIGGER"].dt != timedelta(minutes=-30):
        guasti.append(f"{e['UID']}: promemoria mancante o non di 30 minuti")
if b"\r\n " not in file:
    guasti.append("nessuna riga piegata nel file di TRINITA' D'AGULTU E VIGNO: la piegatura non e' provata")

for g in guasti:
    print("GUASTO:", g)
print("calendario: " + (f"{len(guasti)} guasti" if guasti else "tutto come la tabella"))
sys.exit(1 if guasti else 0)
