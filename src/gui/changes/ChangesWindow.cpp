/*
 * Shows one refresh of the postal data at a time as a tree of prefecture, city and change. The
 * constructor reads the list of refreshes from the snapshot and fills the combo box; choosing one
 * runs entryChosen, which loads its changes into changes_ and calls fill. Typing in the search box
 * calls fill alone, so narrowing never reads the database again. The position in the combo box is
 * also the position in entries_, and both entryChosen and save rely on that. The save goes through
 * a dialog or, when one is set, a hook shared by all windows.
 */
#include "gui/changes/ChangesWindow.h"

#include "base/AppError.h"
#include "changes/ChangeCounts.h"
#include "changes/ChangeCsv.h"
#include "changes/ChangeFields.h"
#include "changes/ChangeNames.h"
#include "db/DBEngine.h"
#include "gui/ui/ErrorGuard.h"
#include "gui/ui/Fonts.h"
#include "gui/ui/MessageBox.h"
#include "gui/ui/WindowGeometry.h"
#include "lookup/ResultText.h"
#include "lookup/SearchFold.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Names the stored geometry; saving and restoring must use the same key.
const QString geometryKey = QStringLiteral("ChangesWindow");

// The static inside the function is made on first use and shared by every window. While it is
// empty, save shows the file dialog.
std::function<QString(const QString&)>& saveHook() {
    static std::function<QString(const QString&)> hook;
    return hook;
}

// An entry as the list of refreshes names it, the last one first.
QString entryLabel(const ChangeEntry& e) {
    // The first 16 characters drop the seconds: 2025/04/01 09:30:15 is listed as 2025/04/01 09:30.
    QString label = e.refreshedAt.left(16);
    if (!e.dataDate.isEmpty())
        label += QStringLiteral("  (データ %1)").arg(e.dataDate);
    return label + QStringLiteral("  ") + e.fileName;
}

// The Japanese locale groups the digits, so 1234 reads 1,234 件.
QString counted(int n) {
    return QStringLiteral("%1 件").arg(QLocale(QLocale::Japanese, QLocale::Japan).toString(n));
}

} // namespace

