#pragma once
#include <cstdio>
#include <cstdlib>

// For broken invariants (programmer mistakes), never for bad data: bad data gets an error line
// and a safe result instead.
#define VL_ASSERT(cond, why)                                                                            \
    do {                                                                                                \
        if (!(cond)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", __FILE__, __LINE__, #cond, why); \
            std::abort();                                                                               \
        }                                                                                               \
    } while (0)
