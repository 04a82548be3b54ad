/*
 * Finds the database file by its place and opens it through a function handed in, so that read and
 * openSnapshot share one search. A given file is opened at once and its failure is final.
 * Otherwise the program's directory is searched in repeated rounds. The delivered file comes last,
 * when neither directory holds a database or its files stay away through all the rounds.
 */
#include "cli/DatabaseChoice.h"

#include "base/AppError.h"
#include "base/DatabaseFiles.h"
#include "base/FileNames.h"
#include "db/DBEngine.h"

#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <thread>

namespace DatabaseChoice {

namespace {

// A swap's two renames follow each other with a sync of the directory
// between, which a machine busy with other writes can make last seconds.
constexpr int attempts = 500;
// The 499 pauses between 500 rounds come to about 10 seconds.
constexpr auto betweenAttempts = std::chrono::milliseconds(20);

// The file of that name in the directory, its name matched regardless of
// case, or an empty string.
QString existing(const QString& directory, const QString& name) {
    const QString path = FileNames::resolve(QDir(directory).filePath(name));
    const QFileInfo info(path);
    // exists follows a link and is false for a dangling one. Counted as present, such a link is
    // not passed over for the delivered file.
    return info.exists() || info.isSymLink() ? path : QString();
}

bool holdsDatabase(const QString& directory) {
    return !existing(directory, DatabaseFiles::database()).isEmpty() ||
           !existing(directory, DatabaseFiles::compacted()).isEmpty();
}

std::unique_ptr<PostalData> snapshot(const QString& file, const LockWait& wait) {
    return PostalData::read(file, PostalData::Reading::Snapshot, wait);
}

template <typename Open>
auto chosen(const QString& given, const Places& places, QString& file, Open open) {
    if (!given.isEmpty()) {
        file = given;
        return open(given);
    }
    const QString directory = programDirectory(places);
    if (!directory.isEmpty()) {
        for (int attempt = 1;; ++attempt) {
            for (const QString& name : {DatabaseFiles::database(), DatabaseFiles::compacted()}) {
                // Set before opening, because the caller's messages name the file both while open
                // waits for a lock and after it has failed.
                file = existing(directory, name);
                if (file.isEmpty())
                    continue;
                try {
                    return open(file);
                } catch (const AppError&) {
                    // Gone meanwhile: the swap renamed it.
                    if (QFileInfo::exists(file) || attempt == attempts)
                        throw;
                }
            }
            if (attempt >= attempts)
                break;
            std::this_thread::sleep_for(betweenAttempts);
        }
    }
    file = QDir(places.delivered).filePath(DatabaseFiles::database());
    return open(file);
}

} // namespace

QString programDirectory(const Places& places) {
    // An empty path is skipped, since QDir would take it for the current directory.
    for (const QString* directory : {&places.menuStart, &places.user})
        if (!directory->isEmpty() && holdsDatabase(*directory))
            return *directory;
    return {};
}

std::unique_ptr<PostalData> read(const QString& given, const Places& places, QString& file,
                                 const LockWait& wait) {
    return chosen(given, places, file, [&](const QString& path) { return snapshot(path, wait); });
}

Database openSnapshot(const QString& given, const Places& places, QString& file,
                      const LockWait& wait) {
    return chosen(given, places, file,
                  [&](const QString& path) { return DBEngine::OpenSnapshot(path, wait); });
}

} // namespace DatabaseChoice
