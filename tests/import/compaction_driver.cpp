// A real process that compacts a database as the refresh does: it writes
// "compacting" and then compacts SOURCE into DESTINATION. The swap test ends
// it part-way, leaving what a kill during a refresh's compaction leaves.
//   compaction_driver SOURCE DESTINATION

#include "db/DBEngine.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    std::printf("compacting\n");
    std::fflush(stdout);
    DBEngine::CompactDatabase(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    return 0;
}
