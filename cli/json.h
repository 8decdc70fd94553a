// A small JSON writer for almanacco-cli --json: values built in memory, then
// written out with two blanks of indent a level. No Qt.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace almanacco {

// `testo` as a JSON string with its quotes: '"' and '\' escaped, control
// characters (below 0x20) as \n, \t, \r, \b, \f or \u00XX; DEL and everything
// else as it is. A byte that starts no valid UTF-8 sequence (or ends one too
// early) becomes U+FFFD, so that the output is always valid UTF-8.
std::string stringa_json(std::string_view testo);

// A number as JSON writes it, with `decimali` digits after a point (never a
// comma, whatever the locale); null when it is not finite.
std::string numero_json(double valore, int decimali);

class ValoreJson {
public:
    enum class Tipo { nulla, grezzo, stringa, lista, oggetto };

    ValoreJson() = default;                          // null
    static ValoreJson testo(std::string_view t);     // a string
    static ValoreJson numero(double v, int decimali);
    static ValoreJson intero(long v);
    static ValoreJson booleano(bool b);
    static ValoreJson lista();
    static ValoreJson oggetto();

    // Appends to a list.
    ValoreJson& aggiungi(ValoreJson v);
    // Appends a member to an object (in the order given).
    ValoreJson& campo(std::string_view nome, ValoreJson v);

    // The value written out, starting at indent level `livello`.
    std::string scritto(int livello = 0) const;

private:
    Tipo tipo_ = Tipo::nulla;
    std::string testo_;  // grezzo: the JSON text; stringa: the text
    std::vector<std::pair<std::string, ValoreJson>> membri_;  // lista: names empty
};

}  // namespace almanacco
