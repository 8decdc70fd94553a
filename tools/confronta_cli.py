#!/usr/bin/env python3
"""Byte-for-byte comparison of two almanacco-cli builds.

    tools/confronta_cli.py RIFERIMENTO CANDIDATO [--casi 5000] [--seme 19]
                           [--lavori 2] [--mostra 5] [--elenca]

Both programs run on the same argument sets, one after the other, with the same
environment; their standard output, standard error and exit status must be the
same bytes. The sets are:

- `--casi` random sets drawn from `--seme` over the whole command line: towns
  of the gazetteer (upper and lower case, accents composed, combining or in
  Latin-1, typographic apostrophes, blanks around) and names that are not in it;
  coordinates typed by hand in both hemispheres, at the poles and the
  antimeridian, with zones that agree or disagree with the longitude (the tool
  answers the zone question itself: a warning on standard error, and the run
  goes on); dates of every kind (leap days, summer-time changes, solstices,
  years from 1 to 9999, days that do not exist, malformed texts); summer time
  on and off; both methods; --anno, --crepuscoli, --json; unknown options,
  missing and repeated values, options that do not go together, control
  characters; --help;
- a fifth as many random sets again (`--casi-luna`) with `--luna` (a day or a
  year, with or without --crepuscoli and --json) or `--ics` (a day, a year or a
  span of up to some eight years, any --eventi, --avviso), on the same sites
  and on zones of the database (`--zona`, `--luogo`), tagged "con zona"; a
  calendar file's DTSTAMP (the moment it was written) is compared as a mask;
- `--anno` for ten fixed sites (among them one in the southern hemisphere, two
  beyond the polar circles and one whose zone disagrees with its longitude),
  each with both methods, plain, with --crepuscoli and with --json.

Passes: LC_ALL=C.UTF-8; LC_ALL=it_IT.UTF-8 (the system's locale, or one compiled
with localedef into a temporary LOCPATH when the system lacks it; skipped when
neither works); a tenth of the random sets with TZDIR naming an empty folder,
the tool's path without the zone database; and a tenth of the random sets and
the fixed ones with standard error sent into the same pipe as standard output,
so that the order of report and warnings is compared too, as a terminal shows
it. A set that runs on today's date (1 in 100) could differ only if the date
changed between the two runs, around midnight in Rome. In every pass HOME is an
empty temporary folder, TZ is Europe/Rome (the default date is today there),
TZDIR is unset unless said, and nothing else of the caller's environment
passes through but PATH.

The generator reads the town names from data/paesi.txt next to this script, so
the same seed gives the same sets as long as that file does not change.
`--elenca` prints the sets of the first pass without running anything.

Exit status: 0 all the same, 1 some set differs, 2 wrong use.
"""

import argparse
import concurrent.futures
import datetime
import difflib
import os
import random
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
import unicodedata
from collections import Counter

QUI = os.path.dirname(os.path.abspath(__file__))
FILE_PAESI = os.path.join(QUI, os.pardir, "data", "paesi.txt")
LIMITE_SECONDI = 120

# Used only when data/paesi.txt is missing.
PAESI_DI_RISERVA = ["MILANO", "ROMA", "CANTÙ", "ALÌ TERME", "AGLIÈ", "SANT'ANGELO LODIGIANO", "AOSTE > AOSTA",
                    "VO'", "FORLÌ", "NARDÒ", "SAN DONÀ DI PIAVE", "CREMONA", "TORINO", "PALERMO", "BOLZANO"]


def leggi_paesi():
    try:
        with open(FILE_PAESI, "rb") as f:
            testo = f.read().decode("latin-1")
    except OSError:
        return list(PAESI_DI_RISERVA)
    nomi = []
    for voce in testo.split("|"):
        campi = voce.split(",")
        if len(campi) == 3 and campi[0].strip():
            nomi.append(campi[0].strip())
    return nomi or list(PAESI_DI_RISERVA)


def b(testo):
    return testo.encode("utf-8") if isinstance(testo, str) else testo


# --- The random sets --------------------------------------------------------

