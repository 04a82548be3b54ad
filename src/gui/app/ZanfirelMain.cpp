#include "gui/app/ZanfirelMain.h"

#include "base/AppError.h"
#include "base/DataDirectory.h"
#include "base/DatabaseFiles.h"
#include "base/FileNames.h"
#include "base/PathRule.h"
#include "db/DBEngine.h"
#include "gui/addressbook/AddressBookWindow.h"
#include "gui/app/resources/zanfirel.xpm"
#include "gui/changes/ChangesWindow.h"
#include "gui/lookupwindow/LookupWindow.h"
#include "gui/print/PrintWindow.h"
#include "gui/refresh/RefreshProcedure.h"
#include "gui/ui/ErrorGuard.h"
#include "gui/ui/Fonts.h"
#include "gui/ui/ListBox.h"
#include "gui/ui/MessageBox.h"
#include "gui/ui/MousePointer.h"
#include "gui/ui/Twips.h"
#include "gui/viewer/TextForm.h"
#include "import/DatabaseSwap.h"
#include "lines/AddressLine.h"
#include "lines/BrowseStatements.h"
#include "lines/CityLine.h"
#include "lines/Conversions.h"
#include "lines/TownLine.h"
#include "lookup/TownPlace.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

namespace {

// Ctrl+X is the menu's exit shortcut in every control: the text box must not
// take it for Cut.
class MenuShortcutFirst : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_X))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

struct Place {
    int left, top, width, height;
};

// Sets the mouse pointer for a scope and puts the default back however the
// scope is left.
class PointerWhile {
public:
    PointerWhile(QWidget* window, int code)
        : window_(window) {
        MousePointer::set(window_, code);
    }
    ~PointerWhile() { MousePointer::set(window_, MousePointer::Default); }
    PointerWhile(const PointerWhile&) = delete;
    PointerWhile& operator=(const PointerWhile&) = delete;

private:
    QWidget* window_;
};

} // namespace

ZanfirelMain::ZanfirelMain(QWidget* parent)
    : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("郵便番号検索 (Zanfirel Ver " ZANFIREL_VERSION ")"));
    // Compiled in: an icon read from a file first looks through the image
    // plugins, some milliseconds of the start.
    setWindowIcon(QIcon(QPixmap(zanfirel_icon)));
    setFont(Fonts::msPGothicFont(9));
    auto* inner = new QWidget(this);
    inner->setObjectName(QStringLiteral("inner"));
    setCentralWidget(inner);
    buildControls(inner);
    buildMenus();
    placeWindow(inner);
    connectHandlers();
    setAcceptDrops(true);
    ErrorGuard::run(this, [this] { Form_Load(); });
    LAreas->setFocus();
}

ZanfirelMain::~ZanfirelMain() = default;

