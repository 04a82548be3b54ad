#pragma once

#include "addressbook/BookConversion.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <optional>

class AddressBook;
class QThread;

// One conversion on a thread of its own: the database read, then every row
// matched and written. What it tells arrives on the thread of the object.
class BookRun : public QObject {
    Q_OBJECT

public:
    BookRun(QString databasePath, std::shared_ptr<const AddressBook> book,
            BookConversion::Settings settings, QString output, QObject* parent = nullptr);
    // Cancels a conversion still running and waits for its thread.
    ~BookRun() override;

    void start();
    void cancel();
    bool isRunning() const;

signals:
    void loaded();
    void progressed(qulonglong done, qulonglong total);
    // The counts, nothing when cancelled, or the error's message.
    void finished(std::optional<BookConversion::Counts> counts, QString error);

private:
    void work();

    QString databasePath_;
    std::shared_ptr<const AddressBook> book_;
    BookConversion::Settings settings_;
    QString output_;
    std::atomic<bool> cancelled_ = false;
    QThread* thread_ = nullptr;
};
