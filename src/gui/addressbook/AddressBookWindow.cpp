#include "gui/addressbook/AddressBookWindow.h"

#include "addressbook/AddressBook.h"
#include "addressbook/BookHeader.h"
#include "base/AppError.h"
#include "gui/addressbook/AddressBookFiles.h"
#include "gui/addressbook/BookRun.h"
#include "gui/ui/ErrorGuard.h"
#include "gui/ui/Fonts.h"
#include "gui/ui/MessageBox.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QUrl>

using BookAnswers::Kind;

namespace {

const QString caption = QStringLiteral("住所録に郵便番号");

QString number(qulonglong n) {
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(n);
}

} // namespace

void AddressBookWindow::start(QWidget* parent, std::function<QString()> databasePath) {
    const QString path = AddressBookFiles::askBook(parent);
    if (path.isEmpty())
        return;
    std::shared_ptr<const AddressBook> book;
    try {
        book = std::make_shared<const AddressBook>(AddressBook::read(path));
    } catch (const AppError& e) {
        MessageBox::information(parent, e.description(), caption);
        return;
    }
    auto* window = new AddressBookWindow(std::move(book), std::move(databasePath), parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

AddressBookWindow::AddressBookWindow(std::shared_ptr<const AddressBook> book,
                                     std::function<QString()> databasePath, QWidget* parent)
    : QDialog(parent)
    , book_(std::move(book))
    , databasePath_(std::move(databasePath)) {
    setObjectName(QStringLiteral("AddressBookWindow"));
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(Fonts::msPGothicFont(10));
    auto* layout = new QVBoxLayout(this);

    const QString encoding = book_->encoding() == TextCoding::Encoding::Utf8
                                 ? QStringLiteral("UTF-8")
                                 : QStringLiteral("Shift_JIS");
    auto* file = new QLabel(
        QStringLiteral("%1 (%2、%3 行)")
            .arg(QDir::toNativeSeparators(book_->path()), encoding, number(book_->rowCount())),
        this);
    file->setObjectName(QStringLiteral("file"));
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(file);

    auto* how =
        new QLabel(QStringLiteral("住所の入った列を選んでください。列の見出しをクリックします。"
                                  "複数の列は左から順につなげます。"),
                   this);
    how->setWordWrap(true);
    layout->addWidget(how);
    header_ = new QCheckBox(QStringLiteral("1 行目は見出し(&H)"), this);
    header_->setObjectName(QStringLiteral("header"));
    layout->addWidget(header_);

    preview_ = new QTableWidget(this);
    preview_->setObjectName(QStringLiteral("preview"));
    preview_->setSelectionBehavior(QAbstractItemView::SelectColumns);
    preview_->setSelectionMode(QAbstractItemView::MultiSelection);
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->setWordWrap(false);
    preview_->verticalHeader()->setDefaultSectionSize(preview_->fontMetrics().height() + 6);
    preview_->setAccessibleName(QStringLiteral("住所録の最初の行"));
    layout->addWidget(preview_, 1);

    auto* kindRow = new QHBoxLayout;
    chosen_ = new QLabel(this);
    chosen_->setObjectName(QStringLiteral("chosen"));
    kindRow->addWidget(chosen_, 1);
    addresses_ = new QRadioButton(QStringLiteral("住所から郵便番号(&A)"), this);
    addresses_->setObjectName(QStringLiteral("addresses"));
    codes_ = new QRadioButton(QStringLiteral("郵便番号から住所(&C)"), this);
    codes_->setObjectName(QStringLiteral("codes"));
    addresses_->setChecked(true);
    kindRow->addWidget(addresses_);
    kindRow->addWidget(codes_);
    layout->addLayout(kindRow);

    auto* progressRow = new QHBoxLayout;
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setTextVisible(false);
    progress_->setAccessibleName(QStringLiteral("進み具合"));
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("count"));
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
    openFolder_ = new QPushButton(QStringLiteral("フォルダを開く(&O)"), this);
    openFolder_->setObjectName(QStringLiteral("openFolder"));
    openFolder_->setEnabled(false);
    summaryRow->addWidget(summary_, 1);
    summaryRow->addWidget(openFolder_);
    layout->addLayout(summaryRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    convert_ = new QPushButton(QStringLiteral("郵便番号を付ける(&R)..."), this);
    convert_->setObjectName(QStringLiteral("convert"));
    convert_->setDefault(true);
    close_ = new QPushButton(QStringLiteral("閉じる"), this);
    close_->setObjectName(QStringLiteral("close"));
    close_->setAutoDefault(false);
    buttons->addWidget(convert_);
    buttons->addWidget(close_);
    layout->addLayout(buttons);

    auto guarded = [this](auto f) { return [this, f] { ErrorGuard::run(this, f); }; };
    connect(header_, &QCheckBox::toggled, this, guarded([this] { fillPreview(); }));
    connect(preview_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            guarded([this] { columnsChosen(); }));
    connect(convert_, &QPushButton::clicked, this, guarded([this] { convert(); }));
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (run_)
            run_->cancel();
    });
    connect(openFolder_, &QPushButton::clicked, this, guarded([this] { openFolder(); }));
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    const QStringList first = book_->rowCount() ? book_->items(0) : QStringList();
    header_->setChecked(BookHeader::looksLikeHeader(first));
    fillPreview();
    chooseLikelyColumns();
    running(false);
    resize(760, 520);
}

AddressBookWindow::~AddressBookWindow() = default;