void ZanfirelMain::buildControls(QWidget* inner) {
    const qreal dpi = Twips::logicalDpi(this);
    auto place = [&](QWidget* w, const char* name, Place p) {
        w->setObjectName(QString::fromLatin1(name));
        w->setGeometry(Twips::toPixels(p.left, p.top, p.width, p.height, dpi));
    };
    auto list = [&](const char* name, Place p, const char* accessibleName) {
        auto* l = new ListBox(inner);
        place(l, name, p);
        l->setFont(Fonts::terminalFont());
        l->setAccessibleName(QString::fromUtf8(accessibleName));
        return l;
    };
    auto label = [&](const char* name, Place p, const char* text, bool ownFont = true) {
        auto* l = new QLabel(QString::fromUtf8(text), inner);
        place(l, name, p);
        if (ownFont)
            l->setFont(Fonts::msPGothicFont());
        return l;
    };

    LAreas = list("LAreas", {150, 900, 1755, 1815}, "地域");
    LAdDiv = list("LAdDiv", {1920, 900, 1755, 1815}, "都道府県名");
    LCities = list("LCities", {3750, 900, 5565, 1815}, "市町村名");
    LTown = list("LTown", {150, 3150, 9165, 3180}, "町域名");

    TName = new QLineEdit(inner);
    place(TName, "TName", {150, 270, 8115, 285});
    TName->setFont(Fonts::terminalFont());
    TName->setAccessibleName(QStringLiteral("住所"));
    TName->installEventFilter(new MenuShortcutFirst(TName));
    // A file dropped on the address line is the window's, as on any control.
    TName->setAcceptDrops(false);

    label("Label1", {150, 630, 525, 225}, "地域");
    label("Label2", {1920, 630, 1065, 225}, "都道府県名");
    label("Label3", {3750, 630, 855, 225}, "市町村名");

    C_END = new QPushButton(QStringLiteral("閉じる"), inner);
    place(C_END, "C_END", {8550, 6510, 765, 345});
    C_END->setFont(Fonts::msPGothicFont());
    C_END->setAutoDefault(false);
    C_END->setDefault(false);

    label("Label4", {150, 6510, 2445, 195}, "Zanfirel 郵便番号検索", false);
    label("Label5", {150, 6720, 2355, 195}, "郵便番号データ: 日本郵便", false);
    label("Label6", {6720, 660, 615, 225}, "ｶﾅ名");
    label("Label7", {180, 2880, 555, 225}, "〒");
    label("Label8", {1380, 2880, 975, 225}, "町域名");
    label("Label9", {4800, 2880, 855, 225}, "ｶﾅ名");
    label("Label10", {7920, 2880, 855, 225}, "旧（〒）");

    Option1[0] = new QRadioButton(QStringLiteral("標準"), inner);
    place(Option1[0], "Option1_0", {7560, 660, 735, 225});
    Option1[1] = new QRadioButton(QStringLiteral("カナ順"), inner);
    place(Option1[1], "Option1_1", {8430, 660, 915, 225});
    for (QRadioButton* option : Option1)
        option->setFont(Fonts::msPGothicFont());
    Option1[0]->setChecked(true);

    Label11 = label("Label11", {6720, 30, 2715, 195}, "更新日付");

    QWidget* order[] = {LAreas, LAdDiv, LCities, LTown, TName, C_END, Option1[0], Option1[1]};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

// Every handler runs under the error guard: an error that escapes it is shown
// and the program goes on.
template <typename Sender, typename Signal>
void ZanfirelMain::handle(Sender* sender, Signal signal, std::function<void()> handler) {
    connect(sender, signal, this,
            [this, handler = std::move(handler)] { ErrorGuard::run(this, handler); });
}

QMenu* ZanfirelMain::addMenu(const char* name, const QString& caption) {
    QMenu* menu = menuBar()->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* ZanfirelMain::addItem(QMenu* menu, const char* name, const QString& caption,
                               const QKeySequence& shortcut, std::function<void()> handler) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) {
        item->setShortcut(shortcut);
        item->setShortcutContext(Qt::WindowShortcut);
    }
    handle(item, &QAction::triggered, std::move(handler));
    return item;
}

void ZanfirelMain::buildMenus() {
    QMenu* file = addMenu("Menu_File", QStringLiteral("ﾌｧｲﾙ(&F)"));
    addItem(file, "Menu_End", QStringLiteral("終了(&X)"), QKeySequence(Qt::CTRL | Qt::Key_X),
            [this] { Menu_End_Click(); });

    QMenu* tool = addMenu("Menu_Tool", QStringLiteral("ﾂｰﾙ(&T)"));
    addItem(tool, "Menu_DbSet", QStringLiteral("Dbｾｯﾄ"), {}, [this] { Menu_DbSet_Click(); });
    addItem(tool, "Menu_Lookup", QStringLiteral("検索(&S)..."), QKeySequence(Qt::CTRL | Qt::Key_F),
            [this] { Menu_Lookup_Click(); });
    addItem(tool, "Menu_AddressBook", QStringLiteral("住所録に郵便番号(&B)..."), {},
            [this] { Menu_AddressBook_Click(); });
    addItem(tool, "Menu_Print", QStringLiteral("宛名印刷(&P)..."), {},
            [this] { Menu_Print_Click(); });
    addItem(tool, "Menu_Changes", QStringLiteral("更新の内容(&U)..."), {},
            [this] { ChangesWindow::open(this, PathRule::testedPath(DatabaseFiles::database())); });
    addItem(tool, "Menu_DbSetNational", QStringLiteral("全国のデータに更新(&N)..."), {},
            [this] { Menu_DbSetNational_Click(); });
    addItem(tool, "Menu_DbSetFile", QStringLiteral("ファイルを指定して更新(&O)..."), {},
            [this] { Menu_DbSetFile_Click(); });

    QMenu* other = addMenu("Menu_Ohter", QStringLiteral("その他(&H)"));
    addItem(other, "Menu_Explanation", QStringLiteral("説明"), {},
            [this] { Menu_Explanation_Click(); });
}

