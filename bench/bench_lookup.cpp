// The lookup window on the whole national data, on real widgets: the first
// search with everything it builds, the memory that adds, and keystroke to
// results shown for typical and worst queries. Saves screenshots of two
// searches in the directory it was started in.

#include "NationalData.h"
#include "Row.h"
#include "Timing.h"
#include "gui/app/Application.h"
#include "gui/app/ZanfirelMain.h"
#include "gui/lookupwindow/LookupWindow.h"
#include "support/Offscreen.h"

#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <malloc.h>

namespace {

// Resident memory of the process, in MiB.
double residentMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Memory the program holds from malloc, large blocks of their own included.
double heapMiB() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// The text as an input method commits it, the way Japanese reaches the box.
void commit(QLineEdit* box, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(box, &event);
}

} // namespace

int main(int argc, char** argv) {
    useOffscreenUnlessAsked();
    Application app(argc, argv);
    const int runs = runsFrom(argc, argv, 20);
    const QString startedIn = QDir::currentPath();
    QTemporaryDir dir;
    if (!NationalData::prepareWorkingDirectory(dir.path()))
        return 1;

    ZanfirelMain w;
    w.show();
    QCoreApplication::processEvents();

    // The window opens, then reads the data for its line below before
    // anything is typed: the opening, and the read with the first search.
    const double rssBefore = residentMiB();
    const double heapBefore = heapMiB();
    const double openMs = elapsedMs([&] { w.Menu_Lookup_Click(); });
    auto* lookup = w.findChild<LookupWindow*>(QStringLiteral("LookupWindow"));
    auto* box = lookup->findChild<QLineEdit*>(QStringLiteral("search"));
    auto* table = lookup->findChild<QTableView*>(QStringLiteral("results"));
    auto* count = lookup->findChild<QLabel*>(QStringLiteral("count"));
    const double firstMs = openMs + elapsedMs([&] {
                               QCoreApplication::processEvents();
                               commit(box, QStringLiteral("京都"));
                               table->viewport()->repaint();
                           });
    const double rssAfter = residentMiB();
    const double heapAfter = heapMiB();
    Row::print("lookup, window opened", openMs, "ms");
    Row::print("lookup, first search 京都, building included", firstMs, "ms", std::nullopt,
               "<=300");
    Row::print("lookup, memory added, heap", heapAfter - heapBefore, "MiB", std::nullopt, "<=50");
    Row::print("lookup, memory added, resident", rssAfter - rssBefore, "MiB", std::nullopt, "<=50");

    std::vector<double> builds;
    for (int i = 0; i < 5; ++i) {
        box->clear();
        lookup->databaseChanged();
        builds.push_back(elapsedMs([&] {
            commit(box, QStringLiteral("京都"));
            table->viewport()->repaint();
        }));
    }
    Row::print("lookup, first search after the data changed", median(builds), "ms");

    for (const char* query :
         {"6", "60", "604", "6040983", "京都", "きょうと", "ｷｮｳﾄ", "町", "中京区 二条", "あ",
          "梅田", "神戸市灘区鶴甲3－11", "京都市中京区油小路通二条下る二条油小路町２８５",
          "札幌市中央区大通西"}) {
        std::vector<double> ms;
        for (int i = 0; i < runs; ++i) {
            box->clear();
            ms.push_back(elapsedMs([&] {
                commit(box, QString::fromUtf8(query));
                table->viewport()->repaint();
            }));
        }
        const QByteArray name = QStringLiteral("lookup, keystroke to results, %1 (%2)")
                                    .arg(QString::fromUtf8(query), count->text())
                                    .toUtf8();
        Row::print(name.constData(), median(ms), "ms", std::nullopt, "<=16");
    }

    // Pasted texts far beyond any address: a list of 16,000 words, and one
    // word of 100,000 characters; and the most terms the window searches for.
    QStringList words;
    const QStringList some{QStringLiteral("京都"), QStringLiteral("中京区"), QStringLiteral("二条"),
                           QStringLiteral("ｷｮｳﾄ"), QStringLiteral("町"),     QStringLiteral("60")};
    for (int i = 0; i < 16000; ++i)
        words << some[i % some.size()] + QString::number(i % 10);
    const QString mostTerms = words.mid(0, LookupWindow::mostTerms).join(u' ');
    for (const auto& [label, text] :
         {std::pair{"16,000 terms pasted", words.join(u' ')},
          std::pair{"100,000 characters pasted", QString(100000, u'京')},
          std::pair{"the most terms searched for", mostTerms}}) {
        std::vector<double> ms;
        for (int i = 0; i < runs; ++i) {
            box->clear();
            ms.push_back(elapsedMs([&] {
                commit(box, text);
                table->viewport()->repaint();
            }));
        }
        const QByteArray name = QStringLiteral("lookup, keystroke to results, %1")
                                    .arg(QString::fromUtf8(label))
                                    .toUtf8();
        Row::print(name.constData(), median(ms), "ms", std::nullopt, "<=16");
    }

    lookup->resize(lookup->size());
    for (const char* query : {"京都 二条", "618"}) {
        box->clear();
        commit(box, QString::fromUtf8(query));
        QCoreApplication::processEvents();
        const QString file =
            startedIn + QStringLiteral("/lookup %1.png").arg(QString::fromUtf8(query));
        if (lookup->grab().save(file))
            std::printf("screenshot: %s\n", qPrintable(file));
    }
    return 0;
}
