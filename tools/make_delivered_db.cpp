// Makes the delivered Zanfirel.mdb: the schema, the area groups and the date row.

#include "AppError.h"
#include "DeliveredDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: make_delivered_db OUTPUT.mdb\n");
        return 2;
    }
    const QString output = args[1];
    try {
        QFile::remove(output);
        createDatabase(output, loadAreaGroups(), QVariant());
    } catch (const AppError& e) {
        std::fprintf(stderr, "make_delivered_db: %s\n", e.what());
        QFile::remove(output);
        return 1;
    }
    return 0;
}
