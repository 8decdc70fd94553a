# The compiler warnings that the project's own code is kept free of. In C++
# -Wconversion leaves out the conversions that may change a number's sign:
# -Wsign-conversion asks for them too.
set(almanacco_opzioni_avvisi -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion)

# The targets that `cartella` and the folders below it define.
function(almanacco_bersagli_sotto cartella risultato)
    get_property(bersagli DIRECTORY ${cartella} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(sottocartelle DIRECTORY ${cartella} PROPERTY SUBDIRECTORIES)
    foreach(sotto IN LISTS sottocartelle)
        almanacco_bersagli_sotto(${sotto} altri)
        list(APPEND bersagli ${altri})
    endforeach()
    set(${risultato} ${bersagli} PARENT_SCOPE)
endfunction()

# almanacco_avvisi_ovunque()
# Called once, at the end of the top CMakeLists.txt: every program and library
# the tree defines gets the warnings, on its own sources (PRIVATE), so a new
# target cannot be left without them. They do not travel to the targets that
# link it, nor reach code of others (GoogleTest, Google Benchmark and Qt come
# from the system, and are not built here).
function(almanacco_avvisi_ovunque)
    almanacco_bersagli_sotto(${PROJECT_SOURCE_DIR} bersagli)
    foreach(bersaglio IN LISTS bersagli)
        get_target_property(tipo ${bersaglio} TYPE)
        if(tipo MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            target_compile_options(${bersaglio} PRIVATE ${almanacco_opzioni_avvisi})
        endif()
    endforeach()
endfunction()
