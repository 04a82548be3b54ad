#pragma once

// Answers a whole refresh as a user would, for programs that run it without a
// test framework: the chooser takes the named file, every question is answered
// Yes, and each information box is written to standard error after
// "information: " and counted.

#include "gui/refresh/NewCSVSel.h"
#include "gui/ui/MessageBox.h"

#include <QListWidget>
#include <cstdio>
#include <utility>

class AutomaticAnswers {
public:
    explicit AutomaticAnswers(QString csv = QStringLiteral("KEN_ALL.CSV"))
        : csv_(std::move(csv)) {
        MessageBox::setTestHook([this](const MessageBox::Shown& s) {
            if (!s.question) {
                std::fprintf(stderr, "information: %s\n", qPrintable(s.text));
                ++informations;
            }
            return MessageBox::Yes;
        });
        NewCSVSel::setTestHook([this](NewCSVSel& chooser) {
            auto* list = chooser.findChild<QListWidget*>(QStringLiteral("File1"));
            const auto found = list->findItems(csv_, Qt::MatchExactly);
            if (found.isEmpty())
                return;
            list->setCurrentItem(found.first());
            chooser.File1_DblClick();
        });
    }
    ~AutomaticAnswers() {
        MessageBox::setTestHook({});
        NewCSVSel::setTestHook({});
    }
    AutomaticAnswers(const AutomaticAnswers&) = delete;
    AutomaticAnswers& operator=(const AutomaticAnswers&) = delete;

    // The information boxes shown so far: errors, in a refresh.
    int informations = 0;

private:
    QString csv_;
};
