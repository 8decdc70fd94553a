// The fuzz targets' check: a property that does not hold stops the run, and
// libFuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void esigi(bool condizione, const char* cosa)
{
    if (!condizione) {
        std::fprintf(stderr, "proprieta' violata: %s\n", cosa);
        std::abort();
    }
}
