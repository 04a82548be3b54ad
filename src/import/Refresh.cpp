/*
 * Replaces the postal data of the open database, asking and telling the user through the session.
 * Both entry points first do what can be refused or declined before any table changes, then hand
 * an import function to a common second half. That half takes the lock, imports, closes the
 * database, swaps in the compacted file, gives up the lock and runs the start-up routine. For a
 * single file the two halves share input channel 1: the look at the file leaves it open at the
 * beginning, and the import reads it from there.
 */
#include "import/Refresh.h"

#include "base/AppError.h"
#include "base/DatabaseFiles.h"
#include "base/FileNames.h"
#include "base/PathRule.h"
#include "db/DBEngine.h"
#include "db/DataDates.h"
#include "db/Database.h"
#include "import/DatabaseSwap.h"
#include "import/InputChannel.h"
#include "import/PostalFile.h"
#include "import/PostalImport.h"
#include "import/RecordCount.h"
#include "import/RefreshLock.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <functional>
#include <optional>

namespace {

// This is also reached before working(true) was called, so a session has to accept working(false)
// with no busy state to end.
void tellError(RefreshSession& session, const std::exception_ptr& error) {
    session.tell(describeError(error));
    session.working(false);
}

// Digits are grouped whatever the user's own locale is: 124000 becomes 124,000.
QString counted(qint64 n) {
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(n);
}

// A refresh writes the file the name leads to; a link's target would be
// replaced by a file of this directory and the link kept as the backup.
void refuseLinkedDatabase() {
    const QFileInfo database(FileNames::resolve(PathRule::testedPath(DatabaseFiles::database())));
    if (!database.isSymLink())
        return;
    throw AppError(ErrorNumber::PermissionDenied,
                   QStringLiteral("%1 はシンボリックリンク (リンク先 '%2') のため、更新できません。"
                                  "更新するには、リンクの代わりにデータベースのファイルそのものを"
                                  "このフォルダーに置いてください。")
                       .arg(DatabaseFiles::database(), database.symLinkTarget()));
}

// What the file at path is, told by reading it before anything is asked: its
// kind (none for an empty file, which empties the town tables) and how much
// it holds. Errors of reading, a damaged archive's among them, are its own.
struct LookedOver {
    std::optional<PostalFileKind> kind;
    RecordCount count;
};

LookedOver lookOver(InputChannel& input, const QString& path) {
    LookedOver file;
    // Telling the kind consumes the first record and counting reads to the end, so the file is
    // opened anew after each: the count then includes the first record, and the import starts at
    // the top. An empty file gets no kind and a count of 0.
    if (!input.Eof())
        file.kind = PostalFileReader(input).kind();
    input.Open(path, InputChannel::Encoding::FromContent);
    file.count = RecordCount::ofFile(input);
    input.Open(path, InputChannel::Encoding::FromContent);
    return file;
}

QString farFewerQuestion(const RecordCount& file, const RecordCount& now, bool offices) {
    const QString what = offices ? QStringLiteral("事業所") : QStringLiteral("町域");
    // The arg with two strings fills the two lowest places left, each wherever it occurs. After %1
    // is filled, the count goes to %2 and the noun to all three %3, which leaves %4 and %5 for the
    // database. In another order of the calls the numbers would land in the wrong places.
    return QStringLiteral("このファイルには %1 都道府県の %2 %3しかありません。今のデータは "
                          "%4 都道府県の %5 %3です。\n\n更新すると、このファイルにない%3の"
                          "データはなくなります。このファイルで更新しますか?")
        .arg(file.prefectures)
        .arg(counted(file.records), what)
        .arg(now.prefectures)
        .arg(counted(now.records));
}

QString replaceQuestion(bool offices) {
    if (offices)
        return QStringLiteral("現在の事業所の郵便番号データをすべて削除し、このファイルの事業所に"
                              "置き換えます。町域のデータはそのまま残ります。");
    return QStringLiteral("現在の郵便番号データをすべて削除し最新に更新します。");
}

// Everything up to the question that the current data will be deleted: false
// when the refresh ends here, told or declined.
bool lookedOverAndConfirmed(RefreshSession& session, const QString& path, ChosenIn chosenIn,
                            const RefreshSteps& steps, bool& offices) {
    InputChannel& input = InputChannel::number1();
    input.Close();
    input.Open(path, InputChannel::Encoding::FromContent);
    LookedOver file;
    try {
        file = lookOver(input, path);
    } catch (...) {
        // A file refused before any question is not kept open.
        input.Close();
        throw;
    }
    refuseLinkedDatabase();
    // An empty file has no kind, so it compares unequal here and is treated as towns.
    offices = file.kind == PostalFileKind::Jigyosyo;
    const std::optional<QString> inPlace = steps.changesInPlace(path);
    // The comparison needs an open database to count and a file meant to replace its data. An
    // empty file is not compared either; for it the question of replacing is the warning.
    if (file.kind && session.database().IsOpen() && !inPlace) {
        const RecordCount now = RecordCount::ofDatabase(session.database(), offices);
        if (file.count.farFewerThan(now) &&
            !session.askDefaultNo(farFewerQuestion(file.count, now, offices))) {
            input.Close();
            return false;
        }
    }
    if (chosenIn == ChosenIn::Elsewhere && !session.confirmFile(QFileInfo(path).fileName())) {
        input.Close();
        return false;
    }
    // On Yes the input stays open at the start of the file, where the import expects it.
    return session.ask(inPlace ? *inPlace : replaceQuestion(offices));
}

// The refresh once the user has said Yes, from the lock to the start-up
// routine; importing refills the open database in its transaction. Every
// error is told.
void refreshConfirmed(RefreshSession& session, const std::function<void(Database&)>& importing,
                      bool summarised, const RefreshSteps& steps) {
    // Declared outside the try so that the lock lasts through the swap below; the early returns
    // release it as they leave the function.
    std::optional<RefreshLock> lock;
    try {
        lock.emplace();
        if (!lock->held()) {
            session.tell(QStringLiteral("他の Zanfirel が郵便番号データを更新中です。"
                                        "更新が終わってから、もう一度実行してください。"));
            return;
        }
        // This has to come after the lock is taken: from then on no other refresh can swap the
        // file, so the database loaded here stays the current one until this refresh swaps in its
        // own.
        session.reloadIfReplaced();
        // A file the start-up could not open is opened here, so that the
        // message says why it cannot be refreshed.
        if (!session.database().IsOpen())
            session.database() =
                DBEngine::OpenDatabase(PathRule::testedPath(DatabaseFiles::database()));
        session.working(true);
        importing(session.database());
        // The database is closed before the swap replaces its file. An error up to this point
        // returns without swapping anything.
        session.database().Close();
    } catch (...) {
        tellError(session, std::current_exception());
        return;
    }
    // A failed swap is kept instead of told at once, because the data is already imported and the
    // database closed: the start-up routine has to run in either case, and the message follows it.
    std::exception_ptr swapError;
    try {
        DatabaseSwap::swapInCompacted();
    } catch (...) {
        swapError = std::current_exception();
    }
    // Released before the start-up routine and the summary, so that other instances need not wait
    // until the user has read a message.
    lock.reset();
    // Swapped or not, Zanfirel.mdb now holds the refreshed data.
    try {
        session.startUpRoutine();
        if (!swapError && summarised && session.database().IsOpen())
            steps.summarize(session, refreshSummary(session.database()));
    } catch (...) {
        session.tell(describeError(std::current_exception()));
    }
    if (swapError)
        session.tell(describeError(swapError));
    session.working(false);
}

// MM is the month in Qt's date formats, while mm would be the minutes: 9 March 2025 gives
// 2025/03/09.
QString today() {
    return QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
}

} // namespace

