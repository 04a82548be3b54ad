/*
 * Joins a refresh to the main window. RefreshHost answers the session's questions, messages and
 * progress with boxes that belong to window(), while the run functions find out what to refresh
 * from. Each of them hands the host and the steps built by stepsOf to refreshFromFile or
 * refreshNational. A choice that is cancelled, unconfirmed or refused returns before that call, so
 * no refresh starts.
 */
#include "gui/refresh/RefreshProcedure.h"

#include "base/DatabaseFiles.h"
#include "base/PathRule.h"
#include "base/PostalFilePatterns.h"
#include "changes/ChangeCounts.h"
#include "changes/DataRefresh.h"
#include "gui/changes/ChangesWindow.h"
#include "gui/refresh/NewCSVSel.h"
#include "gui/ui/ErrorGuard.h"
#include "gui/ui/FileDialog.h"
#include "gui/ui/MessageBox.h"
#include "gui/ui/MousePointer.h"
#include "import/DroppedFile.h"
#include "import/RefreshFolder.h"
#include "import/SelectedCSV.h"

#include <QCoreApplication>
#include <QProgressDialog>

// Defined here, where QProgressDialog is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
RefreshHost::RefreshHost() = default;
RefreshHost::~RefreshHost() = default;

bool RefreshHost::ask(const QString& question) {
    return MessageBox::question(window(), question) == MessageBox::Yes;
}

bool RefreshHost::askDefaultNo(const QString& question) {
    return MessageBox::questionDefaultNo(window(), question) == MessageBox::Yes;
}

bool RefreshHost::confirmFile(const QString& fileName) {
    return NewCSVSel::confirm(window(), fileName);
}

void RefreshHost::tell(const QString& message) {
    MessageBox::information(window(), message);
}

void RefreshHost::working(bool busy) {
    MousePointer::set(window(), busy ? MousePointer::Hourglass : MousePointer::Default);
    if (!busy)
        progress_.reset();
}

void RefreshHost::step(const QString& what, int index, int count) {
    if (!progress_) {
        progress_ = std::make_unique<QProgressDialog>(window());
        progress_->setWindowTitle(MessageBox::applicationTitle);
        progress_->setCancelButton(nullptr);
        progress_->setWindowModality(Qt::WindowModal);
        progress_->setMinimumDuration(0);
        // Set only when the dialog is made: a different count in a later step changes the label
        // but not the bar, until working(false) drops the dialog.
        progress_->setRange(0, count);
    }
    // The bar shows the steps already done: step 2 of 5 reads "(2/5)" with the bar at 1. It so
    // stays below its maximum, where QProgressDialog would reset and hide itself.
    progress_->setLabelText(QStringLiteral("%1 (%2/%3)").arg(what).arg(index).arg(count));
    // Shown and painted now: the work that follows does not yield to the
    // window system.
    progress_->setValue(index - 1);
    progress_->show();
    // User input is left out, so no click or key can start something else in the middle of the
    // work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

namespace {

// The refresh that records its change, whose summary offers the change's
// window.
RefreshSteps stepsOf(RefreshHost& host) {
    RefreshSteps steps = recordingRefresh();
    // The host is captured by reference and must outlive the steps.
    steps.summarize = [&host](RefreshSession& session, const QString& summary) {
        const QString changes = lastChangeText(session.database());
        if (changes.isEmpty()) {
            session.tell(summary);
            return;
        }
        if (session.ask(summary + QStringLiteral("\n\n変更: ") + changes +
                        QStringLiteral("\n\n更新の内容を表示しますか?")))
            ChangesWindow::open(host.window(), PathRule::testedPath(DatabaseFiles::database()));
    };
    return steps;
}

} // namespace

void runRefresh(RefreshHost& host) {
    // Only the chooser is guarded here; what refreshFromFile throws goes on to the caller.
    try {
        NewCSVSel::showModal(host.window());
    } catch (...) {
        ErrorGuard::show(host.window(), std::current_exception());
        host.working(false);
        return;
    }
    if (!SelectedCSV().isEmpty())
        refreshFromFile(host, PathRule::unconditionalPath(SelectedCSV()), ChosenIn::Chooser,
                        stepsOf(host));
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
    // Remembered before the refresh, so the next dialog opens in this folder however the refresh
    // ends.
    RefreshFolder::remember(path);
    refreshFromFile(host, path, ChosenIn::Elsewhere, stepsOf(host));
}

void runRefreshNational(RefreshHost& host, const QString& directory) {
    refreshNational(host, NationalFiles::in(directory), stepsOf(host));
}

void runRefreshOfDropped(RefreshHost& host, const QList<QUrl>& urls) {
    const DroppedFile dropped = DroppedFile::of(urls);
    // An empty path marks a refused drop, and refusal then holds the text to show.
    if (dropped.path.isEmpty()) {
        host.tell(dropped.refusal);
        return;
    }
    refreshFromFile(host, dropped.path, ChosenIn::Elsewhere, stepsOf(host));
}
