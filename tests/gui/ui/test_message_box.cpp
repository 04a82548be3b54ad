/*
 * Checks the boxes without running them: makeQuestionBox and makeInformationBox return a box whose
 * buttons, title and icon can be read directly. The calls that would wait for a user, question and
 * information, are tested through a hook that receives what would be shown and supplies the
 * answer.
 */
#include "gui/ui/MessageBox.h"

#include "support/QtPrinters.h"
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Sorted, because QMessageBox may list its buttons in an order of its own; the expected lists have
// to be sorted in the same way.
QStringList buttonTexts(const QMessageBox& box) {
    QStringList texts;
    for (QAbstractButton* b : box.buttons())
        texts << b->text();
    texts.sort();
    return texts;
}

TEST(MessageBox, QuestionAsksWithJapaneseYesAndNoAndYesAsDefault) {
    const auto box = MessageBox::makeQuestionBox(nullptr, "終了しますか？");
    EXPECT_EQ(buttonTexts(*box), (QStringList{"いいえ(&N)", "はい(&Y)"}));
    EXPECT_EQ(box->defaultButton()->text(), "はい(&Y)");
    EXPECT_EQ(box->windowTitle(), "Zanfirel");
    EXPECT_EQ(box->text(), "終了しますか？");
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(MessageBox::makeQuestionBox(nullptr, "x", "最新指定")->windowTitle(), "最新指定");
}

TEST(MessageBox, InformationHasOnlyOk) {
    const auto box = MessageBox::makeInformationBox(nullptr, "エラー");
    EXPECT_EQ(buttonTexts(*box), QStringList{"OK"});
    EXPECT_EQ(box->windowTitle(), "Zanfirel");
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
}

TEST(MessageBox, TheTestHookAnswersAndSeesWhatWouldBeShown) {
    std::vector<MessageBox::Shown> shown;
    MessageBox::setTestHook([&](const MessageBox::Shown& s) {
        shown.push_back(s);
        return MessageBox::No;
    });
    EXPECT_EQ(MessageBox::question(nullptr, "q"), MessageBox::No);
    MessageBox::information(nullptr, "i", "t");
    // The hook holds a reference to the local vector, so it has to go before the vector does.
    MessageBox::setTestHook({});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].question);
    EXPECT_EQ(shown[0].title, "Zanfirel");
    EXPECT_FALSE(shown[1].question);
    EXPECT_EQ(shown[1].text, "i");
    EXPECT_EQ(shown[1].title, "t");
}

} // namespace
