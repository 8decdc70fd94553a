/*
 * Builds JSON values in memory as a tree and writes them as indented text. Numbers and booleans
 * become finished JSON text as soon as they are made, while strings stay raw until scritto escapes
 * them through stringa_json. A list or an object owns its children by value, and scritto calls
 * itself on each of them one level deeper.
 */
#include "json.h"

#include <charconv>
#include <cmath>

namespace almanacco {

namespace {

// The length of the valid UTF-8 sequence at the start of `t`, 0 if none.
size_t sequenza_utf8(std::string_view t)
{
    const auto b = [&t](size_t i) { return static_cast<unsigned char>(t[i]); };
    // Reads the first byte without a size check, so `t` must not be empty; stringa_json calls it
    // only with text left to read.
    const unsigned char c = b(0);
    size_t n = 0;
    unsigned char basso = 0x80, alto = 0xBF;  // the range of the second byte
    if (c < 0x80)
        return 1;
    // C0 and C1 could start only overlong forms, so they count as invalid. The tighter second-byte
    // bounds below shut out the longer overlong forms and code points above U+10FFFF: E0 80 AF
    // fails because 80 lies below A0.
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0)
            basso = 0xA0;
        if (c == 0xED)
            alto = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0)
            basso = 0x90;
        if (c == 0xF4)
            alto = 0x8F;
    } else
        return 0;
    // The size is tested first, so that b(1) is not read past the end.
    if (t.size() < n || b(1) < basso || b(1) > alto)
        return 0;
    for (size_t i = 2; i < n; ++i)
        if (b(i) < 0x80 || b(i) > 0xBF)
            return 0;
    return n;
}

void rientro(std::string& r, int livello)
{
    r += '\n';
    r.append(static_cast<size_t>(livello) * 2, ' ');
}

}  // namespace

std::string stringa_json(std::string_view testo)
{
    static constexpr char cifre[] = "0123456789abcdef";
    std::string r = "\"";
    r.reserve(testo.size() + 2);
    size_t i = 0;
    while (i < testo.size()) {
        const auto c = static_cast<unsigned char>(testo[i]);
        if (c < 0x80) {
            switch (c) {
            case '"': r += "\\\""; break;
            case '\\': r += "\\\\"; break;
            case '\n': r += "\\n"; break;
            case '\t': r += "\\t"; break;
            case '\r': r += "\\r"; break;
            case '\b': r += "\\b"; break;
            case '\f': r += "\\f"; break;
            default:
                if (c < 0x20) {
                    r += "\\u00";
                    r += cifre[c >> 4];
                    r += cifre[c & 0xF];
                } else
                    r += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        const size_t n = sequenza_utf8(testo.substr(i));
        // Only the bad byte is skipped, so good text after it survives: E2 followed by "A" gives
        // U+FFFD and then "A".
        if (n == 0) {
            r += "\xEF\xBF\xBD";
            ++i;
        } else {
            r.append(testo.substr(i, n));
            i += n;
        }
    }
    r += '"';
    return r;
}

std::string numero_json(double valore, int decimali)
{
    // JSON has no way to write infinity or NaN as a number.
    if (!std::isfinite(valore))
        return "null";
    // The largest double has 309 digits before the point; with the sign and the point, 89 decimals
    // still fit. A longer text makes to_chars fail, which gives null.
    char spazio[400];
    const auto [fine, errore] =
        std::to_chars(spazio, spazio + sizeof spazio, valore, std::chars_format::fixed, decimali);
    if (errore != std::errc())
        return "null";
    std::string r(spazio, fine);
    // No negative zero: -0.0 reads 0.0.
    if (r.front() == '-' && r.find_first_not_of("-0.") == std::string::npos)
        r.erase(0, 1);
    return r;
}

ValoreJson ValoreJson::testo(std::string_view t)
{
    ValoreJson v;
    v.tipo_ = Tipo::stringa;
    v.testo_ = std::string(t);
    return v;
}

ValoreJson ValoreJson::numero(double n, int decimali)
{
    ValoreJson v;
    // Marked as finished text, so that scritto writes it without quotes.
    v.tipo_ = Tipo::grezzo;
    v.testo_ = numero_json(n, decimali);
    return v;
}

ValoreJson ValoreJson::intero(long n)
{
    ValoreJson v;
    v.tipo_ = Tipo::grezzo;
    v.testo_ = std::to_string(n);
    return v;
}

ValoreJson ValoreJson::booleano(bool b)
{
    ValoreJson v;
    v.tipo_ = Tipo::grezzo;
    v.testo_ = b ? "true" : "false";
    return v;
}

ValoreJson ValoreJson::lista()
{
    ValoreJson v;
    v.tipo_ = Tipo::lista;
    return v;
}

ValoreJson ValoreJson::oggetto()
{
    ValoreJson v;
    v.tipo_ = Tipo::oggetto;
    return v;
}

ValoreJson& ValoreJson::aggiungi(ValoreJson v)
{
    // Lists and objects share membri_; a list leaves the name empty and scritto does not write it.
    membri_.emplace_back(std::string(), std::move(v));
    return *this;
}

ValoreJson& ValoreJson::campo(std::string_view nome, ValoreJson v)
{
    // Names are not compared: one given twice is written twice, so callers keep them distinct.
    membri_.emplace_back(std::string(nome), std::move(v));
    return *this;
}

std::string ValoreJson::scritto(int livello) const
{
    switch (tipo_) {
    case Tipo::nulla: return "null";
    case Tipo::grezzo: return testo_;
    case Tipo::stringa: return stringa_json(testo_);
    case Tipo::lista:
    case Tipo::oggetto: break;
    }
    const bool oggetto = tipo_ == Tipo::oggetto;
    if (membri_.empty())
        return oggetto ? "{}" : "[]";
    std::string r(1, oggetto ? '{' : '[');
    for (size_t k = 0; k < membri_.size(); ++k) {
        if (k > 0)
            r += ',';
        // Children stand one level deeper and the closing bracket returns to `livello`. The
        // opening bracket gets no indent, since it follows the member name or the indent its
        // parent has written.
        rientro(r, livello + 1);
        if (oggetto)
            r += stringa_json(membri_[k].first) + ": ";
        r += membri_[k].second.scritto(livello + 1);
    }
    rientro(r, livello);
    r += oggetto ? '}' : ']';
    return r;
}

}  // namespace almanacco
