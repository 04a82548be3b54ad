#include "gui/lookupwindow/LookupWindow.h"

#include "answer/QueryAnswer.h"
#include "gui/lookupwindow/LookupResultModel.h"
#include "gui/ui/ErrorGuard.h"
#include "gui/ui/Fonts.h"
#include "gui/ui/MessageBox.h"
#include "gui/ui/WindowGeometry.h"
#include "lookup/LookupQuery.h"
#include "lookup/ResultText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Enter belongs to the search box and the table, never to a button.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace

LookupWindow::LookupWindow(std::function<QString()> databasePath, ShowTown showTown,
                           QWidget* parent)
    : QDialog(parent)
    , data_(std::move(databasePath))
    , showTown_(std::move(showTown))
    , model_(new LookupResultModel(this)) {
    setObjectName(QStringLiteral("LookupWindow"));
    setWindowTitle(QStringLiteral("検索"));
    setModal(false);
    setFont(Fonts::msPGothicFont());
    setSizeGripEnabled(true);

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("search"));
    search_->setAccessibleName(QStringLiteral("検索"));
    search_->setPlaceholderText(QStringLiteral("郵便番号、住所またはカナ"));
    search_->setClearButtonEnabled(true);
    search_->setMaxLength(longestText);

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("results"));
    table_->setAccessibleName(QStringLiteral("検索結果"));
    table_->setModel(model_);
    // The lists' fixed-pitch font, in which half-width kana read as well as
    // full-width names.
    table_->setFont(Fonts::terminalFont());
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->setAlternatingRowColors(true);
    table_->verticalHeader()->hide();
    // Rows of one height, columns of set widths: the table never measures the
    // rows it does not show.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(table_->font()).height() + 6);
    QHeaderView* header = table_->horizontalHeader();
    header->setStretchLastSection(true);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QFontMetrics metrics(table_->font());
    const int digit = metrics.horizontalAdvance(QStringLiteral("0"));
    const int kanji = metrics.horizontalAdvance(QStringLiteral("都"));
    table_->setColumnWidth(LookupResultModel::Code, digit * 8 + 16);
    table_->setColumnWidth(LookupResultModel::Address, kanji * 22);
    table_->setColumnWidth(LookupResultModel::Reading, kanji * 18);

    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("count"));
    show_ = button(QStringLiteral("表示(&V)"), "show", this);
    copy_ = button(QStringLiteral("コピー(&C)"), "copy", this);
    QPushButton* close = button(QStringLiteral("閉じる"), "close", this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(count_, 1);
    buttons->addWidget(show_);
    buttons->addWidget(copy_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(search_);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    resize(kanji * 62, kanji * 32);

    connect(search_, &QLineEdit::textChanged, this, [this] { search(); });
    connect(search_, &QLineEdit::returnPressed, this, [this] { showChosen(); });
    connect(table_, &QTableView::doubleClicked, this, [this] { showChosen(); });
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { chosenChanged(); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { chosenChanged(); });
    connect(show_, &QPushButton::clicked, this, [this] { showChosen(); });
    connect(copy_, &QPushButton::clicked, this, [this] { copyChosen(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    connect(find, &QShortcut::activated, this, [this] { showAndSelect(); });
    search_->installEventFilter(this);
    table_->installEventFilter(this);
    chosenChanged();
}

namespace {

const QString geometryKey = QStringLiteral("LookupWindow");

} // namespace

// The program may end with the window open.
LookupWindow::~LookupWindow() {
    if (isVisible())
        WindowGeometry::save(this, geometryKey, table_->horizontalHeader());
}

void LookupWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    WindowGeometry::save(this, geometryKey, table_->horizontalHeader());
}

void LookupWindow::showAndSelect() {
    if (!placed_) {
        WindowGeometry::restore(this, parentWidget(), geometryKey, table_->horizontalHeader());
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
    search_->setFocus();
    search_->selectAll();
}

void LookupWindow::databaseChanged() {
    model_->clear();
    data_.invalidate();
    if (isVisible())
        search();
}

void LookupWindow::search() {
    const QString text = search_->text();
    const LookupQuery query = readQuery(text);
    if (query.kind == LookupQuery::Kind::Nothing) {
        model_->clear();
        count_->clear();
        return;
    }
    const PostalData* postal = currentData();
    if (!postal) {
        model_->clear();
        count_->setText(data_.error());
        return;
    }
    const bool termRows = query.terms.size() <= mostTerms;
    QueryAnswer found =
        answerQuery(*postal, text, {cap, termRows ? TermSearch::Rows : TermSearch::Never, true});
    // A text that reads as an address shows its answer first.
    std::vector<LookupEntry> answer;
    if (!found.byCode())
        for (const AddressCandidate& c : found.found.candidates)
            answer.push_back(c.entry);
    const size_t shown = answer.size() + found.rows.rows.size();
    model_->setRows(&postal->lookup(), std::move(found.rows.rows), std::move(answer));
    QString counted = ResultText::count(shown, found.rows.more);
    if (!termRows)
        counted += QStringLiteral(" (語が多すぎるため、住所としてだけ読みました。%1 語まで)")
                       .arg(mostTerms);
    else if (text.size() >= longestText)
        counted += QStringLiteral(" (%1 文字までを検索しました)").arg(longestText);
    count_->setText(counted);
    if (shown > 0)
        table_->setCurrentIndex(model_->index(0, 0));
}

// The data of the file as it is now. A build reads the whole file, which
// takes a while on the national data: the count says so meanwhile, under the
// wait cursor.
const PostalData* LookupWindow::currentData() {
    if (!data_.needsBuild())
        return data_.data();
    // The rows shown belong to the index that the build replaces.
    model_->clear();
    count_->setText(QStringLiteral("読み込み中…"));
    count_->repaint();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    return data_.data();
}

int LookupWindow::chosenRow() const {
    const QModelIndex current = table_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void LookupWindow::chosenChanged() {
    const bool chosen = chosenRow() >= 0;
    show_->setEnabled(chosen);
    copy_->setEnabled(chosen);
}

void LookupWindow::showChosen() {
    const int row = chosenRow();
    if (row < 0)
        return;
    ErrorGuard::run(this, [&] {
        const LookupEntry entry = model_->entry(row);
        // A file replaced or written since the search is searched again, so
        // that the table shows what the main window will; the town chosen is
        // still the one shown, found by what it is.
        if (data_.needsBuild())
            search();
        if (!entry.place || !showTown_(*entry.place))
            MessageBox::information(
                this,
                QStringLiteral("この町域はメインウィンドウの一覧にないため、表示できません。"));
    });
}

void LookupWindow::copyChosen() {
    const int row = chosenRow();
    if (row >= 0)
        QGuiApplication::clipboard()->setText(ResultText::clipboardLine(model_->entry(row)));
}

// Down leaves the search box for the table; in the table Enter is 表示 and
// Ctrl+C コピー.
bool LookupWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == search_ && event->type() == QEvent::KeyPress && key->key() == Qt::Key_Down &&
        model_->rowCount() > 0) {
        table_->setFocus();
        if (chosenRow() < 0)
            table_->setCurrentIndex(model_->index(0, 0));
        return true;
    }
    if (watched == table_) {
        if (key->matches(QKeySequence::Copy)) {
            if (event->type() == QEvent::KeyPress)
                copyChosen();
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            showChosen();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
