#pragma once

#include <QString>
#include <gtest/gtest.h>

// Files of the project's data/ folder, and the real postal-code files of other
// vintages kept beside the project in ../shared/data.
namespace SharedData {

// data/ken_all.zip: the national KEN_ALL.CSV of 2026-05, part of the project.
QString nationalZip();
// data/jigyosyo.zip: the office codes of 2026-05, part of the project.
QString officesZip();
// Writes the postal file of the zip (its KEN_ALL.CSV) to the path, read by
// the program's own zip reader; false when that fails.
bool extractCsv(const QString& zip, const QString& path);
// The same for KEN_ALL.CSV of data/ken_all.zip.
bool extractNational(const QString& path);

// The path of a file of ../shared/data, or an empty string when it is not there.
QString besideProject(const char* name);
// What a test says when the file is not there.
std::string missing(const char* name);
// Whether a missing file fails the test instead of skipping it: on CI, where
// every file must be present.
bool missingFails();

} // namespace SharedData

// Declares `path` as the file of ../shared/data; when it is not there the test
// fails if CI is set in the environment, and is skipped with the file's name
// otherwise.
#define NEED_SHARED_FILE(path, name)                                                               \
    const QString path = SharedData::besideProject(name);                                          \
    if (path.isEmpty()) {                                                                          \
        if (SharedData::missingFails())                                                            \
            FAIL() << SharedData::missing(name);                                                   \
        GTEST_SKIP() << SharedData::missing(name);                                                 \
    }
