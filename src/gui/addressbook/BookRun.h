#pragma once

#include "addressbook/BookCheck.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

class BookRows;
class QThread;

// One check of a book's rows on a thread of its own: the database read, then
// every row matched. What it tells arrives on the thread of the object.
class BookRun : public QObject {
    Q_OBJECT

public:
    // The rows must outlive the run.
    BookRun(QString databasePath, std::shared_ptr<const BookRows> rows,
            BookCheck::Settings settings, QObject* parent = nullptr);
    // Cancels a check still running and waits for its thread.
    ~BookRun() override;

    void start();
    void cancel();
    bool isRunning() const;

signals:
    void loaded();
    void progressed(qulonglong done, qulonglong total);
    // The rows checked, null when cancelled, or the error's message.
    void finished(std::shared_ptr<BookCheck::Checked> checked, QString error);

private:
    void work();

    QString databasePath_;
    std::shared_ptr<const BookRows> rows_;
    BookCheck::Settings settings_;
    std::atomic<bool> cancelled_ = false;
    QThread* thread_ = nullptr;
};
