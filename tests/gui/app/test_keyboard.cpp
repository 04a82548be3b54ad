// The program with the keyboard alone, on real widgets: the access keys, the
// tab order, Enter and Esc in the main window, the chooser, the boxes and the
// explanation window; and a name a screen reader can speak for every control.

#include "addressbook/AddressBook.h"
#include "gui/addressbook/AddressBookWindow.h"
#include "gui/refresh/NewCSVSel.h"
#include "gui/viewer/TextForm.h"
#include "import/SelectedCSV.h"
#include "support/ChooserDriver.h"
#include "support/Cp932Text.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"
#include "support/WindowDriver.h"

#include "support/QtPrinters.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Keys = std::vector<QKeyCombination>;

// Each key goes where the keyboard sends it at that moment: to an open menu,
// else to what has the focus.
void press(const Keys& keys) {
    // The target is looked up anew for each key because the key before it may have moved the focus
    // or opened a menu. In {altF, Key_X} the first key goes to the focused list and the second to
    // the menu that has just popped up.
    for (const QKeyCombination key : keys) {
        QWidget* target = QApplication::activePopupWidget();
        if (!target)
            target = QApplication::focusWidget();
        if (!target)
            target = QApplication::activeWindow();
        // A failed ASSERT returns from press() alone: the remaining keys are dropped and the test
        // counts as failed, but the caller still runs its checks.
        ASSERT_TRUE(target) << "nothing has the focus";
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
    }
}

// Waits until the window is really active, since there may be no focus widget before that and the
// first key of a case would go astray.
void activate(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// The null check turns a lost focus into a readable mismatch, "(none)" against the expected name,
// instead of a crash.
QString focusName() {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "(none)";
}

const QKeyCombination home(Qt::Key_Home);
const QKeyCombination down(Qt::Key_Down);
const QKeyCombination space(Qt::Key_Space);
const QKeyCombination tab(Qt::Key_Tab);
const QKeyCombination enter(Qt::Key_Return);
const QKeyCombination esc(Qt::Key_Escape);

// --- The main window ---

// One town of the Kinki region, so that the lists lead somewhere.
const char* const kamigyo = "26102,\"602  \",\"6028001\",\"ｷｮｳﾄﾌ\",\"ｷｮｳﾄｼｶﾐｷﾞｮｳｸ\","
                            "\"ｲﾁｼﾞｮｳﾄﾞﾉﾁｮｳ\",\"京都府\",\"京都市上京区\",\"一条殿町\","
                            "0,0,0,0,0,0\r\n";

// Declared ahead because the two types need each other: MainCase takes a MainKeys& in its check,
// and MainKeys is parameterized by MainCase.
class MainKeys;

// One row of the table: the keys are pressed in a freshly opened window, then check runs on the
// fixture. The fixture's members are public so that these lambdas can read them.
struct MainCase {
    const char* name;
    Keys keys;
    std::function<void(MainKeys&)> check;
};

// GoogleTest finds this overload by the argument's type and prints the case by its name instead of
// dumping the bytes of the struct.
void PrintTo(const MainCase& c, std::ostream* os) {
    *os << c.name;
}

class MainKeys : public testing::TestWithParam<MainCase> {
public:
    // The order matters: the window reads the database as it opens, so the file and its one town
    // come first. The answer No is set before any key, so that the exit question leaves the
    // program running.
    void SetUp() override {
        TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
        TestDatabase::importCsv(dir.file("Zanfirel.mdb"), QString::fromUtf8(kamigyo));
        boxes.answer = MessageBox::No;
        w = openMainWindow();
        activate(*w);
        ended = std::make_unique<QSignalSpy>(w.get(), &ZanfirelMain::programEnded);
        // A modal window that opens is noted with what has its focus, and
        // closed with Esc, as a user would close it: once it is the active
        // window, which a loaded machine may make it a moment after it shows.
        QObject::connect(&watcher, &QTimer::timeout, [this] {
            // A modal window that runs its own event loop holds up the key press that opened it
            // until it closes. Only something driven by that loop, such as this timer, can then
            // close it.
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || !modal->isActiveWindow())
                return;
            // Noted before Esc goes out, because afterwards the window and its focus may be gone.
            modals << modal->windowTitle() + " / " + focusName();
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal,
                            Qt::Key_Escape);
        });
        watcher.start(50);
    }
    // The popup is looked up for the whole application, so a menu left open by a failed case would
    // catch the keys that press() sends in the next one.
    void TearDown() override {
        watcher.stop();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
    QString address() { return child<QLineEdit>(*w, "TName")->text(); }
    // Takes the text of every box shown, whether it was a question or not, so one box too many
    // also fails a comparison with the expected list.
    QStringList questions() {
        QStringList texts;
        for (const auto& s : boxes.shown)
            texts << s.text;
        return texts;
    }

    // Members are destroyed in reverse order: the spy goes before the window it listens to, and
    // the window before the directory that holds its database.
    WorkingTempDir dir;
    Boxes boxes;
    ChooserDriver chooser;
    std::unique_ptr<ZanfirelMain> w;
    std::unique_ptr<QSignalSpy> ended;
    QTimer watcher;
    // Gets an entry at each tick that finds an active modal window. A window that ignored Esc
    // would be listed again 50 ms later and fail the comparison.
    QStringList modals;
};

