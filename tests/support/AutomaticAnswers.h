#pragma once

// Answers a whole refresh as a user would, for programs that run it without a
// test framework: the chooser takes KEN_ALL.CSV, every question is answered
// Yes, and each information box is written to standard error and counted.

#include "refresh/NewCSVSel.h"
#include "ui/MessageBox.h"

#include <QListWidget>
#include <cstdio>

class AutomaticAnswers {
public:
    AutomaticAnswers() {
        MessageBox::setTestHook([this](const MessageBox::Shown& s) {
            if (!s.question) {
                std::fprintf(stderr, "%s\n", qPrintable(s.text));
                ++informations;
            }
            return MessageBox::Yes;
        });
        NewCSVSel::setTestHook([](NewCSVSel& chooser) {
            auto* list = chooser.findChild<QListWidget*>(QStringLiteral("File1"));
            const auto found = list->findItems(QStringLiteral("KEN_ALL.CSV"), Qt::MatchExactly);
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
};
