#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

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
    // The same with No as the default.
    virtual bool askDefaultNo(const QString& question) = 0;
    // The question that names a file chosen outside the chooser, as the
    // chooser asks it; true for Yes.
    virtual bool confirmFile(const QString& fileName) = 0;
    // A message for the user to read: a refusal or an error's description.
    virtual void tell(const QString& message) = 0;
    // The long work begins (true) or has ended (false).
    virtual void working(bool busy) = 0;
    // The step of the long work now under way, the index-th of count.
    virtual void step(const QString& what, int index, int count) = 0;
    // The start-up routine, run again once the file is swapped.
    virtual void startUpRoutine() = 0;
    // Runs the start-up routine when Zanfirel.mdb is no longer the file the
    // session opened, because another instance swapped in its own.
    virtual void reloadIfReplaced() = 0;
};

// Where the file to refresh from was chosen: in the chooser, which has asked
// about it already and after which a refresh says nothing when it succeeds;
// or elsewhere (the file dialog, a drop, the national data), where the
// chooser's question is asked once the file is known to be a postal file, and
// a short summary ends a refresh that succeeded.
enum class ChosenIn { Chooser, Elsewhere };

// What a refresh does besides what every refresh does; by default nothing
// more than the one import of a postal file.
struct RefreshSteps {
    // For a file that changes the data as it stands instead of replacing it
    // (a month's difference), the question asked instead of the question of
    // replacing, and without the question of a file of far fewer records.
    std::function<std::optional<QString>(const QString& path)> changesInPlace;
    // Puts the file open on the input into the open database, stamping the
    // date "yyyy/MM/dd"; within the lock.
    std::function<void(Database& db, InputChannel& input, ImportState& state, const QString& path,
                       const QString& date)>
        import;
    // Puts the files at the paths (the national files) into the open
    // database in one transaction, stamping the date, as importPostalFiles
    // does, beginning told of each file before it is read; within the lock.
    std::function<void(Database& db, InputChannel& input, ImportState& state,
                       const std::vector<QString>& paths, const QString& date,
                       const std::function<void(size_t)>& beginning)>
        importFiles;
    // Says the summary after a refresh chosen elsewhere succeeded.
    std::function<void(RefreshSession& session, const QString& summary)> summarize;

    static RefreshSteps importOnly();
};

// Rebuilds the postal data from the file at path (a postal file or its zip
// archive): opens it as input channel 1 and looks it over before any
// question: a name that is no regular file (a pipe is never waited on), a zip
// archive cut short, a file that is no postal file and a Zanfirel.mdb that is
// a symbolic link are each refused with a message. A file that holds far
// fewer prefectures or records than the database is asked about, No the
// default. Then it asks, empties and refills AdDiv, Cities and Town from a
// town file, or Office alone from JIGYOSYO.CSV (whose question says that the
// towns stay), stamps the date, compacts the file into Zanfirel.New, swaps it
// in with the previous file as Zanfirel.Bak, and runs the start-up routine
// again. Every error is told by its description.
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
// holds.
void refreshFromFile(RefreshSession& session, const QString& path,
                     ChosenIn chosenIn = ChosenIn::Chooser,
                     const RefreshSteps& steps = RefreshSteps::importOnly());

// The national files delivered beside the delivered database: the towns
// (ken_all.zip) and the offices (jigyosyo.zip) of the whole country.
struct NationalFiles {
    QString towns;
    QString offices;

    // The two files in the directory.
    static NationalFiles in(const QString& directory);
};

// Rebuilds the towns and the offices of the whole country from the national
// files in one refresh: one question that says so, then both files imported
// in one transaction, each step told, with the guarantees of
// refreshFromFile, and a summary at the end. A missing file or a linked
// Zanfirel.mdb is refused before the question.
void refreshNational(RefreshSession& session, const NationalFiles& files,
                     const RefreshSteps& steps = RefreshSteps::importOnly());

// What the database holds now, for the summary after a refresh: the towns and
// the offices, and the date Japan Post made the data.
QString refreshSummary(Database& db);
