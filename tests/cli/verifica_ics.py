#!/usr/bin/env python3
"""almanacco-cli --ics read back by an independent iCalendar parser.

    verifica_ics.py ALMANACCO_CLI

For each case the calendar file is parsed with the icalendar package (Debian's
python3-icalendar) and every sunrise and sunset is held against the same
day's row of `almanacco-cli --anno`: the same minute on the same day, and the
same instant in UTC once the parser has applied the zone (Europe/Rome from the
system's zone database, a typed zone from the file's own VTIMEZONE), the
change-over days of summer time included. A zone's changes of summer time,
each in its VTIMEZONE, are those of Python's zoneinfo to the second, 2020 to
2029, and the file's own VTIMEZONE reads the instants about them as the zone
does. Two exports give the same UIDs for the same events; every line is at
most 75 octets of whole UTF-8 characters, ended by CRLF; a name with an
apostrophe and accents comes back as it went.
Exits 77 (skipped) where the icalendar package is missing.
"""
import json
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



def istante_del_giorno(evento, scarto):
    """The UTC instant of a JSON time {"ora", "data"} on a clock of offset "+05:30"."""
    segno = -1 if scarto[0] == "-" else 1
    ore, minuti = scarto[1:].split(":")
    locale = datetime.strptime(evento["data"] + " " + evento["ora"], "%Y-%m-%d %H:%M")
    return (locale - segno * timedelta(hours=int(ore), minutes=int(minuti))).replace(tzinfo=timezone.utc)


def zona_del_file(vtimezone):
    """The zone the VTIMEZONE itself defines: icalendar 6 gives by default the
    database's zone of the same name instead, icalendar 4 has no choice."""
    try:
        return vtimezone.to_tz(lookup_tzid=False)
    except TypeError:
        return vtimezone.to_tz()


def confronta_zona(nome, argomenti, dal, al, saltati=()):
    """A span of a zone's calendar against its years' JSON tables: every sunrise
    and sunset the same minute of the same day, and the same UTC instant read
    through the parser's own zone and through the file's VTIMEZONE (both
    icalendar 4, whose zones localize, and 6, whose zones are plain tzinfo).
    The days of `saltati`, which the zone's clock skipped, have none."""
    file = esegui(["--ics"] + argomenti + ["--dal", dal, "--al", al])
    righe_ben_fatte(nome, file)
    primo, ultimo = (datetime.strptime(d, "%d/%m/%Y").strftime("%Y%m%d") for d in (dal, al))
    attesi = {}
    for anno in range(int(primo[:4]), int(ultimo[:4]) + 1):
        tabella = json.loads(esegui(argomenti + ["--anno", str(anno), "--json"]))
        for g in tabella["giorni"]:
            giorno = g["data"].replace("-", "")
            if not primo <= giorno <= ultimo or giorno in saltati:
                continue
            for evento in ("alba", "tramonto"):
                if g[evento] is not None:
                    attesi[(evento, giorno)] = (g[evento]["ora"], istante_del_giorno(g[evento], g["scarto"]))
    calendario = icalendar.Calendar.from_ical(file)
    del_file = zona_del_file(calendario.walk("VTIMEZONE")[0])
    localizza = getattr(del_file, "localize", None)
    trovati, diversi = {}, []
    for e in calendario.walk("VEVENT"):
        tipo, giorno = str(e["UID"]).split("-")[:2]
        if tipo not in ("alba", "tramonto"):
            continue
        inizio = e["DTSTART"].dt
        locale = inizio.replace(tzinfo=None)
        dal_vtimezone = (localizza(locale) if localizza else locale.replace(tzinfo=del_file)).astimezone(timezone.utc)
        trovati[(tipo, giorno)] = (inizio.strftime("%H:%M"), inizio.astimezone(timezone.utc))
        atteso = attesi.get((tipo, giorno))
        if atteso and (atteso[0], atteso[1], atteso[1]) != (trovati[(tipo, giorno)] + (dal_vtimezone,)):
            diversi.append(f"{nome}: {tipo} {giorno}: tabella {atteso[0]} ({atteso[1]:%Y-%m-%d %H:%M} UTC), "
                           f"calendario {trovati[(tipo, giorno)][0]} ({trovati[(tipo, giorno)][1]:%Y-%m-%d %H:%M} "
                           f"UTC, dal VTIMEZONE {dal_vtimezone:%Y-%m-%d %H:%M} UTC)")
    guasti.extend(diversi[:5])
    mancanti = sorted(set(attesi) - set(trovati))
    in_piu = sorted(set(trovati) - set(attesi))
    if mancanti:
        guasti.append(f"{nome}: {len(mancanti)} eventi della tabella mancano nel calendario, il primo {mancanti[0]}")
    if in_piu:
        guasti.append(f"{nome}: {len(in_piu)} eventi senza riga nella tabella (o di un giorno saltato), "
                      f"il primo {in_piu[0]}")
    print(f"{nome}: {len(attesi)} albe e tramonti della tabella, {len(trovati)} nel calendario, "
          f"{len(diversi)} diversi")
    return file


