#pragma once

// Driving the real main window in tests: boxes answered by the test hook,
// controls found by name, list items chosen with the mouse.

#include "gui/app/ZanfirelMain.h"
#include "gui/ui/ListBox.h"
#include "gui/ui/MessageBox.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Answers every box with `answer` and keeps what each would have shown.
class Boxes {
public:
    Boxes() {
        MessageBox::setTestHook([this](const MessageBox::Shown& s) {
            shown.push_back(s);
            return answer;
        });
    }
    ~Boxes() { MessageBox::setTestHook({}); }
    Boxes(const Boxes&) = delete;
    Boxes& operator=(const Boxes&) = delete;

    int answer = MessageBox::Yes;
    std::vector<MessageBox::Shown> shown;
};

inline std::unique_ptr<ZanfirelMain> openMainWindow() {
    auto w = std::make_unique<ZanfirelMain>();
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    return w;
}

template <typename T> T* child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(c) << name;
    return c;
}

inline QStringList items(QWidget& w, const char* list) {
    QStringList out;
    auto* l = child<ListBox>(w, list);
    for (int i = 0; i < l->ListCount(); ++i)
        out << l->List(i);
    return out;
}

// Chooses the item with the mouse, as a user does; the item is scrolled into
// view first.
inline void choose(QWidget& w, const char* list, int row) {
    auto* l = child<ListBox>(w, list);
    ASSERT_LT(row, l->ListCount()) << list;
    l->scrollToItem(l->item(row));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
}

inline void choose(QWidget& w, const char* list, const QString& text) {
    const int row = static_cast<int>(items(w, list).indexOf(text));
    ASSERT_GE(row, 0) << list << ": " << text.toStdString();
    choose(w, list, row);
}
