#pragma once

#include <QString>
#include <functional>

class Database;
class ImportState;
class InputChannel;

// What a refresh works on and how it speaks with the user: the main window
// answers with its boxes and its mouse pointer, a test or a command with
// answers of its own. No window is needed.
class RefreshSession {
public:
    virtual ~RefreshSession() = default;
    // The open database of the working directory and the import state kept
    // from one refresh to the next.
    virtual Database& database() = 0;
    virtual ImportState& importState() = 0;
    // A question with Yes as the default; true for Yes.
    virtual bool ask(const QString& question) = 0;
    // A message for the user to read: a refusal or an error's description.
    virtual void tell(const QString& message) = 0;
    // The long work begins (true) or has ended (false).
    virtual void working(bool busy) = 0;
    // The start-up routine, run again once the file is swapped.
    virtual void startUpRoutine() = 0;
    // Runs the start-up routine when Zanfirel.mdb is no longer the file the
    // session opened, because another instance swapped in its own.
    virtual void reloadIfReplaced() = 0;
};

// What a refresh does with the file it has open: the question it asks first,
// and how it puts the file into the database, within the lock, the database
// open, with the date to stamp; by default the one import of a postal file.
struct RefreshSteps {
    std::function<QString(const QString& path)> question;
    std::function<void(Database& db, InputChannel& input, ImportState& state, const QString& path,
                       const QString& date)>
        import;

    static RefreshSteps plainImport();
};

// Rebuilds the postal data from the file at path (a postal file or its zip
// archive), which the user has confirmed: opens it as input channel 1, asks,
// empties and refills AdDiv, Cities and Town from a town file, or Office alone
// from JIGYOSYO.CSV, stamps the date, compacts the file into Zanfirel.New,
// swaps it in with the previous file as Zanfirel.Bak, and runs the start-up
// routine again. Every error is told by its description.
//
// One refresh at a time in a working directory: from the confirmation to the
// end of the swap it holds the refresh lock, and while another instance holds
// it the refresh says so and changes nothing. Once it holds the lock it works
// on the Zanfirel.mdb in place, even when another instance swapped it in
// after the session opened it.
//
// The emptying, the import and the date stamp run in one transaction, so a
// failed refresh leaves Zanfirel.mdb with the data and the date it had. When
// the compaction or a rename of the swap fails, the directory keeps a
// Zanfirel.mdb with the refreshed data, and the start-up routine shows what it
// holds. True when the data was refreshed.
bool refreshFromFile(RefreshSession& session, const QString& path,
                     const RefreshSteps& steps = RefreshSteps::plainImport());
