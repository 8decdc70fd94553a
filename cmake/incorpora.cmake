# incorpora_file(<target> <file> <function>)
# Turns the bytes of <file> into a C++ source that defines
#   std::string_view almanacco::<function>()
# and adds it to <target>. The source is regenerated whenever the file changes.
set(_INCORPORA_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/genera_sorgente.cmake)

function(incorpora_file target file funzione)
    get_filename_component(assoluto ${file} ABSOLUTE)
    set(uscita ${CMAKE_CURRENT_BINARY_DIR}/incorporati/${funzione}.cpp)
    add_custom_command(
        OUTPUT ${uscita}
        COMMAND ${CMAKE_COMMAND} -DINGRESSO=${assoluto} -DUSCITA=${uscita} -DFUNZIONE=${funzione}
                -P ${_INCORPORA_SCRIPT}
        DEPENDS ${assoluto} ${_INCORPORA_SCRIPT}
        COMMENT "Embedding ${file}"
        VERBATIM)
    target_sources(${target} PRIVATE ${uscita})
endfunction()
