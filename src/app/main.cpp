#include "app/Application.h"
#include "app/ZanfirelMain.h"

int main(int argc, char** argv) {
    Application app(argc, argv);
    ZanfirelMain window;
    window.show();
    return app.exec();
}
