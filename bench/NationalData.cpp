#include "NationalData.h"

#include "DBEngine.h"
#include "DeliveredDatabase.h"
#include "ImportState.h"
#include "InputChannel.h"

#include <QFile>
#include <QProcess>

namespace NationalData {

QString extractCsv(const QString& directory) {
    const QString zip = QStringLiteral(ZANFIREL_SHARED_DATA "/ken_all-2026-05.zip");
    const QString csv = directory + QStringLiteral("/KEN_ALL.CSV");
    if (!QFile::exists(zip))
        return QString();
    QProcess unzip;
    unzip.setStandardOutputFile(csv);
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-p"), zip, QStringLiteral("KEN_ALL.CSV")});
    return unzip.waitForFinished(60000) && unzip.exitCode() == 0 ? csv : QString();
}

void buildDatabase(const QString& database, const QString& csv) {
    createDatabase(database, loadAreaGroups(), QStringLiteral("2026/05/26"));
    Database db = DBEngine::OpenDatabase(database);
    db.BeginTrans();
    ImportState state;
    state.AdDivRS = db.OpenRecordset(QStringLiteral("SELECT * From AdDiv"));
    state.CitiesRS = db.OpenRecordset(QStringLiteral("SELECT * From Cities"));
    state.TownRS = db.OpenRecordset(QStringLiteral("SELECT * From Town"));
    InputChannel input;
    input.Open(csv);
    state.ImportLoop(input);
    db.CommitTrans();
}

} // namespace NationalData
