// Every zone of the machine's own tz database, read by our reader, against
// the C library's reading of the same files: `zdump -v` lists each change of
// a zone's clock from 1970 to 2037, and on every day a change falls on (and
// the day after) the offset in force at 12:00 local time must be the one our
// clock keeps (StoriaLegale::ora_zona). Not a copy of the database: the files
// the program reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data.h"
#include "legale.h"

using namespace almanacco;

namespace {

std::string cartella_zone()
{
    const char* tzdir = std::getenv("TZDIR");
    return tzdir && *tzdir ? tzdir : "/usr/share/zoneinfo";
}

// The zones and links that tzdata.zi names, with an area (those the program
// accepts: nome_zona_valido).
std::vector<std::string> nomi_delle_zone(const std::string& cartella, int& senza_area)
{
    std::ifstream zi(cartella + "/tzdata.zi");
    std::vector<std::string> nomi;
    std::string riga;
    while (std::getline(zi, riga)) {
        std::istringstream in(riga);
        std::string tipo, primo, secondo;
        in >> tipo >> primo >> secondo;
        const std::string nome = tipo == "Z" ? primo : tipo == "L" ? secondo : std::string();
        if (nome.empty())
            continue;
        if (nome_zona_valido(nome))
            nomi.push_back(nome);
        else
            ++senza_area;
    }
    return nomi;
}

// Days from 1970-01-01 of a proleptic Gregorian date.
int64_t giorni_da_1970(int64_t a, int m, int g)
{
    a -= m <= 2;
    const int64_t era = (a >= 0 ? a : a - 399) / 400;
    const int64_t aa = a - era * 400;
    const int64_t gg = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + g - 1;
    const int64_t ge = aa * 365 + aa / 4 - aa / 100 + gg;
    return era * 146097 + ge - 719468;
}

Data data_di(int64_t giorni)
{
    giorni += 719468;
    const int64_t era = (giorni >= 0 ? giorni : giorni - 146096) / 146097;
    const int64_t ge = giorni - era * 146097;
    const int64_t aa = (ge - ge / 1460 + ge / 36524 - ge / 146096) / 365;
    const int64_t ga = ge - (365 * aa + aa / 4 - aa / 100);
    const int64_t mp = (5 * ga + 2) / 153;
    const int g = static_cast<int>(ga - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return Data{static_cast<int>(aa + era * 400 + (m <= 2)), m, g};
}

int64_t giorno_di(int64_t secondi) { return (secondi >= 0 ? secondi : secondi - 86399) / 86400; }

// One line of zdump -v: the instant (seconds, UTC) and the offset in force then.
struct Stato {
    int64_t istante;
    int32_t scarto;
};

int mese_di(const std::string& m)
{
    static const char* const mesi[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        if (m == mesi[i])
            return i + 1;
    return 0;
}

// "Europe/Rome  Sun Mar 29 01:00:00 2026 UT = Sun Mar 29 03:00:00 2026 CEST isdst=1 gmtoff=7200"
bool leggi_riga(const std::string& riga, Stato& s)
{
    std::istringstream in(riga);
    std::string nome, settimana, mese, ora, ut;
    int giorno = 0;
    long long anno = 0;
    if (!(in >> nome >> settimana >> mese >> giorno >> ora >> anno >> ut) || ut != "UT")
        return false;
    const size_t g = riga.rfind("gmtoff=");
    const int m = mese_di(mese);
    int hh = 0, mm = 0, ss = 0;
    // Newer zdumps also print the far ends of time (years of ten digits):
    // only the years of the range asked for.
    if (g == std::string::npos || m == 0 || anno < 1900 || anno > 2100
        || std::sscanf(ora.c_str(), "%d:%d:%d", &hh, &mm, &ss) != 3)
        return false;
    s.istante = giorni_da_1970(anno, m, giorno) * 86400 + hh * 3600 + mm * 60 + ss;
    s.scarto = static_cast<int32_t>(std::strtol(riga.c_str() + g + 7, nullptr, 10));
    return true;
}

std::vector<Stato> zdump(const std::string& nome)
{
    std::vector<Stato> stati;
    const std::string comando = "zdump -v -c 1970,2038 '" + nome + "' 2>/dev/null";
    FILE* p = popen(comando.c_str(), "r");
    if (!p)
        return stati;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, p)) {
        Stato s{};
        if (leggi_riga(buffer, s))
            stati.push_back(s);
    }
    pclose(p);
    return stati;
}

// The offset in force at an instant: zdump lists each change as the second
// before it and the second of it, so the first line at or after the instant
// has the offset then (the start of the first clock listed may lie before
// the range).
int32_t scarto_a(const std::vector<Stato>& stati, int64_t t)
{
    for (const Stato& s : stati)
        if (s.istante >= t)
            return s.scarto;
    return stati.back().scarto;
}

}  // namespace

