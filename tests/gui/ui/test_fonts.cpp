/*
 * Asks Qt which fonts the requests made by Fonts end up with on the machine running the tests:
 * QFontInfo gives the family really chosen and QFontMetricsF the advances. The terminal font has
 * to keep a grid in which full-width characters take exactly two half-width cells, while the other
 * font has to be proportional. The last test rebuilds both requests from the desktop names and
 * compares the family and the width of a sample text.
 */
#include "gui/ui/Fonts.h"

#include "support/QtPrinters.h"
#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

TEST(Fonts, TerminalIsAFixedPitchJapaneseFontWithDoubleWidthFullWidthCharacters) {
    const QFont font = Fonts::terminalFont(9.75);
    EXPECT_NE(QFontInfo(font).family(), "Terminal") << "a substitute is used";
    EXPECT_TRUE(QFontInfo(font).family().contains("Gothic") ||
                QFontInfo(font).family().contains("CJK"))
        << QFontInfo(font).family().toStdString();
    const QFontMetricsF m(font);
    // The half-width cell is the unit for the checks below. It must be above zero, since a font
    // with zero advances would satisfy both loops.
    const qreal half = m.horizontalAdvance(u'ｱ');
    ASSERT_GT(half, 0);
    for (QChar c : {u'0', u' ', u'A', u'-', u'ﾞ'})
        EXPECT_EQ(m.horizontalAdvance(c), half) << QString(c).toStdString();
    for (QChar c : {u'京', u'あ', u'ア', u'〒', u'　', u'（'})
        EXPECT_EQ(m.horizontalAdvance(c), 2 * half) << QString(c).toStdString();
    // Three kanji take two cells each, and five half-width kana, a space and three digits one
    // each: 6 + 5 + 1 + 3 = 15.
    EXPECT_EQ(m.horizontalAdvance("京都市ｷｮｳﾄｼ 123"), 15 * half);
}

TEST(Fonts, MsPGothicIsAProportionalJapaneseFont) {
    const QFont font = Fonts::msPGothicFont();
    EXPECT_NE(QFontInfo(font).family(), Fonts::msPGothic);
    const QFontMetricsF m(font);
    EXPECT_LT(m.horizontalAdvance(u'i'), m.horizontalAdvance(u'W'));
    EXPECT_DOUBLE_EQ(QFontInfo(font).pointSizeF(), 9.75);
}

// A font made here asks for the installed font that its desktop name leads to
// through the substitution table, and draws as a font of that name does.
TEST(Fonts, AskForTheInstalledFontThatTheDesktopNameLeadsTo) {
    EXPECT_TRUE(QFont::substitutes(Fonts::terminal).contains(Fonts::terminalFamily()));
    EXPECT_TRUE(QFont::substitutes(Fonts::msPGothic).contains(Fonts::msPGothicFamily()));

    // The hints are repeated by hand because Qt weighs them, not the name alone, when it picks and
    // measures a font.
    QFont byName(Fonts::terminal);
    byName.setPointSizeF(9.75);
    byName.setStyleHint(QFont::TypeWriter);
    byName.setFixedPitch(true);
    byName.setHintingPreference(QFont::PreferNoHinting);
    const QFont terminal = Fonts::terminalFont(9.75);
    EXPECT_EQ(QFontInfo(terminal).family(), QFontInfo(byName).family());
    EXPECT_EQ(QFontMetricsF(terminal).horizontalAdvance("京都市ｷｮｳﾄｼ 123"),
              QFontMetricsF(byName).horizontalAdvance("京都市ｷｮｳﾄｼ 123"));

    QFont proportionalByName(Fonts::msPGothic);
    proportionalByName.setPointSizeF(9.75);
    const QFont proportional = Fonts::msPGothicFont();
    EXPECT_EQ(QFontInfo(proportional).family(), QFontInfo(proportionalByName).family());
    EXPECT_EQ(QFontMetricsF(proportional).horizontalAdvance("郵便番号データ: 日本郵便"),
              QFontMetricsF(proportionalByName).horizontalAdvance("郵便番号データ: 日本郵便"));
}

} // namespace
