// A real process that runs the refresh of KEN_ALL.CSV in its working
// directory, answering the chooser and the questions as a user would. The
// kill test ends it at random moments.

#include "app/Application.h"
#include "app/ZanfirelMain.h"
#include "refresh/NewCSVSel.h"
#include "ui/MessageBox.h"

#include <QListWidget>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    int informations = 0;
    MessageBox::setTestHook([&](const MessageBox::Shown& s) {
        if (!s.question) {
            std::fprintf(stderr, "%s\n", qPrintable(s.text));
            ++informations;
        }
        return MessageBox::Yes;
    });
    NewCSVSel::setTestHook([](NewCSVSel& chooser) {
        auto* list = chooser.findChild<QListWidget*>(QStringLiteral("File1"));
        const auto found = list->findItems(QStringLiteral("KEN_ALL.CSV"), Qt::MatchExactly);
        if (found.isEmpty())
            return;
        list->setCurrentItem(found.first());
        chooser.File1_DblClick();
    });
    ZanfirelMain window;
    std::printf("refreshing\n");
    std::fflush(stdout);
    window.Menu_DbSet_Click();
    std::printf("done\n");
    return informations == 0 ? 0 : 1;
}
