/*
 * Searches the postal data as the user types and hands the chosen town to the main window or to
 * the clipboard. Each change of the text runs search, which gets the data through currentData,
 * puts an address answer before the plain matches and gives both to the model. The rows point into
 * the index owned by data_, so the model is cleared before that data is rebuilt or invalidated.
 * The entries of answer_ stand in the same order as the first rows of the table, which copyChosen
 * relies on. The buttons, the menu and the keys all act on the table's current row.
 */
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
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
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
    // A longer pasted text is cut to this length; search says so in the count once the limit is
    // reached.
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
    // The height of the font plus 6 pixels, measured after the font was set.
    table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(table_->font()).height() + 6);
    QHeaderView* header = table_->horizontalHeader();
    header->setStretchLastSection(true);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Widths follow the font rather than fixed pixels. The code column is eight digits and 40
    // pixels for the icon and margins: with digits 7 pixels wide that is 7 * 8 + 40 = 96.
    const QFontMetrics metrics(table_->font());
    const int digit = metrics.horizontalAdvance(QStringLiteral("0"));
    const int kanji = metrics.horizontalAdvance(QStringLiteral("都"));
    // The code with the mark of an answer before it.
    table_->setColumnWidth(LookupResultModel::Code, digit * 8 + 40);
    table_->setColumnWidth(LookupResultModel::Address, kanji * 22);
    table_->setColumnWidth(LookupResultModel::Reading, kanji * 18);

    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("count"));
    show_ = button(QStringLiteral("表示(&V)"), "show", this);
    copy_ = button(QStringLiteral("コピー(&C)"), "copy", this);
    copy_->setToolTip(QStringLiteral("〒と町域の行をコピー"));
    copyChoices_ = new QToolButton(this);
    copyChoices_->setObjectName(QStringLiteral("copyChoices"));
    copyChoices_->setAccessibleName(QStringLiteral("コピーの形式"));
    copyChoices_->setToolTip(QStringLiteral("郵便番号だけ、入力した番地つきの住所などをコピー"));
    copyChoices_->setArrowType(Qt::DownArrow);
    copyChoices_->setPopupMode(QToolButton::InstantPopup);
    // The same menu also opens on a right click in the table.
    copyChoices_->setMenu(copyMenu());
    QPushButton* close = button(QStringLiteral("閉じる"), "close", this);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setAccessibleName(QStringLiteral("データ"));
    // Takes a passing message off the status line after 2.5 seconds.
    statusBack_ = new QTimer(this);
    statusBack_->setSingleShot(true);
    statusBack_->setInterval(2500);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(count_, 1);
    buttons->addWidget(show_);
    buttons->addWidget(copy_);
    buttons->addWidget(copyChoices_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(search_);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    layout->addWidget(status_);
    resize(kanji * 62, kanji * 32);

    connect(search_, &QLineEdit::textChanged, this, [this] { search(); });
    connect(search_, &QLineEdit::returnPressed, this, [this] { showChosen(); });
    connect(table_, &QTableView::doubleClicked, this, [this] { showChosen(); });
    // The selection model exists only from setModel on, and a new model would bring a new one, so
    // this connection has to come after it.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { chosenChanged(); });
    // A reset clears the current row without emitting currentRowChanged, so the buttons need this
    // second signal to go grey when the rows vanish. The view connected itself to the reset
    // earlier, in setModel, and has dropped its current row by the time this runs.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { chosenChanged(); });
    connect(show_, &QPushButton::clicked, this, [this] { showChosen(); });
    connect(copy_, &QPushButton::clicked, this, [this] { copyChosen(); });
    connect(statusBack_, &QTimer::timeout, this, [this] { tell(QString()); });
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Without a current row there is nothing to copy, and no menu opens. The position comes in the
    // coordinates of the viewport, not of the table with its header.
    connect(table_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (chosenRow() >= 0)
            copyChoices_->menu()->popup(table_->viewport()->mapToGlobal(at));
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    connect(find, &QShortcut::activated, this, [this] { showAndSelect(); });
    search_->installEventFilter(this);
    table_->installEventFilter(this);
    // No row is chosen yet, so the buttons start disabled.
    chosenChanged();
}

namespace {

const QString geometryKey = QStringLiteral("LookupWindow");

} // namespace

// The program may end with the window open.
LookupWindow::~LookupWindow() {
    // When the base class hides the window during destruction, the override of hideEvent is no
    // longer reached, so the geometry is saved here.
    if (isVisible())
        WindowGeometry::save(this, geometryKey, table_->horizontalHeader());
}

void LookupWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    WindowGeometry::save(this, geometryKey, table_->horizontalHeader());
}