// The snapshot is opened before the window is constructed, and both happen inside the guard, so an
// exception from either leaves nothing on the screen. The window outlives this call and deletes
// itself when it is closed.
void ChangesWindow::open(QWidget* parent, const QString& databasePath) {
    ErrorGuard::run(parent, [&] {
        auto* window = new ChangesWindow(DBEngine::OpenSnapshot(databasePath), parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    });
}

// The members are initialised in the order the class declares them: snapshot_ has to stay declared
// before entries_, which is read from it.
ChangesWindow::ChangesWindow(Database snapshot, QWidget* parent)
    : QDialog(parent)
    , snapshot_(std::move(snapshot))
    , entries_(ChangeLog::entries(snapshot_))
    , refreshes_(new QComboBox(this))
    , search_(new QLineEdit(this))
    , counts_(new QLabel(this))
    , tree_(new QTreeWidget(this))
    , save_(new QPushButton(QStringLiteral("CSV で保存(&S)..."), this)) {
    setWindowTitle(QStringLiteral("更新の内容"));
    setFont(Fonts::msPGothicFont(10));
    // Reversed before the combo box is filled, so that index 0 means the same refresh in both.
    // Sorting or filtering one of them alone would load and save the wrong refresh.
    std::reverse(entries_.begin(), entries_.end());
    for (const ChangeEntry& e : entries_)
        refreshes_->addItem(entryLabel(e));
    search_->setPlaceholderText(QStringLiteral("郵便番号・町域名・読みで絞り込む"));
    search_->setClearButtonEnabled(true);
    tree_->setColumnCount(6);
    tree_->setHeaderLabels({QStringLiteral("都道府県・市区町村・変更"),
                            QStringLiteral("旧郵便番号"), QStringLiteral("旧名称"),
                            QStringLiteral("新郵便番号"), QStringLiteral("新名称"),
                            QStringLiteral("新しい読み")});
    tree_->setAlternatingRowColors(true);
    tree_->setUniformRowHeights(true);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);

    auto* top = new QHBoxLayout;
    auto* refreshLabel = new QLabel(QStringLiteral("更新(&R):"), this);
    // The buddy makes Alt+R go to the list, as the label itself cannot take the focus.
    refreshLabel->setBuddy(refreshes_);
    top->addWidget(refreshLabel);
    top->addWidget(refreshes_, 1);
    auto* searchLabel = new QLabel(QStringLiteral("検索(&F):"), this);
    searchLabel->setBuddy(search_);
    top->addWidget(searchLabel);
    top->addWidget(search_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(counts_, 1);
    buttons->addWidget(save_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tree_, 1);
    layout->addLayout(buttons);

    // Connected after the items were added: the first addItem makes index 0 current and would
    // otherwise run entryChosen on a half-built window. The constructor calls it once itself at
    // the end.
    connect(refreshes_, &QComboBox::currentIndexChanged, this, [this] { entryChosen(); });
    connect(search_, &QLineEdit::textChanged, this, [this] { fill(); });
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(this, &QDialog::finished, this,
            [this] { WindowGeometry::save(this, geometryKey, tree_->header()); });
    // The default size and column widths come first, so that a geometry restored afterwards
    // overrides them.
    resize(900, 560);
    for (const auto& [column, width] : {std::pair{0, 200}, {1, 86}, {2, 190}, {3, 86}, {4, 190}})
        tree_->setColumnWidth(column, width);
    WindowGeometry::restore(this, parent, geometryKey, tree_->header());
    entryChosen();
}

ChangesWindow::~ChangesWindow() = default;

void ChangesWindow::setSaveHook(std::function<QString(const QString&)> hook) {
    saveHook() = std::move(hook);
}

// Loads the changes of the chosen refresh and redraws the tree. The index is -1 when no refresh is
// recorded.
void ChangesWindow::entryChosen() {
    const int at = refreshes_->currentIndex();
    // Emptied before the read, so that a read that fails leaves no changes of the refresh chosen
    // before under the new one's name.
    changes_.clear();
    ErrorGuard::run(this, [&] {
        if (at >= 0)
            changes_ = ChangeLog::changesOf(snapshot_, entries_[static_cast<size_t>(at)].id);
    });
    // Outside the guard, so the tree and the counts follow changes_ after a failed read too.
    fill();
}

// Rebuilds the whole tree from changes_ and the search text: first the changes that match are
// picked, then they are grouped, and last the groups get their counts.
void ChangesWindow::fill() {
    tree_->clear();
    save_->setEnabled(!entries_.empty());
    if (entries_.empty()) {
        counts_->setText(QStringLiteral("まだ更新の記録がありません。"));
        return;
    }
    // Both sides of the comparison go through the same fold; folding just one of them would lose
    // matches.
    const QString wanted = SearchFold::fold(search_->text().trimmed());
    std::vector<DataChange> shown;
    for (const DataChange& change : changes_) {
        const QString text =
            ChangeFields::of({}, change).join(u'\x1f') + change.before.code + change.after.code;
        if (wanted.isEmpty() || SearchFold::fold(text).contains(wanted))
            shown.push_back(change);
    }
    // The prefectures and cities in the order the changes come, each with
    // its count.
    QMap<QString, QTreeWidgetItem*> groups;
    // Counts by item rather than by name, for prefectures and cities alike.
    QMap<QTreeWidgetItem*, int> sizes;
    const auto group = [&](QTreeWidgetItem* parent, const QString& key, const QString& name) {
        // A reference into the map: a key seen for the first time gives a null pointer, and the
        // item made below is stored through it.
        QTreeWidgetItem*& item = groups[key];
        if (!item) {
            item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
            item->setText(0, name);
            item->setFirstColumnSpanned(false);
        }
        // Runs once per change at both levels. Three changes, two in one city and one in another,
        // give the prefecture 3 and the cities 2 and 1.
        ++sizes[item];
        return item;
    };
    for (const DataChange& change : shown) {
        const ComparedItem& where = change.shown();
        // The city's key includes its prefecture, because city names repeat: 府中市 lies in both 東京都
        // and 広島県 and must become two groups.
        QTreeWidgetItem* prefecture = group(nullptr, where.prefecture, where.prefecture);
        QTreeWidgetItem* city =
            group(prefecture, where.prefecture + u'\x1f' + where.city, where.city);
        auto* row = new QTreeWidgetItem(city);
        row->setText(0,
                     ChangeNames::subject(change.subject) + u' ' + ChangeNames::kind(change.kind));
        row->setText(1, ResultText::displayCode(change.before.code));
        row->setText(2, change.before.name);
        row->setText(3, ResultText::displayCode(change.after.code));
        row->setText(4, change.after.name);
        row->setText(5, change.after.kana);
        // Columns 2 and 4 hold the old and the new name, which may be wider than their columns.
        for (int column = 2; column <= 4; column += 2)
            row->setToolTip(column, column == 2 ? change.before.name : change.after.name);
    }
    // The counts are known once all rows are placed, so they are appended to the names here, as in
    // 東京都 (3 件).
    for (auto it = sizes.cbegin(); it != sizes.cend(); ++it)
        it.key()->setText(0, it.key()->text(0) + QStringLiteral(" (%1)").arg(counted(it.value())));
    tree_->expandAll();
    // Taken from changes_, not from the rows shown, so the totals stay the same while the user
    // narrows the list. With 5 of 120 changes matching, the line ends in 120 件中 5 件.
    const ChangeCounts all = ChangeCounts::of(changes_);
    counts_->setText(wanted.isEmpty() ? all.text()
                                      : QStringLiteral("%1 / %2 件中 %3")
                                            .arg(all.text())
                                            .arg(all.total())
                                            .arg(counted(static_cast<int>(shown.size()))));
}

void ChangesWindow::save() {
    const int at = refreshes_->currentIndex();
    if (at < 0)
        return;
    const ChangeEntry& entry = entries_[static_cast<size_t>(at)];
    // The slashes of the date would be read as folders, so 2025/04/01 becomes
    // 更新の内容-2025-04-01.csv.
    const QString proposed =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(QStringLiteral("更新の内容-%1.csv")
                          .arg(entry.refreshedAt.left(10).replace(u'/', u'-')));
    const QString path =
        saveHook() ? saveHook()(proposed)
                   : QFileDialog::getSaveFileName(this, QStringLiteral("更新の内容を保存"),
                                                  proposed, QStringLiteral("CSV ファイル (*.csv)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    // Made from changes_, so the file holds all changes of the chosen refresh, whatever the search
    // box says.
    const QByteArray csv = changeCsv(entry, changes_);
    // The checks run in order and stop at the first failure. The flush belongs to them, because
    // written data may still sit in the buffer and a full disk can show itself only there. Opening
    // has already emptied a file that existed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(csv) != csv.size() ||
        !file.flush())
        MessageBox::information(
            this, QStringLiteral("%1 に書き込めません: %2").arg(path, file.errorString()));
}
