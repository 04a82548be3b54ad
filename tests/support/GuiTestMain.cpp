// Test entry for tests that paint without a window: one QGuiApplication on
// the offscreen platform, for the fonts.

#include "support/Offscreen.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    useOffscreenUnlessAsked();
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
