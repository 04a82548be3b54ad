/*
 * Lets the user mark which columns of an address book hold codes and addresses, has a BookRun
 * check its rows, and writes the result to a new file. convert() takes the output name and the
 * settings and starts the run; finished() gets the checked rows and either writes them at once or
 * shows the doubtful ones for review first. marks_ holds the column marks, checked_ the last
 * result with the choices made in it, and run_ is set only while a run is on. running() brings the
 * controls in line with these, so it follows each change of them.
 */
#include "gui/addressbook/AddressBookWindow.h"

#include "addressbook/AddressBook.h"
#include "addressbook/BookAnswers.h"
#include "addressbook/BookConversion.h"
#include "addressbook/BookFile.h"
#include "addressbook/BookHeader.h"
#include "addressbook/BookRows.h"
#include "base/AppError.h"
#include "changes/ChangeLog.h"
#include "changes/ChangeNames.h"
#include "changes/ChangedCodes.h"
#include "db/DBEngine.h"
#include "gui/addressbook/AddressBookFiles.h"
#include "gui/addressbook/BookRun.h"
#include "gui/ui/ErrorGuard.h"
#include "gui/ui/Fonts.h"
#include "gui/ui/MessageBox.h"
#include "gui/ui/WindowGeometry.h"
#include "lookup/ResultText.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>