class Generatore:
    """One argument set at a time, each a list of bytes, with the tags that say
    what it was drawn to exercise."""

    def __init__(self, seme, nomi):
        self.r = random.Random(seme)
        self.nomi = nomi
        self.accentati = [n for n in nomi if any(ord(c) > 127 for c in n)] or nomi
        self.apostrofati = [n for n in nomi if "'" in n] or nomi

    # Sites ---------------------------------------------------------------

    def nome_scritto(self, nome):
        """A listed name as someone might type it."""
        r = self.r
        forma = r.random()
        if forma < 0.3:
            s = nome
        elif forma < 0.6:
            s = nome.lower()
        elif forma < 0.75:
            s = nome.title()
        else:
            s = "".join(c.lower() if r.random() < 0.5 else c for c in nome)
        if "'" in s and r.random() < 0.4:
            s = s.replace("'", r.choice(["\u2019", "\u2018", "\u02bc"]))
        if r.random() < 0.15:
            s = r.choice([" ", "  ", "\t"]) + s + r.choice(["", " ", " \t"])
        codifica = r.random()
        if any(ord(c) > 127 for c in s) and codifica < 0.25:
            return unicodedata.normalize("NFD", s).encode("utf-8")
        if codifica < 0.35:
            try:
                return s.encode("latin-1")
            except UnicodeEncodeError:
                pass
        return s.encode("utf-8")

    def nome_sbagliato(self):
        r = self.r
        nome = r.choice(self.nomi)
        scelta = r.random()
        if scelta < 0.3 and len(nome) > 2:
            k = r.randrange(len(nome))
            return b(nome[:k] + nome[k + 1:])
        if scelta < 0.5:
            k = r.randrange(len(nome) + 1)
            return b(nome[:k] + r.choice("AEIOUXZQ") + nome[k:])
        if scelta < 0.6:
            return b(nome + r.choice([" NORD", " PIU' A SUD", "X" * r.randint(1, 15)]))
        if scelta < 0.7:
            return b("".join(r.choice("abcdefghilmnopqrstuvz ") for _ in range(r.randint(1, 30))))
        return r.choice([b"", b" ", b" \t ", b"CANT\xc3", b"\x99", b"\xf4\x90\x80\x80", b"\x1b[31mROSSO",
                         b"MILANO\nROMA", b"ROMA\x7f", b"\xc2\x9b31m", b"Z" * r.randint(100, 3000),
                         "à".encode() * r.randint(1, 300), b"MILANO" * r.randint(2, 50)])

    def gradi_primi(self, massimo, polare):
        r = self.r
        if polare:
            g = r.choice([66, 67, 68, 70, 72, 75, 78, 80, 85, 89, 90]) if massimo == 90 else r.randint(0, massimo)
        else:
            scelta = r.random()
            if massimo == 90 and scelta < 0.5:
                g = r.randint(35, 48)
            elif scelta < 0.9:
                g = r.randint(0, massimo)
            else:
                g = r.choice([0, massimo - 1, massimo, 66, 60])
        p = 0 if g == massimo else r.randint(0, 59)
        testo_p = "%02d" % p if r.random() < 0.85 else str(p)
        return g, p, "%d:%s" % (g, testo_p)

    def luogo_manuale(self, tag):
        """--lat, --lon, --fuso, some of them; returns the options."""
        r = self.r
        opzioni = []
        polare = r.random() < 0.2
        lat_g = lat_p = 0
        lon_segno, lon_g, lon_p = 1, 9, 15
        if r.random() < 0.9:
            lat_g, lat_p, testo = self.gradi_primi(90, polare)
            emi = r.choices(["N", "S", "", "n", "s"], [45, 35, 10, 5, 5])[0]
            opzioni.append(("--lat", b(testo + emi)))
            tag["sud"] += emi in ("S", "s")
            tag["polare"] += lat_g * 60 + lat_p >= 66 * 60 + 34
        if r.random() < 0.9:
            lon_g, lon_p, testo = self.gradi_primi(180, False)
            emi = r.choices(["E", "O", "", "e", "o"], [45, 35, 10, 5, 5])[0]
            lon_segno = -1 if emi in ("O", "o") else 1
            opzioni.append(("--lon", b(testo + emi)))
            tag["ovest"] += lon_segno < 0
        scelta = r.random()
        if scelta < 0.55:
            fuso = max(-12, min(12, round(lon_segno * (lon_g + lon_p / 60) / 15)))
            tag["fuso concorde"] += 1
        elif scelta < 0.85:
            fuso = r.randint(-12, 12)
            tag["fuso a caso"] += 1
        else:
            fuso = None
        if fuso is not None:
            forma = r.random()
            testo = str(fuso)
            if forma < 0.15 and fuso >= 0:
                testo = "+" + testo
            elif forma < 0.25:
                testo = ("-" if fuso < 0 else "") + "0" + str(abs(fuso))
            opzioni.append(("--fuso", b(testo)))
        return opzioni

    def luogo(self, tag):
        scelta = self.r.random()
        if scelta < 0.25:
            tag["luogo predefinito"] += 1
            return []
        if scelta < 0.55:
            tag["paese"] += 1
            elenco = self.r.choices([self.nomi, self.accentati, self.apostrofati], [70, 20, 10])[0]
            return [("--paese", self.nome_scritto(self.r.choice(elenco)))]
        tag["coordinate"] += 1
        return self.luogo_manuale(tag)

    # Dates ---------------------------------------------------------------

    def anno_qualsiasi(self):
        r = self.r
        scelta = r.random()
        if scelta < 0.2:
            return r.choice([2003, 2024, 2025, 2026])
        if scelta < 0.75:
            return r.randint(1900, 2100)
        if scelta < 0.85:
            return r.choice([1, 2, 100, 1582, 1583, 1600, 1700, 1899, 1901, 1970, 1979, 1996, 2000,
                             2999, 3000, 3001, 9998, 9999])
        return r.randint(1, 9999)

    def domenica_finale(self, anno, mese):
        giorno = datetime.date(anno, mese, 31)
        return giorno - datetime.timedelta(days=(giorno.weekday() + 1) % 7)

    def data(self, tag):
        r = self.r
        scelta = r.random()
        if scelta < 0.1:
            anno = r.choice([y for y in range(1904, 2100, 4) if y != 1900] + [2000, 1600, 2400])
            giorno = datetime.date(anno, 2, 29)
            tag["29 febbraio"] += 1
        elif scelta < 0.22:
            anno = r.randint(1916, 2060)
            giorno = self.domenica_finale(anno, r.choice([3, 10])) + datetime.timedelta(days=r.randint(-1, 1))
            tag["cambio d'ora"] += 1
        elif scelta < 0.34:
            anno = self.anno_qualsiasi()
            mese, gg = r.choice([(6, 20), (6, 21), (6, 22), (12, 21), (12, 22), (3, 20), (9, 22), (9, 23),
                                 (1, 1), (12, 31)])
            giorno = datetime.date(anno, mese, gg)
        else:
            anno = self.anno_qualsiasi()
            giorno = datetime.date(anno, 1, 1) + datetime.timedelta(days=r.randrange(365))
        if giorno.year >= 3001:
            tag["anno oltre 3000"] += 1
        gg = str(giorno.day) if giorno.day < 10 and r.random() < 0.15 else "%02d" % giorno.day
        mm = str(giorno.month) if giorno.month < 10 and r.random() < 0.15 else "%02d" % giorno.month
        return b("%s/%s/%04d" % (gg, mm, giorno.year))

    # Wrong values ----------------------------------------------------------

    def valore_errato(self, nome):
        r = self.r
        comuni = [b"", b" ", b"abc", b"\x1b[2J", b"1\t2\n3\x7f\x01", b"\xc3\xa8\xe2\x80\x98", b"\x9b31m"]
        per_opzione = {
            "--data": [b"29/02/2003", b"29/02/1900", b"31/04/2024", b"00/01/2024", b"32/01/2024", b"01/13/2024",
                       b"01/00/2024", b"01/01/0000", b"1/1/03", b"01-01-2024", b"01/01/10000", b"01/01/2024 ",
                       b" 01/01/2024", b"001/01/2024", b"01/01/-2024", b"+1/01/2024", b"01/01", b"31/12/99999",
                       b"30/02/2024", b"29/2/2100", b"01/01/202a", b"1//2024"],
            "--lat": [b"91:00N", b"45:60N", b"45N", b"-45:00", b"90:59N", b"90:01S", b"45:00X", b"45:00NS",
                      b"4500:00N", b"45:000N", b":30N", b"45:N", b"+45:00", b"45.5N", b"45:30W", b"9" * 1000 + b":00",
                      b"45:00 N", b"N", b"\xc2\x9b31m\r"],
            "--lon": [b"181:00E", b"9:15W", b"180:01O", b"180:59E", b"-9:15", b"9:15EE", b"9", b"9:15N",
                      b"1000:00E", b"9:5 E", b":E", b"9:15e\n"],
            "--fuso": [b"13", b"-13", b"1.5", b"+-1", b"-+1", b"++1", b"+", b"-", b" 1", b"1 ", b"1234567",
                       b"0x1", b"uno", b"99", b"-0012", b"--1"],
            "--paese": [self.nome_sbagliato()],
            "--legale": [b"forse", b"sI", b"nO", b"yes", b"Si ", b"s", b"1", b"true", b"no\n"],
            "--anno": [b"03", b"0000", b"10000", b"abcd", b"-202", b"+202", b"2024 ", "２０２４".encode(), b"20.4",
                       b"1e03"],
        }
        return r.choice(per_opzione[nome] * 3 + comuni)

    # Whole sets ------------------------------------------------------------

    def insieme_valido(self, tag, con_anno):
        r = self.r
        opzioni = self.luogo(tag)
        if con_anno:
            opzioni.append(("--anno", b("%04d" % self.anno_qualsiasi())))
        elif r.random() < 0.99:
            opzioni.append(("--data", self.data(tag)))
        else:
            tag["senza data (oggi)"] += 1
        if r.random() < 0.4:
            opzioni.append(("--legale", r.choice([b"si", b"Si", b"SI", b"no", b"No", b"NO"])))
            tag["--legale no" if opzioni[-1][1].lower() == b"no" else "--legale si"] += 1
        if r.random() < 0.5:
            opzioni.append(("--preciso", None))
            tag["--preciso"] += 1
        if r.random() < (0.3 if con_anno else 0.35):
            opzioni.append(("--crepuscoli", None))
            tag["--crepuscoli"] += 1
        if r.random() < (0.25 if con_anno else 0.3):
            opzioni.append(("--json", None))
            tag["--json"] += 1
        return opzioni

    def guasta(self, opzioni, tag):
        """One fault in a valid set; where it goes is part of the draw."""
        r = self.r
        con_valore = ["--data", "--lat", "--lon", "--fuso", "--paese", "--legale", "--anno"]
        guasto = r.choices(["valore", "sconosciuta", "argomento", "flag con valore", "ripetuta", "manca valore",
                            "anno e data", "paese e coordinate", "paese sconosciuto", "uguale vuoto"],
                           [30, 10, 6, 6, 12, 8, 6, 7, 12, 3])[0]
        tag["guasto: " + guasto] += 1
        posto = r.randint(0, len(opzioni))
        if guasto == "valore":
            nome = r.choice(con_valore)
            opzioni = [o for o in opzioni if o[0] != nome]
            if nome in ("--lat", "--lon", "--fuso"):
                opzioni = [o for o in opzioni if o[0] != "--paese"]
            elif nome == "--paese":
                opzioni = [o for o in opzioni if o[0] not in ("--lat", "--lon", "--fuso")]
            elif nome == "--anno":
                opzioni = [o for o in opzioni if o[0] != "--data"]
            elif nome == "--data":
                opzioni = [o for o in opzioni if o[0] != "--anno"]
            opzioni.insert(min(posto, len(opzioni)), (nome, self.valore_errato(nome)))
        elif guasto == "sconosciuta":
            opzioni.insert(posto, (r.choice(["--boh", "--Data", "--DATA", "-d", "-x", "--", "-", "---data",
                                             "--anni", "--precisa", "--crepuscolo", "--lat-", "--help-",
                                             "--\x1b]0;titolo\x07", "--=1", "--giorno"]), None))
        elif guasto == "argomento":
            opzioni.insert(posto, (r.choice(["extra", "Roma", "21/06/2024", "", "45:00N", "si", "\x01"]), "argomento"))
        elif guasto == "flag con valore":
            opzioni.insert(posto, (r.choice(["--help", "--preciso", "--crepuscoli", "--json"]),
                                   r.choice([b"", b"1", b"si", b"no"]), "uguale"))
        elif guasto == "ripetuta":
            if opzioni and r.random() < 0.7:
                o = r.choice(opzioni)
                opzioni.insert(posto, o)
            else:
                opzioni.insert(posto, (r.choice(["--crepuscoli", "--json", "--preciso"]), None))
                opzioni.insert(posto, opzioni[posto])
        elif guasto == "manca valore":
            opzioni.append((r.choice(con_valore), "in fondo"))
        elif guasto == "anno e data":
            opzioni = [o for o in opzioni if o[0] not in ("--anno", "--data")]
            opzioni.insert(posto if posto <= len(opzioni) else 0, ("--data", self.data(tag)))
            opzioni.insert(r.randint(0, len(opzioni)), ("--anno", b("%04d" % self.anno_qualsiasi())))
        elif guasto == "paese e coordinate":
            opzioni = [o for o in opzioni if o[0] not in ("--lat", "--lon", "--fuso", "--paese")]
            manuali = self.luogo_manuale(Counter()) or [("--fuso", b"1")]
            opzioni += manuali[: r.randint(1, len(manuali))]
            opzioni.insert(r.randint(0, len(opzioni)), ("--paese", self.nome_scritto(r.choice(self.nomi))))
        elif guasto == "paese sconosciuto":
            opzioni = [o for o in opzioni if o[0] not in ("--lat", "--lon", "--fuso", "--paese")]
            opzioni.insert(r.randint(0, len(opzioni)), ("--paese", self.nome_sbagliato()))
        elif guasto == "uguale vuoto":
            opzioni.insert(posto, (r.choice(con_valore), b"", "uguale"))
        return opzioni

    def scrivi(self, opzioni):
        """The options as arguments: "--x v" or "--x=v", in the order given or
        shuffled."""
        r = self.r
        if r.random() < 0.6:
            opzioni = list(opzioni)
            r.shuffle(opzioni)
            # A missing value only stays missing at the end.
            fondo = [o for o in opzioni if len(o) == 2 and o[1] == "in fondo"]
            opzioni = [o for o in opzioni if o not in fondo] + fondo
        argomenti = []
        for o in opzioni:
            nome, valore = o[0], o[1]
            modo = o[2] if len(o) > 2 else None
            if valore == "in fondo":
                argomenti.append(b(nome))
            elif valore == "argomento":
                argomenti.append(b(nome))
            elif valore is None:
                argomenti.append(b(nome))
            elif modo == "uguale" or r.random() < 0.2:
                argomenti.append(b(nome) + b"=" + valore)
            else:
                argomenti += [b(nome), valore]
        return argomenti

    def insieme(self):
        r = self.r
        tag = Counter()
        scelta = r.random()
        if scelta < 0.02:
            tag["tipo: aiuto"] += 1
            opzioni = self.insieme_valido(Counter(), False) if r.random() < 0.5 else []
            opzioni.insert(r.randint(0, len(opzioni)), (r.choice(["--help", "-h"]), None))
        elif scelta < 0.52:
            tag["tipo: giorno"] += 1
            opzioni = self.insieme_valido(tag, False)
        elif scelta < 0.64:
            tag["tipo: anno"] += 1
            opzioni = self.insieme_valido(tag, True)
        else:
            tag["tipo: con un errore"] += 1
            opzioni = self.guasta(self.insieme_valido(tag, r.random() < 0.15), tag)
            if r.random() < 0.1:
                opzioni = self.guasta(opzioni, tag)
        return self.scrivi(opzioni), tag


