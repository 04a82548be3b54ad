/*
 * Replaces the postal data with the contents of a chosen CSV file. The tables are rebuilt in one
 * transaction, then the closed database is compacted into a second file, which takes over the
 * database's name by two renames. Each stage that can fail shows its error and ends the run, and
 * once the database has been closed such a stage also tries to reopen it. The selection, the
 * answer, the SQL text and the database are shared with the rest of the program.
 */
#include "refresh/RefreshProcedure.h"

#include "base/AppError.h"
#include "base/PathRule.h"
#include "db/DBEngine.h"
#include "import/DateStamp.h"
#include "import/FileSystem.h"
#include "import/ImportState.h"
#include "import/InputChannel.h"
#include "import/SelectedCSV.h"
#include "refresh/NewCSVSel.h"
#include "ui/ErrorGuard.h"
#include "ui/MessageBox.h"
#include "ui/MousePointer.h"

#include <QDate>

namespace {

const QString databaseName = QStringLiteral("Zanfirel.mdb");

// Opens Zanfirel.mdb again after a failure, so that browsing goes on; a file
// that does not open leaves the database closed, as at start-up.
void reopen(RefreshHost& host) {
    // The error that led here has already been shown, so a second one is dropped.
    try {
        host.database() = DBEngine::OpenDatabase(PathRule::testedPath(databaseName));
    } catch (const AppError&) {
    }
}

void showError(RefreshHost& host, const std::exception_ptr& error) {
    ErrorGuard::show(host.window(), error);
    host.setMousePointer(MousePointer::Default);
}

// Empties the tables, imports and stamps the date in one transaction.
void rebuildTables(RefreshHost& host, InputChannel& input) {
    Database& db = host.database();
    ImportState& state = host.importState();
    // Outside the try block, since a transaction that did not begin has nothing to roll back.
    db.BeginTrans();
    try {
        db.Execute(QStringLiteral("Delete AdDiv.* FROM AdDiv"));
        db.Execute(QStringLiteral("Delete Cities.* FROM Cities"));
        db.Execute(QStringLiteral("Delete Town.* FROM Town"));
        state.OpenResultSets(db);
        state.ImportLoop(input);
        input.Close();
        state.CloseResultSets();
        host.sqlText() =
            dateStampStatement(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
        db.Execute(host.sqlText());
        db.CommitTrans();
    } catch (...) {
        // Kept before Rollback, which may throw an AppError of its own; the caller gets the first
        // cause.
        const std::exception_ptr error = std::current_exception();
        try {
            db.Rollback();
        } catch (const AppError&) {
        }
        std::rethrow_exception(error);
    }
}

} // namespace

void runRefresh(RefreshHost& host) {
    InputChannel& input = InputChannel::number1();
    try {
        NewCSVSel::showModal(host.window());
        if (SelectedCSV().isEmpty())
            return;
        input.Close();
        // Opened before the question, so an unreadable file is reported before the user agrees to
        // delete anything.
        input.Open(PathRule::unconditionalPath(SelectedCSV()));
        host.answer() = static_cast<qint16>(MessageBox::question(
            host.window(), QStringLiteral("現在の郵便番号データをすべて削除し最新に更新します。")));
        if (host.answer() != MessageBox::Yes)
            return;
        host.setMousePointer(MousePointer::Hourglass);
        rebuildTables(host, input);
        // The file has to be closed before it is compacted and renamed.
        host.database().Close();
    } catch (...) {
        // No reopen is needed for a failed import: Close is the last step, so the database is
        // still open.
        showError(host, std::current_exception());
        return;
    }
    try {
        // The result goes to a separate file, so the database keeps its name and its committed
        // data if this fails.
        DBEngine::CompactDatabase(PathRule::unconditionalPath(databaseName),
                                  PathRule::unconditionalPath(QStringLiteral("Zanfirel.New")),
                                  QString(), 4);
    } catch (...) {
        showError(host, std::current_exception());
        reopen(host);
        return;
    }

    try {
        FileSystem::deleteFile(PathRule::unconditionalPath(QStringLiteral("Zanfirel.BAK")));
    } catch (const AppError&) {
    }

    try {
        FileSystem::rename(PathRule::unconditionalPath(databaseName),
                           PathRule::unconditionalPath(QStringLiteral("Zanfirel.Bak")));
    } catch (...) {
        showError(host, std::current_exception());
        // The rename failed, so the database is expected under its usual name.
        reopen(host);
        return;
    }
    try {
        FileSystem::rename(PathRule::unconditionalPath(QStringLiteral("Zanfirel.New")),
                           PathRule::unconditionalPath(databaseName));
    } catch (...) {
        // Zanfirel.Bak holds the refreshed data too: it becomes the database again.
        try {
            FileSystem::rename(PathRule::unconditionalPath(QStringLiteral("Zanfirel.Bak")),
                               PathRule::unconditionalPath(databaseName));
        } catch (const AppError&) {
        }
        // The inner handler has ended by now, so this is again the error of the failed rename, not
        // that of the attempt to undo it.
        showError(host, std::current_exception());
        reopen(host);
        return;
    }
    // The database is still closed when startUpRoutine begins.
    ErrorGuard::run(host.window(), [&] { host.startUpRoutine(); });
    host.setMousePointer(MousePointer::Default);
}
