#!/usr/bin/env python3
"""almanacco-cli with a zone of the tz database (--zona, --luogo), held against
Python's zoneinfo, an independent reader of the same database: each sunrise
and sunset on the zone's clock must be the instant that the tool prints on
UTC (--fuso 0) for the UTC day it falls on, and the offset the JSON gives must
be zoneinfo's at 12:00 of the day. Then what the tool says without a readable
database, for names it refuses, and for places of the world list.

Usage: verifica_zone.py PATH/TO/almanacco-cli
"""
import datetime as dt
import json
import os
import subprocess
import sys
import tempfile
from zoneinfo import ZoneInfo

CLI = sys.argv[1]
errori = []


def esegui(*argomenti, env=None):
    r = subprocess.run([CLI, *argomenti], capture_output=True, text=True, env=env)
    return r.returncode, r.stdout, r.stderr


def json_di(*argomenti):
    stato, out, err = esegui(*argomenti, "--json")
    if stato != 0:
        raise SystemExit(f"{argomenti}: stato {stato}: {err}")
    return json.loads(out), err


def controlla(condizione, testo):
    if not condizione:
        errori.append(testo)


def ggmmaaaa(d):
    return d.strftime("%d/%m/%Y")


def istante(evento, zona):
    giorno = dt.date.fromisoformat(evento["data"])
    ore, minuti = map(int, evento["ora"].split(":"))
    return dt.datetime(giorno.year, giorno.month, giorno.day, ore, minuti, tzinfo=zona)


def scarto(secondi):
    segno = "-" if secondi < 0 else "+"
    m = abs(int(secondi)) // 60
    return f"{segno}{m // 60:02d}:{m % 60:02d}"


# Sites, zones and days: summer time on and off in both hemispheres, offsets
# of half and three quarters of an hour, zones without summer time.
CASI = [
    ("America/New_York", "40:43N", "74:0O", ["07/03/2026", "09/03/2026", "31/10/2026", "02/11/2026", "21/06/2026"]),
    ("Australia/Sydney", "33:52S", "151:12E", ["21/06/2026", "15/01/2026", "04/04/2026", "06/04/2026", "05/10/2026"]),
    ("Asia/Kolkata", "22:34N", "88:22E", ["21/06/2026", "21/12/2026"]),
    ("Asia/Kathmandu", "27:43N", "85:19E", ["21/06/2026", "01/01/1980", "01/01/1990"]),
    ("America/St_Johns", "47:34N", "52:43O", ["15/01/2026", "15/07/2026"]),
    ("Australia/Adelaide", "34:56S", "138:36E", ["15/01/2026", "15/07/2026"]),
    ("Europe/Madrid", "40:25N", "3:42O", ["15/01/2026", "15/07/2026"]),
    ("Asia/Tokyo", "35:41N", "139:41E", ["15/01/2026", "15/07/2026"]),
    ("America/Sao_Paulo", "23:33S", "46:38O", ["15/01/2015", "15/01/2026"]),
    ("Europe/Rome", "45:28N", "9:11E", ["15/01/1950", "15/07/1950", "15/07/2026"]),
    # Fourteen hours ahead at 157 W: the zone's date is the mean time's next day.
    ("Pacific/Kiritimati", "1:52N", "157:24O", ["21/06/2026", "31/12/2026"]),
    ("America/Caracas", "10:30N", "66:55O", ["15/01/2016", "15/06/2016"]),
]

for zona, lat, lon, giorni in CASI:
    tz = ZoneInfo(zona)
    for giorno in giorni:
        d = dt.datetime.strptime(giorno, "%d/%m/%Y").date()
        mezzogiorno = dt.datetime(d.year, d.month, d.day, 12, tzinfo=tz)
        for legale in ("si", "no"):
            caso = f"{zona} {giorno} --legale {legale}"
            locale, err = json_di("--zona", zona, "--lat", lat, "--lon", lon, "--data", giorno, "--legale", legale,
                                  "--preciso")
            controlla("discorda" not in err and not locale["discordanza_fuso"], f"{caso}: zone warning: {err}")
            atteso = mezzogiorno.utcoffset() if legale == "si" else mezzogiorno.utcoffset() - mezzogiorno.dst()
            controlla(locale["luogo"]["scarto"] == scarto(atteso.total_seconds()),
                      f"{caso}: offset {locale['luogo']['scarto']}, zoneinfo {scarto(atteso.total_seconds())}")
            estiva = legale == "si" and bool(mezzogiorno.dst())
            controlla(locale["giorno"]["ora_legale"] == estiva, f"{caso}: ora_legale {locale['giorno']['ora_legale']}")
            orologio = dt.timezone(atteso)
            for evento in ("alba", "tramonto"):
                t = istante(locale["giorno"][evento], orologio).astimezone(dt.timezone.utc)
                # On UTC the same sunrise or sunset belongs to the solar day of
                # that date or of the one before or after.
                visti = []
                for k in (-1, 0, 1):
                    utc, _ = json_di("--lat", lat, "--lon", lon, "--fuso", "0", "--legale", "no", "--preciso",
                                     "--data", ggmmaaaa(t.date() + dt.timedelta(days=k)))
                    visti.append(utc["giorno"][evento])
                controlla({"ora": t.strftime("%H:%M"), "data": t.date().isoformat()} in visti,
                          f"{caso}: {evento} {locale['giorno'][evento]} is {t:%Y-%m-%d %H:%M} UTC, on UTC {visti}")
            # The almanac method on the same clock: its times differ from the
            # precise ones by its own error only, never by a misplaced offset.
            alm, _ = json_di("--zona", zona, "--lat", lat, "--lon", lon, "--data", giorno, "--legale", legale)
            for evento in ("alba", "mezzodi", "tramonto"):
                a = istante(alm["giorno"][evento], orologio)
                p = istante(locale["giorno"][evento], orologio)
                controlla(abs((a - p).total_seconds()) <= 300, f"{caso}: almanac {evento} {a} vs precise {p}")

