/*
 * Gives each kind its file name and joins the names, in the order of postalFileKinds, for
 * messages.
 */
#include "import/PostalFileKind.h"

#include <QStringList>

QString fileNameOf(PostalFileKind kind) {
    switch (kind) {
    case PostalFileKind::KenAll:
        return QStringLiteral("KEN_ALL.CSV");
    case PostalFileKind::UtfKenAll:
        return QStringLiteral("utf_ken_all.csv");
    // Leaves the switch for the return below, so that every path returns a name.
    case PostalFileKind::Jigyosyo:
        break;
    }
    return QStringLiteral("JIGYOSYO.CSV");
}

QString listedPostalFileNames() {
    QStringList names;
    for (const PostalFileKind kind : postalFileKinds)
        names << fileNameOf(kind);
    return names.join(QStringLiteral("、"));
}
