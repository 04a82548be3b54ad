/*
 * Starts the program in a fixed order: font warm-up begins before the Application and is waited
 * for after it, and the data directory is entered before the window is made.
 */
#include "app/Application.h"
#include "app/ZanfirelMain.h"
#include "base/DataDirectory.h"
#include "ui/FontconfigWarmUp.h"

#include <QStandardPaths>

int main(int argc, char** argv) {
    FontconfigWarmUp fonts;
    Application app(argc, argv);
    fonts.wait();
    DataDirectory::enter(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                         DataDirectory::deliveredBeside(QCoreApplication::applicationDirPath()));
    ZanfirelMain window;
    window.show();
    return app.exec();
}
