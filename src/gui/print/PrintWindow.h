#pragma once

#include "print/PrintBook.h"
#include "print/PrintOptions.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class BookFile;
class PagePreview;
class PostalData;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
struct PageLayout;

// 宛名印刷: an address book's rows checked and shown as they print on
// postcards, envelopes or labels, with the rows that need a look listed; then
// written to a PDF file or printed, with a progress that can be cancelled.
class PrintWindow : public QDialog {
    Q_OBJECT

public:
    // Asks for the book (a CSV file or a workbook), reads and checks its rows with a progress that
    // can be cancelled, and shows the window; a book that cannot be read is told in a box and no
    // window is shown.
    static void start(QWidget* parent, std::function<QString()> databasePath);

    PrintWindow(const QString& bookPath, std::unique_ptr<BookFile> book,
                std::unique_ptr<PostalData> postalData, PrintBook rows, QWidget* parent = nullptr);
    ~PrintWindow() override;

    const PageLayout& layout() const;
    PrintOptions options() const;
    // The recipients printed with the choices made.
    const std::vector<CheckedRecipient>& printedRows() const { return printed_; }
    int pageCount() const;
    // Marks the columns chosen in the book's table and checks the rows again.
    void markChosen(ColumnKind kind);

    // Writes the PDF file; false when cancelled or failed (told in a box).
    bool writePdf(const QString& path);
    // The user's choice of a file, then writePdf.
    void savePdf();
    void print(bool testCard);

private:
    void choicesChanged();
    void layoutChosen();
    void offsetChanged();
    void showPage(int page);
    void listRows();
    void fillColumns();

    std::unique_ptr<BookFile> book_;
    std::unique_ptr<PostalData> data_;
    PrintBook rows_;
    QString bookPath_;
    std::vector<CheckedRecipient> printed_;
    int page_ = 0;

    QTableWidget* columns_;
    QComboBox* kind_;
    QComboBox* layouts_;
    QRadioButton* kanji_;
    QRadioButton* across_;
    QRadioButton* bar_;
    QRadioButton* no_;
    QComboBox* look_;
    QSpinBox* start_;
    QSpinBox* offsetX_;
    QSpinBox* offsetY_;
    QSpinBox* senderX_;
    QSpinBox* senderY_;
    QPlainTextEdit* sender_;
    QListWidget* problems_;
    QLabel* summary_;
    QLabel* barcode_;
    PagePreview* preview_;
    QLabel* pageNumber_;
    QPushButton* previous_;
    QPushButton* next_;
};