namespace {

const QString caption = QStringLiteral("住所録に郵便番号");
const QString geometryKey = QStringLiteral("AddressBookWindow");

// Groups the digits in threes: 120000 becomes "120,000".
QString number(qulonglong n) {
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(n);
}

// A cell may hold line breaks, while table cells and headers here show one line. Each break
// character becomes one space, so "\r\n" becomes two.
QString oneLine(QString text) {
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

// The buddy is what gets the focus when the Alt key named in the label's text is pressed.
QLabel* buddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// What a choice does to the row, as the review offers it.
QString choiceText(const RowCheck::Choice& c) {
    // The test for both flags comes first, since either single test would also match a choice that
    // writes both. A choice that writes neither shows its bare label.
    if (c.writesCode && c.writesAddress)
        return QStringLiteral("郵便番号と住所を書く: ") + c.label();
    if (c.writesAddress)
        return QStringLiteral("住所を書く: ") + c.label();
    if (c.writesCode)
        return QStringLiteral("郵便番号を書く: ") + c.label();
    return c.label();
}

// What a refresh did to the row's code: "更新で移動: 与板町槇原 → 〒940-2417 与板町槇原".
QString changeText(const DataChange& c) {
    const QString before = c.before.name;
    // For a removed code only the side before the refresh is read; the other kinds show the old
    // name with the new code and name. All arguments go in by one arg() call, so a "%2" inside a
    // name would not be taken for a placeholder.
    if (c.kind == ChangeKind::Removed)
        return QStringLiteral("更新で%1: 〒%2 %3")
            .arg(ChangeNames::kind(c.kind), ResultText::displayCode(c.before.code), before);
    return QStringLiteral("更新で%1: %2 → 〒%3 %4")
        .arg(ChangeNames::kind(c.kind), before, ResultText::displayCode(c.after.code),
             c.after.name);
}

} // namespace

void AddressBookWindow::start(QWidget* parent, std::function<QString()> databasePath) {
    const QString path = AddressBookFiles::askBook(parent);
    if (path.isEmpty())
        return;
    // The window is made only once the book is open. A cancel in the dialog ends silently, and an
    // AppError is told in a message without a window behind it.
    std::shared_ptr<const BookFile> book;
    try {
        book = BookFile::open(path);
    } catch (const AppError& e) {
        MessageBox::information(parent, e.description(), caption);
        return;
    }
    auto* window = new AddressBookWindow(std::move(book), std::move(databasePath), parent);
    // show() returns at once and the pointer is kept nowhere here, so the window has to delete
    // itself when closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    WindowGeometry::restore(window, parent, geometryKey);
    window->show();
}

// Wraps a book already read into a BookFile and goes on to the other constructor. book is
// dereferenced at once and must not be null.
AddressBookWindow::AddressBookWindow(std::shared_ptr<const AddressBook> book,
                                     std::function<QString()> databasePath, QWidget* parent)
    : AddressBookWindow(std::shared_ptr<const BookFile>(BookFile::fromCsv(*book)),
                        std::move(databasePath), parent) {}

// Makes the controls from top to bottom, as Tab visits them in the order they are made, then
// connects them, and only then fills them from the database and the book.
AddressBookWindow::AddressBookWindow(std::shared_ptr<const BookFile> book,
                                     std::function<QString()> databasePath, QWidget* parent)
    : QDialog(parent)
    , book_(std::move(book))
    , databasePath_(std::move(databasePath)) {
    setObjectName(QStringLiteral("AddressBookWindow"));
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(Fonts::msPGothicFont(10));
    auto* layout = new QVBoxLayout(this);
    file_ = new QLabel(this);
    file_->setObjectName(QStringLiteral("file"));
    file_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    file_->setWordWrap(true);
    layout->addWidget(file_);

    // A workbook's sheet, the first to begin with.
    sheet_ = new QComboBox(this);
    sheet_->setObjectName(QStringLiteral("sheet"));
    sheet_->setAccessibleName(QStringLiteral("シート"));
    sheet_->addItems(book_->sheets());
    sheet_->setCurrentIndex(book_->sheet());
    auto* sheetRow = new QHBoxLayout;
    sheetRow->addWidget(buddyLabel(QStringLiteral("シート(&S):"), sheet_, this));
    sheetRow->addWidget(sheet_);
    sheetRow->addStretch(1);
    layout->addLayout(sheetRow);
    // The sheet's label and box are hidden for a book that lists no sheets. The stretch at the end
    // of the row has no widget, so the null check passes over it.
    for (int i = 0; i < sheetRow->count(); ++i)
        if (QWidget* w = sheetRow->itemAt(i)->widget())
            w->setVisible(sheet_->count() > 0);

    auto* how = new QLabel(QStringLiteral("列の見出しをクリックして、その列の中身を選んでください。"
                                          "住所の列は左から順につなげます。"),
                           this);
    how->setWordWrap(true);
    layout->addWidget(how);
    header_ = new QCheckBox(QStringLiteral("1 行目は見出し(&H)"), this);
    header_->setObjectName(QStringLiteral("header"));
    layout->addWidget(header_);

    preview_ = new QTableWidget(this);
    preview_->setObjectName(QStringLiteral("preview"));
    // A click on a header selects the whole column, and Ctrl or Shift adds others, so that several
    // address columns can be marked in one go.
    preview_->setSelectionBehavior(QAbstractItemView::SelectColumns);
    preview_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->setWordWrap(false);
    // Tab and Shift+Tab go on to the next control; the arrows move inside.
    preview_->setTabKeyNavigation(false);
    preview_->verticalHeader()->setDefaultSectionSize(preview_->fontMetrics().height() + 6);
    preview_->setAccessibleName(QStringLiteral("住所録の最初の行"));
    layout->addWidget(preview_, 1);

    auto* kindRow = new QHBoxLayout;
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("kind"));
    kind_->setAccessibleName(QStringLiteral("選んだ列の中身"));
    // The box lists the kinds in the order of columnKinds(), so an index in the box is also an
    // index in that list. columnsChosen() and markChosen() both rely on this.
    for (const ColumnKind k : columnKinds())
        kind_->addItem(k == ColumnKind::Other ? QStringLiteral("(使わない)") : kindName(k));
    kindRow->addWidget(buddyLabel(QStringLiteral("選んだ列の中身(&K):"), kind_, this));
    kindRow->addWidget(kind_);
    chosen_ = new QLabel(this);
    chosen_->setObjectName(QStringLiteral("chosen"));
    chosen_->setWordWrap(true);
    kindRow->addWidget(chosen_, 1);
    layout->addLayout(kindRow);

    auto* optionRow = new QHBoxLayout;
    kana_ = new QCheckBox(QStringLiteral("住所カナの列を加える(&N)"), this);
    kana_->setObjectName(QStringLiteral("kana"));
    split_ = new QCheckBox(
        QStringLiteral("住所を都道府県・市区町村・町域・番地以降に分けて加える(&P)"), this);
    split_->setObjectName(QStringLiteral("split"));
    optionRow->addWidget(kana_);
    optionRow->addWidget(split_);
    optionRow->addStretch(1);
    layout->addLayout(optionRow);

    // A book converted before, checked again against the refreshes since.
    auto* changesRow = new QHBoxLayout;
    changes_ = new QCheckBox(QStringLiteral("更新で変わった郵便番号の行も確かめる(&U):"), this);
    changes_->setObjectName(QStringLiteral("changes"));
    since_ = new QComboBox(this);
    since_->setObjectName(QStringLiteral("since"));
    since_->setAccessibleName(QStringLiteral("更新の日付"));
    changesRow->addWidget(changes_);
    changesRow->addWidget(since_);
    changesRow->addStretch(1);
    layout->addLayout(changesRow);

