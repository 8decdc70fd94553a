// A modal message box as the rules decide it: its text, its title and its
// icon. The windows show it through their message port; no toolkit here.
#pragma once

#include <string_view>

namespace almanacco {

// The icon of a message box.
enum class Icona { nessuna, domanda, critica };

// A modal message box with an OK button alone.
struct Messaggio {
    std::string_view testo;
    std::string_view titolo;  // empty: the box shows the application's title
    Icona icona = Icona::nessuna;

    friend bool operator==(const Messaggio&, const Messaggio&) = default;
};

}  // namespace almanacco
