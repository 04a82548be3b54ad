/*
 * Decides by the file's name alone how the postal data is refreshed: a name that reads as a
 * difference file goes to refreshByDifference, any other to importRecordingChanges.
 * recordingRefresh puts the same choice into the import steps, with the question to ask beforehand
 * and the time at which the step runs.
 */
#include "changes/DataRefresh.h"

#include "changes/DifferenceApplication.h"
#include "changes/DifferenceFileName.h"
#include "changes/RecordedImport.h"
#include "import/InputChannel.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

QString now() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

} // namespace

int refreshPostalData(Database& db, InputChannel& input, ImportState& state, const QString& path,
                      const QString& date, const QString& refreshedAt) {
    if (!differenceFileName(QFileInfo(path).fileName()))
        return importRecordingChanges(db, input, state, path, date, refreshedAt);
    // refreshByDifference opens the files by their paths, so the caller's channel is given up
    // before that.
    input.Close();
    return refreshByDifference(db, state, differenceFiles(path), date, refreshedAt);
}

std::optional<QString> differenceQuestion(const QString& path) {
    if (!differenceFileName(QFileInfo(path).fileName()))
        return std::nullopt;
    // The names come from differenceFiles, as in refreshPostalData, so the question names the
    // partner file too when one will be applied.
    QStringList names;
    for (const QString& file : differenceFiles(path))
        names << QFileInfo(file).fileName();
    return QStringLiteral("日本郵便の差分ファイル %1 の内容で、今の郵便番号データを更新します。"
                          "ほかのデータはそのまま残ります。")
        .arg(names.join(QStringLiteral("、")));
}

RefreshSteps recordingRefresh() {
    RefreshSteps steps = RefreshSteps::importOnly();
    steps.changesInPlace = differenceQuestion;
    steps.import = [](Database& db, InputChannel& input, ImportState& state, const QString& path,
                      const QString& date) {
        refreshPostalData(db, input, state, path, date, now());
    };
    steps.importFiles = [](Database& db, InputChannel& input, ImportState& state,
                           const std::vector<QString>& paths, const QString& date,
                           const std::function<void(size_t)>& beginning) {
        importFilesRecordingChanges(db, input, state, paths, date, now(), beginning);
    };
    return steps;
}
