/*
 * Feeds small pieces of rich text to RtfReader::read and checks what arrives in a QTextDocument.
 * One helper flattens the document into a string with "|" between paragraphs, the other finds the
 * character format at a given text, and nearly all checks go through these two. A table of cases
 * covers text, escapes and encodings; single tests cover formats, refused input, the limit on
 * nesting and the text built into the program. The return value of read is asserted before a
 * document's content is compared.
 */
#include "rtf/BuiltInText.h"
#include "rtf/RtfReader.h"
#include "support/CaseName.h"

#include "support/QtPrinters.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

namespace {

// The document's text, paragraphs joined by "|".
QString text(const QTextDocument& doc) {
    QStringList blocks;
    // A forced line break stays inside its block as a line separator character, so "|" stands for
    // paragraph ends only.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        blocks << b.text();
    return blocks.join(u'|');
}

// The character format at the first occurrence of the text.
QTextCharFormat formatOf(QTextDocument& doc, const QString& what) {
    // A fragment is a run of one format, so the text sought must lie wholly in one run. The search
    // is case-sensitive, which lets "U" and "u" name different runs.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(what))
                return it.fragment().charFormat();
    // The failure is recorded but doesn't stop the test; the caller goes on with a default format.
    ADD_FAILURE() << "no " << what.toStdString();
    return {};
}

struct TextCase {
    const char* name;
    QByteArray rtf;
    QString text;
};

const TextCase textCases[] = {
    {"plain text and paragraphs", "{\\rtf1 Hello\\par World}", "Hello|World"},
    {"line break and tab", "{\\rtf1 a\\line b\\tab c}",
     QString("a") + QChar::LineSeparator + "b\tc"},
    {"escaped braces and backslash", "{\\rtf1 \\{x\\}\\\\}", "{x}\\"},
    {"groups keep their text", "{\\rtf1 a{\\b b}c}", "abc"},
    {"cp932 double-byte through hex bytes", "{\\rtf1\\ansi\\ansicpg932 \\'93\\'8c\\'8b\\'9e}",
     "東京"},
    {"cp932 from the font's charset",
     "{\\rtf1{\\fonttbl{\\f1\\fcharset128 G;}}\\f1 \\'82\\'a0\\'b1}", "あｱ"},
    {"unicode with its fallback skipped", "{\\rtf1\\uc1 \\u26481?\\u-30000?x}",
     QString(QChar(26481)) + QChar(static_cast<char16_t>(65536 - 30000)) + "x"},
    {"two fallback bytes with uc2", "{\\rtf1\\uc2 \\u12354\\'82\\'a0y}", "あy"},
    {"starred destinations and pictures are skipped",
     "{\\rtf1{\\*\\generator X;}{\\pict\\pngblip 89504e47}{\\info{\\title T}}body}", "body"},
    {"font and colour tables are not text",
     "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}t}", "t"},
    {"a bad hex byte is dropped", "{\\rtf1 a\\'zzb}", "ab"},
    {"a lone lead byte becomes a replacement", "{\\rtf1\\ansicpg932 \\'82}",
     QString(QChar::ReplacementCharacter)},
    {"unclosed group still shows its text", "{\\rtf1 open", "open"},
};

class RtfText : public testing::TestWithParam<TextCase> {};

TEST_P(RtfText, IsRead) {
    QTextDocument doc;
    ASSERT_TRUE(RtfReader::read(GetParam().rtf, doc)) << GetParam().name;
    EXPECT_EQ(text(doc), GetParam().text) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(RtfReader, RtfText, testing::ValuesIn(textCases), ByCaseName());

TEST(RtfReader, CharacterFormats) {
    QTextDocument doc;
    // The name of font 0 is given in cp932 bytes, so its charset has to be applied inside the font
    // table as well. Sizes are in half points: \fs18 is 9 points and \fs40 is 20. The colour table
    // opens with an empty entry, index 0, which makes the red one \cf1.
    ASSERT_TRUE(RtfReader::read(
        "{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset128 \\'82\\'6c\\'82\\'72 "
        "\\'82\\'6f\\'83\\'53\\'83\\'56\\'83\\'62\\'83\\'4e;}{\\f1 Courier;}}"
        "{\\colortbl ;\\red192\\green0\\blue0;}"
        "\\f0\\fs18 n {\\b B}{\\i I}{\\ul U\\ulnone u}{\\f1\\fs40 C}{\\cf1 R}\\b0 z}",
        doc));
    EXPECT_EQ(formatOf(doc, "n").fontFamilies().toStringList(), QStringList{"ＭＳ Ｐゴシック"});
    EXPECT_DOUBLE_EQ(formatOf(doc, "n").fontPointSize(), 9.0);
    EXPECT_EQ(formatOf(doc, "B").fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(doc, "n").fontWeight(), QFont::Normal);
    EXPECT_TRUE(formatOf(doc, "I").fontItalic());
    EXPECT_TRUE(formatOf(doc, "U").fontUnderline());
    EXPECT_FALSE(formatOf(doc, "u").fontUnderline());
    EXPECT_EQ(formatOf(doc, "C").fontFamilies().toStringList(), QStringList{"Courier"});
    EXPECT_DOUBLE_EQ(formatOf(doc, "C").fontPointSize(), 20.0);
    EXPECT_EQ(formatOf(doc, "R").foreground().color(), QColor(192, 0, 0));
    EXPECT_FALSE(formatOf(doc, "z").fontItalic()) << "formats end with their group";
}

TEST(RtfReader, RefusesWhatIsNotRichTextAndBoundsNesting) {
    // One document serves all the calls, so the check that it is still empty covers every refused
    // input at once.
    QTextDocument doc;
    EXPECT_FALSE(RtfReader::read("", doc));
    EXPECT_FALSE(RtfReader::read("plain text", doc));
    EXPECT_FALSE(RtfReader::read("\x89PNG\r\n", doc));
    // With the opening brace of the document this is maxDepth + 6 groups deep; the accepted text
    // below is maxDepth - 4 deep, and its groups may stay unclosed.
    EXPECT_FALSE(RtfReader::read("{\\rtf1 " + QByteArray(RtfReader::maxDepth + 5, '{') + "x", doc));
    EXPECT_TRUE(doc.isEmpty());
    EXPECT_TRUE(
        RtfReader::read("{\\rtf1 " + QByteArray(RtfReader::maxDepth - 5, '{') + "deep", doc));
    EXPECT_EQ(text(doc), "deep");
}

TEST(RtfReader, TheBuiltInTextHasItsTenLines) {
    QTextDocument doc;
    ASSERT_TRUE(RtfReader::read(builtInExplanation(), doc));
    const QStringList lines = text(doc).split(u'|');
    // The break after the tenth line opens an eleventh block, so only the first ten are compared.
    ASSERT_EQ(lines.size(), 11) << "ten lines, each ended by a paragraph break";
    EXPECT_EQ(lines.mid(0, 10),
              (QStringList{"", "    郵便番号検索 Ｚａｎｆｉｒｅｌ   Ｖｅｒ １．０１", "",
                           "    郵政省が提供している郵便番号データをダウンロードして",
                           "  都道府県、市町村、町域別から７桁郵便番号を検索します。",
                           "    最新の郵便番号は、郵政省が提供しだい各自でダウンロー",
                           "  ドし更新できます。", "    この中には近畿データを用意しています。", "",
                           "  "}));
    EXPECT_EQ(formatOf(doc, "近畿").fontFamilies().toStringList(), QStringList{"ＭＳ Ｐゴシック"});
    EXPECT_DOUBLE_EQ(formatOf(doc, "近畿").fontPointSize(), 9.0);
    // These two look at the RTF source itself, not at the document read from it.
    EXPECT_TRUE(builtInExplanation().contains("\\ansicpg932"));
    EXPECT_TRUE(builtInExplanation().contains("1041"));
}

} // namespace
