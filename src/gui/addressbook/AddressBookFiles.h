#pragma once

#include <QString>
#include <functional>

class QWidget;

// The file dialogs of the address book: the book to open (CSV, .xlsx or
// .ods), starting in the user's documents, and the name to save the new file
// under, of the kind proposed. Replacing a file
// is asked about by the window itself, not by the save dialog.
namespace AddressBookFiles {

QString askBook(QWidget* parent);
QString askOutput(QWidget* parent, const QString& proposed);

// What a dialog would have asked, for tests.
struct Asked {
    bool save;
    QString title;
    // The folder it opens in, or the name it proposes.
    QString start;
};
// With a hook set, no dialog is shown: the hook is told what each would have
// asked and returns the file chosen, or "" for a cancel. An empty hook shows
// the dialogs again.
void setTestHook(std::function<QString(const Asked&)> hook);

} // namespace AddressBookFiles
