// The bare QMainWindow with one label of Japanese text and nothing else: what
// any window that shows text pays before it maps (the font configuration,
// the font database, a Japanese font), beside the bare window's time.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Label window"));
    window.setCentralWidget(new QLabel(QStringLiteral("地域"), &window));
    window.show();
    return app.exec();
}
