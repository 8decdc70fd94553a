// The cause of a failed write in the words the program uses for it, for
// almanacco-cli's output and for the files the windows save.
#pragma once

#include <string>

namespace almanacco {

// The cause of a write error in Italian words ("spazio esaurito sul
// dispositivo"); an empty text when the cause is unknown (0).
std::string causa_errore_scrittura(int errore);

}  // namespace almanacco
