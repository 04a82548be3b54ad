// Times the two heaviest browse clicks on the whole national data, on real
// widgets: LCities for 富山市 (1,147 towns) and LAdDiv for the prefecture with
// the most cities, and the peak memory of the clicks above the window's idle.

#include "Memory.h"
#include "NationalData.h"
#include "Row.h"
#include "Timing.h"
#include "db/DBEngine.h"
#include "gui/app/Application.h"
#include "gui/app/ZanfirelMain.h"
#include "gui/ui/ListBox.h"
#include "support/Offscreen.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

namespace {

// The first row that starts with the text, or -1 when there is none.
int rowOf(ListBox* list, const QString& start) {
    for (int i = 0; i < list->ListCount(); ++i)
        if (list->List(i).startsWith(start))
            return i;
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    // Comes before the Application, since Qt settles its platform when the application object is
    // made.
    useOffscreenUnlessAsked();
    Application app(argc, argv);
    const int runs = runsFrom(argc, argv, 20);
    QTemporaryDir dir;
    if (!NationalData::prepareWorkingDirectory(dir.path()))
        return 1;

    // The prefecture with the most cities and its area group.
    Database db = DBEngine::OpenDatabase(dir.filePath(QStringLiteral("Zanfirel.mdb")));
    // The counts are sorted downwards, so the first record, read without moving on, is the
    // prefecture with the most cities.
    Recordset most = db.OpenRecordset(QStringLiteral(
        "SELECT Areas.Group, Areas.AdDivName, count(*) AS n FROM Cities INNER JOIN Areas ON "
        "Cities.AdDivCD = Areas.AdDivCD GROUP BY Cities.AdDivCD ORDER BY n DESC"));
    const QString group = most.Field(QStringLiteral("Group")).toString();
    const QString prefecture = most.Field(QStringLiteral("AdDivName")).toString();
    const int cityCount = most.Field(QStringLiteral("n")).toInt();
    db.Close();

    ZanfirelMain w;
    w.show();
    auto* areas = w.findChild<ListBox*>(QStringLiteral("LAreas"));
    auto* adDiv = w.findChild<ListBox*>(QStringLiteral("LAdDiv"));
    auto* cities = w.findChild<ListBox*>(QStringLiteral("LCities"));
    auto* towns = w.findChild<ListBox*>(QStringLiteral("LTown"));

    // Taken with the window shown, so that the window's own memory counts as idle. The peak is
    // reset next, or the import done earlier in this process would still show in it.
    const long idle = Memory::residentKiB();
    Memory::resetPeak();
    // The area is selected first, because the prefecture's row is looked up in LAdDiv as that
    // selection leaves it.
    areas->setCurrentRow(rowOf(areas, group));
    adDiv->setCurrentRow(rowOf(adDiv, prefecture));
    // The handler is called directly, so the time holds no event delivery.
    const double prefectureMs = medianMs(runs, [&] { w.LAdDiv_Click(); });
    // Read now, before the selections below move to another prefecture.
    const int listed = cities->ListCount();

    areas->setCurrentRow(rowOf(areas, QStringLiteral("中部")));
    adDiv->setCurrentRow(rowOf(adDiv, QStringLiteral("富山県")));
    // The space ends the name, so that a longer name beginning with 富山市 does not match.
    cities->setCurrentRow(rowOf(cities, QStringLiteral("富山市 ")));
    const double cityMs = medianMs(runs, [&] { w.LCities_Click(); });
    // repaint() paints at once, where update() would leave it to the event loop and outside the
    // timing.
    const double cityAndPaintMs = medianMs(runs, [&] {
        w.LCities_Click();
        towns->repaint();
    });

    // Covers both clicks and the painting, and is read before the row labels are built.
    const long peak = Memory::peakKiB();

    // Shows the cities listed beside the database's own count, so that an incomplete list can be
    // seen in the row.
    const QByteArray prefectureRow = QStringLiteral("browse, LAdDiv %1 (%2 of %3 cities)")
                                         .arg(prefecture)
                                         .arg(listed)
                                         .arg(cityCount)
                                         .toUtf8();
    const QByteArray cityRow =
        QStringLiteral("browse, LCities 富山市 (%1 towns)").arg(towns->ListCount()).toUtf8();
    // A click shows its result within a frame.
    Row::print(prefectureRow.constData(), prefectureMs, "ms", std::nullopt, "<=16.7");
    Row::print(cityRow.constData(), cityMs, "ms", std::nullopt, "<=16.7");
    Row::print("browse, LCities 富山市 and painting the towns", cityAndPaintMs, "ms", std::nullopt,
               "<=16.7");
    // Both figures are in KiB; a difference of 2048 prints as 2.00 MiB.
    Row::print("browse, peak memory above idle", Memory::mebibytes(peak - idle), "MiB");
    return 0;
}
