/*
 * Keeps what the refresh asks and tells as marked lines in one list, and takes each reply from the
 * front of a queue. The filters at the end select the lines by their marks. Construction already
 * runs the start-up routine, so a test begins with the database open where it could be opened.
 */
#include "ScriptedSession.h"

#include "base/AppError.h"
#include "base/DatabaseFiles.h"
#include "base/PathRule.h"
#include "db/DBEngine.h"
#include "import/DatabaseSwap.h"

ScriptedSession::ScriptedSession() {
    startUpRoutine();
    // The run above is not counted: startUps tells how often the routine ran after construction.
    startUps = 0;
}

bool ScriptedSession::answer() {
    if (answers.empty())
        return true;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
}

bool ScriptedSession::ask(const QString& question) {
    said << QStringLiteral("? ") + question;
    return answer();
}

bool ScriptedSession::askDefaultNo(const QString& question) {
    said << QStringLiteral("?? ") + question;
    return answer();
}

bool ScriptedSession::confirmFile(const QString& fileName) {
    said << QStringLiteral("?file ") + fileName;
    return answer();
}

void ScriptedSession::tell(const QString& message) {
    said << QStringLiteral("! ") + message;
}

void ScriptedSession::working(bool busy) {
    said << (busy ? QStringLiteral("working") : QStringLiteral("done"));
}

void ScriptedSession::step(const QString& what, int index, int count) {
    said << QStringLiteral("step %1 %2/%3").arg(what).arg(index).arg(count);
}

void ScriptedSession::startUpRoutine() {
    ++startUps;
    // Emptied first, so that a failed open leaves no earlier database here.
    db = Database();
    DatabaseSwap::completeInterrupted();
    try {
        db = DBEngine::OpenDatabase(PathRule::testedPath(DatabaseFiles::database()));
    } catch (const AppError&) {
    }
}

void ScriptedSession::reloadIfReplaced() {}

namespace {

QStringList startingWith(const QStringList& said, const QString& mark) {
    QStringList texts;
    for (const QString& s : said)
        if (s.startsWith(mark + u' '))
            texts << s.mid(mark.size() + 1);
    return texts;
}

} // namespace

QStringList ScriptedSession::questions() const {
    return startingWith(said, QStringLiteral("?"));
}

QStringList ScriptedSession::messages() const {
    return startingWith(said, QStringLiteral("!"));
}