const QKeyCombination altF(Qt::AltModifier, Qt::Key_F);
const QKeyCombination altT(Qt::AltModifier, Qt::Key_T);
const QKeyCombination altH(Qt::AltModifier, Qt::Key_H);

// The Tabs are counted from LAreas. Seven of them pass LAdDiv, LCities, LTown, TName, C_END and
// Option1_0 and come back to LAreas; the unchecked Option1_1 is not a stop of its own.
const MainCase mainCases[] = {
    {"the_lists_lead_to_a_town_and_its_address",
     {home, down, down, down, down, tab, space, tab, space, tab, space},
     [](MainKeys& t) {
         // Home goes to row 0 (北海道) and four Downs to row 4 (近畿). Tab and Space then take the only
         // prefecture, city and town, and the imported code 6028001 appears as 602-8001 before the
         // joined names.
         EXPECT_EQ(t.address(), "602-8001  京都府京都市上京区一条殿町");
         EXPECT_EQ(focusName(), "LTown");
     }},
    {"tab_goes_round_every_control_that_takes_the_focus",
     {tab, tab, tab, tab, tab, tab, tab},
     [](MainKeys&) { EXPECT_EQ(focusName(), "LAreas") << "after Option1_0 the first list"; }},
    {"alt_f_and_x_ask_the_exit_question",
     {altF, QKeyCombination(Qt::Key_X)},
     [](MainKeys& t) {
         EXPECT_EQ(t.questions(), QStringList{"終了しますか？"});
         EXPECT_EQ(t.ended->count(), 0) << "answered No";
     }},
    {"ctrl_x_asks_the_exit_question_from_the_address_box",
     {tab, tab, tab, tab, QKeyCombination(Qt::ControlModifier, Qt::Key_X)},
     [](MainKeys& t) {
         // Four Tabs lead to TName, where Ctrl+X is normally the cut key of a line edit. This
         // check shows that the key was pressed there.
         EXPECT_EQ(focusName(), "TName");
         EXPECT_EQ(t.questions(), QStringList{"終了しますか？"});
     }},
    {"alt_f_and_esc_close_the_menu_again",
     {altF, esc},
     [](MainKeys& t) {
         EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
         EXPECT_TRUE(t.boxes.shown.empty());
     }},
    {"alt_t_and_enter_start_the_refresh_with_its_chooser",
     {altT, enter},
     [](MainKeys& t) { EXPECT_EQ(t.chooser.showings, 1); }},
    {"alt_h_and_enter_show_the_explanation_which_esc_closes",
     {altH, enter},
     [](MainKeys& t) {
         EXPECT_EQ(t.modals, QStringList{"説  明 / RichTextBox1"});
         EXPECT_TRUE(t.w->isVisible());
     }},
    {"enter_and_esc_on_the_close_button_do_nothing",
     {tab, tab, tab, tab, tab, enter, esc},
     [](MainKeys& t) {
         EXPECT_EQ(focusName(), "C_END");
         EXPECT_EQ(t.ended->count(), 0) << "the button is neither default nor cancel";
         EXPECT_TRUE(t.w->isVisible());
     }},
    {"space_on_the_close_button_ends_the_program",
     {tab, tab, tab, tab, tab, space},
     [](MainKeys& t) { EXPECT_EQ(t.ended->count(), 1); }},
};

TEST_P(MainKeys, WalkTheMainWindow) {
    // All key sequences of the table start from this list; with another start their counts of Tabs
    // would lead elsewhere.
    EXPECT_EQ(focusName(), "LAreas");
    press(GetParam().keys);
    // Long enough for two ticks of the 50 ms watcher, so that a modal window is noted and closed
    // before the check reads the lists.
    QTest::qWait(120);
    GetParam().check(*this);
}

// The names become part of the test names, which is why they must be unique and use letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Keyboard, MainKeys, testing::ValuesIn(mainCases),
                         [](const auto& row) { return std::string(row.param.name); });

// --- The chooser ---

struct ChooserCase {
    const char* name;
    Keys keys;
    // Given to any box the row opens; it has no effect in the Esc row, which expects none.
    int answer;
    QStringList questions;
    QString selected;
    bool staysOpen;
};

void PrintTo(const ChooserCase& c, std::ostream* os) {
    *os << c.name;
}

class ChooserKeys : public testing::TestWithParam<ChooserCase> {};

