/*
 * Asks for the book to open and the name to save under, by the system's file dialogs or by a
 * test's hook. Both questions first fill an Asked, from which the dialog too takes its title and
 * start, so a test sees the same values as a user would.
 */
#include "gui/addressbook/AddressBookFiles.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace AddressBookFiles {

namespace {

// The static is built at the first call, so it is ready even for a caller that runs before main().
std::function<QString(const Asked&)>& testHook() {
    static std::function<QString(const Asked&)> hook;
    return hook;
}

const QString bookFilter = QStringLiteral(
    "住所録 (*.csv *.txt *.xlsx *.ods);;CSV ファイル (*.csv *.txt);;Excel ブック (*.xlsx);;"
    "OpenDocument スプレッドシート (*.ods);;すべてのファイル (*)");

// The save dialog offers the kind of the name proposed.
QString outputFilter(const QString& proposed) {
    // The case of the ending is ignored: "A.XLSX" gets the Excel filter as well.
    if (proposed.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        return QStringLiteral("Excel ブック (*.xlsx);;すべてのファイル (*)");
    return QStringLiteral("CSV ファイル (*.csv *.txt);;すべてのファイル (*)");
}

} // namespace

void setTestHook(std::function<QString(const Asked&)> hook) {
    testHook() = std::move(hook);
}

QString askBook(QWidget* parent) {
    const Asked asked{false, QStringLiteral("住所録を開く"),
                      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)};
    if (testHook())
        return testHook()(asked);
    return QFileDialog::getOpenFileName(parent, asked.title, asked.start, bookFilter);
}

QString askOutput(QWidget* parent, const QString& proposed) {
    const Asked asked{true, QStringLiteral("郵便番号を付けた住所録の保存"), proposed};
    if (testHook())
        return testHook()(asked);
    return QFileDialog::getSaveFileName(parent, asked.title, asked.start, outputFilter(proposed),
                                        nullptr, QFileDialog::DontConfirmOverwrite);
}

} // namespace AddressBookFiles
