/*
 * Checks an address book on a worker thread and reports back through signals. start() launches
 * work(), which loads the database, checks the rows and then emits finished. cancel() reaches the
 * worker through an atomic flag.
 */
#include "gui/addressbook/BookRun.h"

#include "addressbook/BookData.h"
#include "addressbook/BookRows.h"
#include "base/AppError.h"

#include <QElapsedTimer>
#include <QThread>

BookRun::BookRun(QString databasePath, std::shared_ptr<const BookRows> rows,
                 BookCheck::Settings settings, QObject* parent)
    : QObject(parent)
    , databasePath_(std::move(databasePath))
    , rows_(std::move(rows))
    , settings_(std::move(settings)) {}

// The worker uses this object's members, so it must end before they are destroyed.
BookRun::~BookRun() {
    cancel();
    if (thread_)
        thread_->wait();
}

void BookRun::start() {
    thread_ = QThread::create([this] { work(); });
    thread_->setParent(this);
    thread_->start();
}

// Returns without waiting; only the check is given the flag, so a cancel during the load takes
// effect after it.
void BookRun::cancel() {
    cancelled_ = true;
}

bool BookRun::isRunning() const {
    return thread_ && thread_->isRunning();
}

// Signals of an object on another thread are queued: they arrive in order on
// the object's thread, the last one after every progress.
void BookRun::work() {
    std::shared_ptr<BookCheck::Checked> checked;
    QString error;
    try {
        const std::unique_ptr<BookData> data = BookData::load(databasePath_);
        emit loaded();
        // A report at most every 50 ms: the interface draws them, not counts them.
        QElapsedTimer sinceReport;
        sinceReport.start();
        BookCheck::Progress progress{[&](size_t done, size_t total) {
                                         // Of reports at 30, 60 and 100 ms, only the one at 60 is
                                         // sent, as the clock then restarts; the final one always
                                         // passes.
                                         if (done == total || sinceReport.elapsed() >= 50) {
                                             sinceReport.restart();
                                             emit progressed(done, total);
                                         }
                                     },
                                     &cancelled_};
        // An empty result leaves both checked and error empty, which tells a cancel from a
        // failure.
        if (auto c = BookCheck::check(*rows_, settings_, *data, progress))
            checked = std::make_shared<BookCheck::Checked>(std::move(*c));
    } catch (const AppError& e) {
        error = e.description();
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
    }
    emit finished(checked, error);
}