// The braces fill the members by position, so the functions must keep the order in which
// RefreshSteps declares them. The import ignores the path, as the input is already open on that
// file.
RefreshSteps RefreshSteps::importOnly() {
    return {[](const QString&) { return std::optional<QString>(); },
            [](Database& db, InputChannel& input, ImportState& state, const QString&,
               const QString& date) { importPostalFile(db, input, state, date); },
            [](Database& db, InputChannel& input, ImportState& state,
               const std::vector<QString>& paths, const QString& date,
               const std::function<void(size_t)>& beginning) {
                importPostalFiles(db, input, state, paths, date, beginning);
            },
            [](RefreshSession& session, const QString& summary) { session.tell(summary); }};
}

void refreshFromFile(RefreshSession& session, const QString& path, ChosenIn chosenIn,
                     const RefreshSteps& steps) {
    try {
        bool offices = false;
        if (!lookedOverAndConfirmed(session, path, chosenIn, steps, offices))
            return;
    } catch (...) {
        tellError(session, std::current_exception());
        return;
    }
    refreshConfirmed(
        session,
        [&](Database& db) {
            // The date is taken when the import runs, not when the question was asked, so a
            // question left open past midnight stamps the new day.
            steps.import(db, InputChannel::number1(), session.importState(), path, today());
        },
        chosenIn == ChosenIn::Elsewhere, steps);
}

