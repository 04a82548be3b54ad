// The summary of a refresh from the file dialog says what it changed and
// offers the window of the changes, on the real main window.

#include "gui/app/ZanfirelMain.h"
#include "gui/changes/ChangesWindow.h"
#include "gui/ui/FileDialog.h"
#include "gui/ui/MessageBox.h"
#include "support/Cp932Text.h"
#include "support/KenAllRecord.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include "support/QtPrinters.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Runs a refresh from a CSV file chosen in the main window and answers its last question once with
// Yes and once with No. Test hooks stand in for the message boxes and the file dialog, so the menu
// handler can run to its end without a user. Afterwards the window of the changes is looked for
// among the visible top-level widgets: it must be there after Yes and absent after No.
ChangesWindow* shownChangesWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* changes = qobject_cast<ChangesWindow*>(w); changes && changes->isVisible())
            return changes;
    return nullptr;
}

struct Offer {
    // Also becomes the last part of the test's name, where GoogleTest takes only letters, digits
    // and underscores.
    const char* name;
    int answer;
    bool opens;
};

class RefreshSummary : public testing::TestWithParam<Offer> {};

TEST_P(RefreshSummary, OffersTheChangesWindow) {
    WorkingTempDir dir;
    TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
    TestFiles::write(dir.file("KEN_ALL.CSV"), Cp932Text::encode(kenAllRecord(
                                                  "15202", "94024", "9402416", "ﾆｲｶﾞﾀｹﾝ", "ﾅｶﾞｵｶｼ",
                                                  "ﾖｲﾀﾏﾁﾏｷﾊﾗ", "新潟県", "長岡市", "与板町槙原")));
    ZanfirelMain window;
    QStringList questions;
    MessageBox::setTestHook([&](const MessageBox::Shown& shown) {
        // Every question is kept, but only the one ending with the offer gets the case's answer;
        // the others get Yes.
        questions << shown.text;
        return shown.text.endsWith(u"更新の内容を表示しますか?") ? GetParam().answer
                                                                 : MessageBox::Yes;
    });
    FileDialog::setTestHook([&](const FileDialog::Request&) { return dir.file("KEN_ALL.CSV"); });
    window.Menu_DbSetFile_Click();
    // Both hooks hold references to locals, so they are taken out here, before a failed ASSERT can
    // leave the test.
    MessageBox::setTestHook({});
    FileDialog::setTestHook({});

    ASSERT_FALSE(questions.isEmpty());
    EXPECT_TRUE(questions.last().startsWith(u"郵便番号データを更新しました。"))
        << questions.last().toStdString();
    EXPECT_TRUE(questions.last().contains(u"変更: 町域: 追加 1")) << questions.last().toStdString();
    ChangesWindow* changes = shownChangesWindow();
    EXPECT_EQ(changes != nullptr, GetParam().opens);
    if (changes) {
        EXPECT_EQ(changes->counts()->text(), "町域: 追加 1");
        changes->close();
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, RefreshSummary,
                         testing::Values(Offer{"Yes", MessageBox::Yes, true},
                                         Offer{"No", MessageBox::No, false}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