// The test writes two files, so two Downs end on b.CSV. Its capital extension must come through
// unchanged in both the question and the selection.
const ChooserCase chooserCases[] = {
    {"enter_asks_for_the_file_that_has_the_focus_and_yes_confirms_it",
     {enter},
     MessageBox::Yes,
     {"ファイル a.csv で最新に更新します。"},
     "a.csv",
     false},
    {"enter_answered_no_keeps_the_chooser_open",
     {enter},
     MessageBox::No,
     {"ファイル a.csv で最新に更新します。"},
     "",
     true},
    {"the_arrow_keys_choose_another_file",
     {down, down, enter},
     MessageBox::Yes,
     {"ファイル b.CSV で最新に更新します。"},
     "b.CSV",
     false},
    {"tab_keeps_the_focus_on_the_file_list",
     {tab, home, enter},
     MessageBox::Yes,
     {"ファイル a.csv で最新に更新します。"},
     "a.csv",
     false},
    {"esc_closes_the_chooser_without_a_file", {down, esc}, MessageBox::Yes, {}, "", false},
};

TEST_P(ChooserKeys, WalkTheChooser) {
    const ChooserCase& c = GetParam();
    WorkingTempDir dir;
    // The chooser gets no path from the test, so the files have to be in place before it is
    // constructed.
    TestFiles::write(dir.file("a.csv"), "x");
    TestFiles::write(dir.file("b.CSV"), "x");
    Boxes boxes;
    boxes.answer = c.answer;
    NewCSVSel chooser;
    activate(chooser);
    EXPECT_EQ(focusName(), "File1");
    press(c.keys);
    QStringList questions;
    for (const auto& s : boxes.shown)
        questions << s.text;
    EXPECT_EQ(questions, c.questions);
    // The choice is read without going through the chooser. Rows that confirm nothing expect it
    // empty, even when an earlier row in the same run confirmed a.csv.
    EXPECT_EQ(SelectedCSV(), c.selected);
    EXPECT_EQ(chooser.isVisible(), c.staysOpen);
}

INSTANTIATE_TEST_SUITE_P(Keyboard, ChooserKeys, testing::ValuesIn(chooserCases),
                         [](const auto& row) { return std::string(row.param.name); });

// --- The boxes ---

struct BoxCase {
    const char* name;
    bool question;
    Keys keys;
    QString pressed; // the button the keys press
};

void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class BoxKeys : public testing::TestWithParam<BoxCase> {};

// The expected texts keep the & because a button's text() returns it. It marks the access key, so
// はい(&Y) answers to Alt+Y.
const BoxCase boxCases[] = {
    {"enter_answers_yes", true, {enter}, "はい(&Y)"},
    {"esc_answers_no", true, {esc}, "いいえ(&N)"},
    {"alt_y_answers_yes", true, {QKeyCombination(Qt::AltModifier, Qt::Key_Y)}, "はい(&Y)"},
    {"alt_n_answers_no", true, {QKeyCombination(Qt::AltModifier, Qt::Key_N)}, "いいえ(&N)"},
    {"tab_to_no_and_enter_answer_no", true, {tab, enter}, "いいえ(&N)"},
    {"y_alone_answers_yes", true, {QKeyCombination(Qt::Key_Y)}, "はい(&Y)"},
    {"n_alone_answers_no", true, {QKeyCombination(Qt::Key_N)}, "いいえ(&N)"},
    {"enter_closes_the_information", false, {enter}, "OK"},
    {"esc_closes_the_information", false, {esc}, "OK"},
};

TEST_P(BoxKeys, AnswerTheBox) {
    const BoxCase& c = GetParam();
    // The real box is built here, with no Boxes object to answer for it. It is shown without an
    // event loop of its own, so the test can go on and send the keys.
    const auto box = c.question ? MessageBox::makeQuestionBox(nullptr, "終了しますか？")
                                : MessageBox::makeInformationBox(nullptr, "エラー");
    activate(*box);
    press(c.keys);
    // A button pressed by its access key is animated for a moment before it clicks, so the box may
    // still be visible when press() returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !box->isVisible(); }, 2000)) << "the box stays";
    // Esc has to count as a button too. A null here would mean that the box closed without an
    // answer, and the next line would dereference it.
    ASSERT_TRUE(box->clickedButton());
    EXPECT_EQ(box->clickedButton()->text(), c.pressed);
}

INSTANTIATE_TEST_SUITE_P(Keyboard, BoxKeys, testing::ValuesIn(boxCases),
                         [](const auto& row) { return std::string(row.param.name); });

// --- The explanation window ---

