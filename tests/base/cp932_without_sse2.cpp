// Built for a machine without SSE2: the code page 932 header compiles there,
// and its runs are widened byte by byte as the vector path widens them. Exits
// with 1 and names the byte where a run differs.

#include "base/Cp932.h"

#include <cstdio>

int main() {
#if defined(__SSE2__)
    std::fprintf(stderr, "built with SSE2\n");
    return 1;
#else
    for (int b = 0; b < 0x100; ++b) {
        unsigned char bytes[16];
        for (unsigned char& byte : bytes)
            byte = static_cast<unsigned char>(b);
        bytes[15] = ',';
        char16_t out[16] = {};
        const size_t n = Cp932::widenRun(bytes, out);
        const bool run = Cp932::isRunByte(static_cast<unsigned char>(b));
        const auto unit = static_cast<char16_t>(
            b >= Cp932::halfWidthKanaFirst ? b + Cp932::halfWidthKanaOffset : b);
        if (n != (run ? 15u : 0u) || (run && out[0] != unit) || (run && out[14] != unit)) {
            std::fprintf(stderr, "byte %#x: a run of %zu\n", b, n);
            return 1;
        }
    }
    return 0;
#endif
}