    auto* progressRow = new QHBoxLayout;
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setTextVisible(false);
    progress_->setAccessibleName(QStringLiteral("進み具合"));
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("count"));
    // Room for six-digit counts from the start, so that the bar beside it does not shrink while
    // the numbers grow.
    count_->setMinimumWidth(
        count_->fontMetrics().horizontalAdvance(QStringLiteral("000,000 / 000,000 件")));
    cancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel_->setObjectName(QStringLiteral("cancel"));
    progressRow->addWidget(progress_, 1);
    progressRow->addWidget(count_);
    progressRow->addWidget(cancel_);
    layout->addLayout(progressRow);

    auto* summaryRow = new QHBoxLayout;
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setAccessibleName(QStringLiteral("結果"));
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    summary_->setWordWrap(true);
    openFolder_ = new QPushButton(QStringLiteral("フォルダを開く(&O)"), this);
    openFolder_->setObjectName(QStringLiteral("openFolder"));
    openFolder_->setEnabled(false);
    summaryRow->addWidget(summary_, 1);
    summaryRow->addWidget(openFolder_);
    layout->addLayout(summaryRow);

    // Both lists and their labels are children of this one widget, so hiding or disabling it takes
    // them all along.
    review_ = new QWidget(this);
    review_->setObjectName(QStringLiteral("review"));
    auto* reviewLayout = new QHBoxLayout(review_);
    reviewLayout->setContentsMargins(0, 0, 0, 0);
    doubtful_ = new QTableWidget(review_);
    doubtful_->setObjectName(QStringLiteral("doubtful"));
    doubtful_->setAccessibleName(QStringLiteral("確かめる行"));
    doubtful_->setColumnCount(4);
    doubtful_->setHorizontalHeaderLabels({QStringLiteral("行"), QStringLiteral("照合"),
                                          QStringLiteral("住所録の内容"),
                                          QStringLiteral("候補と理由")});
    doubtful_->setSelectionBehavior(QAbstractItemView::SelectRows);
    doubtful_->setSelectionMode(QAbstractItemView::SingleSelection);
    doubtful_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    doubtful_->setTabKeyNavigation(false);
    doubtful_->setWordWrap(false);
    doubtful_->verticalHeader()->hide();
    doubtful_->horizontalHeader()->setStretchLastSection(true);
    doubtful_->verticalHeader()->setDefaultSectionSize(doubtful_->fontMetrics().height() + 6);
    choices_ = new QListWidget(review_);
    choices_->setObjectName(QStringLiteral("choices"));
    choices_->setAccessibleName(QStringLiteral("この行に書くもの"));
    auto* left = new QVBoxLayout;
    left->addWidget(buddyLabel(QStringLiteral("確かめる行(&L):"), doubtful_, review_));
    left->addWidget(doubtful_, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(buddyLabel(QStringLiteral("この行に書くもの(&I):"), choices_, review_));
    right->addWidget(choices_, 1);
    reviewLayout->addLayout(left, 3);
    reviewLayout->addLayout(right, 2);
    layout->addWidget(review_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    convert_ = new QPushButton(QStringLiteral("郵便番号を付ける(&R)..."), this);
    convert_->setObjectName(QStringLiteral("convert"));
    // Enter presses this button. write_ and close_ have auto default off, or either would take
    // over that role on getting the focus.
    convert_->setDefault(true);
    write_ = new QPushButton(QStringLiteral("選んだとおりに書き出す(&W)"), this);
    write_->setObjectName(QStringLiteral("write"));
    write_->setAutoDefault(false);
    close_ = new QPushButton(QStringLiteral("閉じる"), this);
    close_->setObjectName(QStringLiteral("close"));
    close_->setAutoDefault(false);
    buttons->addWidget(convert_);
    buttons->addWidget(write_);
    buttons->addWidget(close_);
    layout->addLayout(buttons);

    // Makes a slot that runs f under ErrorGuard, since an exception must not leave a slot into
    // Qt's event loop. f is captured by value because the slot runs long after this constructor
    // has returned.
    auto guarded = [this](auto f) { return [this, f] { ErrorGuard::run(this, f); }; };
    connect(header_, &QCheckBox::toggled, this, guarded([this] { fillPreview(); }));
    // activated comes only from the user's own choice, unlike currentIndexChanged. The indexes
    // that sheetChosen() and columnsChosen() set in code therefore do not call back into these
    // slots.
    connect(sheet_, &QComboBox::activated, this,
            [this](int index) { ErrorGuard::run(this, [&] { sheetChosen(index); }); });
    connect(preview_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            guarded([this] { columnsChosen(); }));
    connect(kind_, &QComboBox::activated, this,
            [this](int index) { ErrorGuard::run(this, [&] { markChosen(index); }); });
    connect(changes_, &QCheckBox::toggled, since_, &QWidget::setEnabled);
    connect(convert_, &QPushButton::clicked, this, guarded([this] { convert(); }));
    connect(write_, &QPushButton::clicked, this, guarded([this] { write(); }));
    // This only asks the run to stop. run_ stays set until the run's finished signal arrives and
    // finished() clears it.
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (run_)
            run_->cancel();
    });
    connect(doubtful_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            guarded([this] { reviewRowChosen(); }));
    connect(choices_, &QListWidget::currentRowChanged, this, guarded([this] { choiceMade(); }));
    connect(openFolder_, &QPushButton::clicked, this, guarded([this] { openFolder(); }));
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    // guessMarks() has to come before running(false), which enables the convert button by the
    // marks it finds.
    fillChangeDates();
    guessMarks();
    review_->hide();
    running(false);
    resize(820, 600);
}

