# Run with -DINGRESSO=<file> -DUSCITA=<source> -DFUNZIONE=<name> [-DCOMPRESSO=TRUE].
if(COMPRESSO)
    # gzip through CMake's own libarchive, from a copy with a fixed name in the
    # working folder (the name goes into the header); the header's time stamp,
    # bytes 4 to 7, is then zeroed.
    set(copia ${FUNZIONE})
    file(COPY_FILE ${INGRESSO} ${copia})
    file(ARCHIVE_CREATE OUTPUT ${copia}.gz PATHS ${copia} FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
    file(READ ${copia}.gz esadecimale HEX)
    file(REMOVE ${copia} ${copia}.gz)
    string(SUBSTRING "${esadecimale}" 0 8 testa)
    string(SUBSTRING "${esadecimale}" 16 -1 coda)
    set(esadecimale "${testa}00000000${coda}")
else()
    file(READ ${INGRESSO} esadecimale HEX)
endif()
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
