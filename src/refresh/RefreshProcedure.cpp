#include "refresh/RefreshProcedure.h"

#include "base/AppError.h"
#include "base/DatabaseFiles.h"
#include "base/PathRule.h"
#include "db/DBEngine.h"
#include "import/DatabaseSwap.h"
#include "import/InputChannel.h"
#include "import/PostalImport.h"
#include "import/SelectedCSV.h"
#include "refresh/NewCSVSel.h"
#include "ui/ErrorGuard.h"
#include "ui/MessageBox.h"
#include "ui/MousePointer.h"

#include <QDate>

namespace {

// Opens Zanfirel.mdb again after a failure, so that browsing goes on; a file
// that does not open leaves the database closed, as at start-up.
void reopen(RefreshHost& host) {
    try {
        host.database() = DBEngine::OpenDatabase(PathRule::testedPath(DatabaseFiles::database()));
    } catch (const AppError&) {
    }
}

void showError(RefreshHost& host, const std::exception_ptr& error) {
    ErrorGuard::show(host.window(), error);
    host.setMousePointer(MousePointer::Default);
}

} // namespace

void runRefresh(RefreshHost& host) {
    InputChannel& input = InputChannel::number1();
    try {
        NewCSVSel::showModal(host.window());
        if (SelectedCSV().isEmpty())
            return;
        input.Close();
        input.Open(PathRule::unconditionalPath(SelectedCSV()));
        const int answer = MessageBox::question(
            host.window(), QStringLiteral("現在の郵便番号データをすべて削除し最新に更新します。"));
        if (answer != MessageBox::Yes)
            return;
        host.setMousePointer(MousePointer::Hourglass);
        importPostalFile(host.database(), input, host.importState(),
                         QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
        host.database().Close();
    } catch (...) {
        showError(host, std::current_exception());
        return;
    }
    try {
        DatabaseSwap::swapInCompacted();
    } catch (...) {
        showError(host, std::current_exception());
        reopen(host);
        return;
    }
    ErrorGuard::run(host.window(), [&] { host.startUpRoutine(); });
    host.setMousePointer(MousePointer::Default);
}
