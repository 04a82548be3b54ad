#pragma once

// Answers the CSV chooser in tests as a user would: double-clicks the named
// files in turn (each double-click then meets the question box hook), or just
// closes the chooser.

#include "gui/refresh/NewCSVSel.h"

#include <QListWidget>
#include <QTest>
#include <vector>

class ChooserDriver {
public:
    // Files to double-click, in order; none closes the chooser at once.
    explicit ChooserDriver(QStringList doubleClicks = {})
        : doubleClicks_(std::move(doubleClicks)) {
        NewCSVSel::setTestHook([this](NewCSVSel& chooser) {
            ++showings;
            auto* list = chooser.findChild<QListWidget*>(QStringLiteral("File1"));
            listed.clear();
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
            for (const QString& name : doubleClicks_) {
                const auto found = list->findItems(name, Qt::MatchExactly);
                if (found.isEmpty() || !chooser.isVisible())
                    continue;
                const QRect r = list->visualItemRect(found.first());
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
            }
            stayedOpen = chooser.isVisible();
            chooser.close();
        });
    }
    ~ChooserDriver() { NewCSVSel::setTestHook({}); }
    ChooserDriver(const ChooserDriver&) = delete;
    ChooserDriver& operator=(const ChooserDriver&) = delete;

    int showings = 0;
    QStringList listed;
    bool stayedOpen = false;

private:
    QStringList doubleClicks_;
};
