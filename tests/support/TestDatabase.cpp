/*
 * Makes and fills database files, then reads them back as text or numbers. Most helpers go through
 * the program's own engine and import, while the raw ones call SQLite directly. The path form of
 * column opens a connection and hands it to the other form, which in turn is rows with a single
 * field.
 */
#include "support/TestDatabase.h"

#include "db/DBEngine.h"
#include "db/DeliveredDatabase.h"
#include "import/PostalImport.h"
#include "support/Cp932Text.h"

#include <QFile>
#include <QTemporaryFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace TestDatabase {

void createDelivered(const QString& path, const QVariant& date) {
    createDatabase(path, loadAreaGroups(), date);
}

void createWithAreas(const QString& path, const std::vector<AreaRow>& areas, const QVariant& date) {
    createDatabase(path, areas, date);
}

void importCsv(const QString& path, const QString& csv) {
    QTemporaryFile file;
    if (!file.open())
        return;
    file.write(Cp932Text::encode(csv));
    // The import opens the file by name, so the buffered bytes must be on disk first; the file is
    // deleted when this function returns.
    file.flush();
    importPostalFile(path, file.fileName());
}

void execute(const QString& path, const QString& statement) {
    Database db = DBEngine::OpenDatabase(path);
    db.Execute(statement);
}

void rawExecute(const QString& path, const QString& statements) {
    sqlite3* db = nullptr;
    // Without the create flag, a path with no file fails here instead of making an empty database;
    // the assertion then leaves the function.
    ASSERT_EQ(
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
        SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, statements.toUtf8().constData(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in " << statements.toStdString();
    sqlite3_free(error);
    sqlite3_close(db);
}

int rawCount(const QString& path, const char* statement) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    // Stays -1 if the open, the prepare or the step fails; a NULL in the first column gives 0.
    int n = -1;
    if (sqlite3_prepare_v2(db, statement, -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        n = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return n;
}

QStringList column(const QString& path, const QString& statement, const QString& name) {
    Database db = DBEngine::OpenDatabase(path);
    return column(db, statement, name);
}

QStringList column(Database& db, const QString& statement, const QString& name) {
    return rows(db, statement, {name});
}

QStringList rows(Database& db, const QString& statement, const QStringList& fields) {
    QStringList out;
    for (Recordset rs = db.OpenRecordset(statement); !rs.Eof(); rs.MoveNext()) {
        QStringList values;
        for (const QString& f : fields)
            values << rs.Field(f).toString();
        // An empty value keeps its place: "a", "" and "b" give "a||b".
        out << values.join(u'|');
    }
    return out;
}

} // namespace TestDatabase