TEST(ZoneDelSistema, MezzogiornoComeZdump)
{
    if (std::system("zdump -v -c 2000,2001 UTC >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "zdump non si puo' eseguire";
    const std::string cartella = cartella_zone();
    int senza_area = 0;
    const std::vector<std::string> nomi = nomi_delle_zone(cartella, senza_area);
    if (nomi.empty())
        GTEST_SKIP() << "nessun tzdata.zi in " << cartella;

    size_t zone = 0, senza_cambi = 0, giorni = 0, ambigui = 0;
    int diversi = 0;
    for (const std::string& nome : nomi) {
        const std::vector<Stato> stati = zdump(nome);
        if (stati.size() < 2) {
            ++senza_cambi;  // the same clock all through 1970-2037: no change day
            continue;
        }
        ++zone;
        const StoriaLegale& storia = storia_della_zona(nome);
        // The local days of each change: the old clock's and the new one's.
        std::set<int64_t> da_provare;
        for (size_t i = 1; i < stati.size(); ++i)
            if (stati[i].scarto != stati[i - 1].scarto)
                for (int64_t d : {giorno_di(stati[i].istante - 1 + stati[i - 1].scarto),
                                  giorno_di(stati[i].istante + stati[i].scarto)}) {
                    da_provare.insert(d);
                    da_provare.insert(d + 1);
                }
        for (const int64_t d : da_provare) {
            const int64_t mezzogiorno = d * 86400 + 12 * 3600;
            // Only days whose noon lies inside what zdump listed.
            if (mezzogiorno - 14 * 3600 * 2 < stati.front().istante || mezzogiorno + 14 * 3600 * 2 > stati.back().istante)
                continue;
            // 12:00 local: the offset o whose instant 12:00 - o has o in force.
            std::set<int32_t> candidati;
            for (const Stato& s : stati)
                if (std::llabs(s.istante - mezzogiorno) < 3 * 86400)
                    candidati.insert(s.scarto);
            std::vector<int32_t> coerenti;
            for (const int32_t o : candidati)
                if (scarto_a(stati, mezzogiorno - o) == o)
                    coerenti.push_back(o);
            if (coerenti.size() != 1) {
                ++ambigui;  // noon skipped or repeated by the change itself
                continue;
            }
            ++giorni;
            const Data data = data_di(d);
            const std::optional<OraZona> nostra = storia.ora_zona(data);
            if (!nostra || nostra->scarto != coerenti.front()) {
                if (++diversi <= 20)
                    ADD_FAILURE() << nome << " " << data.giorno << "/" << data.mese << "/" << data.anno
                                  << ": zdump " << coerenti.front() << " s, nostro "
                                  << (nostra ? std::to_string(nostra->scarto) + " s" : std::string("nessuno"));
            }
        }
    }
    std::printf("%zu zone con cambi, %zu senza (%d nomi senza area lasciati fuori), %zu giorni di cambio "
                "confrontati, %zu con il mezzogiorno saltato o ripetuto, %d diversi\n",
                zone, senza_cambi, senza_area, giorni, ambigui, diversi);
    EXPECT_GT(zone, 300u);
    EXPECT_EQ(diversi, 0);
}
