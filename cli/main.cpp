#include <csignal>
#include <iostream>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "riga_di_comando.h"
#include "scrittura.h"

int main(int argc, char** argv)
{
    // A reader that goes away (`almanacco-cli --anno 2026 | head -n1`) makes
    // write(2) fail with EPIPE, which the tool takes quietly, instead of
    // killing the process with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    almanacco::BufferDescrittore buffer(STDOUT_FILENO);
    std::ostream out(&buffer);
    const std::vector<std::string> argomenti(argv + 1, argv + argc);
    return almanacco::esegui_cli(argomenti, out, std::cerr, almanacco::oggi(), almanacco::storia_legale());
}