# --- The Moon and the calendar files ------------------------------------------

# Zones of the database with a site in them, and places of the world list.
ZONE = [("Asia/Kolkata", "22:34N", "88:22E"), ("Asia/Kathmandu", "27:43N", "85:19E"),
        ("Australia/Sydney", "33:52S", "151:12E"), ("America/St_Johns", "47:34N", "52:43O"),
        ("Europe/Moscow", "55:45N", "37:37E"), ("America/Caracas", "10:30N", "66:55O"),
        ("Asia/Pyongyang", "39:2N", "125:45E"), ("Pacific/Apia", "13:50S", "171:45O"),
        ("America/New_York", "40:43N", "74:0O"), ("Europe/Rome", "45:28N", "9:11E"),
        ("Pacific/Kiritimati", "1:52N", "157:24O")]
LUOGHI_DEL_MONDO = ["Sydney", "Kolkata", "New York City", "Paris", "Kathmandu", "Moscow", "Paris, US"]
EVENTI = ["alba", "tramonto", "mezzodi", "crepuscoli", "ora_doro", "ora_blu", "fasi_lunari"]


class GeneratoreLunaECalendario(Generatore):
    """Sets with --luna (a day, a year) and with --ics (a day, a year, a span of
    days, any events), on the sites of the random sets and on zones of the
    database (--zona, --luogo), each tagged with what it exercises; where a
    set has a zone, its tag says so (\"con zona\")."""

    def sito(self, tag):
        r = self.r
        scelta = r.random()
        if scelta < 0.6:
            return self.luogo(tag)
        tag["con zona"] += 1
        if scelta < 0.85:
            zona, lat, lon = r.choice(ZONE)
            return [("--zona", b(zona)), ("--lat", b(lat)), ("--lon", b(lon))]
        return [("--luogo", b(r.choice(LUOGHI_DEL_MONDO)))]

    def insieme(self):
        r = self.r
        tag = Counter()
        opzioni = self.sito(tag)
        if r.random() < 0.4:
            opzioni.append(("--legale", r.choice([b"si", b"no"])))
        if r.random() < 0.5:
            opzioni.append(("--preciso", None))
        if r.random() < 0.5:
            tag["tipo: luna"] += 1
            opzioni.append(("--luna", None))
            if r.random() < 0.2:
                opzioni.append(("--anno", b("%04d" % self.anno_qualsiasi())))
            else:
                opzioni.append(("--data", self.data(tag)))
            if r.random() < 0.3:
                opzioni.append(("--crepuscoli", None))
            if r.random() < 0.3:
                opzioni.append(("--json", None))
        else:
            tag["tipo: calendario"] += 1
            opzioni.append(("--ics", None))
            scelta = r.random()
            if scelta < 0.3:
                opzioni.append(("--data", self.data(tag)))
            elif scelta < 0.55:
                opzioni.append(("--anno", b("%04d" % r.choice([r.randint(1900, 2100), 2007, 2011, 2014, 2016, 2026]))))
            else:
                inizio = datetime.date(r.choice([r.randint(1900, 2090), 2006, 2010, 2015]), 1, 1) \
                    + datetime.timedelta(days=r.randrange(365))
                fine = inizio + datetime.timedelta(days=r.choice([0, 1, 30, 200, 400, 1200, 3000]))
                opzioni += [("--dal", b(inizio.strftime("%d/%m/%Y"))), ("--al", b(fine.strftime("%d/%m/%Y")))]
            if r.random() < 0.6:
                scelti = r.sample(EVENTI, r.randint(1, len(EVENTI)))
                opzioni.append(("--eventi", b(",".join(scelti))))
                tag["fasi_lunari"] += "fasi_lunari" in scelti
            if r.random() < 0.2:
                opzioni.append(("--avviso", b(str(r.choice([0, 5, 30, 1440])))))
        return self.scrivi(opzioni), tag


