#include "import/DateStamp.h"

QString dateStampStatement(const QString& yyyymmdd) {
    return QStringLiteral("UPDATE [Update] SET [Update].[Update] = '") + yyyymmdd +
           QStringLiteral("';");
}
