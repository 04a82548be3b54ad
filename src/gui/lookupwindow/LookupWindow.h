#pragma once

#include "answer/CurrentData.h"
#include "lookup/TownPlace.h"

#include <QDialog>
#include <functional>

class LookupResultModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The lookup window: a search box whose every change finds the entries, the
// result table with their count, and the buttons 表示, コピー and 閉じる. It is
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
    const PostalData* currentData();
    void showChosen();
    void copyChosen();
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
    bool placed_ = false;
};