# --- The fixed years --------------------------------------------------------

SITI_FISSI = [
    ("predefinito 2026", ["--anno", "2026"]),
    ("Roma 2024", ["--paese", "ROMA", "--anno", "2024"]),
    ("Cantù 1980", ["--paese", "cantù", "--anno", "1980"]),
    ("Alì Terme 2003", ["--paese", "Alì Terme", "--anno", "2003"]),
    ("Milano a mano, senza legale, 2025", ["--lat", "45:28N", "--lon", "9:11E", "--fuso", "1", "--legale", "no",
                                           "--anno", "2025"]),
    ("Sydney 2026", ["--lat", "33:52S", "--lon", "151:12E", "--fuso", "10", "--anno", "2026"]),
    ("Svalbard 2026", ["--lat", "78:13N", "--lon", "15:38E", "--fuso", "1", "--anno", "2026"]),
    ("McMurdo 2030", ["--lat", "77:51S", "--lon", "166:40E", "--fuso", "12", "--anno", "2030"]),
    ("New York 1999", ["--lat", "40:43N", "--lon", "74:00O", "--fuso", "-5", "--anno", "1999"]),
    ("Roma col fuso 3, 3500", ["--lat", "41:54N", "--lon", "12:30E", "--fuso", "3", "--anno", "3500"]),
]