NationalFiles NationalFiles::in(const QString& directory) {
    return {directory + QStringLiteral("/ken_all.zip"),
            directory + QStringLiteral("/jigyosyo.zip")};
}

void refreshNational(RefreshSession& session, const NationalFiles& files,
                     const RefreshSteps& steps) {
    QDate made;
    try {
        for (const QString& file : {files.towns, files.offices})
            if (!QFileInfo::exists(file))
                throw AppError(ErrorNumber::FileNotFound,
                               QStringLiteral("全国のデータ '%1' が見つかりません。").arg(file));
        refuseLinkedDatabase();
        // The date is read through a channel of its own, which leaves input channel 1 alone until
        // the import.
        InputChannel towns;
        towns.Open(files.towns);
        made = towns.dataDate();
    } catch (...) {
        tellError(session, std::current_exception());
        return;
    }
    // Where the file tells no date, this is empty and the question reads on without one.
    const QString of = made.isValid() ? QStringLiteral("%1の").arg(japaneseDate(made)) : QString();
    if (!session.ask(
            QStringLiteral("全国の郵便番号データ (日本郵便の%1町域と事業所) に更新します。\n"
                           "今の町域と事業所のデータは、すべて全国のデータに置き換わります。")
                .arg(of)))
        return;
    refreshConfirmed(
        session,
        [&](Database& db) {
            // Two files and the tidying after them: index 0 is told as step 1 of 3, index 1 as
            // step 2 of 3.
            const int count = 3;
            steps.importFiles(db, InputChannel::number1(), session.importState(),
                              {files.towns, files.offices}, today(), [&](size_t index) {
                                  session.step(index == 0
                                                   ? QStringLiteral("町域を読み込んでいます")
                                                   : QStringLiteral("事業所を読み込んでいます"),
                                               int(index) + 1, count);
                              });
            // Told once the files are imported, since the closing and the swap that it announces
            // follow as soon as this function returns.
            session.step(QStringLiteral("データベースを整理しています"), count, count);
        },
        true, steps);
}

QString refreshSummary(Database& db) {
    const RecordCount towns = RecordCount::ofDatabase(db, false);
    const RecordCount offices = RecordCount::ofDatabase(db, true);
    const DataDates made = DataDates::of(db);
    QString summary =
        QStringLiteral("郵便番号データを更新しました。\n%1 都道府県、%2 町域、%3 事業所")
            .arg(towns.prefectures)
            .arg(counted(towns.records), counted(offices.records));
    // One date is enough when both parts share it or the offices have none; two different dates
    // are both named. Without a date for the towns the summary names none, even if the offices
    // have one.
    if (made.towns.isValid() && (made.offices == made.towns || !made.offices.isValid()))
        summary += QStringLiteral("\n%1の日本郵便のデータです。").arg(japaneseDate(made.towns));
    else if (made.towns.isValid())
        summary += QStringLiteral("\n町域は%1、事業所は%2の日本郵便のデータです。")
                       .arg(japaneseDate(made.towns), japaneseDate(made.offices));
    return summary;
}