// The stored position and size are those of the inner area, below the menu bar.
void ZanfirelMain::placeWindow(QWidget* inner) {
    const qreal dpi = Twips::logicalDpi(this);
    const QRect area = Twips::toPixels(975, 1860, 9495, 7035, dpi);
    inner->setFixedSize(area.size());
    const int menuHeight = menuBar()->sizeHint().height();
    setFixedSize(area.width(), area.height() + menuHeight);
    setGeometry(area.left(), area.top() - menuHeight, area.width(), area.height() + menuHeight);
}

void ZanfirelMain::connectHandlers() {
    handle(LAreas, &ListBox::Click, [this] { LAreas_Click(); });
    handle(LAdDiv, &ListBox::Click, [this] { LAdDiv_Click(); });
    handle(LCities, &ListBox::Click, [this] { LCities_Click(); });
    handle(LTown, &ListBox::Click, [this] { LTown_Click(); });
    handle(C_END, &QPushButton::clicked, [this] { C_END_Click(); });
    // A click runs an option's handler, even on the option already selected.
    // An accessibility action selects an option without a click; selecting it
    // runs the handler too. Between its press and its release a click's own
    // selection is left to the click.
    for (int index : {0, 1}) {
        QRadioButton* option = Option1[index];
        connect(option, &QRadioButton::pressed, this, [this] { optionPressed_ = true; });
        connect(option, &QRadioButton::released, this, [this] { optionPressed_ = false; });
        connect(option, &QRadioButton::toggled, this, [this, index](bool selected) {
            if (selected && !optionPressed_)
                ErrorGuard::run(this, [this, index] { Option1_Click(index); });
        });
        handle(option, &QRadioButton::clicked, [this, index] { Option1_Click(index); });
    }
}

void ZanfirelMain::Form_Load() {
    load(WhyNotOpened::Said);
}

void ZanfirelMain::load(WhyNotOpened why) {
    CodeDB = Database();
    DatabaseSwap::completeInterrupted();
    const QString path = PathRule::testedPath(DatabaseFiles::database());
    // Taken before the open: a file swapped in between is then noticed later.
    openedFile_ = FileIdentity::of(path);
    try {
        CodeDB = DBEngine::OpenDatabase(path);
    } catch (const AppError& e) {
        // A missing file stays silent, as at the first start; a file that is
        // there but cannot be used says why, over the window once it shows.
        if (why == WhyNotOpened::Said && QFileInfo(FileNames::resolve(path)).exists())
            QMetaObject::invokeMethod(
                this,
                [this, text = e.description()] {
                    MessageBox::information(
                        this, text + QStringLiteral("\n\n郵便番号データを表示できません。"));
                },
                Qt::QueuedConnection);
        return;
    }
    SQLText = lastUpdateStatement();
    QueryRS = CodeDB.OpenRecordset(SQLText);
    // A file that has lost its date row still shows its areas; its next
    // refresh makes the row again.
    Label11->setText(
        QStringLiteral("最終更新日  ") +
        (QueryRS.Eof() ? QString() : QueryRS.Field(QStringLiteral("Update")).toString()));
    QueryRS.Close();

    LAreas->Clear();
    SQLText = areaGroupsStatement();
    QueryRS = CodeDB.OpenRecordset(SQLText);
    while (!QueryRS.Eof()) {
        LAreas->AddItem(QueryRS.Field(QStringLiteral("Group")).toString());
        QueryRS.MoveNext();
    }
    QueryRS.Close();
}

// Another instance's refresh swaps a new file in under the name: the window then
// opens that file as at start-up. The lists below the areas are emptied, since
// their keys came from the file that was replaced, and the click that found it
// out is not carried out on them.
bool ZanfirelMain::reloadIfReplaced() {
    if (FileIdentity::of(PathRule::testedPath(DatabaseFiles::database())) == openedFile_)
        return false;
    Form_Load();
    LAdDiv->Clear();
    LCities->Clear();
    LTown->Clear();
    return true;
}

// A file that could not be opened, locked by another program for one, is
// tried again, quietly, when the user comes back to the window and at the next
// click; the click itself is not carried out, as the lists are filled anew.
bool ZanfirelMain::unavailable() {
    if (reloadIfReplaced())
        return true;
    if (CodeDB.IsOpen())
        return false;
    load(WhyNotOpened::Quiet);
    return true;
}

