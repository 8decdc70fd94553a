#include "legale.h"

#include <algorithm>
#include <bitset>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "orario.h"

namespace almanacco {

namespace {

constexpr int64_t secondi_giorno = 86400;

// Big-endian integers of the TZif file.
int64_t leggi_be(std::string_view b, size_t da, size_t byte)
{
    // No bounds are checked here: da_tzif compares the size of the text with the lengths it needs
    // before each group of reads.
    uint64_t v = 0;
    for (size_t k = 0; k < byte; ++k)
        v = (v << 8) | static_cast<unsigned char>(b[da + k]);
    // Four-byte values carry a sign that must be extended: FFFFFFFF is -1, not 4294967295.
    if (byte == 4)
        return static_cast<int32_t>(static_cast<uint32_t>(v));
    return static_cast<int64_t>(v);
}

// A small cursor over the footer's text.
struct Cursore {
    std::string_view t;
    size_t i = 0;
    bool fine() const { return i >= t.size(); }
    // The zero returned at the end matches none of the characters the parser asks for, so prendi
    // needs no end check of its own.
    char guarda() const { return fine() ? '\0' : t[i]; }
    bool prendi(char c)
    {
        if (guarda() != c)
            return false;
        ++i;
        return true;
    }
    std::optional<int> numero(int massimo)
    {
        if (fine() || t[i] < '0' || t[i] > '9')
            return std::nullopt;
        int v = 0;
        while (!fine() && t[i] >= '0' && t[i] <= '9') {
            v = v * 10 + (t[i] - '0');
            // Stopping as soon as the limit is passed keeps the next multiplication from
            // overflowing, however long the run of digits.
            if (v > massimo)
                return std::nullopt;
            ++i;
        }
        return v;
    }
    // A zone abbreviation: three or more letters, or <...> quoted.
    bool nome()
    {
        if (prendi('<')) {
            const size_t da = i;
            while (!fine() && t[i] != '>')
                ++i;
            // The closing bracket has been consumed by now and counts in the difference, so 4
            // means at least three characters inside: "<+03>" gives exactly 4.
            return prendi('>') && i - da >= 4;
        }
        const size_t da = i;
        while (!fine() && ((t[i] >= 'A' && t[i] <= 'Z') || (t[i] >= 'a' && t[i] <= 'z')))
            ++i;
        return i - da >= 3;
    }
    // [+-]hh[:mm[:ss]] in seconds; hours up to 167 (TZif version 3 times).
    std::optional<int32_t> durata()
    {
        // The sign applies to the whole duration, so "-1:30" gives -(3600 + 1800) = -5400.
        int segno = 1;
        if (prendi('-'))
            segno = -1;
        else
            prendi('+');
        const auto h = numero(167);
        if (!h)
            return std::nullopt;
        int32_t s = *h * 3600;
        if (prendi(':')) {
            const auto m = numero(59);
            if (!m)
                return std::nullopt;
            s += *m * 60;
            if (prendi(':')) {
                const auto sec = numero(59);
                if (!sec)
                    return std::nullopt;
                s += *sec;
            }
        }
        return segno * s;
    }
};

}  // namespace

std::optional<StoriaFuso> StoriaFuso::da_tzif(std::string_view b)
{
    // The header is 20 bytes of signature, version and reserved space, then six counts of four
    // bytes: 20 + 24 = 44.
    constexpr size_t testata = 44;
    if (b.size() < testata || b.substr(0, 4) != "TZif")
        return std::nullopt;
    const char versione = b[4];
    struct Conti {
        size_t isut, isstd, leap, time, type, chr;
    };
    const auto conti = [&b](size_t da) {
        const auto c = [&](size_t k) {
            // leggi_be extends the sign of four bytes; going back through uint32_t keeps a count
            // with its top bit set as a large positive number, which the limits below reject.
            return static_cast<size_t>(static_cast<uint32_t>(leggi_be(b, da + 20 + 4 * k, 4)));
        };
        return Conti{c(0), c(1), c(2), c(3), c(4), c(5)};
    };
    const auto lunghezza = [](const Conti& c, size_t byte_tempo) {
        // Two transitions, two types and eight characters take 8 + 2 + 12 + 8 = 30 bytes with
        // four-byte times, 38 with eight-byte ones.
        return c.time * byte_tempo + c.time + c.type * 6 + c.chr + c.leap * (byte_tempo + 4) + c.isstd + c.isut;
    };
    Conti c = conti(0);
    // The limits come before lunghezza in the condition, so its products stay small. At least one
    // type is required because tipo_a falls back on the first.
    if (c.time > 100000 || c.type == 0 || c.type > 256 || c.chr > 100000 || c.leap > 100000 || c.isstd > 256
        || c.isut > 256 || b.size() < testata + lunghezza(c, 4))
        return std::nullopt;
    size_t da = testata;
    size_t byte_tempo = 4;
    if (versione >= '2') {
        // The 64-bit block follows the 32-bit one, then the footer.
        da = testata + lunghezza(c, 4);
        if (b.size() < da + testata || b.substr(da, 4) != "TZif")
            return std::nullopt;
        // The second block has its own counts, which may differ from the first block's, so they
        // are read and checked afresh.
        c = conti(da);
        da += testata;
        byte_tempo = 8;
        if (c.time > 100000 || c.type == 0 || c.type > 256 || c.chr > 100000 || c.leap > 100000 || c.isstd > 256
            || c.isut > 256 || b.size() < da + lunghezza(c, 8))
            return std::nullopt;
    }
    StoriaFuso s;
    s.istanti_.reserve(c.time);
    for (size_t k = 0; k < c.time; ++k)
        s.istanti_.push_back(leggi_be(b, da + k * byte_tempo, byte_tempo));
    // The binary search in tipo_a needs ascending order; equal instants pass, and the last of them
    // prevails.
    if (!std::is_sorted(s.istanti_.begin(), s.istanti_.end()))
        return std::nullopt;
    const size_t da_indici = da + c.time * byte_tempo;
    for (size_t k = 0; k < c.time; ++k) {
        const auto indice = static_cast<uint8_t>(b[da_indici + k]);
        // Checked once here, so that tipo_a can index the types without a test.
        if (indice >= c.type)
            return std::nullopt;
        s.indici_.push_back(indice);
    }
    const size_t da_tipi = da_indici + c.time;
    // An entry is six bytes: four of offset in seconds, one summer flag, and one abbreviation
    // index that is not kept.
    for (size_t k = 0; k < c.type; ++k)
        s.tipi_.push_back(Tipo{static_cast<int32_t>(leggi_be(b, da_tipi + k * 6, 4)), b[da_tipi + k * 6 + 4] != 0});
    if (versione >= '2') {
        const size_t da_piede = da + lunghezza(c, 8);
        if (b.size() < da_piede + 2 || b[da_piede] != '\n')
            return std::nullopt;
        const size_t a_capo = b.find('\n', da_piede + 1);
        if (a_capo == std::string_view::npos)
            return std::nullopt;
        const std::string_view piede = b.substr(da_piede + 1, a_capo - da_piede - 1);
        // An empty footer leaves no rule, and the type of the last transition then holds for every
        // later instant. A footer that cannot be read rejects the whole file.
        if (!piede.empty()) {
            s.regola_ = leggi_regola(piede);
            if (!s.regola_)
                return std::nullopt;
        }
    }
    return s;
}

std::optional<StoriaFuso::Regola> StoriaFuso::leggi_regola(std::string_view testo)
{
    // With "CET-1CEST,M3.5.0,M10.5.0/3" the standard offset becomes 3600, the summer one 7200, and
    // the two moments are the last Sundays of March and October, the second at 10800 seconds.
    Cursore c{testo};
    Regola r;
    if (!c.nome())
        return std::nullopt;
    const auto solare = c.durata();
    if (!solare)
        return std::nullopt;
    // The POSIX offset counts hours west of Greenwich.
    r.solare = Tipo{-*solare, false};
    if (c.fine())
        return r;
    if (!c.nome())
        return std::nullopt;
    r.con_estiva = true;
    // One hour ahead of standard time is the default, replaced just below when an offset follows
    // the summer name.
    r.legale = Tipo{r.solare.scarto + 3600, true};
    if (c.guarda() != ',') {
        const auto legale = c.durata();
        if (!legale)
            return std::nullopt;
        r.legale.scarto = -*legale;
    }
    // A summer time without the days of its change is left to the C library's
    // choice; this reader does not guess it.
    for (Regola::Momento* m : {&r.inizio, &r.fine}) {
        if (!c.prendi(','))
            return std::nullopt;
        if (c.prendi('M')) {
            const auto mese = c.numero(12);
            if (!mese || *mese < 1 || !c.prendi('.'))
                return std::nullopt;
            const auto settimana = c.numero(5);
            if (!settimana || *settimana < 1 || !c.prendi('.'))
                return std::nullopt;
            const auto giorno = c.numero(6);
            if (!giorno)
                return std::nullopt;
            *m = Regola::Momento{'M', *mese, *settimana, *giorno};
        } else if (c.prendi('J')) {
            const auto giorno = c.numero(365);
            if (!giorno || *giorno < 1)
                return std::nullopt;
            *m = Regola::Momento{'J', 0, 0, *giorno};
        } else {
            const auto giorno = c.numero(365);
            if (!giorno)
                return std::nullopt;
            *m = Regola::Momento{'n', 0, 0, *giorno};
        }
        // The time is read after the moment has been assigned as a whole, since that assignment
        // would overwrite it. It may be negative or exceed 24 hours, which moves the change to
        // another day.
        if (c.prendi('/')) {
            const auto ora = c.durata();
            if (!ora)
                return std::nullopt;
            m->ora = *ora;
        }
    }
    if (!c.fine())
        return std::nullopt;
    return r;
}

// Days since 1970 of the day a rule's moment falls on in `anno`.
int64_t StoriaFuso::giorno_della_regola(const Regola::Momento& m, int anno)
{
    const int64_t primo_gennaio = giorni_dal_1970(Data{anno, 1, 1});
    switch (m.forma) {
    case 'J':
        // This form never counts 29 February, so day 60 is 1 March in every year; in a leap year
        // one day is added from there on.
        return primo_gennaio + m.giorno - 1 + (anno_bisestile(anno) && m.giorno >= 60 ? 1 : 0);
    case 'n':
        // This form starts at 0 and does count 29 February: 59 is 1 March in a common year, 29
        // February in a leap year.
        return primo_gennaio + m.giorno;
    default: {
        // Weekday m.giorno (0 Sunday) of week m.settimana, 5 being the last.
        const int primo_del_mese = giorno_settimana(Data{anno, m.mese, 1}) - 1;
        // In March 2023 the 1st is a Wednesday (3), so the fifth Sunday comes to 1 + 4 + 28 = 33,
        // and the loop brings it back to 26, the last one.
        int giorno = 1 + (m.giorno - primo_del_mese + 7) % 7 + (m.settimana - 1) * 7;
        while (giorno > giorni_nel_mese(anno, m.mese))
            giorno -= 7;
        return giorni_dal_1970(Data{anno, m.mese, giorno});
    }
    }
}

StoriaFuso::Tipo StoriaFuso::tipo_della_regola(int64_t istante) const
{
    // Callers must have found regola_ set: it is dereferenced without a test.
    const Regola& r = *regola_;
    if (!r.con_estiva)
        return r.solare;
    // The year of the instant on standard time; the moments of a change are
    // told on the clock in force just before it.
    const int64_t locale = istante + r.solare.scarto;
    // Division truncates towards zero, so negative seconds are shifted first: -1 belongs to day
    // -1, 31 December 1969, not to day 0.
    const int64_t giorno = (locale >= 0 ? locale : locale - (secondi_giorno - 1)) / secondi_giorno;
    const int anno = data_da_giorni(static_cast<long>(giorno)).anno;
    // The start is told on the standard clock and the end on the summer one: with offsets 3600 and
    // 7200, a start at 02:00 and an end at 03:00 both fall at 01:00 UTC.
    const int64_t inizio = giorno_della_regola(r.inizio, anno) * secondi_giorno + r.inizio.ora - r.solare.scarto;
    const int64_t fine = giorno_della_regola(r.fine, anno) * secondi_giorno + r.fine.ora - r.legale.scarto;
    // When the end precedes the start within the year, as in the southern hemisphere, summer time
    // spans the new year and is all that lies outside the gap between them. The start is included
    // and the end excluded.
    const bool estiva = inizio < fine ? istante >= inizio && istante < fine : !(istante >= fine && istante < inizio);
    return estiva ? r.legale : r.solare;
}

StoriaFuso::Tipo StoriaFuso::tipo_a(int64_t istante) const
{
    if (istanti_.empty() || istante < istanti_.front()) {
        // Before the first transition: the file's first type, or the footer's
        // rule in a file that has no transitions at all.
        if (istanti_.empty() && regola_)
            return tipo_della_regola(istante);
        return tipi_.front();
    }
    if (istante >= istanti_.back() && regola_)
        return tipo_della_regola(istante);
    // An instant equal to a transition already takes the new type. The index cannot fall below 0,
    // because instants before the first transition have returned above.
    const auto dopo = std::upper_bound(istanti_.begin(), istanti_.end(), istante);
    return tipi_[indici_[static_cast<size_t>(dopo - istanti_.begin()) - 1]];
}

bool StoriaFuso::estiva(int64_t istante) const { return tipo_a(istante).estivo; }

int64_t StoriaFuso::mezzogiorno(const Data& d) const
{
    const int64_t mezzogiorno_locale = static_cast<int64_t>(giorni_dal_1970(d)) * secondi_giorno + 12 * 3600;
    // The offset in force at that local time: taken first at the same figure
    // read as UTC, then at the instant it gives.
    const int32_t prima = tipo_a(mezzogiorno_locale).scarto;
    const int32_t scarto = tipo_a(mezzogiorno_locale - prima).scarto;
    const int64_t istante = mezzogiorno_locale - scarto;
    // A noon that the clock skips (Apia went from 29 December 2011 straight to
    // the 31st): the day keeps the clock before the jump, its last second.
    if (tipo_a(istante).scarto != scarto && !istanti_.empty() && istante >= istanti_.front()) {
        const int64_t salto = *(std::upper_bound(istanti_.begin(), istanti_.end(), istante) - 1);
        if (tipo_a(salto - 1).scarto == scarto)
            return salto - 1;
    }
    return istante;
}

bool StoriaFuso::estiva_a_mezzogiorno(const Data& d) const { return tipo_a(mezzogiorno(d)).estivo; }

OraZona StoriaFuso::ora(int64_t istante) const
{
    const Tipo t = tipo_a(istante);
    OraZona o{t.scarto, t.scarto, t.estivo};
    if (!t.estivo)
        return o;
    if (regola_ && (istanti_.empty() || istante >= istanti_.back())) {
        o.solare = regola_->solare.scarto;
        return o;
    }
    // The standard time this summer time interrupts: the last one before it,
    // or the first one after it, or any of the file's. The one after it when
    // the summer time cannot be the one before it moved ahead by up to three
    // hours and can be the one after it so moved: a zone that crossed the
    // date line during its summer time (Apia's -10 of summer time of 2011
    // became +14, whose standard time is +13, not the -11 before it).
    const auto dopo = std::upper_bound(istanti_.begin(), istanti_.end(), istante);
    const auto k = static_cast<size_t>(dopo - istanti_.begin());
    std::optional<int32_t> prima, poi;
    for (size_t j = k; j-- > 0 && !prima;)
        if (!tipi_[indici_[j]].estivo)
            prima = tipi_[indici_[j]].scarto;
    for (size_t j = k; j < indici_.size() && !poi; ++j)
        if (!tipi_[indici_[j]].estivo)
            poi = tipi_[indici_[j]].scarto;
    if (!poi && regola_)
        poi = regola_->solare.scarto;
    if (prima || poi) {
        // Whether the summer time is that standard time moved ahead by up to three hours.
        const auto sopra = [&](const std::optional<int32_t>& s) {
            return s && t.scarto > *s && int64_t{t.scarto} - *s <= 3 * 3600;
        };
        o.solare = prima && (sopra(prima) || !sopra(poi)) ? *prima : *poi;
        return o;
    }
    for (const Tipo& altro : tipi_)
        if (!altro.estivo) {
            o.solare = altro.scarto;
            return o;
        }
    // A file of summer times alone: its offset stands for the standard one.
    o.solare = t.scarto;
    return o;
}

OraZona StoriaFuso::ora_a_mezzogiorno(const Data& d) const { return ora(mezzogiorno(d)); }

std::optional<int64_t> StoriaFuso::cambio_prima_di(const Data& d) const
{
    const int64_t da = mezzogiorno(aggiungi_giorni(d, -1)), a = mezzogiorno(d);
    // After the file's last transition the footer's rule holds: its changes
    // of the years about the day, each told on the clock in force before it
    // (a rule's "/24", the end of the day, is midnight of the next). Later
    // than any transition of the file, so the last of the window if any.
    if (regola_ && regola_->con_estiva) {
        const Regola& r = *regola_;
        std::optional<int64_t> ultimo;
        for (int anno = d.anno - 1; anno <= d.anno + 1; ++anno) {
            const int64_t giorni[] = {
                giorno_della_regola(r.inizio, anno) * secondi_giorno + r.inizio.ora - r.solare.scarto,
                giorno_della_regola(r.fine, anno) * secondi_giorno + r.fine.ora - r.legale.scarto};
            for (const int64_t t : giorni)
                if (t > da && t <= a && (istanti_.empty() || t > istanti_.back())
                    && tipo_a(t - 1).scarto != tipo_a(t).scarto && (!ultimo || t > *ultimo))
                    ultimo = t;
        }
        if (ultimo)
            return ultimo;
    }
    // The transitions in (da, a], the last first.
    auto j = std::upper_bound(istanti_.begin(), istanti_.end(), a);
    while (j != istanti_.begin() && *(j - 1) > da) {
        --j;
        const auto k = static_cast<size_t>(j - istanti_.begin());
        const int32_t prima = k > 0 ? tipi_[indici_[k - 1]].scarto : tipi_.front().scarto;
        if (tipi_[indici_[k]].scarto != prima)
            return *j;
    }
    return std::nullopt;
}

namespace {
// The last Sunday on or before the given day, searching at most ten days back;
// should none turn up the day itself is kept.
Data domenica_precedente(const Data& da)
{
    for (int i = 0; i >= -10; --i) {
        const Data candidato = aggiungi_giorni(da, i);
        if (giorno_settimana(candidato) == 1)
            return candidato;
    }
    return da;
}
}  // namespace

bool regola_europea(const Data& data)
{
    const Data inizio = domenica_precedente(Data{data.anno, 3, 31});
    const Data fine = domenica_precedente(Data{data.anno, 10, 31});
    // The first Sunday belongs to summer time and the second does not: in 2024 it holds from 31
    // March to 26 October. The same rule is applied to any year.
    return giorni_fra(inizio, data) >= 0 && giorni_fra(fine, data) < 0;
}

std::string percorso_fuso_italia() { return percorso_zona("Europe/Rome"); }

bool nome_zona_valido(std::string_view nome)
{
    if (nome.empty() || nome.size() > 60)
        return false;
    int parti = 0;
    while (true) {
        const size_t barra = nome.find('/');
        const std::string_view parte = nome.substr(0, barra);
        if (parte.empty() || parte == "." || parte == "..")
            return false;
        for (const char c : parte)
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
                  || c == '+'))
                return false;
        ++parti;
        if (barra == std::string_view::npos)
            break;
        nome.remove_prefix(barra + 1);
    }
    return parti == 2 || parti == 3;
}

