// libzip's functions, looked up in the library loaded the first time one is
// asked for. Linked at start, libzip and the cryptography library it needs
// would be some milliseconds of every start, while only a refresh from an
// archive uses them. Nothing here takes libzip's own names, so the library's
// calls among its own functions reach its own.
#pragma once

#include <zip.h>

namespace Libzip {

// Whether the library is there; loads it the first time.
bool loaded();

// The library's function of the name, once loaded() said so; a function the
// library lacks is an error.
void* symbol(const char* name);

} // namespace Libzip

// libzip's function `name`, looked up once at each place that calls it.
#define LIBZIP(name)                                                                               \
    ([] {                                                                                          \
        static auto* const function = reinterpret_cast<decltype(&::name)>(Libzip::symbol(#name));  \
        return function;                                                                           \
    }())