TEST(ExplanationKeys, TheTextTakesTheFocusScrollsByPageAndEscCloses) {
    WorkingTempDir dir;
    QFile::copy(DELIVERED_RTF, dir.file("Zanfirel.rtf"));
    TextForm form;
    activate(form);
    EXPECT_EQ(focusName(), "RichTextBox1");
    auto* bar = form.findChild<QTextEdit*>("RichTextBox1")->verticalScrollBar();
    // With a text that fits the window the maximum would be 0, and Page Down could not move the
    // bar whatever the form did.
    ASSERT_GT(bar->maximum(), 0) << "the built-in text is longer than the window";
    press({QKeyCombination(Qt::Key_PageDown)});
    EXPECT_GT(bar->value(), 0);
    press({tab, enter});
    EXPECT_TRUE(form.isVisible()) << "Enter does not close it";
    EXPECT_EQ(focusName(), "RichTextBox1");
    press({esc});
    EXPECT_FALSE(form.isVisible());
}

// --- Names for a screen reader ---

bool isControl(QAccessible::Role role) {
    switch (role) {
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::EditableText:
    case QAccessible::StaticText:
    case QAccessible::PushButton:
    case QAccessible::RadioButton:
    case QAccessible::MenuItem:
    case QAccessible::Window:
    case QAccessible::Dialog:
        return true;
    default:
        return false;
    }
}

// The controls, in the accessibility tree from the interface down, that a
// screen reader would find without a name. Containers such as the menu bar and
// its menus are announced by their role and the item that opens them; their
// items need names.
// A closed menu's items count too: they are spoken when it opens.
void collectUnnamed(QAccessibleInterface* node, const QString& path, QStringList& unnamed,
                    bool closedMenu = false) {
    // An invisible node ends the walk for its whole branch. closedMenu lifts this rule, since the
    // items of a closed menu are not visible.
    if (!node || (node->state().invisible && !closedMenu))
        return;
    const QString here = path + "/" + QString::number(node->role(), 16);
    // A name of blanks alone counts as missing. The path tells where the node is by its roles in
    // hex: a push button (2b) directly in a dialog (12) gives /12/2b, followed by the object name
    // if the node has an object.
    if (isControl(node->role()) && node->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << here + (node->object() ? " " + node->object()->objectName() : QString());
    for (int i = 0; i < node->childCount(); ++i)
        collectUnnamed(node->child(i), here, unnamed, closedMenu);
}

QStringList unnamedControls(QWidget& window) {
    QStringList unnamed;
    collectUnnamed(QAccessible::queryAccessibleInterface(&window), QString(), unnamed);
    // Menus are walked a second way, from their own object names, because the walk from the window
    // stops at whatever is invisible.
    for (QMenu* menu : window.findChildren<QMenu*>())
        collectUnnamed(QAccessible::queryAccessibleInterface(menu), menu->objectName(), unnamed,
                       true);
    return unnamed;
}

// Holds a function rather than a widget: the table is initialised before main(), when there is no
// QApplication yet and no widget may be created.
struct NamedWindow {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> open;
};

void PrintTo(const NamedWindow& c, std::ostream* os) {
    *os << c.name;
}

class AccessibleNames : public testing::TestWithParam<NamedWindow> {};

const NamedWindow namedWindows[] = {
    {"main_window", [] { return std::unique_ptr<QWidget>(std::make_unique<ZanfirelMain>()); }},
    {"chooser", [] { return std::unique_ptr<QWidget>(std::make_unique<NewCSVSel>()); }},
    {"question_box",
     [] {
         return std::unique_ptr<QWidget>(MessageBox::makeQuestionBox(nullptr, "終了しますか？"));
     }},
    {"information_box",
     [] { return std::unique_ptr<QWidget>(MessageBox::makeInformationBox(nullptr, "エラー")); }},
    {"explanation_window", [] { return std::unique_ptr<QWidget>(std::make_unique<TextForm>()); }},
    {"address_book_window",
     [] {
         auto book = std::make_shared<const AddressBook>(AddressBook::fromBytes(
             "book.csv", QByteArray("氏名,住所\n山田,京都府京都市中京区二条油小路町\n")));
         return std::unique_ptr<QWidget>(std::make_unique<AddressBookWindow>(
             book, [] { return QStringLiteral("Zanfirel.mdb"); }));
     }},
};

TEST_P(AccessibleNames, EveryControlHasANameToSpeak) {
    WorkingTempDir dir;
    // Every row gets the same files, whether its window needs them or not. They give the lists
    // entries, and list items are among the controls that need names.
    TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
    TestDatabase::importCsv(dir.file("Zanfirel.mdb"), QString::fromUtf8(kamigyo));
    TestFiles::write(dir.file("KEN_ALL.CSV"), "x");
    const auto window = GetParam().open();
    window->show();
    // No key is sent, so being exposed is enough. Without showing the window, collectUnnamed()
    // would skip it as invisible and the test would pass with nothing checked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(unnamedControls(*window), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Windows, AccessibleNames, testing::ValuesIn(namedWindows),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