std::string percorso_zona(std::string_view nome)
{
    const char* cartella = std::getenv("TZDIR");
    const std::string base = cartella && *cartella ? cartella : "/usr/share/zoneinfo";
    return base + "/" + std::string(nome);
}

// The history and the days of summer time of each year asked for, worked out
// once. The file is read at the first question.
struct StoriaLegale::Archivio {
    std::mutex mutex;
    std::string percorso;
    bool letto = false;
    std::optional<StoriaFuso> storia;
    std::unordered_map<int, std::bitset<366>> anni;
    std::unordered_map<int, std::vector<OraZona>> ore;

    const std::vector<OraZona>& ore_anno(int a)
    {
        const auto trovato = ore.find(a);
        if (trovato != ore.end())
            return trovato->second;
        std::vector<OraZona> giorni;
        for (Data d{a, 1, 1}; d.anno == a; d = aggiungi_giorni(d, 1))
            giorni.push_back(storia->ora_a_mezzogiorno(d));
        return ore.emplace(a, std::move(giorni)).first->second;
    }

    void leggi()
    {
        letto = true;
        std::ifstream f(percorso, std::ios::binary);
        if (!f)
            return;
        const std::string byte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        storia = StoriaFuso::da_tzif(byte);
    }

    const std::optional<StoriaFuso>& letta()
    {
        if (!letto)
            leggi();
        return storia;
    }