// The program may end with the window open.
AddressBookWindow::~AddressBookWindow() {
    // A closed window has been saved by hideEvent() already. One destroyed while visible is hidden
    // only in the base class's destructor, where the override here is no longer called, so it has
    // to be saved now.
    if (isVisible())
        WindowGeometry::save(this, geometryKey);
}

void AddressBookWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    WindowGeometry::save(this, geometryKey);
}

// The header told and the columns marked by the book's first row.
void AddressBookWindow::guessMarks() {
    const BookRows& rows = book_->rows();
    file_->setText(QStringLiteral("%1 (%2、%3 行)")
                       .arg(QDir::toNativeSeparators(rows.name()), book_->kindText(),
                            number(rows.rowCount())));
    // An empty book has no row 0 to read, so its first row counts as an empty list.
    const QStringList first = rows.rowCount() ? rows.items(0) : QStringList();
    marks_.columns = {};
    {
        // Without the blocker a change of the check box would fill the preview before the columns
        // are guessed, and no change would not fill it at all. The call below fills it once in
        // both cases.
        const QSignalBlocker quiet(header_);
        header_->setChecked(BookHeader::looksLikeHeader(first));
    }
    // Without a header row there are no names to guess from, and the columns start unmarked.
    if (header_->isChecked())
        marks_.columns = BookHeader::guessColumns(first);
    fillPreview();
}

// Another sheet of the workbook is read, and its columns marked anew.
void AddressBookWindow::sheetChosen(int index) {
    // activated also comes when the current sheet is picked again; going on would throw away the
    // marks and the review for nothing.
    if (index == book_->sheet())
        return;
    try {
        // The new sheet is opened before anything is reset. If that throws, book_, the marks and
        // the review are still those of the old sheet, the box is set back to it, and the error
        // goes on to ErrorGuard.
        book_ = BookFile::open(book_->rows().name(), index);
    } catch (const AppError&) {
        sheet_->setCurrentIndex(book_->sheet());
        throw;
    }
    // The checked rows belong to the sheet just left and must not be written with the new one.
    // running(false) below then hides the write button.
    checked_.reset();
    review_->hide();
    summary_->clear();
    guessMarks();
    running(false);
}

void AddressBookWindow::fillPreview() {
    const BookRows& rows = book_->rows();
    const bool header = header_->isChecked();
    int columns = 0;
    // Rows may differ in length, so the longest one sets the number of columns. One row more than
    // previewRows is looked at because with a header the rows shown begin at the second: with
    // previewRows at 20, row 0 is the header and rows 1 to 20 are shown.
    for (size_t r = 0; r < std::min(rows.rowCount(), previewRows + 1); ++r)
        columns = std::max(columns, static_cast<int>(rows.items(r).size()));
    preview_->clear();
    preview_->setColumnCount(columns);
    const size_t from = header ? 1 : 0;
    const size_t to = std::min(rows.rowCount(), from + previewRows);
    preview_->setRowCount(static_cast<int>(to - from));
    QStringList rowLabels;
    for (size_t r = from; r < to; ++r) {
        const QStringList items = rows.items(r);
        for (int c = 0; c < items.size(); ++c)
            preview_->setItem(static_cast<int>(r - from), c,
                              new QTableWidgetItem(oneLine(items[c])));
        // The labels are the book's own row numbers, counted from 1 with the header included, so
        // under a header the first row shown is 2. The review numbers its rows the same way.
        rowLabels << QString::number(r + 1);
    }
    preview_->setVerticalHeaderLabels(rowLabels);
    // The headers are set before the columns are fitted, so that the marks in them count towards
    // the width.
    fillHeaders();
    preview_->resizeColumnsToContents();
    // No column starts wider than 24 full-width characters, or one long cell would push the others
    // out of view.
    const int widest = preview_->fontMetrics().horizontalAdvance(QString(24, u'あ'));
    for (int c = 0; c < columns; ++c)
        preview_->setColumnWidth(c, std::min(preview_->columnWidth(c), widest));
    // Called directly, since new labels and marks do not by themselves send a selection signal.
    columnsChosen();
}

