/*
 * Catches exceptions that leave an event handler, before they can pass through Qt's event loop,
 * shows them and reports the event as not handled.
 */
#include "app/Application.h"

#include "ui/ErrorGuard.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv) {
    setApplicationName(MessageBox::applicationTitle);
    Fonts::installSubstitutes();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ErrorGuard::show(nullptr, std::current_exception());
        return false;
    }
}