# The year: summer time's changes on the zone's own days (the south's in
# April and October, none for Tokyo).
for zona, lat, lon, anno in [("Australia/Sydney", "33:52S", "151:12E", 2026), ("Asia/Tokyo", "35:41N", "139:41E", 2026),
                             ("America/New_York", "40:43N", "74:0O", 2026)]:
    tz = ZoneInfo(zona)
    stato, out, err = esegui("--zona", zona, "--lat", lat, "--lon", lon, "--anno", str(anno))
    righe = out.splitlines()[1:]
    controlla(len(righe) == 365, f"{zona} {anno}: {len(righe)} rows")
    for riga in righe:
        c = riga.split(";")
        d = dt.datetime.strptime(c[0], "%d/%m/%Y")
        atteso = "si" if dt.datetime(d.year, d.month, d.day, 12, tzinfo=tz).dst() else "no"
        controlla(c[6] == atteso, f"{zona} {c[0]}: ora legale {c[6]}, zoneinfo {atteso}")

# The year in JSON: each day carries the zone's offset of that day.
for zona, lat, lon in [("Australia/Sydney", "33:52S", "151:12E"), ("Australia/Adelaide", "34:56S", "138:36E")]:
    tz = ZoneInfo(zona)
    for legale in ("si", "no"):
        j, _ = json_di("--zona", zona, "--lat", lat, "--lon", lon, "--anno", "2026", "--legale", legale)
        for g in j["giorni"]:
            d = dt.date.fromisoformat(g["data"])
            mezzogiorno = dt.datetime(d.year, d.month, d.day, 12, tzinfo=tz)
            atteso = mezzogiorno.utcoffset() - (mezzogiorno.dst() if legale == "no" else dt.timedelta(0))
            controlla(g["scarto"] == scarto(atteso.total_seconds()), f"{zona} {g['data']} --legale {legale}: {g['scarto']}")

# A database that cannot be read: said, and the clock of the whole hours
# nearest the longitude with Italy's rule, exactly as --fuso gives it.
with tempfile.TemporaryDirectory() as vuota:
    env = dict(os.environ, TZDIR=vuota)
    for zona, lat, lon, ore in [("America/New_York", "40:43N", "74:0O", "-5"), ("Asia/Kolkata", "22:34N", "88:22E", "6")]:
        stato, out, err = esegui("--zona", zona, "--lat", lat, "--lon", lon, "--data", "15/07/2026", env=env)
        controlla(stato == 0 and "banca dati dei fusi orari non leggibile" in err and zona in err,
                  f"{zona} without database: {stato} {err}")
        _, atteso, _ = esegui("--lat", lat, "--lon", lon, "--fuso", ore, "--data", "15/07/2026", env=env)
        controlla(out == atteso, f"{zona} without database:\n{out}\nexpected\n{atteso}")
    stato, _, err = esegui("--zona", "Europe/Rmoe", "--lat", "1:0", "--lon", "1:0", env=env)
    controlla(stato == 2 and "Europe/Rome" in err, f"unknown zone without database: {stato} {err}")

# Names refused: never a path outside the zone folder, an unknown zone with
# the listed ones close to it.
for nome, suggerita in [("../../etc/passwd", None), ("/etc/passwd", None), ("Europe/../../../etc/passwd", None),
                        ("Europe/./Rome", None), ("Europe", None), ("Europe/Rome/", None), ("Europe//Rome", None),
                        ("Europe/Rome\x1b[31m", None), ("Europe/Rom", "Europe/Rome"),
                        ("America/New_Yrok", "America/New_York"), ("Asia/Kolkatta", "Asia/Kolkata")]:
    stato, out, err = esegui("--zona", nome, "--lat", "45:0N", "--lon", "9:0E")
    controlla(stato == 2 and out == "" and "\x1b" not in err, f"--zona {nome!r}: {stato} {out!r} {err!r}")
    if suggerita:
        controlla(f'"{suggerita}"' in err, f"--zona {nome!r}: no suggestion {suggerita}: {err}")

