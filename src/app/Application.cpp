#include "Application.h"

#include "ErrorGuard.h"
#include "Fonts.h"
#include "MessageBox.h"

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
