#include "import/Refresh.h"

#include "base/AppError.h"
#include "base/DatabaseFiles.h"
#include "base/PathRule.h"
#include "db/DBEngine.h"
#include "db/Database.h"
#include "import/DatabaseSwap.h"
#include "import/InputChannel.h"
#include "import/PostalImport.h"
#include "import/RefreshLock.h"

#include <QDate>
#include <optional>

namespace {

void tellError(RefreshSession& session, const std::exception_ptr& error) {
    session.tell(describeError(error));
    session.working(false);
}

} // namespace

RefreshSteps RefreshSteps::plainImport() {
    return {[](const QString&) {
                return QStringLiteral("現在の郵便番号データをすべて削除し最新に更新します。");
            },
            [](Database& db, InputChannel& input, ImportState& state, const QString&,
               const QString& date) { importPostalFile(db, input, state, date); }};
}

bool refreshFromFile(RefreshSession& session, const QString& path, const RefreshSteps& steps) {
    InputChannel& input = InputChannel::number1();
    std::optional<RefreshLock> lock;
    try {
        input.Close();
        input.Open(path, InputChannel::Encoding::FromContent);
        if (!session.ask(steps.question(path)))
            return false;
        lock.emplace();
        if (!lock->held()) {
            session.tell(QStringLiteral("他の Zanfirel が郵便番号データを更新中です。"
                                        "更新が終わってから、もう一度実行してください。"));
            return false;
        }
        session.reloadIfReplaced();
        // A file the start-up could not open is opened here, so that the
        // message says why it cannot be refreshed.
        if (!session.database().IsOpen())
            session.database() =
                DBEngine::OpenDatabase(PathRule::testedPath(DatabaseFiles::database()));
        session.working(true);
        steps.import(session.database(), input, session.importState(), path,
                     QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
        session.database().Close();
    } catch (...) {
        tellError(session, std::current_exception());
        return false;
    }
    std::exception_ptr swapError;
    try {
        DatabaseSwap::swapInCompacted();
    } catch (...) {
        swapError = std::current_exception();
    }
    lock.reset();
    // Swapped or not, Zanfirel.mdb now holds the refreshed data.
    try {
        session.startUpRoutine();
    } catch (...) {
        session.tell(describeError(std::current_exception()));
    }
    if (swapError)
        session.tell(describeError(swapError));
    session.working(false);
    return true;
}
