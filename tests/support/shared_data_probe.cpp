// Run by test_shared_data: a test that needs a file of ../shared/data which is
// never there.

#include "support/SharedData.h"

#include <gtest/gtest.h>

namespace {

TEST(SharedDataProbe, NeedsAFileThatIsNotThere) {
    NEED_SHARED_FILE(zip, "ken_all-1999-01.zip");
    ADD_FAILURE() << "went on without " << qPrintable(zip);
}

} // namespace
