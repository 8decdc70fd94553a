// Town names as people type or paste them, matched against the gazetteer's
// names: the same for almanacco-cli's --paese and the window's town panel.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace almanacco {

// A name as a sequence of code points, folded for comparison: lower case,
// the blanks around it left out, a letter followed by a combining accent
// composed into the accented letter (CANTU + U+0300 is CANTÙ: what NFC does
// for every letter the gazetteer holds), the typographic apostrophes ’ ‘ ʼ
// read as '. The list's names are UTF-8 upper case with accented capitals of
// Latin-1 (CANTÙ, ALÌ TERME); what the user types is UTF-8 in any case. A byte
// that starts no valid UTF-8 sequence stands for the Latin-1 character of its
// value, so that a name typed in a Latin-1 terminal still matches.
std::u32string piega_nome(std::string_view utf8);

// The list position of the town named `cercato`, folded as above.
std::optional<int> trova_paese(const std::vector<std::string>& nomi, std::string_view cercato);

// Up to three listed names close to `cercato`: first those that begin with it,
// then those that contain it, then those within a few typing errors of it.
std::vector<std::string> nomi_vicini(const std::vector<std::string>& nomi, std::string_view cercato);

// `forse "A", "B" o "C"?` for one to three names; empty for none.
std::string forse(const std::vector<std::string>& vicini);

// Appends the UTF-8 bytes of the code point `c` to `uscita`.
void aggiungi_utf8(std::string& uscita, char32_t c);

// `testo` without the blanks around it.
std::string_view senza_bordi(std::string_view testo);

}  // namespace almanacco
