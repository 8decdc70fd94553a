#include <iostream>
#include <string>
#include <vector>

#include "riga_di_comando.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> argomenti(argv + 1, argv + argc);
    return almanacco::esegui_cli(argomenti, std::cout, std::cerr, almanacco::oggi());
}
