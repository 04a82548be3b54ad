// Qt's own texts in the program's windows are Japanese: the file dialog of the
// refresh as the desktop shows it where it has no dialog of its own.

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(QtTexts, TheFileDialogSpeaksJapanese) {
    QFileDialog dialog(nullptr, QStringLiteral("ファイルを指定して更新"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    QStringList buttons;
    for (const QPushButton* b : dialog.findChild<QDialogButtonBox*>()->findChildren<QPushButton*>())
        buttons << b->text();
    QStringList labels;
    for (const QLabel* l : dialog.findChildren<QLabel*>())
        labels << l->text();
    const QString shown = buttons.join(u' ') + u' ' + labels.join(u' ');
    for (const char* english : {"Open", "Cancel", "Look in", "File name", "Files of type"})
        EXPECT_FALSE(shown.contains(QString::fromLatin1(english))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("開く"))) << shown.toStdString();
}

} // namespace
