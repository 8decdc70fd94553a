#include "calendario_ics.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "orario.h"

namespace almanacco {

namespace {

std::string quattro_cifre(int n)
{
    return due_cifre(n / 100) + due_cifre(n % 100);
}

// "yyyymmddThhmmss" of a local moment.
std::string data_ora(const MomentoLocale& m)
{
    return quattro_cifre(m.giorno.anno) + due_cifre(m.giorno.mese) + due_cifre(m.giorno.giorno) + "T"
           + due_cifre(m.minuti / 60) + due_cifre(m.minuti % 60) + "00";
}

// "+0100", "-0330": an offset of the UTC-OFFSET type.
std::string scarto(int minuti)
{
    const int a = std::abs(minuti);
    return (minuti < 0 ? "-" : "+") + due_cifre(a / 60) + due_cifre(a % 60);
}

// The clock of one observance: the standard offset, the summer hour's
// length, whether it is in force.
struct Orologio {
    int solare = 0;
    int legali = 0;
    bool legale = false;

    int minuti() const { return solare + (legale ? legali : 0); }
};

// The abbreviation of standard or summer time: Italy's own, or the offset.
std::string nome_ora(const FusoCalendario& f, const Orologio& o)
{
    if (f.tzid == "Europe/Rome")
        return o.legale ? "CEST" : "CET";
    return "UTC" + scarto(o.minuti());
}

// A number with `cifre` decimals and a point, whatever the locale.
std::string decimale(double x, int cifre)
{
    char testo[64];
    const auto fine = std::to_chars(testo, testo + sizeof testo, x, std::chars_format::fixed, cifre).ptr;
    return std::string(testo, fine);
}

// The site's part of every UID: its coordinates, to the ten-thousandth of a
// degree, so that the same event at the same place has the same UID on every
// export, whatever the method or the name given to the place.
std::string chiave_luogo(const LuogoCalendario& l)
{
    return decimale(std::fabs(l.latitudine), 4) + (l.latitudine < 0 ? "S" : "N") + decimale(std::fabs(l.longitudine), 4)
           + (l.longitudine < 0 ? "W" : "E");
}

std::string durata(int minuti)
{
    return "PT" + std::to_string(minuti) + "M";
}

void osservanza(std::string& f, const FusoCalendario& fuso, const MomentoLocale& inizio, const Orologio& da,
                const Orologio& a)
{
    const char* tipo = a.legale ? "DAYLIGHT" : "STANDARD";
    f += riga_piegata(std::string("BEGIN:") + tipo);
    f += riga_piegata("DTSTART:" + data_ora(inizio));
    f += riga_piegata("TZOFFSETFROM:" + scarto(da.minuti()));
    f += riga_piegata("TZOFFSETTO:" + scarto(a.minuti()));
    f += riga_piegata("TZNAME:" + nome_ora(fuso, a));
    f += riga_piegata(std::string("END:") + tipo);
}

}  // namespace

std::string riga_piegata(const std::string& riga)
{
    std::string r;
    size_t i = 0;
    size_t posto = 75;  // octets the current line may still take
    while (riga.size() - i > posto) {
        size_t fine = i + posto;
        // Never inside a UTF-8 character: back to the start of the one cut.
        while (fine > i && (static_cast<unsigned char>(riga[fine]) & 0xC0) == 0x80)
            --fine;
        r.append(riga, i, fine - i);
        r += "\r\n ";
        i = fine;
        posto = 74;  // after the leading blank
    }
    r.append(riga, i, std::string::npos);
    r += "\r\n";
    return r;
}

std::string testo_ics(const std::string& testo)
{
    std::string r;
    r.reserve(testo.size());
    for (char c : testo) {
        if (c == '\\' || c == ';' || c == ',') {
            r += '\\';
            r += c;
        } else if (c == '\n')
            r += "\\n";
        else if (c != '\r')
            r += c;
    }
    return r;
}

std::string calendario_ics(const FusoCalendario& fuso, const LuogoCalendario& luogo,
                           const std::vector<EventoCalendario>& eventi, std::optional<int> avviso_minuti,
                           const std::string& timbro)
{
    std::string f;
    f += riga_piegata("BEGIN:VCALENDAR");
    f += riga_piegata("VERSION:2.0");
    f += riga_piegata("PRODID:-//Almanacco del sole//almanacco-cli//IT");
    f += riga_piegata("CALSCALE:GREGORIAN");
    f += riga_piegata("METHOD:PUBLISH");
    f += riga_piegata("X-WR-CALNAME:" + testo_ics("Almanacco del sole a " + luogo.nome));
    f += riga_piegata("X-WR-TIMEZONE:" + fuso.tzid);

    f += riga_piegata("BEGIN:VTIMEZONE");
    f += riga_piegata("TZID:" + fuso.tzid);
    // The clock in force before the first day, from the day before it.
    Orologio orologio{fuso.scarto_solare, fuso.minuti_legali, fuso.con_legale && fuso.legale_all_inizio};
    // The first observance holds from the day before the first event. One of
    // summer time begins, as every summer time does, from the standard time
    // under it: a reader that takes the summer hour's length from TZOFFSETFROM
    // and TZOFFSETTO (as python-dateutil's does) would otherwise end it an
    // hour early at its first change.
    osservanza(f, fuso, MomentoLocale{aggiungi_giorni(fuso.dal, -1), 0},
               orologio.legale ? Orologio{orologio.solare, orologio.legali, false} : orologio, orologio);
    for (const FusoCalendario::Cambio& c : fuso.cambi) {
        const Orologio dopo{c.scarto_solare.value_or(orologio.solare), c.minuti_legali.value_or(orologio.legali),
                            fuso.con_legale && c.a_legale};
        osservanza(f, fuso, c.quando, orologio, dopo);
        orologio = dopo;
    }
    f += riga_piegata("END:VTIMEZONE");

    const std::string del_luogo = "-" + chiave_luogo(luogo) + "@almanacco-del-sole";
    const std::string geo = "GEO:" + decimale(luogo.latitudine, 6) + ";" + decimale(luogo.longitudine, 6);
    for (const EventoCalendario& e : eventi) {
        f += riga_piegata("BEGIN:VEVENT");
        f += riga_piegata("UID:" + e.chiave + del_luogo);
        f += riga_piegata("DTSTAMP:" + timbro);
        f += riga_piegata("DTSTART;TZID=" + fuso.tzid + ":" + data_ora(e.inizio));
        f += riga_piegata("DURATION:" + durata(e.durata_minuti));
        f += riga_piegata("SUMMARY:" + testo_ics(e.sommario));
        if (!e.descrizione.empty())
            f += riga_piegata("DESCRIPTION:" + testo_ics(e.descrizione));
        f += riga_piegata("LOCATION:" + testo_ics(luogo.nome));
        f += riga_piegata(geo);
        f += riga_piegata("TRANSP:TRANSPARENT");
        if (avviso_minuti) {
            f += riga_piegata("BEGIN:VALARM");
            f += riga_piegata("ACTION:DISPLAY");
            f += riga_piegata("DESCRIPTION:" + testo_ics(e.sommario));
            f += riga_piegata("TRIGGER:-" + durata(*avviso_minuti));
            f += riga_piegata("END:VALARM");
        }
        f += riga_piegata("END:VEVENT");
    }
    f += riga_piegata("END:VCALENDAR");
    return f;
}

}  // namespace almanacco