def insiemi_fissi():
    insiemi = []
    for nome, argomenti in SITI_FISSI:
        for metodo in ([], ["--preciso"]):
            for aggiunta in ([], ["--crepuscoli"], ["--json"]):
                insiemi.append(([b(a) for a in argomenti + metodo + aggiunta],
                                Counter({"fisso: " + nome: 1})))
    return insiemi


# --- Running ----------------------------------------------------------------

def citato(argomento):
    try:
        testo = argomento.decode("utf-8")
        if all(c.isprintable() for c in testo):
            return shlex.quote(testo)
    except UnicodeDecodeError:
        pass
    pezzi = []
    for byte in argomento:
        if byte in (0x27, 0x5C):
            pezzi.append("\\" + chr(byte))
        elif 0x20 <= byte < 0x7F:
            pezzi.append(chr(byte))
        else:
            pezzi.append("\\x%02x" % byte)
    return "$'" + "".join(pezzi) + "'"


def riga(programma, argomenti):
    return " ".join([shlex.quote(programma)] + [citato(a) for a in argomenti])


def esegui(programma, argomenti, ambiente, unito):
    try:
        p = subprocess.run([programma.encode()] + argomenti, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT if unito else subprocess.PIPE, env=ambiente,
                           timeout=LIMITE_SECONDI)
        return p.returncode, p.stdout, p.stderr or b""
    except subprocess.TimeoutExpired:
        return "oltre %d s" % LIMITE_SECONDI, b"", b""