void AddressBookWindow::fillPreview() {
    const bool header = header_->isChecked();
    const auto columns = static_cast<int>(book_->columnCount(previewRows + 1));
    const QModelIndexList kept = preview_->selectionModel()->selectedColumns();
    preview_->clear();
    preview_->setColumnCount(columns);
    QStringList labels;
    const QStringList first = header && book_->rowCount() ? book_->items(0) : QStringList();
    for (int c = 0; c < columns; ++c)
        labels << (c < first.size() && !first[c].isEmpty() ? first[c]
                                                           : QStringLiteral("%1 列目").arg(c + 1));
    preview_->setHorizontalHeaderLabels(labels);
    const size_t from = header ? 1 : 0;
    const size_t to = std::min(book_->rowCount(), from + previewRows);
    preview_->setRowCount(static_cast<int>(to - from));
    QStringList rowLabels;
    for (size_t r = from; r < to; ++r) {
        const QStringList items = book_->items(r);
        for (int c = 0; c < items.size(); ++c) {
            QString shown = items[c];
            shown.replace(u'\r', u' ').replace(u'\n', u' ');
            preview_->setItem(static_cast<int>(r - from), c, new QTableWidgetItem(shown));
        }
        rowLabels << QString::number(r + 1);
    }
    preview_->setVerticalHeaderLabels(rowLabels);
    preview_->resizeColumnsToContents();
    const int widest = preview_->fontMetrics().horizontalAdvance(QString(24, u'あ'));
    for (int c = 0; c < columns; ++c)
        preview_->setColumnWidth(c, std::min(preview_->columnWidth(c), widest));
    for (const QModelIndex& column : kept)
        preview_->selectColumn(column.column());
    columnsChosen();
}

void AddressBookWindow::chooseLikelyColumns() {
    if (!header_->isChecked())
        return;
    for (const qsizetype c : BookHeader::likelyColumns(book_->items(0)))
        preview_->selectColumn(static_cast<int>(c));
}

BookConversion::Settings AddressBookWindow::settings() const {
    BookConversion::Settings s;
    for (const QModelIndex& column : preview_->selectionModel()->selectedColumns())
        s.columns.push_back(column.column());
    std::sort(s.columns.begin(), s.columns.end());
    s.header = header_->isChecked();
    s.kind = codes_->isChecked() ? Kind::Codes : Kind::Addresses;
    return s;
}

// The choice tells which columns are joined, and whether they read as codes.
void AddressBookWindow::columnsChosen() {
    const BookConversion::Settings s = settings();
    QStringList names;
    for (const qsizetype c : s.columns)
        names << preview_->horizontalHeaderItem(static_cast<int>(c))->text();
    chosen_->setText(names.isEmpty()
                         ? QStringLiteral("列が選ばれていません")
                         : QStringLiteral("選んだ列: ") + names.join(QStringLiteral(" + ")));
    std::vector<QString> texts;
    for (int r = 0; r < preview_->rowCount(); ++r) {
        QStringList items;
        for (int c = 0; c < preview_->columnCount(); ++c)
            items << (preview_->item(r, c) ? preview_->item(r, c)->text() : QString());
        texts.push_back(BookAnswers::joined(items, s.columns));
    }
    if (!s.columns.empty())
        (BookAnswers::guessKind(texts) == Kind::Codes ? codes_ : addresses_)->setChecked(true);
    convert_->setEnabled(!s.columns.empty() && !run_);
}

void AddressBookWindow::running(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{header_, preview_, addresses_, codes_})
        w->setEnabled(!on);
    convert_->setEnabled(!on && !settings().columns.empty());
    cancel_->setEnabled(on);
    progress_->setVisible(on);
    count_->setVisible(on);
    cancel_->setVisible(on);
}

void AddressBookWindow::convert() {
    if (run_)
        return;
    const BookConversion::Settings s = settings();
    BookConversion::checkColumns(*book_, s);
    const QString output =
        AddressBookFiles::askOutput(this, BookConversion::proposedOutput(book_->path()));
    if (output.isEmpty())
        return;
    if (BookConversion::isSameFile(book_->path(), output)) {
        MessageBox::information(
            this, QStringLiteral("元の住所録には書き込めません。別の名前を選んでください。"),
            caption);
        return;
    }
    if (QFileInfo::exists(output) &&
        MessageBox::question(this,
                             QStringLiteral("%1 は既にあります。置き換えますか？")
                                 .arg(QDir::toNativeSeparators(output)),
                             caption) != MessageBox::Yes)
        return;

    output_ = output;
    summary_->clear();
    openFolder_->setEnabled(false);
    const size_t rows = BookConversion::dataRows(*book_, s.header);
    progress_->setRange(0, 0);
    count_->setText(QStringLiteral("データを読み込んでいます"));
    run_ = new BookRun(databasePath_(), book_, s, output, this);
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
            [this, run = run_](std::optional<BookConversion::Counts> counts, QString error) {
                if (run == run_)
                    ErrorGuard::run(this, [&] { finished(counts, error); });
            });
    running(true);
    run_->start();
}

void AddressBookWindow::finished(const std::optional<BookConversion::Counts>& counts,
                                 const QString& error) {
    run_->deleteLater();
    run_ = nullptr;
    running(false);
    if (!error.isEmpty()) {
        summary_->setText(QStringLiteral("書き出せませんでした。"));
        MessageBox::information(this, error, caption);
        return;
    }
    if (!counts) {
        summary_->setText(QStringLiteral("キャンセルしました。ファイルは作られていません。"));
        return;
    }
    summary_->setText(BookConversion::summaryText(*counts) +
                      QStringLiteral("\n書き出したファイル: ") + QDir::toNativeSeparators(output_));
    openFolder_->setEnabled(true);
    openFolder_->setFocus();
}

void AddressBookWindow::openFolder() {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(output_).absolutePath()));
}

// Closing while the rows are matched cancels: the new file is not written.
void AddressBookWindow::reject() {
    if (run_) {
        run_->cancel();
        delete run_;
        run_ = nullptr;
    }
    QDialog::reject();
}
