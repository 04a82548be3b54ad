#include "changes/DataRefresh.h"

#include "changes/DifferenceApplication.h"
#include "changes/DifferenceFileName.h"
#include "changes/RecordedImport.h"
#include "import/InputChannel.h"

#include <QDateTime>
#include <QFileInfo>

int refreshPostalData(Database& db, InputChannel& input, ImportState& state, const QString& path,
                      const QString& date, const QString& refreshedAt) {
    if (!differenceFileName(QFileInfo(path).fileName()))
        return importRecordingChanges(db, input, state, path, date, refreshedAt);
    input.Close();
    return refreshByDifference(db, state, differenceFiles(path), date, refreshedAt);
}

QString refreshQuestion(const QString& path) {
    if (!differenceFileName(QFileInfo(path).fileName()))
        return QStringLiteral("現在の郵便番号データをすべて削除し最新に更新します。");
    QStringList names;
    for (const QString& file : differenceFiles(path))
        names << QFileInfo(file).fileName();
    return QStringLiteral("差分ファイル %1 の内容で郵便番号データを更新します。")
        .arg(names.join(QStringLiteral("、")));
}

RefreshSteps recordingRefresh() {
    return {refreshQuestion, [](Database& db, InputChannel& input, ImportState& state,
                                const QString& path, const QString& date) {
                refreshPostalData(
                    db, input, state, path, date,
                    QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
            }};
}