TIMBRO = re.compile(rb"^DTSTAMP:\d{8}T\d{6}Z\r$", re.MULTILINE)


def senza_timbro(esito):
    """A calendar file's DTSTAMP is the moment it was written: the same for
    the two runs only by chance, so it is compared as a mask."""
    stato, out, err = esito
    return stato, TIMBRO.sub(b"DTSTAMP:AAAAMMGGTHHMMSSZ\r", out), err


def confronta_uno(a, bb, argomenti, ambiente, unito):
    ra = senza_timbro(esegui(a, argomenti, ambiente, unito))
    rb = senza_timbro(esegui(bb, argomenti, ambiente, unito))
    return ra, rb


def differenza(ra, rb, nome_a, nome_b):
    righe = []
    if ra[0] != rb[0]:
        righe.append("  stato di uscita: %s / %s" % (ra[0], rb[0]))
    for k, flusso in ((1, "stdout"), (2, "stderr")):
        if ra[k] != rb[k]:
            da = ra[k].decode("utf-8", "backslashreplace").splitlines(keepends=True)
            db = rb[k].decode("utf-8", "backslashreplace").splitlines(keepends=True)
            diff = list(difflib.unified_diff(da, db, "%s (%s)" % (flusso, nome_a), "%s (%s)" % (flusso, nome_b), n=1))
            if not diff:  # same text once decoded: say where the bytes part
                k0 = next(i for i in range(min(len(ra[k]), len(rb[k])) + 1)
                          if i == min(len(ra[k]), len(rb[k])) or ra[k][i] != rb[k][i])
                diff = ["%s: i byte differiscono dal byte %d\n" % (flusso, k0)]
            if len(diff) > 40:
                diff = diff[:40] + ["... (%d righe di diff in piu')\n" % (len(diff) - 40)]
            righe += ["  " + d.rstrip("\n") for d in diff]
    return "\n".join(righe)


