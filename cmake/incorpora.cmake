# incorpora_file(<target> <file> <function> [COMPRESSO])
# Turns the bytes of <file> into a C++ source that defines
#   std::string_view almanacco::<function>()
# and adds it to <target>. The source is regenerated whenever the file changes.
# COMPRESSO: the bytes are those of the file compressed with gzip (no name and
# no time in the header, so that two builds give the same bytes), for a large
# text that the program inflates when it first needs it.
set(_INCORPORA_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/genera_sorgente.cmake)

function(incorpora_file target file funzione)
    cmake_parse_arguments(I "COMPRESSO" "" "" ${ARGN})
    get_filename_component(assoluto ${file} ABSOLUTE)
    set(cartella ${CMAKE_CURRENT_BINARY_DIR}/incorporati)
    set(uscita ${cartella}/${funzione}.cpp)
    file(MAKE_DIRECTORY ${cartella})
    add_custom_command(
        OUTPUT ${uscita}
        COMMAND ${CMAKE_COMMAND} -DINGRESSO=${assoluto} -DUSCITA=${uscita} -DFUNZIONE=${funzione}
                -DCOMPRESSO=${I_COMPRESSO} -P ${_INCORPORA_SCRIPT}
        DEPENDS ${assoluto} ${_INCORPORA_SCRIPT}
        WORKING_DIRECTORY ${cartella}
        COMMENT "Embedding ${file}"
        VERBATIM)
    target_sources(${target} PRIVATE ${uscita})
endfunction()
