# almanacco_avvisi(<target>...)
# The compiler warnings that the project's own code is kept free of, set on
# each named target's own sources (PRIVATE): they do not travel to the targets
# that link it, nor to code of others built in the same tree (GoogleTest,
# Google Benchmark). In C++ -Wconversion leaves out the conversions that may
# change a number's sign: -Wsign-conversion asks for them too.
function(almanacco_avvisi)
    foreach(bersaglio IN LISTS ARGN)
        target_compile_options(${bersaglio} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion)
    endforeach()
endfunction()
