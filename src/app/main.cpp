#include "Application.h"
#include "ZanfirelMain.h"

int main(int argc, char** argv) {
    Application app(argc, argv);
    ZanfirelMain window;
    window.show();
    return app.exec();
}
