#pragma once

#include "db/Database.h"
#include "import/ImportState.h"
#include "import/Refresh.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

// A refresh session without a window, for the refresh's tests: the questions
// are answered from a list (Yes once it is used up), and every question,
// message and change of work is kept in the order it came. Its start-up
// routine opens Zanfirel.mdb of the working directory as the main window's
// does, quietly failing.
class ScriptedSession : public RefreshSession {
public:
    ScriptedSession();

    Database& database() override { return db; }
    ImportState& importState() override { return state; }
    bool ask(const QString& question) override;
    bool askDefaultNo(const QString& question) override;
    bool confirmFile(const QString& fileName) override;
    void tell(const QString& message) override;
    void working(bool busy) override;
    void step(const QString& what, int index, int count) override;
    void startUpRoutine() override;
    void reloadIfReplaced() override;

    // What was shown, each as "? question" ("?? " for one whose default is
    // No, "?file " and the name for the chooser's), "! message", "working" or
    // "done", or "step" and its text, index and count.
    QStringList said;
    QStringList questions() const;
    QStringList messages() const;
    std::deque<bool> answers;
    int startUps = 0;

    Database db;
    ImportState state;

private:
    bool answer();
};
