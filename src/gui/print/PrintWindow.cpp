/*
 * Turns the rows of an address book into printed pages. start reads and checks the rows, then
 * opens the window, where columns are marked and paper, sender and shifts are chosen. rows_ holds
 * the checked rows and choicesChanged draws printed_ from it; the preview, the page count, the PDF
 * file and the printer read printed_, so a change to the rows or to a choice must end in
 * choicesChanged. A change of paper or shift goes through layoutChosen or offsetChanged first. The
 * rows are checked again only when columns are marked, from the book and the postal data the
 * window keeps.
 */
#include "gui/print/PrintWindow.h"

#include "addressbook/BookFile.h"
#include "addressbook/BookRows.h"
#include "answer/PostalData.h"
#include "base/AppError.h"
#include "base/UserSettings.h"
#include "gui/addressbook/AddressBookFiles.h"
#include "gui/print/PagePreview.h"
#include "gui/ui/Fonts.h"
#include "gui/ui/MessageBox.h"
#include "print/PageLayout.h"
#include "print/PagePainter.h"
#include "print/PdfOutput.h"
#include "print/PrintFont.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString caption = QStringLiteral("宛名印刷");

// The layout's id is part of the key, so every paper has its own values: id "x" with "OffsetX"
// gives "Print/x/OffsetX".
QString settingKey(const PageLayout& layout, const char* name) {
    return QStringLiteral("Print/") + layout.id + u'/' + QLatin1StringView(name);
}

// A progress box that counts `what` and may be cancelled; shown after a moment.
std::unique_ptr<QProgressDialog> progressBox(QWidget* parent, const QString& what, int total) {
    auto box =
        std::make_unique<QProgressDialog>(what, QStringLiteral("キャンセル"), 0, total, parent);
    box->setWindowTitle(caption);
    // Modal, because the loops that count in the box let events run: without this the user could
    // change a choice or close the window in the middle of the work.
    box->setWindowModality(Qt::WindowModal);
    box->setMinimumDuration(300);
    return box;
}

// The pages counted in the box, whose キャンセル stops them.
PdfOutput::Progress pageProgress(QProgressDialog& box) {
    // The box is held by reference and must live until the writing ends. processEvents delivers
    // the click on キャンセル, which wasCanceled then reports; returning false asks the writer to stop.
    return [&box](int page, int) {
        box.setValue(page);
        QApplication::processEvents();
        return !box.wasCanceled();
    };
}

// "右へ [x] 下へ [y]": a shift in tenths of a millimetre.
QHBoxLayout* shiftRow(QSpinBox* x, QSpinBox* y) {
    auto* row = new QHBoxLayout;
    for (QSpinBox* box : {x, y}) {
        // 200 tenths are 20 mm, so a shift goes up to 20 mm either way. options() divides by 10 to
        // get millimetres.
        box->setRange(-200, 200);
        box->setSuffix(QStringLiteral(" × 0.1 mm"));
    }
    row->addWidget(new QLabel(QStringLiteral("右へ")));
    row->addWidget(x);
    row->addWidget(new QLabel(QStringLiteral("下へ")));
    row->addWidget(y);
    return row;
}

// The characters of the recipient that no installed font has.
QString undrawable(const Recipient& r) {
    QString missing;
    const QString text = r.name + r.address + r.building + r.company + r.department +
                         r.jointNames.join(QString()) + r.honorific;
    // Taken as whole code points, since a rare kanji such as 𠮷 is two UTF-16 units and must be
    // looked up as one character. The ASCII space and the control characters before it are passed
    // over, and a character found twice is listed once.
    for (const char32_t c : text.toUcs4())
        if (c > U' ' && !PrintFonts::instance().canDraw(c) &&
            !missing.contains(QString::fromUcs4(&c, 1)))
            missing += QString::fromUcs4(&c, 1);
    return missing;
}

// The book's rows read and checked with the columns marked, with a progress
// box that may cancel; nothing when cancelled.
std::optional<PrintBook> checkedRows(QWidget* parent, const BookRows& book,
                                     const BookColumns& marks, const PostalData& data) {
    // The first row is not counted, as it is the header.
    const auto box = progressBox(parent, QStringLiteral("住所録の行を確かめています..."),
                                 int(book.rowCount()) - 1);
    std::optional<PrintBook> rows = PrintBook::read(book, marks, data, [&](size_t done, size_t) {
        // The box is moved and events are run at every 64th row only, to keep a long book fast.
        // The answer is still asked for on each row, but a click on キャンセル can first be seen after
        // the next such stop.
        if (done % 64 == 0) {
            box->setValue(int(done));
            QApplication::processEvents();
        }
        return !box->wasCanceled();
    });
    box->close();
    return rows;
}

} // namespace