void LookupWindow::showAndSelect() {
    // Restored once, before the first show, so that the window does not jump; later showings leave
    // it where the user put it.
    if (!placed_) {
        WindowGeometry::restore(this, parentWidget(), geometryKey, table_->horizontalHeader());
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
    // The old text is selected, so typing replaces it at once.
    search_->setFocus();
    search_->selectAll();
    // Read once the window stands on the screen, so that it opens as fast as
    // ever and its line says which data it searches before the first search,
    // which then finds the data read.
    QTimer::singleShot(0, this, [this] { readData(); });
}

// Runs from the event loop after the window was shown. It may have been closed in the meantime, or
// a search may already have read the data; then there is nothing to do.
void LookupWindow::readData() {
    if (!isVisible() || !data_.needsBuild())
        return;
    // Clears the table and writes its progress into the count, so both have to be brought up to
    // date below: by a new search if there is a text, else by emptying the count.
    const PostalData* postal = currentData();
    if (!postal) {
        count_->setText(data_.error());
        return;
    }
    if (!search_->text().isEmpty())
        search();
    else
        count_->clear();
    tell(QString());
}

// The rows go first, because they refer to the index that invalidating gives up. A hidden window
// reads nothing now; the next showAndSelect queues readData, which reads the file and repeats the
// search.
void LookupWindow::databaseChanged() {
    model_->clear();
    data_.invalidate();
    if (isVisible())
        search();
}

void LookupWindow::search() {
    const QString text = search_->text();
    const LookupQuery query = readQuery(text);
    // Tested before the data is asked for, so an empty box never starts a build.
    if (query.kind == LookupQuery::Kind::Nothing) {
        model_->clear();
        count_->clear();
        return;
    }
    const PostalData* postal = currentData();
    // Cleared together with the new text being noted, so that a copy never joins an earlier answer
    // to the text typed now.
    answer_.clear();
    answeredText_ = text;
    if (!postal) {
        model_->clear();
        count_->setText(data_.error());
        status_->clear();
        return;
    }
    // A running timer means that a message is still on show; it puts the summary back itself when
    // it ends.
    if (!statusBack_->isActive())
        status_->setText(postal->summary());
    // With more terms than mostTerms the search by terms is left out and the text is read as an
    // address alone; the count tells the user so.
    const bool termRows = query.terms.size() <= mostTerms;
    QueryAnswer found =
        answerQuery(*postal, text, {cap, termRows ? TermSearch::Rows : TermSearch::Never, true});
    // A text that reads as an address shows its answer first, marked.
    std::vector<LookupResultModel::Answered> answer;
    if (!found.byCode()) {
        // Kept in the order in which the rows are added below, so row n of the table is answer_[n]
        // as long as n is less than its size.
        answer_ = found.found.candidates;
        using Mark = LookupResultModel::Mark;
        // The certainty applies to the first candidate alone. Three candidates with a sure answer
        // are marked 確定, 候補, 候補; with an unsure one, 要確認, 候補, 候補.
        const Mark best =
            found.found.certainty == AddressAnswer::Certainty::Sure ? Mark::Sure : Mark::NeedsLook;
        for (const AddressCandidate& c : answer_)
            answer.push_back({c.entry, answer.empty() ? best : Mark::Candidate});
    }
    // Counted before the rows and the answer are moved into the model, as the moved vectors can no
    // longer be relied on for their sizes.
    const size_t shown = answer.size() + found.rows.rows.size();
    QString counted = ResultText::count(shown, found.rows.more);
    if (!answer.empty())
        // The answer's certainty and its reason in full, beside the count.
        counted += QStringLiteral(" ― %1 (%2)")
                       .arg(LookupResultModel::markText(answer.front().mark), found.found.how);
    // The model keeps the address of this lookup index, which is why currentData and
    // databaseChanged clear the model first.
    model_->setRows(&postal->lookup(), std::move(found.rows.rows), std::move(answer));
    // At most one remark is added, and the first that applies wins: a text outside the coverage is
    // reported as such even if it also has too many terms or reaches the length limit.
    if (found.outside)
        counted += QStringLiteral(" ― ") + postal->coverage().outsideText();
    else if (!termRows)
        counted += QStringLiteral(" (語が多すぎるため、住所としてだけ読みました。%1 語まで)")
                       .arg(mostTerms);
    else if (text.size() >= longestText)
        counted += QStringLiteral(" (%1 文字までを検索しました)").arg(longestText);
    count_->setText(counted);
    // The reset left no current row. Choosing the first lets Enter in the search box show the best
    // match directly.
    if (shown > 0)
        table_->setCurrentIndex(model_->index(0, 0));
}

// The data of the file as it is now. A build reads the whole file, which
// takes a while on the national data: the count says so meanwhile, under the
// wait cursor.
const PostalData* LookupWindow::currentData() {
    // Data that is up to date is returned at once, with the table untouched. Otherwise the result
    // may be null after a failed build, and callers show data_.error() then.
    if (!data_.needsBuild())
        return data_.data();
    // The rows shown belong to the index that the build replaces.
    model_->clear();
    count_->setText(QStringLiteral("読み込み中…"));
    // Painted immediately: the build blocks the event loop, so an ordinary update would appear
    // only after it was over.
    count_->repaint();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out, an exception from the build included.
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    return data_.data();
}

// The current row stands for the chosen one; -1 means none, and each caller tests for it.
int LookupWindow::chosenRow() const {
    const QModelIndex current = table_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void LookupWindow::chosenChanged() {
    const bool chosen = chosenRow() >= 0;
    show_->setEnabled(chosen);
    copy_->setEnabled(chosen);
    copyChoices_->setEnabled(chosen);
}

void LookupWindow::showChosen() {
    const int row = chosenRow();
    if (row < 0)
        return;
    ErrorGuard::run(this, [&] {
        // Copied before the search below, which replaces the rows: afterwards the same row number
        // may name another town, or none.
        const LookupEntry entry = model_->entry(row);
        // A file replaced or written since the search is searched again, so
        // that the table shows what the main window will; the town chosen is
        // still the one shown, found by what it is.
        if (data_.needsBuild())
            search();
        // showTown_ is called only for an entry that has a place, and its false means that the
        // town could not be shown. The next branch is reached after a successful call and merely
        // explains what was shown.
        if (!entry.place || !showTown_(*entry.place))
            MessageBox::information(
                this,
                QStringLiteral("この町域はメインウィンドウの一覧にないため、表示できません。"));
        else if (entry.place->townCode.isEmpty())
            // An office whose town the lists do not hold: its city is shown.
            MessageBox::information(
                this, QStringLiteral("この事業所の町域はメインウィンドウの一覧にないため、"
                                     "市区町村 %1 を表示しました。")
                          .arg(entry.place->cityName));
    });
}

// Each action carries its own format to copyChosen, so a new format needs an entry here and a
// branch there.
QMenu* LookupWindow::copyMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("copyMenu"));
    const auto add = [&](const QString& text, Copied what) {
        connect(menu->addAction(text), &QAction::triggered, this,
                [this, what] { copyChosen(what); });
    };
    add(QStringLiteral("郵便番号だけ(&P)"), Copied::CodeAlone);
    add(QStringLiteral("〒と住所 (入力した番地・建物つき)(&A)"), Copied::AddressAsTyped);
    add(QStringLiteral("〒と町域の行(&T)"), Copied::TownLine);
    return menu;
}

