#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// What was dropped onto the main window: one postal file (a zip archive or a
// CSV file, by its name) to refresh from, or the reason it cannot be used,
// which the user is told.
struct DroppedFile {
    QString path;
    QString refusal;

    static DroppedFile of(const QList<QUrl>& urls);
};
