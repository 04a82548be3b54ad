#include "base/DataDirectory.h"
#include "db/JapaneseCollation.h"
#include "gui/app/Application.h"
#include "gui/app/ZanfirelMain.h"
#include "gui/ui/FontconfigWarmUp.h"
#include "gui/ui/ImagePlugins.h"
#include "gui/ui/MessageBox.h"

#include <QStandardPaths>
#include <QTimer>
#include <thread>

int main(int argc, char** argv) {
    // Work the window needs, done on threads of their own while the
    // application connects to the display and while the window is built.
    const std::jthread collator(prepareJapaneseCollator);
    std::jthread fonts(FontconfigWarmUp::load);
    Application app(argc, argv);
    fonts.join();
    const std::jthread imagePlugins(ImagePlugins::load);
    QString problem;
    DataDirectory::enter(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                         DataDirectory::deliveredBeside(QCoreApplication::applicationDirPath()),
                         &problem);
    ZanfirelMain window;
    window.show();
    // Said once the window stands, so that the box has it as its owner.
    if (!problem.isEmpty())
        QTimer::singleShot(0, &window, [&] { MessageBox::information(&window, problem); });
    return app.exec();
}