// Each header says the column's mark after its name: "住所1 [住所]".
void AddressBookWindow::fillHeaders() {
    const BookRows& rows = book_->rows();
    const QStringList first =
        header_->isChecked() && rows.rowCount() ? rows.items(0) : QStringList();
    QStringList labels;
    for (int c = 0; c < preview_->columnCount(); ++c) {
        // A column with an empty header cell, or beyond the end of a short first row, is named by
        // its number from 1: c = 2 gives "3 列目".
        QString label = c < first.size() && !first[c].isEmpty()
                            ? oneLine(first[c])
                            : QStringLiteral("%1 列目").arg(c + 1);
        const ColumnKind kind = marks_.columns.kind(c);
        if (kind != ColumnKind::Other)
            label += QStringLiteral(" [%1]").arg(kindName(kind));
        labels << label;
    }
    preview_->setHorizontalHeaderLabels(labels);
}

BookCheck::Settings AddressBookWindow::settings() const {
    // marks_ supplies the columns, while the three options are read from their check boxes at the
    // moment of the call. Later clicks do not reach the copy returned.
    BookCheck::Settings s = marks_;
    s.header = header_->isChecked();
    s.kana = kana_->isChecked();
    s.split = split_->isChecked();
    return s;
}

// The combo box shows the mark of the columns chosen, and the line below it
// every mark of the book.
void AddressBookWindow::columnsChosen() {
    const QModelIndexList selected = preview_->selectionModel()->selectedColumns();
    kind_->setEnabled(!selected.isEmpty() && !run_);
    if (!selected.isEmpty()) {
        // With several columns selected the box can show one mark only, that of the first in the
        // list.
        const ColumnKind kind = marks_.columns.kind(selected.front().column());
        const auto& kinds = columnKinds();
        kind_->setCurrentIndex(
            static_cast<int>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin()));
    }
    // Cuts off the mark that fillHeaders() put at the end: "住所1 [住所]" gives "住所1". Without a mark
    // lastIndexOf() returns -1, and left(-1) is the whole label.
    auto name = [&](qsizetype c) {
        const QString label = preview_->horizontalHeaderItem(static_cast<int>(c))
                                  ? preview_->horizontalHeaderItem(static_cast<int>(c))->text()
                                  : QString();
        return label.left(label.lastIndexOf(QStringLiteral(" [")));
    };
    QStringList parts;
    if (const auto code = marks_.columns.code())
        parts << QStringLiteral("郵便番号: ") + name(*code);
    QStringList address;
    // The preview is as wide as its first rows, and a mark beyond that has no header to take a
    // name from.
    for (const qsizetype c : marks_.columns.address())
        if (c < preview_->columnCount())
            address << name(c);
    if (!address.isEmpty())
        parts << QStringLiteral("住所: ") + address.join(QStringLiteral(" + "));
    chosen_->setText(parts.isEmpty() ? QStringLiteral("列が選ばれていません")
                                     : parts.join(QStringLiteral("、")));
    convert_->setEnabled(!marks_.columns.empty() && !run_);
}

void AddressBookWindow::markChosen(int kindIndex) {
    const ColumnKind kind = columnKinds()[static_cast<size_t>(kindIndex)];
    // If several columns are selected as the code, each in turn takes the mark from the one
    // before, and the last in the list keeps it.
    for (const QModelIndex& column : preview_->selectionModel()->selectedColumns()) {
        // One column holds the code: marking another moves the mark.
        if (kind == ColumnKind::Code)
            if (const auto code = marks_.columns.code())
                marks_.columns.mark(*code, ColumnKind::Other);
        marks_.columns.mark(column.column(), kind);
    }
    // The headers come first, because columnsChosen() reads the column names back from them.
    fillHeaders();
    columnsChosen();
}

// Sets all controls for a run going on or not. Besides on it reads marks_, checked_ and the
// selection, so it has to be called after these are up to date.
void AddressBookWindow::running(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{sheet_, header_, preview_, kana_, split_,
                                                      changes_, review_})
        w->setEnabled(!on);
    // The date follows its check box: the end of a run must not enable it while the box is
    // unticked.
    since_->setEnabled(!on && changes_->isChecked());
    kind_->setEnabled(!on && !preview_->selectionModel()->selectedColumns().isEmpty());
    convert_->setEnabled(!on && !marks_.columns.empty());
    write_->setVisible(checked_ != nullptr);
    write_->setEnabled(!on && checked_);
    cancel_->setEnabled(on);
    progress_->setVisible(on);
    count_->setVisible(on);
    cancel_->setVisible(on);
}