    const std::bitset<366>& anno(int a)
    {
        const auto trovato = anni.find(a);
        if (trovato != anni.end())
            return trovato->second;
        const std::optional<StoriaFuso>& s = letta();
        std::bitset<366> giorni;
        int k = 0;
        for (Data d{a, 1, 1}; d.anno == a; d = aggiungi_giorni(d, 1), ++k)
            giorni[static_cast<size_t>(k)] = s ? s->estiva_a_mezzogiorno(d) : regola_europea(d);
        return anni.emplace(a, giorni).first->second;
    }
};

StoriaLegale::StoriaLegale(std::unique_ptr<Archivio> archivio) : archivio_(std::move(archivio)) {}
StoriaLegale::StoriaLegale(StoriaLegale&&) noexcept = default;
StoriaLegale& StoriaLegale::operator=(StoriaLegale&&) noexcept = default;
StoriaLegale::~StoriaLegale() = default;

StoriaLegale StoriaLegale::da_file(std::string percorso)
{
    auto a = std::make_unique<Archivio>();
    a->percorso = std::move(percorso);
    return StoriaLegale(std::move(a));
}

StoriaLegale StoriaLegale::da_byte(std::string_view byte)
{
    auto a = std::make_unique<Archivio>();
    a->letto = true;
    a->storia = StoriaFuso::da_tzif(byte);
    return StoriaLegale(std::move(a));
}

