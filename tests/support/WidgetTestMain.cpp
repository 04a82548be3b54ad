// Test entry for widget tests: one QApplication, made as the program makes
// it while fontconfig loads on a thread of its own, the program's font table
// and Qt's texts in Japanese.
// The windows' remembered settings go to a directory of the test program's
// own, never to the user's.

#include "gui/ui/FontconfigWarmUp.h"
#include "gui/ui/Fonts.h"
#include "gui/ui/QtTexts.h"
#include "support/Offscreen.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

int main(int argc, char** argv) {
    useOffscreenUnlessAsked();
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    std::jthread fonts(FontconfigWarmUp::load);
    QApplication app(argc, argv);
    fonts.join();
    QApplication::setApplicationName(QStringLiteral("Zanfirel"));
    Fonts::installSubstitutes();
    QtTexts::installJapanese();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