// The name of the new file; いいえ to replacing another asks again.
QString AddressBookWindow::askOutput() {
    const BookRows& rows = book_->rows();
    // A later conversion proposes the name used last. Only the first derives one from the book's
    // name, the marks and the book's extension.
    QString proposed =
        output_.isEmpty()
            ? BookConversion::proposedOutput(rows.name(), marks_.columns, book_->outputExtension())
            : output_;
    while (true) {
        const QString output = AddressBookFiles::askOutput(this, proposed);
        if (output.isEmpty())
            return output;
        // Tested before the question about replacing, since the source does exist and the user
        // would otherwise be asked whether to overwrite it. The empty name returned ends convert()
        // just like a cancel.
        if (BookConversion::isSameFile(rows.name(), output)) {
            MessageBox::information(
                this, QStringLiteral("元の住所録には書き込めません。別の名前を選んでください。"),
                caption);
            return QString();
        }
        if (!QFileInfo::exists(output) ||
            MessageBox::question(this,
                                 QStringLiteral("%1 は既にあります。置き換えますか？")
                                     .arg(QDir::toNativeSeparators(output)),
                                 caption) == MessageBox::Yes)
            return output;
        // The next dialog starts from the name just refused, so that it can be altered instead of
        // typed anew.
        proposed = output;
    }
}

void AddressBookWindow::convert() {
    if (run_)
        return;
    const BookCheck::Settings s = settings();
    // Done before the name is asked, so that an exception thrown over the columns spares the user
    // the save dialog.
    BookCheck::checkColumns(book_->rows(), s);
    const QString output = askOutput();
    if (output.isEmpty())
        return;
    // From here on the earlier result is given up, while a cancel in the dialog has left it as it
    // was. If this run is cancelled or fails, checked_ stays empty and there is nothing to write.
    output_ = output;
    summary_->clear();
    openFolder_->setEnabled(false);
    checked_.reset();
    review_->hide();
    const size_t rows = BookCheck::dataRows(book_->rows(), s.header);
    // A range of 0 to 0 makes the bar show activity without an amount. The loaded signal then sets
    // the real range, the number of data rows.
    progress_->setRange(0, 0);
    count_->setText(QStringLiteral("データを読み込んでいます"));
    // This shared_ptr points at the rows but shares ownership of the whole BookFile. The rows
    // therefore stay alive for as long as a copy of it is held, even if the window lets go of
    // book_.
    run_ = new BookRun(databasePath_(), std::shared_ptr<const BookRows>(book_, &book_->rows()), s,
                       this);
    // The marks and options can be changed again during the review. Review and writing go by this
    // copy, because the outcomes in checked_ were made with it.
    checkedWith_ = s;
    connect(run_, &BookRun::loaded, this, [this, rows] {
        progress_->setRange(0, static_cast<int>(rows));
        progress_->setValue(0);
        count_->setText(QStringLiteral("0 / %1 件").arg(number(rows)));
    });
    connect(run_, &BookRun::progressed, this, [this](qulonglong done, qulonglong total) {
        progress_->setValue(static_cast<int>(done));
        count_->setText(QStringLiteral("%1 / %2 件").arg(number(done), number(total)));
    });
    // A run that the window has closed on may still have its end queued.
    connect(run_, &BookRun::finished, this,
            [this, run = run_](std::shared_ptr<BookCheck::Checked> checked, QString error) {
                // run is only compared here, not followed, because reject() deletes the run and
                // sets run_ to null.
                if (run == run_)
                    ErrorGuard::run(this, [&] { finished(checked, error); });
            });
    running(true);
    // Started last, when the signals are connected and the controls locked.
    run_->start();
}

// A run ends here in one of three ways: with an error text, with neither text nor result after a
// cancel, or with the checked rows.
void AddressBookWindow::finished(const std::shared_ptr<BookCheck::Checked>& checked,
                                 const QString& error) {
    // The call comes from a signal of run_ itself, so the object may go only once control is back
    // in the event loop. The pointer is cleared right away, as convert() and columnsChosen() take
    // a set one for a run still on.
    run_->deleteLater();
    run_ = nullptr;
    running(false);
    if (!error.isEmpty()) {
        summary_->setText(QStringLiteral("書き出せませんでした。"));
        MessageBox::information(this, error, caption);
        return;
    }
    if (!checked) {
        summary_->setText(QStringLiteral("キャンセルしました。ファイルは作られていません。"));
        return;
    }
    checked_ = checked;
    fillReview();
    // The call above freed the controls for every kind of end; this one is needed because the
    // write button shows only once checked_ is set.
    running(false);
    // With no row to look at there is nothing to decide, and the file is written without another
    // click.
    if (reviewRows_.empty()) {
        write();
        return;
    }
    showCounts(QStringLiteral("確かめる行を選び、書くものを選んでから「選んだとおりに書き出す」"
                              "を押してください。"));
    review_->show();
    doubtful_->setFocus();
}

