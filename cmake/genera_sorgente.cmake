# Run with -DINGRESSO=<file> -DUSCITA=<source> -DFUNZIONE=<name>.
file(READ ${INGRESSO} esadecimale HEX)
string(LENGTH "${esadecimale}" cifre)
math(EXPR lunghezza "${cifre} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," byte "${esadecimale}")
# A line break every 32 bytes keeps the generated file readable by tools.
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){32})" "\\1\n" byte "${byte}")
file(WRITE ${USCITA}
"// Generated at build time from ${INGRESSO}; do not edit.
#include <string_view>
namespace almanacco {
namespace {
const unsigned char dati[${lunghezza} + 1] = {
${byte}
0x00};
}
std::string_view ${FUNZIONE}()
{
    return std::string_view(reinterpret_cast<const char*>(dati), ${lunghezza});
}
}  // namespace almanacco
")
