#pragma once

#include "addressbook/BookCheck.h"
#include "changes/DataChange.h"

#include <QHash>

#include <QDialog>
#include <functional>
#include <memory>

class AddressBook;
class BookFile;
class BookRun;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QWidget;

// 住所録に郵便番号: the first rows of an address book in a table whose
// columns the user marks by what they hold, and whether its first row is a
// header; then the new file's name, the check of every row with its progress
// and a cancel, the rows that need a look listed with their candidates to
// choose from, with the rows whose code a refresh since a date removed, moved
// or renamed where the user asks for them (a book converted before checked
// again), and the file written with the choices, with the counts and a
// button to the new file's folder. It opens where it hides the least of the
// main window, and where the user last put it on a screen of this size.
class AddressBookWindow : public QDialog {
    Q_OBJECT

public:
    // Asks for the book, reads it and shows the window; a book that cannot be
    // read is told in a box and no window is shown.
    static void start(QWidget* parent, std::function<QString()> databasePath);

    AddressBookWindow(std::shared_ptr<const BookFile> book, std::function<QString()> databasePath,
                      QWidget* parent = nullptr);
    AddressBookWindow(std::shared_ptr<const AddressBook> book,
                      std::function<QString()> databasePath, QWidget* parent = nullptr);
    ~AddressBookWindow() override;

    // The rows shown in the preview.
    static constexpr size_t previewRows = 20;

    BookCheck::Settings settings() const;
    // Asks for the new file's name and starts the check.
    void convert();

protected:
    void reject() override;
    void hideEvent(QHideEvent* event) override;

private:
    void sheetChosen(int index);
    void guessMarks();
    void fillPreview();
    void fillHeaders();
    void columnsChosen();
    void markChosen(int kindIndex);
    void running(bool on);
    void finished(const std::shared_ptr<BookCheck::Checked>& checked, const QString& error);
    void fillChangeDates();
    void fillReview();
    QHash<size_t, DataChange> changedRows() const;
    void reviewRowChosen();
    void choiceMade();
    void write();
    void showCounts(const QString& after);
    void openFolder();
    QString askOutput();

    std::shared_ptr<const BookFile> book_;
    std::function<QString()> databasePath_;
    BookCheck::Settings marks_;
    BookRun* run_ = nullptr;
    QString output_;
    // The last check, its settings, and the book rows its review lists.
    std::shared_ptr<BookCheck::Checked> checked_;
    BookCheck::Settings checkedWith_;
    std::vector<size_t> reviewRows_;
    // The change of each listed row whose code a refresh changed.
    QHash<size_t, DataChange> changedRows_;

    QLabel* file_;
    QComboBox* sheet_;
    QCheckBox* header_;
    QTableWidget* preview_;
    QComboBox* kind_;
    QLabel* chosen_;
    QCheckBox* kana_;
    QCheckBox* split_;
    QCheckBox* changes_;
    QComboBox* since_;
    QPushButton* convert_;
    QProgressBar* progress_;
    QLabel* count_;
    QPushButton* cancel_;
    QLabel* summary_;
    QPushButton* openFolder_;
    QWidget* review_;
    QTableWidget* doubtful_;
    QListWidget* choices_;
    QPushButton* write_;
    QPushButton* close_;
};