void AddressBookWindow::showCounts(const QString& after) {
    // Counted afresh at each call, since choiceMade() alters checked_ between the review's start
    // and the writing. checked_ must be set.
    const BookCheck::Counts counts = BookCheck::recount(*checked_);
    QStringList lines{BookCheck::summaryText(counts)};
    if (counts.uneven)
        lines << BookCheck::unevenText(counts);
    lines << after;
    summary_->setText(lines.join(u'\n'));
}

// The dates of the refreshes recorded in the database, the last one chosen;
// without any the rows of changed codes are not offered.
void AddressBookWindow::fillChangeDates() {
    std::vector<ChangeEntry> entries;
    try {
        Database db = DBEngine::OpenDatabase(databasePath_());
        entries = ChangeLog::entries(db);
    } catch (const AppError&) {
        // A database that cannot be opened or read does not keep the window from opening. The list
        // stays empty and the option is hidden below.
        entries.clear();
    }
    // Several refreshes may bear the same date. findData() gives -1 for a date not in the box yet,
    // so each date is added once.
    for (const ChangeEntry& e : entries)
        if (since_->findData(e.date()) < 0)
            since_->addItem(QStringLiteral("%1 の更新から").arg(e.date()), e.date());
    // With no dates this is -1, which leaves the box without a choice; changedRows() tests for
    // that.
    since_->setCurrentIndex(since_->count() - 1);
    changes_->setVisible(since_->count() > 0);
    since_->setVisible(since_->count() > 0);
    since_->setEnabled(false);
}

// The book's rows whose code a refresh on or after the date chosen changed.
QHash<size_t, DataChange> AddressBookWindow::changedRows() const {
    QHash<size_t, DataChange> found;
    const std::optional<qsizetype> code = checkedWith_.columns.code();
    // Without the box ticked, a date and a code column there is nothing to compare, and the
    // database is not opened.
    if (!changes_->isChecked() || since_->currentIndex() < 0 || !code)
        return found;
    Database db = DBEngine::OpenDatabase(databasePath_());
    const QHash<QString, DataChange> changed =
        ChangedCodes::since(db, since_->currentData().toString());
    const BookRows& rows = book_->rows();
    // checked_->rows is indexed like the rows of the book, and its empty entries are passed over.
    // For a row too short to have the code's column, value() gives an empty string instead of
    // failing.
    for (size_t r = 0; r < checked_->rows.size(); ++r)
        if (checked_->rows[r])
            if (const DataChange* change = ChangedCodes::of(changed, rows.items(r).value(*code)))
                found.insert(r, *change);
    return found;
}

