// How the cost of a refresh grows with the data: files of 1, 2 and 4 times the
// national data, every record of a copy new (see RepeatedData.h), each
// refreshed through the real procedure on the real main window in a working
// directory whose database holds the same data already. Each refresh runs in
// a process of its own, so that its peak memory above the window's idle is its
// own; the sizes are taken in turns.
//
//   bench_growth [--runs N]
//   bench_growth --refresh DIRECTORY   (one refresh: prints "ms KiB")

#include "Memory.h"
#include "NationalData.h"
#include "RepeatedData.h"
#include "Row.h"
#include "Timing.h"
#include "gui/app/Application.h"
#include "gui/app/ZanfirelMain.h"
#include "gui/refresh/NewCSVSel.h"
#include "gui/ui/MessageBox.h"
#include "support/Offscreen.h"

#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int factors[] = {1, 2, 4};

int refreshOnce(int argc, char** argv, const QString& directory) {
    useOffscreenUnlessAsked();
    Application app(argc, argv);
    if (!QDir::setCurrent(directory))
        return 1;
    int errors = 0;
    MessageBox::setTestHook([&](const MessageBox::Shown& s) {
        if (!s.question) {
            std::fprintf(stderr, "%s\n", qPrintable(s.text));
            ++errors;
        }
        return MessageBox::Yes;
    });
    NewCSVSel::setTestHook([](NewCSVSel& chooser) {
        auto* list = chooser.findChild<QListWidget*>(QStringLiteral("File1"));
        list->setCurrentItem(
            list->findItems(QStringLiteral("KEN_ALL.CSV"), Qt::MatchExactly).first());
        chooser.File1_DblClick();
    });
    ZanfirelMain window;
    const long idle = Memory::residentKiB();
    Memory::resetPeak();
    const double ms = elapsedMs([&] { window.Menu_DbSet_Click(); });
    std::printf("%.1f %ld\n", ms, Memory::peakKiB() - idle);
    return errors ? 1 : 0;
}

struct Measure {
    std::vector<double> ms;
    std::vector<double> mib;
};

// One refresh in a process of its own; false when it fails.
bool measureOnce(const QString& directory, Measure& into) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--refresh"), directory});
    if (!child.waitForFinished(600000) || child.exitCode() != 0) {
        std::fprintf(stderr, "the refresh in %s failed\n", qPrintable(directory));
        return false;
    }
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 2)
        return false;
    into.ms.push_back(fields[0].toDouble());
    into.mib.push_back(Memory::mebibytes(fields[1].toLong()));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && qstrcmp(argv[1], "--refresh") == 0)
        return refreshOnce(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    const int runs = runsFrom(argc, argv, 15);
    QTemporaryDir dir;
    const QString national = NationalData::extractCsv(dir.path());
    if (national.isEmpty())
        return 1;
    std::map<int, QString> directories;
    for (int factor : factors) {
        const QString directory = dir.filePath(QStringLiteral("x%1").arg(factor));
        const QString csv = directory + QStringLiteral("/KEN_ALL.CSV");
        if (!QDir().mkpath(directory) || !RepeatedData::write(national, csv, factor))
            return 1;
        NationalData::buildDatabase(directory + QStringLiteral("/Zanfirel.mdb"), csv);
        directories[factor] = directory;
    }

    std::map<int, Measure> measures;
    for (int i = 0; i < runs; ++i)
        for (int factor : factors)
            if (!measureOnce(directories[factor], measures[factor]))
                return 1;

    const double onceMs = median(measures[1].ms);
    const double onceMiB = median(measures[1].mib);
    for (int factor : factors) {
        const QByteArray name = QStringLiteral("growth, refresh of %1× the national data%2")
                                    .arg(factor)
                                    .arg(factor == 1 ? QString() : QStringLiteral(" (vs 1×)"))
                                    .toUtf8();
        Row::print(name.constData(), median(measures[factor].ms), "ms",
                   factor == 1 ? std::nullopt : std::optional<double>(onceMs),
                   factor == 4 ? "<=4.4x" : nullptr);
    }
    for (int factor : factors) {
        const QByteArray name =
            QStringLiteral("growth, peak memory above idle, %1× the national data%2")
                .arg(factor)
                .arg(factor == 1 ? QString() : QStringLiteral(" (vs 1×)"))
                .toUtf8();
        Row::print(name.constData(), median(measures[factor].mib), "MiB",
                   factor == 1 ? std::nullopt : std::optional<double>(onceMiB),
                   factor == 1 ? nullptr : "<=1.1x");
    }
    return 0;
}
