#pragma once

#include <QString>
#include <QTemporaryDir>

class BookData;

// The towns of tests/lookup/real_town_records.csv in a real database, read
// once for every test of the address book.
const BookData& fixtureData();

// A file system of a few kilobytes mounted for a test, for a disk that
// fills up; unmounted when the test ends. Mounting needs root: without it
// mounted() is false and the test is skipped.
class SmallDisk {
public:
    explicit SmallDisk(const QString& size);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString file(const QString& name) const { return path_ + u'/' + name; }
    QString path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
    bool mounted_ = false;
};