// The rows that need a look or disagree, and those whose code a refresh
// changed, each with its items, the mark and the candidates with why.
void AddressBookWindow::fillReview() {
    // reviewRows_[i] is the book row shown in row i of the table. reviewRowChosen() and
    // choiceMade() find the outcome through it, so the table must not be sorted or filtered on its
    // own.
    reviewRows_.clear();
    // Reads checked_ and checkedWith_, so both have to be set before the review is filled.
    changedRows_ = changedRows();
    const BookRows& rows = book_->rows();
    for (size_t r = 0; r < checked_->rows.size(); ++r)
        if (checked_->rows[r] && (checked_->rows[r]->isDoubtful() || changedRows_.contains(r)))
            reviewRows_.push_back(r);
    doubtful_->setRowCount(static_cast<int>(reviewRows_.size()));
    const std::optional<qsizetype> code = checkedWith_.columns.code();
    for (size_t i = 0; i < reviewRows_.size(); ++i) {
        const size_t r = reviewRows_[i];
        const RowCheck::Outcome& o = *checked_->rows[r];
        const QStringList items = rows.items(r);
        QStringList shown;
        const QString cell = code ? items.value(*code).trimmed() : QString();
        // A cell that already begins with 〒 is not given a second one, and an empty cell adds
        // nothing to the text.
        if (!cell.isEmpty())
            shown << (cell.startsWith(u'〒') ? cell : QStringLiteral("〒") + cell);
        shown << checked_->addresses[r];
        const auto row = static_cast<int>(i);
        doubtful_->setItem(row, 0, new QTableWidgetItem(QString::number(r + 1)));
        QString verdict = RowCheck::verdictText(o.verdict);
        QString note = o.note;
        // For a changed code the kind of change goes before the verdict, joined by "・", and the
        // change before the note. The "。" between the latter two is added only if there is a note.
        if (const auto change = changedRows_.constFind(r); change != changedRows_.cend()) {
            verdict = ChangeNames::kind(change->kind) + QStringLiteral("・") + verdict;
            note = changeText(*change) + (note.isEmpty() ? QString() : QStringLiteral("。") + note);
        }
        doubtful_->setItem(row, 1, new QTableWidgetItem(verdict));
        doubtful_->setItem(row, 2, new QTableWidgetItem(oneLine(shown.join(u' ').trimmed())));
        doubtful_->setItem(row, 3, new QTableWidgetItem(oneLine(note)));
        // The cell shows the note on one line and may cut it short; the tooltip has it whole, with
        // its line breaks.
        doubtful_->item(row, 3)->setToolTip(note);
    }
    doubtful_->resizeColumnsToContents();
    const int widest = doubtful_->fontMetrics().horizontalAdvance(QString(20, u'あ'));
    for (int c = 0; c < doubtful_->columnCount(); ++c)
        doubtful_->setColumnWidth(c, std::min(doubtful_->columnWidth(c), widest));
    if (!reviewRows_.empty())
        doubtful_->setCurrentCell(0, 0);
}

void AddressBookWindow::reviewRowChosen() {
    const int i = doubtful_->currentRow();
    // Clearing and filling the list moves its current row. Unblocked, those signals would reach
    // choiceMade(), which would replace the stored choice with one the user never made.
    const QSignalBlocker quiet(choices_);
    choices_->clear();
    if (i < 0 || static_cast<size_t>(i) >= reviewRows_.size())
        return;
    // The outcome can be dereferenced without a test, since fillReview() takes only rows that have
    // one.
    const RowCheck::Outcome& o = *checked_->rows[reviewRows_[static_cast<size_t>(i)]];
    choices_->addItem(QStringLiteral("元のまま (何も書かない)"));
    for (const RowCheck::Choice& c : o.choices)
        choices_->addItem(choiceText(c));
    choices_->setCurrentRow(o.chosen ? static_cast<int>(*o.chosen) + 1 : 0);
}

void AddressBookWindow::choiceMade() {
    const int i = doubtful_->currentRow();
    const int c = choices_->currentRow();
    if (i < 0 || c < 0 || static_cast<size_t>(i) >= reviewRows_.size())
        return;
    RowCheck::Outcome& o = *checked_->rows[reviewRows_[static_cast<size_t>(i)]];
    o.chosen = c == 0 ? std::nullopt : std::optional<size_t>(static_cast<size_t>(c - 1));
}

// Called by finished() when there is nothing to review, otherwise by the button. It may be pressed
// repeatedly: each time output_ is written with the choices as they then stand, without asking
// again about replacing it.
void AddressBookWindow::write() {
    if (!checked_)
        return;
    // If this throws, the lines below are not reached, so the summary does not name a file that
    // was not written.
    book_->write(checkedWith_, *checked_, output_);
    showCounts(QStringLiteral("書き出したファイル: ") + QDir::toNativeSeparators(output_));
    openFolder_->setEnabled(true);
    // After a review the focus stays where it is, so that the user can change a choice and write
    // again.
    if (reviewRows_.empty())
        openFolder_->setFocus();
}

// Without a file manager to open the folder, the window says where the file
// is and offers its path to paste.
void AddressBookWindow::openFolder() {
    // absolutePath() is the folder without the file's name. The path offered for copying below
    // includes the name.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(output_).absolutePath())))
        return;
    const QString path = QDir::toNativeSeparators(QFileInfo(output_).absoluteFilePath());
    if (MessageBox::question(this,
                             QStringLiteral("フォルダを開けませんでした。書き出したファイルは次の"
                                            "場所にあります。\n%1\nこの場所をコピーしますか？")
                                 .arg(path),
                             caption) == MessageBox::Yes)
        QGuiApplication::clipboard()->setText(path);
}

// Closing while the rows are matched cancels: the new file is not written.
void AddressBookWindow::reject() {
    // The close button, Esc and the title bar all end here. The run is stopped and deleted before
    // the window is hidden, and with run_ null an end still queued no longer matches in
    // convert()'s slot, so finished() is not called.
    if (run_) {
        run_->cancel();
        delete run_;
        run_ = nullptr;
    }
    QDialog::reject();
}