bool ZanfirelMain::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        ErrorGuard::run(this, [this] { unavailable(); });
    return QMainWindow::event(event);
}

void ZanfirelMain::LAreas_Click() {
    if (unavailable())
        return;
    SQLText = prefecturesOfGroupStatement(LAreas->Text());
    QueryRS = CodeDB.OpenRecordset(SQLText);
    LAdDiv->Clear();
    while (!QueryRS.Eof()) {
        LAdDiv->AddItem(QueryRS.Field(QStringLiteral("AdDivName")).toString());
        LAdDiv->SetItemData(LAdDiv->NewIndex(),
                            Conversions::toLong(QueryRS.Field(QStringLiteral("AdDivCD"))));
        QueryRS.MoveNext();
    }
    LCities->Clear();
    LTown->Clear();
    TName->setText(QString());
}

void ZanfirelMain::LAdDiv_Click() {
    if (unavailable() || LAdDiv->ListIndex() == -1)
        return;
    // The options are exclusive, and the first is checked from the start.
    SQLText = citiesStatement(LAdDiv->ItemData(LAdDiv->ListIndex()),
                              Option1[1]->isChecked() ? CityOrder::Kana : CityOrder::Code);
    QueryRS = CodeDB.OpenRecordset(SQLText);
    LCities->Clear();
    while (!QueryRS.Eof()) {
        LineText = cityLine(QueryRS.Field(QStringLiteral("CitiesName")).toString(),
                            QueryRS.Field(QStringLiteral("CiTiesKanaName")).toString());
        LCities->AddItem(LineText);
        LCities->SetItemData(LCities->NewIndex(),
                             Conversions::toLong(QueryRS.Field(QStringLiteral("CitiesCD"))));
        QueryRS.MoveNext();
    }
    QueryRS.Close();
    TName->setText(AddressLine::afterPrefecture(TName->text(), LAdDiv->Text()));
}

void ZanfirelMain::Option1_Click(int /*index*/) {
    LAdDiv_Click();
}

void ZanfirelMain::LCities_Click() {
    if (unavailable())
        return;
    PointerWhile pointer(this, MousePointer::ArrowHourglass);
    TName->setText(AddressLine::afterCity(LAdDiv->Text(), LCities->Text()));
    SQLText = townsStatement(LCities->ItemData(LCities->ListIndex()));
    QueryRS = CodeDB.OpenRecordset(SQLText);
    LTown->Clear();
    while (!QueryRS.Eof()) {
        LineText = townLine(QueryRS.Field(QStringLiteral("NewPostCD")).toString(),
                            QueryRS.Field(QStringLiteral("TownName")).toString(),
                            QueryRS.Field(QStringLiteral("TownKanaName")).toString(),
                            QueryRS.Field(QStringLiteral("OldPostCD")).toString());
        LTown->AddItem(LineText);
        QueryRS.MoveNext();
    }
    QueryRS.Close();
}

void ZanfirelMain::LTown_Click() {
    if (unavailable())
        return;
    TName->setText(AddressLine::afterTown(LTown->Text(), LAdDiv->Text(), LCities->Text()));
}

// The refresh's view of the window.
class ZanfirelMain::Host : public RefreshHost {
public:
    explicit Host(ZanfirelMain& w)
        : w_(w) {}
    QWidget* window() override { return &w_; }
    Database& database() override { return w_.CodeDB; }
    ImportState& importState() override { return w_.Import; }
    void startUpRoutine() override { w_.Form_Load(); }
    void reloadIfReplaced() override { w_.reloadIfReplaced(); }

private:
    ZanfirelMain& w_;
};

void ZanfirelMain::refresh(const std::function<void(RefreshHost&)>& run) {
    Host host(*this);
    // Whatever the refresh has left in the file, the lookup reads it anew.
    const auto tellLookup = qScopeGuard([this] {
        if (lookup_)
            lookup_->databaseChanged();
    });
    run(host);
}

void ZanfirelMain::Menu_DbSet_Click() {
    refresh(runRefresh);
}

void ZanfirelMain::Menu_DbSetFile_Click() {
    refresh(runRefreshFromFileDialog);
}

