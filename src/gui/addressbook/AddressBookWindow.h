#pragma once

#include "addressbook/BookConversion.h"

#include <QDialog>
#include <functional>
#include <memory>

class AddressBook;
class BookRun;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

// 住所録に郵便番号: the first rows of an address book in a table whose
// columns the user picks, whether its first row is a header and whether the
// columns hold addresses or codes; then the new file's name, the progress
// with a cancel, and the counts with a button to the new file's folder.
class AddressBookWindow : public QDialog {
    Q_OBJECT

public:
    // Asks for the book, reads it and shows the window; a book that cannot be
    // read is told in a box and no window is shown.
    static void start(QWidget* parent, std::function<QString()> databasePath);

    AddressBookWindow(std::shared_ptr<const AddressBook> book,
                      std::function<QString()> databasePath, QWidget* parent = nullptr);
    ~AddressBookWindow() override;

    // The rows shown in the preview.
    static constexpr size_t previewRows = 20;

    BookConversion::Settings settings() const;
    // Asks for the new file's name and starts the conversion.
    void convert();

protected:
    void reject() override;

private:
    void fillPreview();
    void columnsChosen();
    void chooseLikelyColumns();
    void running(bool on);
    void finished(const std::optional<BookConversion::Counts>& counts, const QString& error);
    void openFolder();

    std::shared_ptr<const AddressBook> book_;
    std::function<QString()> databasePath_;
    BookRun* run_ = nullptr;
    QString output_;

    QCheckBox* header_;
    QTableWidget* preview_;
    QLabel* chosen_;
    QRadioButton* addresses_;
    QRadioButton* codes_;
    QPushButton* convert_;
    QProgressBar* progress_;
    QLabel* count_;
    QPushButton* cancel_;
    QLabel* summary_;
    QPushButton* openFolder_;
    QPushButton* close_;
};
