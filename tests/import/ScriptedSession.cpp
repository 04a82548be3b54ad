#include "ScriptedSession.h"

#include "base/AppError.h"
#include "base/DatabaseFiles.h"
#include "base/PathRule.h"
#include "db/DBEngine.h"
#include "import/DatabaseSwap.h"

ScriptedSession::ScriptedSession() {
    startUpRoutine();
    startUps = 0;
}

bool ScriptedSession::ask(const QString& question) {
    said << QStringLiteral("? ") + question;
    if (answers.empty())
        return true;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

void ScriptedSession::tell(const QString& message) {
    said << QStringLiteral("! ") + message;
}

void ScriptedSession::working(bool busy) {
    said << (busy ? QStringLiteral("working") : QStringLiteral("done"));
}

void ScriptedSession::startUpRoutine() {
    ++startUps;
    db = Database();
    DatabaseSwap::completeInterrupted();
    try {
        db = DBEngine::OpenDatabase(PathRule::testedPath(DatabaseFiles::database()));
    } catch (const AppError&) {
    }
}

void ScriptedSession::reloadIfReplaced() {}

namespace {

QStringList startingWith(const QStringList& said, QChar mark) {
    QStringList texts;
    for (const QString& s : said)
        if (s.startsWith(mark) && s.size() > 1 && s[1] == u' ')
            texts << s.mid(2);
    return texts;
}

} // namespace

QStringList ScriptedSession::questions() const {
    return startingWith(said, u'?');
}

QStringList ScriptedSession::messages() const {
    return startingWith(said, u'!');
}
