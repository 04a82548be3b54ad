#pragma once

#include <QList>
#include <QUrl>

class Database;
class ImportState;
class QString;
class QWidget;

// What the refresh works on: the main window, its database and import state,
// its mouse pointer and its start-up routine.
class RefreshHost {
public:
    virtual ~RefreshHost() = default;
    virtual QWidget* window() = 0;
    virtual Database& database() = 0;
    virtual ImportState& importState() = 0;
    virtual void setMousePointer(int code) = 0;
    virtual void startUpRoutine() = 0;
    // Runs the start-up routine when Zanfirel.mdb is no longer the file the
    // window opened, because another instance swapped in its own.
    virtual void reloadIfReplaced() = 0;
};

// Rebuilds the postal data from a file the user chooses (a postal file or its
// zip archive): asks, empties and refills AdDiv, Cities and Town from a town
// file, or Office alone from JIGYOSYO.CSV, stamps the date, compacts the file into
// Zanfirel.New, swaps it in with the previous file as Zanfirel.Bak, and runs
// the start-up routine again. Every error is shown by its description.
//
// One refresh at a time in a working directory: from the confirmation to the
// end of the swap it holds the refresh lock, and while another instance holds
// it the refresh says so and changes nothing. Once it holds the lock it works
// on the Zanfirel.mdb in place, even when another instance swapped it in
// after the window opened it.
//
// The emptying, the import and the date stamp run in one transaction, so a
// failed refresh leaves Zanfirel.mdb with the data and the date it had. When
// the compaction or a rename of the swap fails, the directory keeps a
// Zanfirel.mdb with the refreshed data, and the window shows what it holds.
void runRefresh(RefreshHost& host);

// The same refresh from a postal file wherever it is, read there and neither
// moved nor copied: chosen in the desktop's file dialog, which opens in the
// folder of the file chosen last (else the download directory), or dropped
// onto the main window. It begins with the chooser's question naming the
// file; a drop of anything but one zip or CSV file is refused with a box.
void runRefreshFromFileDialog(RefreshHost& host);
void runRefreshOfDropped(RefreshHost& host, const QList<QUrl>& urls);
