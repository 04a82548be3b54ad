// Runs of single-byte characters are decoded 16 bytes at a time: each byte of
// a run becomes the unit the table gives it, and a run ends at the first byte
// that is not of one. The vector path and the byte-by-byte one beside it, for
// machines without SSE2, agree on every case.

#include "base/Cp932.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

namespace {

TEST(Cp932Runs, EachByteOfARunIsTheUnitTheTableGivesIt) {
    const Cp932::Table& table = Cp932::table();
    ASSERT_TRUE(table.runsFollowBytes);
    for (int b = 0; b < 0x100; ++b) {
        SCOPED_TRACE(b);
        unsigned char run[16];
        std::fill(std::begin(run), std::end(run), static_cast<unsigned char>(b));
        for (const auto widen : {Cp932::widenRun, Cp932::widenRunBytewise}) {
            char16_t out[16] = {};
            const size_t n = widen(run, out);
            if (!Cp932::isRunByte(static_cast<unsigned char>(b))) {
                EXPECT_EQ(n, 0u);
                continue;
            }
            EXPECT_EQ(n, 16u);
            EXPECT_NE(table.single[static_cast<size_t>(b)], 0);
            for (char16_t unit : out)
                EXPECT_EQ(unit, table.single[static_cast<size_t>(b)]);
        }
    }
}

TEST(Cp932Runs, ARunEndsAtTheFirstByteNotOfOne) {
    for (const int stop :
         {int{','}, int{'"'}, int{'\t'}, int{'\r'}, 0x00, 0x7f, 0x80, 0x81, 0xa0, 0xe0}) {
        for (size_t at = 0; at < 16; ++at) {
            SCOPED_TRACE(testing::Message() << "byte " << stop << " at " << at);
            unsigned char bytes[16];
            for (size_t i = 0; i < 16; ++i)
                bytes[i] = i % 2 ? static_cast<unsigned char>('0' + i % 10) : 0xb1;
            bytes[at] = static_cast<unsigned char>(stop);
            for (const auto widen : {Cp932::widenRun, Cp932::widenRunBytewise}) {
                char16_t out[16] = {};
                ASSERT_EQ(widen(bytes, out), at);
                for (size_t i = 0; i < at; ++i)
                    EXPECT_EQ(out[i], Cp932::table().single[bytes[i]]);
            }
        }
    }
}

} // namespace
