#include "gui/addressbook/BookRun.h"

#include "addressbook/AddressBook.h"
#include "answer/PostalData.h"
#include "base/AppError.h"

#include <QElapsedTimer>
#include <QThread>

BookRun::BookRun(QString databasePath, std::shared_ptr<const AddressBook> book,
                 BookConversion::Settings settings, QString output, QObject* parent)
    : QObject(parent)
    , databasePath_(std::move(databasePath))
    , book_(std::move(book))
    , settings_(std::move(settings))
    , output_(std::move(output)) {}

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

void BookRun::cancel() {
    cancelled_ = true;
}

bool BookRun::isRunning() const {
    return thread_ && thread_->isRunning();
}

// Signals of an object on another thread are queued: they arrive in order on
// the object's thread, the last one after every progress.
void BookRun::work() {
    std::optional<BookConversion::Counts> counts;
    QString error;
    try {
        const std::unique_ptr<PostalData> data = BookConversion::readData(databasePath_);
        emit loaded();
        // A report at most every 50 ms: the interface draws them, not counts them.
        QElapsedTimer sinceReport;
        sinceReport.start();
        BookConversion::Progress progress{[&](size_t done, size_t total) {
                                              if (done == total || sinceReport.elapsed() >= 50) {
                                                  sinceReport.restart();
                                                  emit progressed(done, total);
                                              }
                                          },
                                          &cancelled_};
        counts = BookConversion::convert(*book_, settings_, *data, output_, progress);
    } catch (const AppError& e) {
        error = e.description();
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
    }
    emit finished(counts, error);
}
