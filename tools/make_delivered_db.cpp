// Makes the delivered Zanfirel.mdb: the schema, the area groups and the date
// row, and, given the national KEN_ALL.CSV and its date, the Kinki region's
// postal data, with the region's offices when JIGYOSYO.CSV is given too. Each
// file may be given as the zip archive it is downloaded in (ken_all.zip,
// jigyosyo.zip).
//
//   make_delivered_db OUTPUT.mdb [KEN_ALL.CSV yyyy/mm/dd [JIGYOSYO.CSV]]

#include "base/AppError.h"
#include "db/DBEngine.h"
#include "db/DeliveredDatabase.h"
#include "import/KinkiImport.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 && args.size() != 4 && args.size() != 5) {
        std::fprintf(
            stderr,
            "usage: make_delivered_db OUTPUT.mdb [KEN_ALL.CSV yyyy/mm/dd [JIGYOSYO.CSV]]\n");
        return 2;
    }
    const QString output = args[1];
    const QString building = output + QStringLiteral(".building");
    if (args.size() >= 4 &&
        !QRegularExpression(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$")).match(args[3]).hasMatch()) {
        std::fprintf(stderr, "make_delivered_db: the date must be yyyy/mm/dd\n");
        return 2;
    }
    try {
        QFile::remove(building);
        const std::vector<AreaRow> areas = loadAreaGroups();
        createDatabase(building, areas, QVariant());
        const QStringList kinki = prefectureCodes(areas, QStringLiteral("近畿"));
        for (qsizetype file = 2; file < args.size(); file += file == 2 ? 2 : 1)
            importPrefectures(building, args[file], kinki, args[3]);
        QFile::remove(output);
        DBEngine::CompactDatabase(building, output);
        QFile::remove(building);
    } catch (const AppError& e) {
        std::fprintf(stderr, "make_delivered_db: %s\n", e.what());
        QFile::remove(building);
        return 1;
    }
    return 0;
}