# Zones whose standard offset changed inside the span, so that the VTIMEZONE
# lists each change: Moscow kept summer time to 2010, was on +4 from March 2011
# and back on +3 from October 2014; Caracas went from -4 to -4:30 in December
# 2007 and back in May 2016; Pyongyang from +9 to +8:30 in August 2015 and back
# in May 2018; Apia crossed the date line, skipping 30 December 2011.
mosca = ["--zona", "Europe/Moscow", "--lat", "55:45N", "--lon", "37:37E"]
file_mosca = confronta_zona("Europe/Moscow 2010-2015", mosca, "01/01/2010", "31/12/2015")
confronta_zona("Europe/Moscow 2010-2015 senza ora legale", mosca + ["--legale", "no"], "01/01/2010", "31/12/2015")
confronta_zona("Europe/Moscow 2014 preciso", mosca + ["--preciso"], "01/01/2014", "31/12/2014")
caracas = ["--zona", "America/Caracas", "--lat", "10:30N", "--lon", "66:55O"]
confronta_zona("America/Caracas 2007", caracas, "01/01/2007", "31/12/2007")
confronta_zona("America/Caracas 2016 preciso", caracas + ["--preciso"], "01/01/2016", "31/12/2016")
confronta_zona("Asia/Pyongyang 2015-2018", ["--zona", "Asia/Pyongyang", "--lat", "39:2N", "--lon", "125:45E"],
               "01/01/2015", "31/12/2018")
apia = ["--zona", "Pacific/Apia", "--lat", "13:50S", "--lon", "171:45O"]
for legale in ("si", "no"):
    confronta_zona(f"Pacific/Apia 2011-2012 --legale {legale}", apia + ["--legale", legale], "01/06/2011",
                   "30/06/2012", saltati={"20111230"})
# Each change of Moscow's clock once, as an observance of the VTIMEZONE.
osservanze = [(o.name, str(o["DTSTART"].dt))
              for o in icalendar.Calendar.from_ical(file_mosca).walk("VTIMEZONE")[0].subcomponents]
if len(osservanze) != 5:
    guasti.append(f"Europe/Moscow 2010-2015: {len(osservanze)} osservanze nel VTIMEZONE, attese 5 (la prima, "
                  f"l'ora legale del 2010 e la sua fine, +4 nel 2011, +3 nel 2014): {osservanze}")



def cambi_della_zona(zona, dal, al):
    """zoneinfo's changes of the offset in force in [dal, al), UTC: (instant,
    offset before, offset after), to the second."""
    def scarto(secondi):
        return datetime.fromtimestamp(secondi, zona).utcoffset()

    cambi = []
    for t in range(int(dal.timestamp()), int(al.timestamp()), 3600):
        prima, dopo = scarto(t), scarto(t + 3600)
        if prima != dopo:
            basso, alto = t, t + 3600  # the change is in (basso, alto]
            while alto - basso > 1:
                mezzo = (basso + alto) // 2
                basso, alto = (mezzo, alto) if scarto(mezzo) == prima else (basso, mezzo)
            cambi.append((datetime.fromtimestamp(alto, timezone.utc), prima, dopo))
    return cambi


def cambi_dal_vtimezone(vtimezone, dal, al):
    """The VTIMEZONE's own changes in [dal, al), UTC: each observance's DTSTART,
    a local time of the clock before it, less TZOFFSETFROM."""
    cambi = []
    for o in vtimezone.subcomponents:
        da, a = o["TZOFFSETFROM"].td, o["TZOFFSETTO"].td
        if da == a:
            continue
        quando = (o["DTSTART"].dt.replace(tzinfo=None) - da).replace(tzinfo=timezone.utc)
        if dal <= quando < al:
            cambi.append((quando, da, a))
    return sorted(cambi)


