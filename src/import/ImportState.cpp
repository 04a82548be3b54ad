#include "import/ImportState.h"

#include "base/AppError.h"
#include "db/Database.h"
#include "import/PostalCodes.h"
#include "import/PostalFile.h"

#include <limits>

void ImportState::OpenResultSets(Database& db) {
    for (const char* table : {"AdDiv", "Cities", "Town"})
        db.DeferIndexes(QLatin1String(table));
    AdDivRS = db.OpenRecordset(QStringLiteral("SELECT * From AdDiv"));
    CitiesRS = db.OpenRecordset(QStringLiteral("SELECT * From Cities"));
    TownRS = db.OpenRecordset(QStringLiteral("SELECT * From Town"));
}

void ImportState::OpenOfficeResultSet(Database& db) {
    OfficeRS = db.OpenRecordset(QStringLiteral("SELECT * From Office"));
}

void ImportState::CloseResultSets() {
    TownRS.Close();
    CitiesRS.Close();
    AdDivRS.Close();
    OfficeRS.Close();
}

void ImportState::ImportLoop(PostalFileReader& reader) {
    QString PrevAdDivKana;
    QString PrevCitiesKana;
    source_ = reader.fileName();
    while (reader.next()) {
        recordNumber_ = reader.recordNumber();
        reader.swapTown(Record);
        if (Record.AdDivKanaName != PrevAdDivKana) {
            AdDivSetSub();
            PrevAdDivKana = Record.AdDivKanaName;
        }
        if (Record.CitiesKanaName != PrevCitiesKana) {
            CitiesSetSub();
            PrevCitiesKana = Record.CitiesKanaName;
        }
        TownSetSub();
    }
}

void ImportState::OfficeLoop(PostalFileReader& reader) {
    source_ = reader.fileName();
    while (reader.next()) {
        recordNumber_ = reader.recordNumber();
        reader.swapOffice(Office);
        OfficeSetSub();
    }
}

QString ImportState::recordPlace() const {
    return QStringLiteral("%1 のレコード %2").arg(source_).arg(recordNumber_);
}

void ImportState::AdDivSetSub() {
    AdDivRS.AddNew();
    AdDivRS.SetField(QStringLiteral("AdDivCD"), Record.GovCD.left(2));
    CurAdDivCD = AdDivRS.Field(QStringLiteral("AdDivCD")).toString();
    AdDivRS.SetField(QStringLiteral("AdDivKanaName"), Record.AdDivKanaName);
    AdDivRS.SetField(QStringLiteral("AdDivName"), Record.AdDivName);
    AdDivRS.Update();
}

void ImportState::CitiesSetSub() {
    if (CitiesCount == std::numeric_limits<qint16>::max())
        throw AppError(ErrorNumber::Overflow,
                       QStringLiteral("オーバーフローしました。%1 で市町村の番号が %2 を"
                                      "超えます。プログラムを起動し直してください。")
                           .arg(recordPlace())
                           .arg(std::numeric_limits<qint16>::max()));
    ++CitiesCount;
    CitiesRS.AddNew();
    CitiesRS.SetField(QStringLiteral("AdDivCD"), CurAdDivCD);
    CitiesRS.SetField(QStringLiteral("CitiesCD"), CitiesCount);
    CitiesRS.SetField(QStringLiteral("CiTiesKanaName"), Record.CitiesKanaName);
    CitiesRS.SetField(QStringLiteral("CitiesName"), Record.CitiesName);
    CitiesRS.Update();
}

void ImportState::TownSetSub() {
    const PostalCodes::Place where = [this] { return recordPlace(); };
    PostalCodes::oldCode(Record.OldPostCD, where, oldCode_);
    PostalCodes::newCode(Record.NewPostCD, where, newCode_);
    TownRS.AddNew();
    TownRS.SetField(QStringLiteral("OldPostCD"), oldCode_);
    TownRS.SetField(QStringLiteral("NewPostCD"), newCode_);
    TownRS.SetField(QStringLiteral("AdDivCD"), CurAdDivCD);
    TownRS.SetField(QStringLiteral("CitiesCD"), CitiesCount);
    TownRS.SetField(QStringLiteral("TownKanaName"), Record.TownKanaName);
    TownRS.SetField(QStringLiteral("TownName"), Record.TownName);
    TownRS.Update();
}

void ImportState::OfficeSetSub() {
    const PostalCodes::Place where = [this] { return recordPlace(); };
    PostalCodes::oldCode(Office.OldPostCD, where, oldCode_);
    OfficeRS.AddNew();
    OfficeRS.SetField(QStringLiteral("GovCD"), Office.GovCD);
    OfficeRS.SetField(QStringLiteral("AdDivCD"), Office.GovCD.left(2));
    OfficeRS.SetField(QStringLiteral("OfficeKanaName"), Office.OfficeKanaName);
    OfficeRS.SetField(QStringLiteral("OfficeName"), Office.OfficeName);
    OfficeRS.SetField(QStringLiteral("AdDivName"), Office.AdDivName);
    OfficeRS.SetField(QStringLiteral("CitiesName"), Office.CitiesName);
    OfficeRS.SetField(QStringLiteral("TownName"), Office.TownName);
    OfficeRS.SetField(QStringLiteral("AddressRest"), Office.AddressRest);
    OfficeRS.SetField(QStringLiteral("NewPostCD"), Office.NewPostCD);
    OfficeRS.SetField(QStringLiteral("OldPostCD"), oldCode_);
    OfficeRS.SetField(QStringLiteral("PostOfficeName"), Office.PostOfficeName);
    OfficeRS.SetField(QStringLiteral("OfficeKind"), Office.OfficeKind);
    OfficeRS.SetField(QStringLiteral("MultipleFlag"), Office.MultipleFlag);
    OfficeRS.SetField(QStringLiteral("CorrectionFlag"), Office.CorrectionFlag);
    OfficeRS.Update();
}
