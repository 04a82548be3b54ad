/*
 * Sets the application's name, desktop file name, font substitutes and Japanese Qt texts once at
 * construction, then passes events through a handler that catches whatever they throw.
 */
#include "gui/app/Application.h"

#include "gui/ui/ErrorGuard.h"
#include "gui/ui/Fonts.h"
#include "gui/ui/MessageBox.h"
#include "gui/ui/QtTexts.h"

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv) {
    setApplicationName(MessageBox::applicationTitle);
    // The menu entry's name, by which the desktop finds the window's icon.
    setDesktopFileName(QStringLiteral(ZANFIREL_APP_ID));
    Fonts::installSubstitutes();
    QtTexts::installJapanese();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The exception must be taken inside the catch block, where it is still current.
        ErrorGuard::show(nullptr, std::current_exception());
        return false;
    }
}