def locale_italiano(cartella_temp):
    """(LC_ALL, LOCPATH or None), or None when it_IT.UTF-8 cannot be had."""
    try:
        elenco = subprocess.run(["locale", "-a"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                check=False).stdout.decode("utf-8", "replace").split()
    except OSError:
        elenco = []
    for nome in elenco:
        if nome.lower().replace("-", "") in ("it_it.utf8",):
            return nome, None
    localedef = shutil.which("localedef")
    if not localedef:
        return None
    cartella = os.path.join(cartella_temp, "locale")
    os.makedirs(cartella, exist_ok=True)
    p = subprocess.run([localedef, "-i", "it_IT", "-f", "UTF-8", os.path.join(cartella, "it_IT.UTF-8")],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if p.returncode not in (0, 1) or not os.path.isdir(os.path.join(cartella, "it_IT.UTF-8")):
        return None
    return "it_IT.UTF-8", cartella


def copertura(esiti):
    """What the sets were drawn to exercise, and what the runs of the
    reference went through, read from their output."""
    generati = Counter()
    c = Counter()
    for argomenti, tag, (stato, out, err) in esiti:
        c["stato di uscita %s" % stato] += 1
        for k in tag:
            generati[k] += tag[k]
            if k.startswith("tipo: "):
                c["%s, stato %s" % (k[6:], stato)] += 1
        if b"--paese" in b" ".join(argomenti) and stato in (0, 3):
            c["paese trovato"] += 1
        if b"Discordanza fra fuso orario" in err:
            c["avviso: discordanza fuso"] += 1
        if b"paese sconosciuto" in err:
            c["errore: paese sconosciuto" + (" con proposte" if b"forse" in err else " senza proposte")] += 1
        if b"opzione sconosciuta" in err:
            c["errore: opzione sconosciuta"] += 1
        if b"manca il valore" in err:
            c["errore: manca il valore"] += 1
        if b"ripetut" in err:
            c["errore: opzione ripetuta"] += 1
        if b"non va con" in err or b"non vanno insieme" in err:
            c["errore: opzioni che non vanno insieme"] += 1
        if b"non valid" in err:
            c["errore: valore non valido"] += 1
        if b"Anno oltre il 3000" in err:
            c["avviso: anno oltre il 3000"] += 1
        if b"banca dati dei fusi" in err:
            c["avviso: senza banca dati dei fusi"] += 1
        if b"giorni il sole non sorge" in err:
            c["anno con giorni senza alba o tramonto"] += 1
        if b"Il sole o non tramonta o non sorge" in err:
            c["giorno rifiutato (almanacco)"] += 1
        if b"giorno polare" in out or b"notte polare" in out:
            c["giorno o notte polare (parole)"] += 1
        if b"Orario legale (estivo) in vigore" in out or b'"ora_legale": true' in out:
            c["giorno con l'ora legale"] += 1
        if b"del giorno dopo" in out or b"del giorno prima" in out:
            c["evento di un altro giorno"] += 1
        if out.startswith(b"Uso: "):
            c["aiuto"] += 1
        if out.startswith(b"{"):
            c["uscita JSON"] += 1
    return generati, c


def passata(titolo, insiemi, a, bb, ambiente, unito, lavori, mostra, nome_a, nome_b):
    inizio = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(max_workers=lavori) as pool:
        risultati = list(pool.map(lambda ins: confronta_uno(a, bb, ins[0], ambiente, unito), insiemi))
    durata = time.monotonic() - inizio
    diversi = [(ins, ra, rb) for ins, (ra, rb) in zip(insiemi, risultati) if ra != rb]
    print("%s: %d insiemi, %d diversi, %.1f s" % (titolo, len(insiemi), len(diversi), durata), flush=True)
    if diversi:
        per_tipo = Counter()
        for (_, tag), _, _ in diversi:
            tipo = next((k[6:] for k in tag if k.startswith("tipo: ")), "?")
            per_tipo[tipo + (" con zona" if tag["con zona"] else "")] += 1
        print("  diversi per tipo: " + ", ".join("%s %d" % kv for kv in sorted(per_tipo.items())))
    for (argomenti, _), ra, rb in diversi[:mostra]:
        print("  DIVERSO: " + riga("almanacco-cli", argomenti))
        print(differenza(ra, rb, nome_a, nome_b))
    if len(diversi) > mostra:
        print("  ... e altri %d" % (len(diversi) - mostra))
    return len(diversi), [(ins[0], ins[1], ra) for ins, (ra, _) in zip(insiemi, risultati)]


def main():
    parser = argparse.ArgumentParser(description="Confronta byte per byte due almanacco-cli.")
    parser.add_argument("riferimento", nargs="?")
    parser.add_argument("candidato", nargs="?")
    parser.add_argument("--casi", "-n", type=int, default=5000, help="insiemi casuali (predefinito 5000)")
    parser.add_argument("--seme", type=int, default=19, help="seme del generatore (predefinito 19)")
    parser.add_argument("--lavori", "-j", type=int, default=2, help="coppie di esecuzioni in parallelo")
    parser.add_argument("--mostra", type=int, default=5, help="quanti insiemi diversi mostrare per passata")
    parser.add_argument("--casi-luna", type=int, default=None,
                        help="insiemi casuali con --luna o --ics, anche su zone (predefinito un quinto di --casi)")
    parser.add_argument("--elenca", action="store_true", help="scrive gli insiemi della prima passata ed esce")
    o = parser.parse_args()

    nomi = leggi_paesi()
    generatore = Generatore(o.seme, nomi)
    casuali = [generatore.insieme() for _ in range(o.casi)]
    lune = GeneratoreLunaECalendario(o.seme + 1, nomi)
    casuali += [lune.insieme() for _ in range(o.casi // 5 if o.casi_luna is None else o.casi_luna)]
    fissi = insiemi_fissi()
    if o.elenca:
        for argomenti, _ in casuali + fissi:
            print(riga("almanacco-cli", argomenti))
        return 0
    if not o.riferimento or not o.candidato:
        parser.error("servono due programmi: RIFERIMENTO CANDIDATO")
    programmi = []
    for p in (o.riferimento, o.candidato):
        percorso = os.path.abspath(p)
        if not (os.path.isfile(percorso) and os.access(percorso, os.X_OK)):
            parser.error("non e' un programma eseguibile: " + p)
        programmi.append(percorso)
    a, bb = programmi
    nome_a, nome_b = "riferimento", "candidato"
    print("riferimento: %s\ncandidato:   %s\nseme %d, %d insiemi casuali, %d fissi, %d paesi nell'elenco"
          % (a, bb, o.seme, len(casuali), len(fissi), len(nomi)), flush=True)

    totale_diversi = 0
    inizio = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="confronta_cli.") as temp:
        casa = os.path.join(temp, "casa")
        vuota = os.path.join(temp, "zoneinfo_vuota")
        os.makedirs(casa)
        os.makedirs(vuota)
        base = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": casa, "TZ": "Europe/Rome"}
        decimo = casuali[: max(1, len(casuali) // 10)]
        passate = [("LC_ALL=C.UTF-8", dict(base, LC_ALL="C.UTF-8"), casuali + fissi, False)]
        italiano = locale_italiano(temp)
        if italiano:
            amb = dict(base, LC_ALL=italiano[0])
            if italiano[1]:
                amb["LOCPATH"] = italiano[1]
            passate.append(("LC_ALL=%s%s" % (italiano[0], " (LOCPATH temporaneo)" if italiano[1] else ""),
                            amb, casuali + fissi, False))
        else:
            print("it_IT.UTF-8 non disponibile (ne' installata ne' compilabile con localedef): passata saltata")
        passate.append(("TZDIR vuota, LC_ALL=C.UTF-8", dict(base, LC_ALL="C.UTF-8", TZDIR=vuota),
                        decimo + fissi[:6], False))
        # The order of report and warnings in one stream, as on a terminal.
        passate.append(("stdout e stderr in un solo tubo, LC_ALL=C.UTF-8", dict(base, LC_ALL="C.UTF-8"),
                        decimo + fissi, True))
        prima = None
        for titolo, ambiente, insiemi, unito in passate:
            diversi, esiti = passata(titolo, insiemi, a, bb, ambiente, unito, o.lavori, o.mostra, nome_a, nome_b)
            totale_diversi += diversi
            if prima is None:
                prima = esiti

    generati, c = copertura(prima)
    print("\nPrima passata, come sono stati estratti gli insiemi:")
    for chiave in sorted(generati):
        print("  %-48s %6d" % (chiave, generati[chiave]))
    print("\nPrima passata, che cosa ha fatto il riferimento:")
    for chiave in sorted(c):
        print("  %-48s %6d" % (chiave, c[chiave]))
    print("\nTotale: %d insiemi diversi, %.1f s" % (totale_diversi, time.monotonic() - inizio))
    return 1 if totale_diversi else 0


if __name__ == "__main__":
    sys.exit(main())