void PrintWindow::start(QWidget* parent, std::function<QString()> databasePath) {
    const QString path = AddressBookFiles::askBook(parent);
    if (path.isEmpty())
        return;
    try {
        std::unique_ptr<BookFile> file = BookFile::open(path);
        // A reference into the BookFile. Moving the unique_ptr into the window below leaves the
        // object where it is.
        const BookRows& book = file->rows();
        std::unique_ptr<PostalData> data =
            PostalData::read(databasePath(), PostalData::Reading::Direct);
        // Only a first guess at what the columns hold; the user corrects it in the window, through
        // markChosen.
        const BookColumns marks = PrintBook::guessMarks(book);
        // Cancelling ends quietly: no window and no message, and the file and the data are freed
        // with their pointers.
        std::optional<PrintBook> rows = checkedRows(parent, book, marks, *data);
        if (!rows)
            return;
        auto* window =
            new PrintWindow(path, std::move(file), std::move(data), std::move(*rows), parent);
        // The window is not modal and nothing here keeps its pointer, so it has to delete itself
        // when it is closed. 閉じる does this too, as QDialog::reject obeys the attribute.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    } catch (const AppError& e) {
        MessageBox::information(parent, e.description(), caption);
    }
}

// Takes over the book and the postal data, not just the checked rows, because markChosen reads the
// book again with other columns for as long as the window is open.
PrintWindow::PrintWindow(const QString& bookPath, std::unique_ptr<BookFile> book,
                         std::unique_ptr<PostalData> postalData, PrintBook rows, QWidget* parent)
    : QDialog(parent)
    , book_(std::move(book))
    , data_(std::move(postalData))
    , rows_(std::move(rows))
    , bookPath_(bookPath) {
    setObjectName(QStringLiteral("PrintWindow"));
    setWindowTitle(caption + QStringLiteral(" - ") + QFileInfo(bookPath_).fileName());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(Fonts::msPGothicFont(10));
    UserSettings settings;

    // The book's first rows, whose columns are marked as for 住所録に郵便番号.
    columns_ = new QTableWidget;
    columns_->setObjectName(QStringLiteral("columns"));
    // Whole columns are selected, and several at once, so that one choice of kind can mark them
    // together.
    columns_->setSelectionBehavior(QAbstractItemView::SelectColumns);
    columns_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    columns_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    columns_->setWordWrap(false);
    columns_->setMaximumHeight(120);
    columns_->setAccessibleName(QStringLiteral("住所録の最初の行"));
    kind_ = new QComboBox;
    kind_->setObjectName(QStringLiteral("kind"));
    kind_->setAccessibleName(QStringLiteral("選んだ列の中身"));
    // The items stand in the order of recipientKinds(), and the handlers below turn an index into
    // a kind and back by that order alone. An item added or sorted here without the list would
    // mark columns wrongly.
    for (const ColumnKind k : recipientKinds())
        kind_->addItem(k == ColumnKind::Other ? QStringLiteral("(使わない)") : kindName(k));
    kind_->setEnabled(false);
    auto* kindLabel = new QLabel(QStringLiteral("選んだ列の中身(&M):"));
    kindLabel->setBuddy(kind_);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(kindLabel);
    kindRow->addWidget(kind_, 1);

    auto* form = new QFormLayout;
    layouts_ = new QComboBox;
    layouts_->setObjectName(QStringLiteral("layouts"));
    for (const PageLayout& l : pageLayouts())
        layouts_->addItem(l.title, l.id);
    // findData gives -1 when no layout was saved or its id is no longer known; max turns that into
    // 0, the first layout.
    layouts_->setCurrentIndex(
        std::max(0, layouts_->findData(settings.value(QStringLiteral("Print/Layout")).toString())));
    form->addRow(QStringLiteral("用紙(&L):"), layouts_);

    kanji_ = new QRadioButton(QStringLiteral("漢数字(&K)"));
    across_ = new QRadioButton(QStringLiteral("縦中横(&Y)"));
    auto* numbers = new QHBoxLayout;
    numbers->addWidget(kanji_);
    numbers->addWidget(across_);
    (settings.value(QStringLiteral("Print/Numbers")).toString() == u"tcy" ? across_ : kanji_)
        ->setChecked(true);
    form->addRow(QStringLiteral("縦書きの番地:"), numbers);
    bar_ = new QRadioButton(QStringLiteral("ー"));
    no_ = new QRadioButton(QStringLiteral("の"));
    auto* hyphens = new QHBoxLayout;
    hyphens->addWidget(bar_);
    hyphens->addWidget(no_);
    (settings.value(QStringLiteral("Print/Hyphen")).toString() == u"no" ? no_ : bar_)
        ->setChecked(true);
    form->addRow(QStringLiteral("番地のハイフン:"), hyphens);

    look_ = new QComboBox;
    look_->setObjectName(QStringLiteral("look"));
    // The order counts: choicesChanged takes index 1 as printing these rows and the other as
    // skipping them. This choice is not saved, so a new window starts by skipping.
    look_->addItem(QStringLiteral("印刷しない"));
    look_->addItem(QStringLiteral("印刷する"));
    form->addRow(QStringLiteral("要確認の行(&C):"), look_);

    start_ = new QSpinBox;
    start_->setObjectName(QStringLiteral("start"));
    form->addRow(QStringLiteral("開始位置(&S):"), start_);

    offsetX_ = new QSpinBox;
    offsetY_ = new QSpinBox;
    offsetX_->setObjectName(QStringLiteral("offsetX"));
    offsetY_->setObjectName(QStringLiteral("offsetY"));
    form->addRow(QStringLiteral("位置の調整:"), shiftRow(offsetX_, offsetY_));
    senderX_ = new QSpinBox;
    senderY_ = new QSpinBox;
    senderX_->setObjectName(QStringLiteral("senderX"));
    senderY_->setObjectName(QStringLiteral("senderY"));
    senderX_->setValue(settings.value(QStringLiteral("Print/SenderOffsetX"), 0).toInt());
    senderY_->setValue(settings.value(QStringLiteral("Print/SenderOffsetY"), 0).toInt());
    form->addRow(QStringLiteral("差出人の位置:"), shiftRow(senderX_, senderY_));

    sender_ = new QPlainTextEdit(settings.value(QStringLiteral("Print/Sender")).toString());
    sender_->setObjectName(QStringLiteral("sender"));
    sender_->setPlaceholderText(QStringLiteral("604-0983\n京都市中京区...\n山田 太郎"));
    sender_->setMaximumHeight(70);
    form->addRow(QStringLiteral("差出人 (はがき):"), sender_);

    problems_ = new QListWidget;
    problems_->setObjectName(QStringLiteral("problems"));
    summary_ = new QLabel;
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setWordWrap(true);
    barcode_ = new QLabel;
    barcode_->setObjectName(QStringLiteral("barcode"));
    barcode_->setWordWrap(true);

    auto* left = new QVBoxLayout;
    left->addWidget(columns_);
    left->addLayout(kindRow);
    left->addLayout(form);
    left->addWidget(summary_);
    left->addWidget(barcode_);
    left->addWidget(new QLabel(QStringLiteral("確かめる行:")));
    left->addWidget(problems_, 1);

    preview_ = new PagePreview;
    previous_ = new QPushButton(QStringLiteral("< 前(&B)"));
    next_ = new QPushButton(QStringLiteral("次(&N) >"));
    pageNumber_ = new QLabel;
    pageNumber_->setObjectName(QStringLiteral("pageNumber"));
    auto* paging = new QHBoxLayout;
    paging->addWidget(previous_);
    paging->addStretch();
    paging->addWidget(pageNumber_);
    paging->addStretch();
    paging->addWidget(next_);
    auto* right = new QVBoxLayout;
    right->addWidget(preview_, 1);
    right->addLayout(paging);

    auto* top = new QHBoxLayout;
    top->addLayout(left, 2);
    top->addLayout(right, 3);

    auto* pdf = new QPushButton(QStringLiteral("PDF に保存(&D)..."));
    auto* printer = new QPushButton(QStringLiteral("印刷(&P)..."));
    auto* test = new QPushButton(QStringLiteral("1枚だけ試し印刷(&T)..."));
    auto* close = new QPushButton(QStringLiteral("閉じる"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(test);
    buttons->addStretch();
    buttons->addWidget(pdf);
    buttons->addWidget(printer);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    // These fill the widgets and so come after all of them are made: layoutChosen ends in
    // choicesChanged, which draws printed_ for the first time and shows a page in the preview. The
    // signals are connected only afterwards, so that the filling does not set off the handlers.
    fillColumns();
    layoutChosen();
    listRows();
    connect(columns_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList chosen = columns_->selectionModel()->selectedColumns();
        kind_->setEnabled(!chosen.isEmpty());
        if (chosen.isEmpty())
            return;
        const auto& kinds = recipientKinds();
        const QSignalBlocker quiet(kind_);
        // With several columns chosen the box shows the kind of the first; the others may be
        // marked differently until a kind is picked.
        kind_->setCurrentIndex(
            int(std::find(kinds.begin(), kinds.end(), rows_.marks.kind(chosen.front().column())) -
                kinds.begin()));
    });
    // activated comes only from the user's own pick, so showing a column's kind above never checks
    // the book again. It also comes when the shown kind is picked once more, which is needed to
    // give the first column's kind to the others.
    connect(kind_, &QComboBox::activated, this,
            [this](int index) { markChosen(recipientKinds()[size_t(index)]); });
    connect(layouts_, &QComboBox::currentIndexChanged, this, [this] { layoutChosen(); });
    for (QRadioButton* b : {kanji_, across_, bar_, no_})
        connect(b, &QRadioButton::toggled, this, [this] { choicesChanged(); });
    connect(look_, &QComboBox::currentIndexChanged, this, [this] { choicesChanged(); });
    connect(start_, &QSpinBox::valueChanged, this, [this] { choicesChanged(); });
    // The shift of the page belongs to the paper and is saved by offsetChanged under its key; the
    // sender's shift below is one for every paper, so choicesChanged saves it.
    connect(offsetX_, &QSpinBox::valueChanged, this, [this] { offsetChanged(); });
    connect(offsetY_, &QSpinBox::valueChanged, this, [this] { offsetChanged(); });
    connect(senderX_, &QSpinBox::valueChanged, this, [this] { choicesChanged(); });
    connect(senderY_, &QSpinBox::valueChanged, this, [this] { choicesChanged(); });
    connect(sender_, &QPlainTextEdit::textChanged, this, [this] { choicesChanged(); });
    connect(previous_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(pdf, &QPushButton::clicked, this, [this] { savePdf(); });
    connect(printer, &QPushButton::clicked, this, [this] { print(false); });
    connect(test, &QPushButton::clicked, this, [this] { print(true); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(960, 640);
}

// Defined here, where BookFile and PostalData are complete types: the header only declares them,
// and their unique_ptrs could not be destroyed there.
PrintWindow::~PrintWindow() = default;

void PrintWindow::fillColumns() {
    const BookRows& book = book_->rows();
    const QStringList header = book.rowCount() > 0 ? book.items(0) : QStringList();
    // At most four rows are read: the header and three below it. The table is as wide as the
    // longest of them, so a header of 3 items over a row of 5 gives 5 columns, the last two named
    // "4 列目" and "5 列目".
    const size_t shown = std::min<size_t>(book.rowCount(), 4);
    qsizetype width = header.size();
    for (size_t r = 1; r < shown; ++r)
        width = std::max(width, book.items(r).size());
    columns_->setColumnCount(int(width));
    // An empty book has shown at 0, and 0 - 1 would wrap round in size_t.
    columns_->setRowCount(int(shown > 0 ? shown - 1 : 0));
    QStringList labels;
    for (qsizetype c = 0; c < width; ++c) {
        QString label = c < header.size() && !header[c].trimmed().isEmpty()
                            ? header[c].trimmed()
                            : QStringLiteral("%1 列目").arg(c + 1);
        // The mark is part of the heading, which is why markChosen fills the table again.
        if (rows_.marks.kind(c) != ColumnKind::Other)
            label += QStringLiteral(" [%1]").arg(kindName(rows_.marks.kind(c)));
        labels << label;
    }
    columns_->setHorizontalHeaderLabels(labels);
    for (size_t r = 1; r < shown; ++r) {
        const QStringList items = book.items(r);
        for (qsizetype c = 0; c < items.size(); ++c)
            columns_->setItem(int(r - 1), int(c), new QTableWidgetItem(items[c]));
    }
}

void PrintWindow::markChosen(ColumnKind kind) {
    // Works on a copy: if the check is cancelled, rows_ keeps its old marks and the recipients
    // that belong to them.
    BookColumns marks = rows_.marks;
    for (const QModelIndex& column : columns_->selectionModel()->selectedColumns())
        marks.mark(column.column(), kind);
    std::optional<PrintBook> rows = checkedRows(this, book_->rows(), marks, *data_);
    if (!rows)
        return;
    rows_ = std::move(*rows);
    fillColumns();
    // listRows only appends, so the entries of the former check have to go first. choicesChanged
    // comes last and draws printed_ from the new rows.
    problems_->clear();
    listRows();
    choicesChanged();
}

const PageLayout& PrintWindow::layout() const {
    // The result is not tested for null: the ids in the box come from pageLayouts(), and the box
    // must never be without a choice when this is called.
    return *layoutById(layouts_->currentData().toString());
}

// Read from the widgets at each call, so that preview, PDF and printer get the same choices. The
// forms member is left at its default here; PagePreview turns it on in its own copy.
PrintOptions PrintWindow::options() const {
    PrintOptions o;
    o.numbers = across_->isChecked() ? VerticalNumbers::Across : VerticalNumbers::Kanji;
    o.hyphen = no_->isChecked() ? VerticalHyphen::No : VerticalHyphen::Bar;
    o.sender = Sender::parse(sender_->toPlainText());
    // Tenths to millimetres: 15 in the box is 1.5 mm.
    o.offset = QPointF(offsetX_->value() / 10.0, offsetY_->value() / 10.0);
    o.senderOffset = QPointF(senderX_->value() / 10.0, senderY_->value() / 10.0);
    return o;
}

int PrintWindow::pageCount() const {
    // The box counts places from 1 and the layout from 0, so a start at 5 is passed as 4. The same
    // subtraction is made wherever start_ is handed on.
    return layout().pageCount(int(printed_.size()), start_->value() - 1);
}

void PrintWindow::layoutChosen() {
    const PageLayout& l = layout();
    UserSettings settings;
    settings.setValue(QStringLiteral("Print/Layout"), l.id);
    // Without the blockers, setting X would call offsetChanged while Y still shows the former
    // paper's shift, and that Y would be saved under the new paper's key and read back on the next
    // line.
    const QSignalBlocker bx(offsetX_), by(offsetY_), bs(start_);
    offsetX_->setValue(settings.value(settingKey(l, "OffsetX"), 0).toInt());
    offsetY_->setValue(settings.value(settingKey(l, "OffsetY"), 0).toInt());
    // A start beyond the new paper's places is pulled in: 7 becomes 4 when a page holds 4. As the
    // signal is blocked, the call of choicesChanged at the end has to bring the page count and the
    // preview up to date.
    start_->setRange(1, l.perPage());
    start_->setEnabled(l.perPage() > 1);
    // Postcards carry no barcode; on the others its absence is a choice of paper.
    barcode_->setVisible(l.kind != PageLayout::Kind::Postcard);
    barcode_->setText(
        PagePainter::printsBarcode(l)
            ? QStringLiteral("カスタマバーコード: 印刷します")
            : QStringLiteral("カスタマバーコード: 印刷しません (端から 10 mm 離せない大きさです)"));
    choicesChanged();
}

void PrintWindow::offsetChanged() {
    UserSettings settings;
    // layout() is the paper now chosen, so both shifts must already be its own; layoutChosen sees
    // to that when the paper changes.
    settings.setValue(settingKey(layout(), "OffsetX"), offsetX_->value());
    settings.setValue(settingKey(layout(), "OffsetY"), offsetY_->value());
    choicesChanged();
}

void PrintWindow::choicesChanged() {
    UserSettings settings;
    settings.setValue(QStringLiteral("Print/Numbers"),
                      across_->isChecked() ? QStringLiteral("tcy") : QStringLiteral("kanji"));
    settings.setValue(QStringLiteral("Print/Hyphen"),
                      no_->isChecked() ? QStringLiteral("no") : QStringLiteral("bar"));
    settings.setValue(QStringLiteral("Print/Sender"), sender_->toPlainText());
    settings.setValue(QStringLiteral("Print/SenderOffsetX"), senderX_->value());
    settings.setValue(QStringLiteral("Print/SenderOffsetY"), senderY_->value());
    // Until the needed columns are marked nothing is printed: printed_ is empty, the summary asks
    // for the columns, and print returns at once.
    const bool enough = rows_.columns.isEnough();
    printed_ =
        enough ? printed(rows_, look_->currentIndex() == 1 ? LookPolicy::Print : LookPolicy::Skip)
               : std::vector<CheckedRecipient>();
    const QLocale japanese(QLocale::Japanese);
    summary_->setText(enough ? QStringLiteral("%1 件中 %2 件を印刷 (%3 ページ)")
                                   .arg(japanese.toString(qulonglong(rows_.recipients.size())),
                                        japanese.toString(qulonglong(printed_.size())),
                                        japanese.toString(pageCount()))
                             : QStringLiteral("氏名と住所の列を選んでください"));
    // Stays on the page shown if it still exists, else goes to the last: with page_ at 4 and 3
    // pages left it becomes 2, and with none 0. The call is needed even when the page is the same,
    // as the preview must be painted from the new printed_.
    showPage(std::min(page_, std::max(0, pageCount() - 1)));
}

void PrintWindow::showPage(int page) {
    // The buttons pass page_ - 1 or page_ + 1 unchecked; this keeps the number within the pages,
    // and at 0 when there are none.
    page_ = std::clamp(page, 0, std::max(0, pageCount() - 1));
    // The preview keeps the address of printed_, not a copy. That holds as printed_ is a member
    // whose contents are replaced in place, but each replacement has to be followed by this call.
    preview_->show(layout(), &printed_, page_, start_->value() - 1, options());
    // Pages count from 0 inside and from 1 for the user: page_ 0 of 3 reads "1 / 3", and no pages
    // read "0 / 0".
    pageNumber_->setText(
        QStringLiteral("%1 / %2").arg(pageCount() ? page_ + 1 : 0).arg(pageCount()));
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < pageCount());
}

void PrintWindow::listRows() {
    using Check = CheckedRecipient::Check;
    for (size_t i = 0; i < rows_.recipients.size(); ++i) {
        const CheckedRecipient& r = rows_.recipients[i];
        // rows_.rows runs parallel to the recipients and gives the row number shown. The name is
        // put in last, so that a "%1" within a name is not taken for a place to fill.
        const QString row = QStringLiteral("%1 行目 %2: ").arg(rows_.rows[i]).arg(r.recipient.name);
        if (r.check == Check::NoCode)
            problems_->addItem(row + QStringLiteral("郵便番号なし (印刷しません)"));
        else if (r.check == Check::NeedsLook)
            problems_->addItem(row + QStringLiteral("要確認 ") + r.note);
        // Asked for every recipient, whatever its check said, so one row may stand in the list
        // twice: once for its code or address and once for its characters.
        const QString missing = undrawable(r.recipient);
        if (!missing.isEmpty())
            problems_->addItem(row + QStringLiteral("フォントにない文字 ") + missing);
    }
}

bool PrintWindow::writePdf(const QString& path) {
    const auto box = progressBox(this, QStringLiteral("PDF を書いています..."), pageCount());
    try {
        // The total in the box and the pages written both come from printed_ and start_, which the
        // modal box keeps the user from changing meanwhile.
        const bool done = PdfOutput::write(path, layout(), printed_, start_->value() - 1, options(),
                                           pageProgress(*box));
        box->close();
        return done;
    } catch (const AppError& e) {
        // Closed before the message, so that the progress box does not stand beside it.
        box->close();
        MessageBox::information(this, e.description(), caption);
        return false;
    }
}

void PrintWindow::savePdf() {
    const QFileInfo book(bookPath_);
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("PDF に保存"),
        book.dir().filePath(book.completeBaseName() + u'-' + layout().id + QStringLiteral(".pdf")),
        QStringLiteral("PDF ファイル (*.pdf)"));
    // The path is empty when the dialog was cancelled. The result of writePdf is not needed, as it
    // tells a failure itself.
    if (!path.isEmpty())
        writePdf(path);
}

void PrintWindow::print(bool testCard) {
    // Also guards front() below, which needs at least one recipient.
    if (printed_.empty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so that it starts from the layout's paper.
    PdfOutput::setPaper(printer, layout());
    // Puts the origin at the corner of the paper instead of the printable area; otherwise
    // everything would be shifted by the printer's margins.
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The test prints the first recipient alone, at the start position chosen, with the same
    // options as the full run.
    const std::vector<CheckedRecipient> one{printed_.front()};
    const std::vector<CheckedRecipient>& cards = testCard ? one : printed_;
    const auto box = progressBox(this, QStringLiteral("印刷しています..."),
                                 layout().pageCount(int(cards.size()), start_->value() - 1));
    // The resolution is read only now, since the user may have picked another printer or quality
    // in the dialog.
    PdfOutput::paintPages(printer, printer.resolution(), layout(), cards, start_->value() - 1,
                          options(), pageProgress(*box));
}