def cambi_come_la_zona(nome, argomenti, primo=2020):
    """A zone's calendar of ten years from `primo`: every change of its VTIMEZONE at the
    instant the zone made it (zoneinfo), no more and no fewer; read through
    that VTIMEZONE, each instant about a change on the zone's offset, and a
    local time in the hour after a change forward (which the zone's clock
    shows once) at its instant. After a change back the hour's local times
    come twice and say nothing of the change's instant."""
    from zoneinfo import ZoneInfo
    zona = ZoneInfo(argomenti[argomenti.index("--zona") + 1])
    file = esegui(["--ics", "--eventi", "fasi_lunari", "--dal", f"01/01/{primo}", "--al", f"31/12/{primo + 9}"]
                  + argomenti)
    vtimezone = icalendar.Calendar.from_ical(file).walk("VTIMEZONE")[0]
    dal, al = datetime(primo, 1, 1, tzinfo=timezone.utc), datetime(primo + 10, 1, 1, tzinfo=timezone.utc)
    attesi, trovati = cambi_della_zona(zona, dal, al), cambi_dal_vtimezone(vtimezone, dal, al)
    if not attesi:
        guasti.append(f"{nome}: la zona non cambia ora in quei dieci anni, la prova non prova nulla")
    for a, t in zip(attesi, trovati):
        if a != t:
            guasti.append(f"{nome}: cambio della zona alle {a[0]:%Y-%m-%d %H:%M:%S} UTC ({a[1]} -> {a[2]}), "
                          f"nel VTIMEZONE alle {t[0]:%Y-%m-%d %H:%M:%S} UTC ({t[1]} -> {t[2]})")
            break
    if len(attesi) != len(trovati):
        guasti.append(f"{nome}: {len(attesi)} cambi della zona, {len(trovati)} nel VTIMEZONE")
    del_file = zona_del_file(vtimezone)
    localizza = getattr(del_file, "localize", None)
    letti = 0
    for quando, prima, dopo in attesi:
        for scarto in (timedelta(minutes=-30), timedelta(seconds=-1), timedelta(0), timedelta(minutes=15),
                       timedelta(minutes=59)):
            utc = quando + scarto
            if utc.astimezone(del_file).utcoffset() != utc.astimezone(zona).utcoffset():
                guasti.append(f"{nome}: alle {utc:%Y-%m-%d %H:%M:%S} UTC il VTIMEZONE da' "
                              f"{utc.astimezone(del_file).utcoffset()}, la zona {utc.astimezone(zona).utcoffset()}")
        if dopo > prima:
            utc = quando + timedelta(minutes=15)
            locale = (utc + dopo).replace(tzinfo=None)
            letto = (localizza(locale) if localizza else locale.replace(tzinfo=del_file)).astimezone(timezone.utc)
            letti += 1
            if letto != utc:
                guasti.append(f"{nome}: le {locale:%Y-%m-%d %H:%M} locali lette dal VTIMEZONE alle "
                              f"{letto:%Y-%m-%d %H:%M} UTC, la zona le mostra alle {utc:%Y-%m-%d %H:%M} UTC")
    print(f"{nome}: {len(attesi)} cambi della zona, {len(trovati)} nel VTIMEZONE, "
          f"{letti} ore dopo un cambio in avanti lette dal file")


# Summer time at each zone's own hour: London's at 01:00 UTC, New York's at
# 02:00 of its clock, Lord Howe's half hour, Apia's at 03:00 and 04:00 (to
# 2021), Santiago's and Tehran's (to 2022) at the end of the day, Beirut's at
# midnight; Italy's zone named as a zone changes at Italy's hours.
for zona, lat, lon in (("Europe/London", "51:30N", "0:7O"), ("America/New_York", "40:43N", "74:0O"),
                       ("Australia/Lord_Howe", "31:33S", "159:5E"), ("Pacific/Apia", "13:50S", "171:45O"),
                       ("America/Santiago", "33:27S", "70:40O"), ("Asia/Tehran", "35:41N", "51:25E"),
                       ("Asia/Beirut", "33:54N", "35:30E"), ("Europe/Rome", "45:8N", "10:1E")):
    cambi_come_la_zona(zona + " 2020-2029", ["--zona", zona, "--lat", lat, "--lon", lon])
# Past 2037, where the zone's file has no more transitions and its footer's
# rule tells them.
for zona, lat, lon in (("America/New_York", "40:43N", "74:0O"), ("Australia/Lord_Howe", "31:33S", "159:5E"),
                       ("America/Santiago", "33:27S", "70:40O")):
    cambi_come_la_zona(zona + " 2040-2049", ["--zona", zona, "--lat", lat, "--lon", lon], primo=2040)
for zona, lat, lon in (("Europe/London", "51:30N", "0:7O"), ("Australia/Lord_Howe", "31:33S", "159:5E")):
    confronta_zona(zona + " 2027", ["--zona", zona, "--lat", lat, "--lon", lon], "01/01/2027", "31/12/2027")

for g in guasti:
    print("GUASTO:", g)
print("calendario: " + (f"{len(guasti)} guasti" if guasti else "tutto come la tabella"))
sys.exit(1 if guasti else 0)
