#include "app/Application.h"
#include "app/ZanfirelMain.h"
#include "base/DataDirectory.h"

#include <QStandardPaths>

int main(int argc, char** argv) {
    Application app(argc, argv);
    DataDirectory::enter(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                         DataDirectory::deliveredBeside(QCoreApplication::applicationDirPath()));
    ZanfirelMain window;
    window.show();
    return app.exec();
}
