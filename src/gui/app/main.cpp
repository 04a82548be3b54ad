#include "base/DataDirectory.h"
#include "db/JapaneseCollation.h"
#include "gui/app/Application.h"
#include "gui/app/ZanfirelMain.h"
#include "gui/ui/FontconfigWarmUp.h"
#include "gui/ui/ImagePlugins.h"

#include <QStandardPaths>
#include <thread>

int main(int argc, char** argv) {
    // Work the window needs, done on threads of their own while the
    // application connects to the display and while the window is built.
    const std::jthread collator(prepareJapaneseCollator);
    std::jthread fonts(FontconfigWarmUp::load);
    Application app(argc, argv);
    fonts.join();
    const std::jthread imagePlugins(ImagePlugins::load);
    DataDirectory::enter(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                         DataDirectory::deliveredBeside(QCoreApplication::applicationDirPath()));
    ZanfirelMain window;
    window.show();
    return app.exec();
}