namespace {

// The installed delivered files' directory, else the build's.
QString nationalDataDirectory() {
    const QString installed =
        DataDirectory::deliveredBeside(QCoreApplication::applicationDirPath());
    return QFileInfo::exists(NationalFiles::in(installed).towns)
               ? installed
               : QStringLiteral(ZANFIREL_BUILD_DELIVERED_DIR);
}

} // namespace

void ZanfirelMain::Menu_DbSetNational_Click() {
    const QString directory =
        nationalDirectory_.isEmpty() ? nationalDataDirectory() : nationalDirectory_;
    refresh([&](RefreshHost& host) { runRefreshNational(host, directory); });
}

void ZanfirelMain::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

// The refresh runs once the drop has ended, so that the file manager is not
// kept waiting through its questions.
void ZanfirelMain::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    QMetaObject::invokeMethod(
        this,
        [this, urls] {
            ErrorGuard::run(this, [&] {
                refresh([&](RefreshHost& host) { runRefreshOfDropped(host, urls); });
            });
        },
        Qt::QueuedConnection);
}

void ZanfirelMain::Menu_Lookup_Click() {
    if (!lookup_)
        lookup_ =
            new LookupWindow([] { return PathRule::testedPath(DatabaseFiles::database()); },
                             [this](const TownPlace& place) { return showTown(place); }, this);
    lookup_->showAndSelect();
}

void ZanfirelMain::Menu_AddressBook_Click() {
    AddressBookWindow::start(this, [] { return PathRule::testedPath(DatabaseFiles::database()); });
}

void ZanfirelMain::Menu_Print_Click() {
    PrintWindow::start(this, [] { return PathRule::testedPath(DatabaseFiles::database()); });
}

// The row of the town's first record in the city's town list, which the same
// statement fills; -1 when the city has no such town.
int ZanfirelMain::townRowOf(int cityNumber, const TownPlace& place) {
    int row = 0;
    for (Recordset rs = CodeDB.OpenRecordset(townsStatement(cityNumber)); !rs.Eof();
         rs.MoveNext(), ++row) {
        if (rs.Field(QStringLiteral("NewPostCD")).toString() == place.townCode &&
            rs.Field(QStringLiteral("TownName")).toString() == place.townName)
            return row;
    }
    return -1;
}

bool ZanfirelMain::showTown(const TownPlace& place) {
    // A file swapped in meanwhile is opened first: the town is sought in the
    // data that the lists then show.
    reloadIfReplaced();
    if (!CodeDB.IsOpen())
        return false;
    auto find = [](ListBox* list, int from, auto matches) {
        for (int i = from; i < list->ListCount(); ++i)
            if (matches(i))
                return i;
        return -1;
    };
    // Selecting an item that is already selected changes nothing, as a click
    // on it does not.
    auto select = [](ListBox* list, int i) {
        list->scrollToItem(list->item(i));
        list->setCurrentRow(i);
    };
    const int area = find(LAreas, 0, [&](int i) { return LAreas->List(i) == place.group; });
    if (area < 0)
        return false;
    select(LAreas, area);
    const int prefecture =
        find(LAdDiv, 0, [&](int i) { return LAdDiv->ItemData(i) == place.prefectureCode; });
    if (prefecture < 0)
        return false;
    select(LAdDiv, prefecture);
    const QString city = cityLine(place.cityName, place.cityKana);
    auto isCity = [&](int i) { return LCities->List(i) == city; };
    const int firstCity = find(LCities, 0, isCity);
    if (firstCity < 0)
        return false;
    if (place.townCode.isEmpty()) {
        select(LCities, firstCity);
        return true;
    }
    // A city whose towns the file gives in two runs is listed once for each.
    for (int c = firstCity; c >= 0; c = find(LCities, c + 1, isCity)) {
        const int row = townRowOf(LCities->ItemData(c), place);
        if (row >= 0) {
            select(LCities, c);
            if (row >= LTown->ListCount())
                return false;
            select(LTown, row);
            return true;
        }
    }
    select(LCities, firstCity);
    return false;
}

void ZanfirelMain::Menu_Explanation_Click() {
    TextForm::showModal(this);
}

void ZanfirelMain::C_END_Click() {
    endProgram();
}

void ZanfirelMain::Menu_End_Click() {
    Answer = static_cast<qint16>(MessageBox::question(this, QStringLiteral("終了しますか？")));
    if (Answer == MessageBox::Yes)
        endProgram();
}

void ZanfirelMain::endProgram() {
    emit programEnded();
    hide();
    QCoreApplication::exit(0);
}
