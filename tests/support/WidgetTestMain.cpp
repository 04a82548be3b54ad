// Test entry for widget tests: one QApplication, made as the program makes
// it while fontconfig loads on a thread of its own, and the program's font table.

#include "support/Offscreen.h"
#include "ui/FontconfigWarmUp.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    useOffscreenUnlessAsked();
    FontconfigWarmUp fonts;
    QApplication app(argc, argv);
    fonts.wait();
    QApplication::setApplicationName(QStringLiteral("Zanfirel"));
    Fonts::installSubstitutes();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
