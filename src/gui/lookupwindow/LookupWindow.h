#pragma once

#include "address/AddressCandidate.h"
#include "answer/CurrentData.h"
#include "lookup/TownPlace.h"

#include <QDialog>
#include <functional>
#include <vector>

class LookupResultModel;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QTimer;
class QToolButton;

// The lookup window: a search box whose every change finds the entries, the
// result table with their count, the buttons 表示, コピー (with its choices of
// what to copy) and 閉じる, and a line that says which data it searches. It is
// modeless; it first opens beside the main window or over it, and its size,
// place and column widths are kept for the next run.
class LookupWindow : public QDialog {
    Q_OBJECT

public:
    // Shows a town in the main window; false when its lists do not hold it.
    using ShowTown = std::function<bool(const TownPlace&)>;

    LookupWindow(std::function<QString()> databasePath, ShowTown showTown,
                 QWidget* parent = nullptr);
    ~LookupWindow() override;

    // Shows the window, or brings it forward, with its text selected.
    void showAndSelect();
    // The database now holds other data: it is read anew, and the text shown
    // is searched again.
    void databaseChanged();

    // The most rows shown; the count then says there are more.
    static constexpr size_t cap = 1000;
    // The longest text of the search box, more than twice the longest
    // address with a building and a name: a text pasted by mistake is cut,
    // and a keystroke never waits for its reading.
    static constexpr int longestText = 200;
    // The most terms searched for; a text of more is read as an address
    // alone.
    static constexpr qsizetype mostTerms = 32;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void search();
    // The data read for the line below, when nothing has read it yet.
    void readData();
    const PostalData* currentData();
    void showChosen();
    // What コピー puts on the clipboard.
    enum class Copied { TownLine, CodeAlone, AddressAsTyped };
    void copyChosen(Copied what = Copied::TownLine);
    QMenu* copyMenu();
    // Says for a while what was copied, then which data is searched again.
    void tell(const QString& text);
    void chosenChanged();
    int chosenRow() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    CurrentData data_;
    ShowTown showTown_;
    LookupResultModel* model_;
    QLineEdit* search_;
    QTableView* table_;
    QLabel* count_;
    QPushButton* show_;
    QPushButton* copy_;
    QToolButton* copyChoices_;
    QLabel* status_;
    QTimer* statusBack_;
    // The address's answer shown first: its candidates, as matched.
    std::vector<AddressCandidate> answer_;
    QString answeredText_;
    bool placed_ = false;
};