bool StoriaLegale::ora_legale(const Data& data) const
{
    if (!data_valida(data))
        return false;
    const std::lock_guard blocco(archivio_->mutex);
    return archivio_->anno(data.anno)[static_cast<size_t>(giorni_fra(Data{data.anno, 1, 1}, data))];
}

bool StoriaLegale::disponibile() const
{
    const std::lock_guard blocco(archivio_->mutex);
    return archivio_->letta().has_value();
}

const std::string& StoriaLegale::percorso() const { return archivio_->percorso; }

std::optional<OraZona> StoriaLegale::ora_zona(const Data& data) const
{
    if (!data_valida(data))
        return std::nullopt;
    const std::lock_guard blocco(archivio_->mutex);
    if (!archivio_->letta())
        return std::nullopt;
    return archivio_->ore_anno(data.anno)[static_cast<size_t>(giorni_fra(Data{data.anno, 1, 1}, data))];
}

std::optional<int64_t> StoriaLegale::cambio_prima_di(const Data& data) const
{
    if (!data_valida(data) || !data_valida(aggiungi_giorni(data, -1)))
        return std::nullopt;
    const std::lock_guard blocco(archivio_->mutex);
    if (!archivio_->letta())
        return std::nullopt;
    return archivio_->storia->cambio_prima_di(data);
}

const StoriaLegale& storia_della_zona(std::string_view nome)
{
    static std::mutex mutex;
    static std::unordered_map<std::string, std::unique_ptr<StoriaLegale>> zone;
    const std::lock_guard blocco(mutex);
    const std::string chiave(nome);
    auto trovata = zone.find(chiave);
    if (trovata == zone.end()) {
        // A name that could lead out of the zone folder is read as no file.
        StoriaLegale storia = nome_zona_valido(nome) ? StoriaLegale::da_file(percorso_zona(nome))
                                                     : StoriaLegale::da_byte("");
        trovata = zone.emplace(chiave, std::make_unique<StoriaLegale>(std::move(storia))).first;
    }
    return *trovata->second;
}

const StoriaLegale& storia_legale()
{
    static const StoriaLegale sistema = StoriaLegale::da_file(percorso_fuso_italia());
    return sistema;
}

}  // namespace almanacco
