#pragma once

#include <QApplication>

// The application object: an error that escapes any event handler is shown in
// an information box, and the program goes on.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