void LookupWindow::copyChosen(Copied what) {
    const int row = chosenRow();
    if (row < 0)
        return;
    const LookupEntry entry = model_->entry(row);
    // The town line is the fallback for every format. A typed address needs an entry of the answer
    // that is not an office: with 2 candidates, rows 0 and 1 can take the typed rest, while row 2
    // comes from the search and is copied as its town line.
    QString text = ResultText::clipboardLine(entry);
    if (what == Copied::CodeAlone)
        text = ResultText::displayCode(entry.code);
    else if (what == Copied::AddressAsTyped && static_cast<size_t>(row) < answer_.size() &&
             !answer_[static_cast<size_t>(row)].office)
        text = ResultText::lineWithTyped(entry, answer_[static_cast<size_t>(row)].city,
                                         answer_[static_cast<size_t>(row)].town, answeredText_);
    QGuiApplication::clipboard()->setText(text);
    tell(QStringLiteral("コピーしました: ") + text);
}

// An empty text means going back to the summary of the data; any other text is shown until the
// timer ends.
void LookupWindow::tell(const QString& text) {
    if (text.isEmpty()) {
        // Asks needsBuild first, because data() would otherwise start a build just to fill the
        // status line. The line stays empty until the data is read.
        const PostalData* postal = data_.needsBuild() ? nullptr : data_.data();
        status_->setText(postal ? postal->summary() : QString());
        return;
    }
    status_->setText(text);
    // Starting a running timer begins its time anew, so a second copy gets its full 2.5 seconds.
    statusBack_->start();
}

// Down leaves the search box for the table; in the table Enter is 表示 and
// Ctrl+C コピー.
bool LookupWindow::eventFilter(QObject* watched, QEvent* event) {
    // Both kinds of event are key events, which makes the cast below valid; everything else goes
    // on to the dialog.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // With no rows Down keeps its usual meaning, and the focus stays in the box.
    if (watched == search_ && event->type() == QEvent::KeyPress && key->key() == Qt::Key_Down &&
        model_->rowCount() > 0) {
        table_->setFocus();
        // A row already chosen is kept, so going back and forth between box and table does not
        // lose it.
        if (chosenRow() < 0)
            table_->setCurrentIndex(model_->index(0, 0));
        return true;
    }
    if (watched == table_) {
        // The press arrives twice, first as ShortcutOverride. Accepting that keeps a shortcut
        // elsewhere from taking Ctrl+C, and copying only on KeyPress makes one copy of it.
        // Returning true also keeps the table from copying the text of the current cell over it.
        if (key->matches(QKeySequence::Copy)) {
            if (event->type() == QEvent::KeyPress)
                copyChosen();
            event->accept();
            return true;
        }
        // Return is the main key and Enter the one on the number pad.
        if (event->type() == QEvent::KeyPress &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            showChosen();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
