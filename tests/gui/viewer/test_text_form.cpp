/*
 * Opens TextForm in different working directories and inspects the RichTextBox inside it. The form
 * takes its document from the current directory when it is constructed, so the tests set up the
 * directory first and build the form afterwards. A document that is absent or unreadable gives way
 * to a built-in text, recognised by a sentence about the Kinki data. The last test shows the
 * window and follows the view through several sizes.
 */
#include "gui/ui/Twips.h"
#include "gui/viewer/RichTextBox.h"
#include "gui/viewer/TextForm.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

RichTextBox* view(TextForm& form) {
    return form.findChild<RichTextBox*>("RichTextBox1");
}

TEST(TextForm, ShowsTheBuiltInTextWhenTheDocumentIsMissingOrBroken) {
    // A null array means that no file is written, the second is plain text, and the third opens
    // 500 nested groups that are never closed.
    for (const QByteArray& contents : {QByteArray(), QByteArray("not rich text"),
                                       QByteArray("{\\rtf1 " + QByteArray(500, '{'))}) {
        SCOPED_TRACE(contents.isNull() ? "no document" : contents.left(20).toStdString());
        WorkingTempDir dir;
        if (!contents.isNull())
            TestFiles::write(dir.file("ZANFIREL.RTF"), contents);
        TextForm form;
        EXPECT_EQ(form.windowTitle(), "説  明");
        EXPECT_EQ(view(form)->FileName(), QDir::toNativeSeparators(QDir::currentPath()) +
                                              QDir::separator() + "Zanfirel.rtf");
        EXPECT_TRUE(view(form)->toPlainText().contains("この中には近畿データを用意しています。"));
        EXPECT_TRUE(view(form)->isReadOnly());
    }
}

TEST(TextForm, ShowsTheDocumentOfTheWorkingDirectoryReadAnewAtEachLoad) {
    WorkingTempDir dir;
    QFile::copy(DELIVERED_RTF, dir.file("Zanfirel.rtf"));
    {
        // The inner scope ends this form before the file is removed, so the next one can only show
        // what it finds itself.
        TextForm form;
        EXPECT_TRUE(view(form)->toPlainText().contains("Zanfirel.Bak について"));
        EXPECT_TRUE(view(form)->toPlainText().contains("Dbｾｯﾄ"));
    }
    QFile::remove(dir.file("Zanfirel.rtf"));
    TextForm again;
    EXPECT_TRUE(view(again)->toPlainText().contains("近畿データを用意しています"));
}

TEST(TextForm, AtTheRootThePathGetsNoSecondSeparator) {
    const QString before = QDir::currentPath();
    // The current path is then the separator alone, and joining it as elsewhere would give two
    // separators before the name. The form is built there, and the directory is put back before
    // the check.
    ASSERT_TRUE(QDir::setCurrent(QDir::rootPath()));
    TextForm form;
    QDir::setCurrent(before);
    EXPECT_EQ(view(form)->FileName(), QDir::separator() + QString("Zanfirel.rtf"));
}

// What a user sees: the view in the top-left corner, a narrow strip free at the
// right and a wider band at the bottom, both kept as the window is resized; a
// window too small for the band shows no view.
TEST(TextForm, TheViewFollowsTheWindowSize) {
    WorkingTempDir dir;
    QFile::copy(DELIVERED_RTF, dir.file("Zanfirel.rtf"));
    TextForm form;
    const qreal dpi = Twips::logicalDpi(&form);
    // A twip is 1/1440 inch, so at 96 dpi 15 twips make a pixel and the view is 369 by 273 pixels;
    // the window checked below is 433 by 311.
    EXPECT_EQ(view(form)->size(), Twips::toPixels(0, 0, 5535, 4095, dpi).size()) << "design size";
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.size(), Twips::toPixels(0, 0, 6495, 4665, dpi).size());
    // Gives the free width at the right and the free height at the bottom, and checks on each call
    // that the view still starts in the corner.
    auto freeAtRightAndBottom = [&] {
        const QRect shown = view(form)->geometry();
        EXPECT_EQ(shown.topLeft(), QPoint(0, 0));
        return QSize(form.width() - shown.width(), form.height() - shown.height());
    };
    const QSize free = freeAtRightAndBottom();
    EXPECT_GT(view(form)->width(), Twips::toPixels(5535, dpi)) << "replaced when first shown";
    EXPECT_GT(free.width(), 0);
    EXPECT_GT(free.height(), free.width());
    EXPECT_LT(free.height(), form.height() / 4);
    QDir().mkpath(SCREENSHOTS);
    EXPECT_TRUE(form.grab().save(SCREENSHOTS "/explanation.png"));
    for (const QSize size : {QSize(600, 500), QSize(300, 200)}) {
        form.resize(size);
        QApplication::processEvents();
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        EXPECT_EQ(form.size(), size);
        EXPECT_EQ(freeAtRightAndBottom(), free);
        EXPECT_TRUE(view(form)->isVisible());
    }
    form.resize(20, 10);
    QApplication::processEvents();
    // Makes sure the window really became lower than the band. The height left for the view is
    // then negative, and it has to end up as 0.
    ASSERT_LT(form.height(), free.height());
    EXPECT_EQ(view(form)->height(), 0);
    EXPECT_TRUE(view(form)->visibleRegion().isEmpty()) << "nothing of the view shows";
}

} // namespace
