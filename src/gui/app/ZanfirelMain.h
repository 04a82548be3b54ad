#pragma once

#include "base/FileIdentity.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "import/ImportState.h"

#include <QMainWindow>
#include <functional>

class ListBox;
class LookupWindow;
struct TownPlace;
class QAction;
class QKeySequence;
class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RefreshHost;

// The main window: the drill-down from area group to town, the address line,
// the menus, and the state that browsing and the refresh share.
class ZanfirelMain : public QMainWindow {
    Q_OBJECT

public:
    explicit ZanfirelMain(QWidget* parent = nullptr);
    ~ZanfirelMain() override;

    // The start-up routine: opens Zanfirel.mdb of the working directory, shows
    // the date of the last refresh and lists the area groups. Stops quietly
    // when there is no database; a file there that cannot be opened is said
    // why in an information box, and tried again at the next click.
    void Form_Load();

    void LAreas_Click();
    void LAdDiv_Click();
    void Option1_Click(int index);
    void LCities_Click();
    void LTown_Click();
    void C_END_Click();
    void Menu_End_Click();
    void Menu_DbSet_Click();
    // The refresh from a postal file chosen anywhere in the desktop's file
    // dialog.
    void Menu_DbSetFile_Click();
    // The refresh of the whole country from the national files delivered
    // beside the delivered database (share/zanfirel, or the build's own).
    void Menu_DbSetNational_Click();
    // Where the national files are looked for; for tests.
    void setNationalDirectory(const QString& directory) { nationalDirectory_ = directory; }
    void Menu_Explanation_Click();

    // The lookup window: Menu_Lookup shows it; showTown selects the town's area
    // group, prefecture, city and first record in turn, each selection running
    // its Click handler as the user's click does, after it has opened a file
    // swapped in meanwhile. False when a list does not hold what is asked for.
    void Menu_Lookup_Click();
    bool showTown(const TownPlace& place);
    // Postal codes for an address book: asks for the file and shows its window.
    void Menu_AddressBook_Click();
    void Menu_Print_Click();

protected:
    bool event(QEvent* event) override;
    // A postal file dropped from the file manager refreshes as one chosen in
    // the file dialog does.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

signals:
    // The program ends: the exit question was answered Yes or C_END clicked.
    void programEnded();

private:
    void buildControls(QWidget* inner);
    void buildMenus();
    QMenu* addMenu(const char* name, const QString& caption);
    QAction* addItem(QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& shortcut, std::function<void()> handler);
    void placeWindow(QWidget* inner);
    void connectHandlers();
    template <typename Sender, typename Signal>
    void handle(Sender* sender, Signal signal, std::function<void()> handler);
    void endProgram();
    bool reloadIfReplaced();
    enum class WhyNotOpened { Said, Quiet };
    void load(WhyNotOpened why);
    // True when a click cannot be carried out on the lists now: the file was
    // swapped and is shown anew, or it could not be opened and has just been
    // tried again.
    bool unavailable();
    void refresh(const std::function<void(RefreshHost&)>& run);
    int townRowOf(int cityNumber, const TownPlace& place);
    class Host;
    friend class Host;

    // Form-level state, empty when the window is created.
    Database CodeDB;
    Recordset QueryRS;
    QString SQLText;
    QString LineText;
    qint16 Answer = 0;
    // The import's result sets, counters and last record; kept for the run.
    ImportState Import;
    // The file the start-up routine found at Zanfirel.mdb before it opened it.
    FileIdentity openedFile_;

    ListBox* LAreas;
    ListBox* LAdDiv;
    ListBox* LCities;
    ListBox* LTown;
    QLineEdit* TName;
    QPushButton* C_END;
    QRadioButton* Option1[2];
    QLabel* Label11;
    bool optionPressed_ = false;
    LookupWindow* lookup_ = nullptr;
    QString nationalDirectory_;
};
