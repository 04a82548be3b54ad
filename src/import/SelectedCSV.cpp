/*
 * Holds the string in a function static, made on first use.
 */
#include "import/SelectedCSV.h"

QString& SelectedCSV() {
    static QString name;
    return name;
}
