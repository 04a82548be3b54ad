#include "gui/refresh/RefreshProcedure.h"

#include "base/DatabaseFiles.h"
#include "base/PathRule.h"
#include "base/PostalFilePatterns.h"
#include "changes/DataRefresh.h"
#include "db/DBEngine.h"
#include "db/Database.h"
#include "gui/refresh/NewCSVSel.h"
#include "gui/ui/ErrorGuard.h"
#include "gui/ui/FileDialog.h"
#include "gui/ui/MessageBox.h"
#include "gui/ui/MousePointer.h"
#include "import/DatabaseSwap.h"
#include "import/DroppedFile.h"
#include "import/InputChannel.h"
#include "import/RefreshFolder.h"
#include "import/RefreshLock.h"
#include "import/SelectedCSV.h"

#include <QDateTime>
#include <QFileInfo>
#include <optional>

namespace {

void showError(RefreshHost& host, const std::exception_ptr& error) {
    ErrorGuard::show(host.window(), error);
    host.setMousePointer(MousePointer::Default);
}

// The refresh of a file the user has confirmed, from its opening on.
void refreshConfirmed(RefreshHost& host, const QString& path) {
    InputChannel& input = InputChannel::number1();
    std::optional<RefreshLock> lock;
    try {
        input.Close();
        input.Open(path, InputChannel::Encoding::FromContent);
        const int answer = MessageBox::question(host.window(), refreshQuestion(path));
        if (answer != MessageBox::Yes)
            return;
        lock.emplace();
        if (!lock->held()) {
            MessageBox::information(
                host.window(), QStringLiteral("他の Zanfirel が郵便番号データを更新中です。"
                                              "更新が終わってから、もう一度実行してください。"));
            return;
        }
        host.reloadIfReplaced();
        // A file the start-up could not open is opened here, so that the box
        // says why it cannot be refreshed.
        if (!host.database().IsOpen())
            host.database() =
                DBEngine::OpenDatabase(PathRule::testedPath(DatabaseFiles::database()));
        host.setMousePointer(MousePointer::Hourglass);
        const QDateTime now = QDateTime::currentDateTime();
        refreshPostalData(host.database(), input, host.importState(), path,
                          now.toString(QStringLiteral("yyyy/MM/dd")),
                          now.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
        host.database().Close();
    } catch (...) {
        showError(host, std::current_exception());
        return;
    }
    std::exception_ptr swapError;
    try {
        DatabaseSwap::swapInCompacted();
    } catch (...) {
        swapError = std::current_exception();
    }
    lock.reset();
    // Swapped or not, Zanfirel.mdb now holds the refreshed data.
    ErrorGuard::run(host.window(), [&] { host.startUpRoutine(); });
    if (swapError)
        ErrorGuard::show(host.window(), swapError);
    host.setMousePointer(MousePointer::Default);
}

void refreshAfterAsking(RefreshHost& host, const QString& path) {
    if (NewCSVSel::confirm(host.window(), QFileInfo(path).fileName()))
        refreshConfirmed(host, path);
}

} // namespace

void runRefresh(RefreshHost& host) {
    try {
        NewCSVSel::showModal(host.window());
    } catch (...) {
        showError(host, std::current_exception());
        return;
    }
    if (!SelectedCSV().isEmpty())
        refreshConfirmed(host, PathRule::unconditionalPath(SelectedCSV()));
}

void runRefreshFromFileDialog(RefreshHost& host) {
    const QString filter =
        QStringLiteral("郵便番号データ (%1)").arg(PostalFilePatterns::anyCase().join(u' '));
    const QString path =
        FileDialog::openFile(host.window(), {QStringLiteral("ファイルを指定して更新"),
                                             RefreshFolder::start(),
                                             {filter, QStringLiteral("すべてのファイル (*)")}});
    if (path.isEmpty())
        return;
    RefreshFolder::remember(path);
    refreshAfterAsking(host, path);
}

void runRefreshOfDropped(RefreshHost& host, const QList<QUrl>& urls) {
    const DroppedFile dropped = DroppedFile::of(urls);
    if (dropped.path.isEmpty()) {
        MessageBox::information(host.window(), dropped.refusal);
        return;
    }
    refreshAfterAsking(host, dropped.path);
}