# Places of the world: the most populous of the name, the others on stderr;
# ", CC" narrows to a country.
for cercato, nome, paese, zona, altri in [("Paris", "Paris", "FR", "Europe/Paris", True),
                                          ("paris, us", "Paris", "US", "America/Chicago", True),
                                          ("Sydney", "Sydney", "AU", "Australia/Sydney", True),
                                          ("Kathmandu", "Kathmandu", "NP", "Asia/Kathmandu", False)]:
    j, err = json_di("--luogo", cercato, "--data", "21/06/2026")
    l = j["luogo"]
    controlla((l["nome"], l["codice_paese"], l["zona"]) == (nome, paese, zona), f"--luogo {cercato}: {l}")
    controlla(("altri luoghi con questo nome" in err) == altri, f"--luogo {cercato}: stderr {err!r}")
stato, out, err = esegui("--luogo", "Paris")
controlla("Paris, US (Stati Uniti, America/Chicago" in err and "Paris, CA" in err, f"--luogo Paris: {err}")
stato, out, err = esegui("--luogo", "Pariss")
controlla(stato == 2 and out == "" and '"Paris"' in err, f"--luogo Pariss: {stato} {err}")
for argomenti in [["--luogo", "Paris", "--lat", "1:0"], ["--luogo", "Paris", "--zona", "Europe/Paris"],
                  ["--zona", "Europe/Paris", "--fuso", "1", "--lat", "1:0", "--lon", "1:0"],
                  ["--zona", "Europe/Paris"], ["--luogo", "  "]]:
    stato, out, err = esegui(*argomenti)
    controlla(stato == 2 and out == "", f"{argomenti}: {stato} {err}")

# The calendar file of a zone: its VTIMEZONE, read back by an independent
# iCalendar parser (Debian's python3-icalendar), and the zone itself put each
# sunrise and sunset at the instant of the year's table on the zone's clock,
# across the changes of both hemispheres, with half an hour of summer time
# (Lord Howe) and without summer time.
try:
    import icalendar
except ImportError:
    icalendar = None
    errori.append("python3-icalendar is missing")
if icalendar:
    for argomenti, zona in [(["--luogo", "Sydney"], "Australia/Sydney"),
                            (["--luogo", "New York City"], "America/New_York"),
                            (["--zona", "Australia/Lord_Howe", "--lat", "31:33S", "--lon", "159:5E"],
                             "Australia/Lord_Howe"),
                            (["--zona", "Asia/Kolkata", "--lat", "22:34N", "--lon", "88:22E"], "Asia/Kolkata")]:
        tz = ZoneInfo(zona)
        _, tabella, _ = esegui(*argomenti, "--anno", "2026")
        attesi = {}
        for riga in tabella.splitlines()[1:]:
            c = riga.split(";")
            for evento, ora in (("alba", c[1]), ("tramonto", c[3])):
                locale = dt.datetime.strptime(c[0] + " " + ora, "%d/%m/%Y %H:%M")
                attesi[(evento, locale.strftime("%Y%m%d"))] = locale.replace(tzinfo=tz).astimezone(dt.timezone.utc)
        stato, file, err = esegui(*argomenti, "--ics", "--anno", "2026")
        controlla(stato == 0, f"--ics {argomenti}: {stato} {err}")
        calendario = icalendar.Calendar.from_ical(file)
        vtimezone = calendario.walk("VTIMEZONE")[0]
        controlla(str(vtimezone["TZID"]) == zona, f"--ics {argomenti}: TZID {vtimezone['TZID']}")
        # The zone the VTIMEZONE defines, not the database's of the same name
        # (icalendar 6 looks the name up unless told not to; 4 cannot).
        try:
            del_file = vtimezone.to_tz(lookup_tzid=False)
        except TypeError:
            del_file = vtimezone.to_tz()
        visti = 0
        for e in calendario.walk("VEVENT"):
            tipo, giorno = str(e["UID"]).split("-")[:2]
            atteso = attesi.get((tipo, giorno))
            inizio = e["DTSTART"].dt
            locale = inizio.replace(tzinfo=None)
            # icalendar 4 (Debian 12) gives a pytz zone, which localizes; 6 (Debian 13) a plain tzinfo.
            localizza = getattr(del_file, "localize", None)
            dal_vtimezone = (localizza(locale) if localizza else locale.replace(tzinfo=del_file)).astimezone(dt.timezone.utc)
            controlla(atteso is not None and dal_vtimezone == atteso and inizio.astimezone(dt.timezone.utc) == atteso,
                      f"--ics {zona} {tipo} {giorno}: {inizio} (VTIMEZONE {dal_vtimezone}), table {atteso}")
            visti += 1
        controlla(visti == len(attesi), f"--ics {zona}: {visti} events, {len(attesi)} in the table")

for e in errori[:40]:
    print(e)
print(f"{len(errori)} errors")
sys.exit(1 if errori else 0)
