// Reading items from code page 932 text: quotes, commas, blanks and line ends.

#include "base/AppError.h"
#include "import/ByteSource.h"
#include "import/InputChannel.h"
#include "support/CaseName.h"
#include "support/Failure.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include "support/QtPrinters.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

// What a read gave: the items up to the end or up to the first error, with the number of that
// error, 0 for none, and its text.
struct Outcome {
    QStringList items;
    int error = 0;
    QString description;
};

// Reads until the channel says it is at its end. The items are collected outside the guarded step,
// so those read before an error are kept. Eof is called inside it, as finding the end can raise an
// error too.
Outcome readFrom(InputChannel& channel) {
    Outcome out;
    const Failure failure = failureOf([&] {
        for (int item = 1; !channel.Eof(); ++item) {
            QString value;
            // The pair is the record and the item to name in an error, counted as if 15 items made
            // a record: item 15 is {1, 15} and item 16 is {2, 1}. It does not follow the line ends
            // of the text.
            channel.ReadItem(value, {1 + (item - 1) / 15, 1 + (item - 1) % 15});
            out.items << value;
        }
    });
    out.error = failure.number;
    out.description = failure.description;
    return out;
}

Outcome readAll(const QByteArray& bytes,
                InputChannel::Encoding encoding = InputChannel::Encoding::Cp932) {
    WorkingTempDir dir;
    TestFiles::write(dir.file("in.csv"), bytes);
    InputChannel channel;
    channel.Open(dir.file("in.csv"), encoding);
    return readFrom(channel);
}

// A source that gives one byte a read, as a pipe or an inflating archive may
// give fewer bytes than asked for: every item then runs across the end of
// what the channel holds.
class ByteByByte : public ByteSource {
public:
    explicit ByteByByte(QByteArray bytes)
        : bytes_(std::move(bytes)) {}
    // A result of 0 means the end of the data, so one byte is given for as long as any are left,
    // however many were asked for.
    size_t read(char* data, size_t size) override {
        if (size == 0 || position_ == bytes_.size())
            return 0;
        *data = bytes_[position_++];
        return 1;
    }

private:
    QByteArray bytes_;
    qsizetype position_ = 0;
};

// The source gets the same name as the file in readAll, so the error texts of the two ways of
// reading can be compared whole.
Outcome readByteByByte(const QByteArray& bytes,
                       InputChannel::Encoding encoding = InputChannel::Encoding::Cp932) {
    InputChannel channel;
    channel.Open(std::make_unique<ByteByByte>(bytes), "in.csv", encoding);
    return readFrom(channel);
}

struct ItemCase {
    const char* name;
    QByteArray bytes;
    QStringList items;
};

// The bytes 0xa1 to 0xdf, and the half-width katakana they stand for.
QByteArray allKatakanaBytes() {
    QByteArray bytes;
    for (int b = 0xa1; b <= 0xdf; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}
// U+FF61 to U+FF9F are 63 characters in the same order as the 63 bytes from 0xa1 to 0xdf, so the
// two loops match place by place.
QString allKatakana() {
    QString text;
    for (char16_t c = u'\uff61'; c <= u'\uff9f'; ++c)
        text += QChar(c);
    return text;
}
// The printable ASCII bytes, the quote doubled, and the text they stand for.
QByteArray allAsciiBytes() {
    QByteArray bytes;
    // The loop ends with b at 0x7f, which a signed char can still hold.
    for (char b = 0x20; b <= 0x7e; ++b)
        bytes += b == '"' ? QByteArray("\"\"") : QByteArray(1, b);
    return bytes;
}
QString allAscii() {
    QString text;
    for (char b = 0x20; b <= 0x7e; ++b)
        text += QLatin1Char(b);
    return text;
}

// A hex escape takes in as many hex digits as follow it, so a literal is split where text such as
// abc comes after one. A comma before a line end leaves an empty item, so the second "b," case
// gives two empty items in a row, one from each line. The byte 0x5c is a backslash in ASCII and
// here the second half of ソ and 表. The longest items are measured in bytes of the file: in kanji
// half as many characters fit.
const ItemCase itemCases[] = {
    {"plain items", "a,b,c\r\n", {"a", "b", "c"}},
    {"quoted items keep commas and blanks", "\"a, b \",\"x\"\r\n", {"a, b ", "x"}},
    {"blanks around unquoted items go", "  a b  ,\tc \r\n", {"a b", "c"}},
    {"blanks around quotes go", " \"060  \" ,x\r\n", {"060  ", "x"}},
    {"a line end ends an item", "a\r\nb\r\n", {"a", "b"}},
    {"LF or CR alone ends a line", "a\nb\rc", {"a", "b", "c"}},
    {"empty items", "a,,b,\r\n\"\",c\r\n", {"a", "", "b", "", "", "c"}},
    {"blank lines are skipped", "\r\n  \r\na\r\n\r\n \r\n", {"a"}},
    {"no line end at the end", "a,\"b\"", {"a", "b"}},
    {"a doubled quote inside quotes is one quote", "\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
    {"empty file", "", {}},
    {"half-width kana and kanji",
     "\xce\xaf\xb6\xb2\xc4\xde\xb3,\x96\x6b\x8a\x43\x93\xb9\r\n",
     {"ﾎｯｶｲﾄﾞｳ", "北海道"}},
    {"0x8160 is the full-width tilde", "\x81\x60", {"～"}},
    {"trail bytes that look like a backslash or a comma stay",
     "\"\x83\x5c\x95\x5c\",\x81\x40",
     {"ソ表", "　"}},
    {"NEC and IBM extensions", "\x87\x40\xfa\x40", {"①ⅰ"}},
    {"the longest item",
     QByteArray(InputChannel::maxItemBytes, 'a') + ",\"\"",
     {QString(InputChannel::maxItemBytes, u'a'), ""}},
    {"runs longer than 16 bytes, with blanks after them",
     "0600000 ABCDEFGHIJKLMNOPQRSTUVWXYZ   ,\xce\xaf\xb6\xb2\xc4\xde\xb3\xbb\xaf\xce\xdf\xdb\xbc"
     "\xc1\xad\xb3\xb5\xb3\xb8\r\n",
     {"0600000 ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ﾎｯｶｲﾄﾞｳｻｯﾎﾟﾛｼﾁｭｳｵｳｸ"}},
    {"every half-width katakana byte", allKatakanaBytes(), {allKatakana()}},
    {"every printable ASCII byte, quoted", "\"" + allAsciiBytes() + "\"", {allAscii()}},
    {"runs broken by kanji, a tab and a doubled quote",
     "\"\xb1\xb2\xb3\xb4\xb5\xb6\xb7\xb8\xb9\xba\xbb\xbc\xbd\xbe\xbf\xc0\x96\x6b"
     "abcdefghijklmnopq\tr\"\"stuvwxyz0123456789\"",
     {"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀ北abcdefghijklmnopq\tr\"stuvwxyz0123456789"}},
    {"the longest item in kanji, quoted",
     "\"" + QByteArray("\x96\x6b").repeated(InputChannel::maxItemBytes / 2) + "\"",
     {QString(InputChannel::maxItemBytes / 2, u'北')}},
};

// The cases are read in four ways: from a file, across the end of the read buffer, one byte at a
// time and on a channel used before. A case added to the table is run through all four.
class Items : public testing::TestWithParam<ItemCase> {};

TEST_P(Items, AreReadByTheRules) {
    const Outcome out = readAll(GetParam().bytes);
    EXPECT_EQ(out.error, 0) << out.description.toStdString();
    EXPECT_EQ(out.items, GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(InputChannel, Items, testing::ValuesIn(itemCases), ByCaseName());

// Whole lines of exactly `length` bytes, one item each, that bring what follows
// them to a chosen place in the read buffer.
QByteArray filler(int length, int& items) {
    // For 65536 bytes this makes 16 lines of 4001 bytes and one of 1520, so items becomes 17. The
    // loop counts the lines straight into the caller's variable.
    QByteArray bytes;
    for (items = 0; length > 0; ++items) {
        int line = std::min(length, 4001);
        // A last line of one byte would be a bare line end, which is skipped as blank, and the
        // count would be one too high. So 4002 bytes become lines of 4000 and 2.
        if (length - line == 1)
            --line;
        bytes += QByteArray(line - 1, 'z') + '\n';
        length -= line;
    }
    return bytes;
}

// The bytes read with their start placed at each of the last positions before
// the end of the 64 KiB read buffer, by how many bytes lie before that end;
// the filler's items are left out of each outcome.
std::vector<std::pair<int, Outcome>>
readAcrossTheBufferEnd(const QByteArray& bytes,
                       InputChannel::Encoding encoding = InputChannel::Encoding::Cp932) {
    constexpr int bufferSize = 64 * 1024;
    std::vector<std::pair<int, Outcome>> outcomes;
    // With 0 the bytes start just after the buffer's end. Four bytes are tried from 0 to 6 before
    // it, so the end falls before, inside and after them, with two places to spare. Long cases
    // stop at 42, which keeps the number of reads small.
    for (int before = 0; before <= std::min<int>(static_cast<int>(bytes.size()), 40) + 2;
         ++before) {
        int fillerItems = 0;
        // The filler is plain ASCII and reads the same in both encodings.
        Outcome out = readAll(filler(bufferSize - before, fillerItems) + bytes, encoding);
        EXPECT_GE(out.items.size(), fillerItems) << "the filler reads whole";
        // When the filler itself fails to read there are fewer items than lines, and the smaller
        // number keeps the erase inside the list.
        out.items.erase(out.items.begin(),
                        out.items.begin() + std::min<qsizetype>(fillerItems, out.items.size()));
        outcomes.emplace_back(before, out);
    }
    return outcomes;
}

TEST_P(Items, ReadTheSameWhereverTheReadBufferEnds) {
    for (const auto& [before, out] : readAcrossTheBufferEnd(GetParam().bytes)) {
        SCOPED_TRACE(std::to_string(before) + " bytes before the buffer's end");
        EXPECT_EQ(out.error, 0) << out.description.toStdString();
        EXPECT_EQ(out.items, GetParam().items);
    }
}

TEST_P(Items, ReadTheSameWhenEachReadGivesOneByte) {
    const Outcome out = readByteByByte(GetParam().bytes);
    EXPECT_EQ(out.error, 0) << out.description.toStdString();
    EXPECT_EQ(out.items, GetParam().items);
}

// Opened again without a Close, the channel keeps its buffers: what the file
// before left in them, an item cut off by an error halfway included, is
// never read again.
TEST_P(Items, ReadTheSameOnAChannelOpenedAgain) {
    InputChannel channel;
    // The 70000 bytes are more than the 64 KiB buffer of 65536 holds, and the last quote is left
    // open. The byte order mark makes the channel take this text as UTF-8, which must not carry
    // over either.
    const QByteArray before = "\xef\xbb\xbfx,\"" + QByteArray(70000, 'y') + "\"\r\n\"zzz";
    channel.Open(std::make_unique<ByteByByte>(before), "before.csv",
                 InputChannel::Encoding::FromContent);
    // The test needs the first read to stop in an error, so that something is left behind.
    EXPECT_NE(readFrom(channel).error, 0);
    channel.Open(std::make_unique<ByteByByte>(GetParam().bytes), "in.csv");
    const Outcome out = readFrom(channel);
    EXPECT_EQ(out.error, 0) << out.description.toStdString();
    EXPECT_EQ(out.items, GetParam().items);
    // This Open named no encoding, and the one found for the file before is gone.
    EXPECT_EQ(channel.encoding(), InputChannel::Encoding::Cp932);
}

struct ErrorCase {
    const char* name;
    QByteArray bytes;
    int number;
    const char* saying;
};

// A quoted item must close on its own line, so a line end inside quotes is the same error as the
// end of the file. The binary zero needs its length of 5 given, or the array would end at the
// zero. The last case has one byte less than the limit and then a character of two, so it passes
// the limit by one.
const ErrorCase errorCases[] = {
    {"end of file inside quotes", "a,\"bc", ErrorNumber::BadInputItem, "閉じていません"},
    {"line end inside quotes", "a,\"b\r\nc\"", ErrorNumber::BadInputItem, "閉じていません"},
    {"text after the closing quote", "\"ab\"x,c", ErrorNumber::BadInputItem, "閉じた引用符"},
    {"quote inside an unquoted item", "ab\"c\",d", ErrorNumber::BadInputItem, "引用符"},
    {"undefined byte pair", "a,\x85\x40", ErrorNumber::BadInputItem, "932"},
    {"lead byte without its trail", "a,\x82", ErrorNumber::BadInputItem, "932"},
    {"binary zero", QByteArray("a,b\0c", 5), ErrorNumber::BadInputItem, "932"},
    {"control character", "a\x01", ErrorNumber::BadInputItem, "932"},
    {"a very long item", QByteArray(InputChannel::maxItemBytes + 1, 'a'), ErrorNumber::BadInputItem,
     "長すぎ"},
    {"an undefined byte after a run", "a,0123456789abcdef0123\xa0xyz", ErrorNumber::BadInputItem,
     "932"},
    {"a control character inside a run",
     "a,0123456789abcdef\x7f"
     "0123456789",
     ErrorNumber::BadInputItem, "932"},
    {"a long item whose last character passes the limit",
     "\"" + QByteArray(InputChannel::maxItemBytes - 1, 'a') + "\x96\x6b\",x",
     ErrorNumber::BadInputItem, "長すぎ"},
};

class BadItems : public testing::TestWithParam<ErrorCase> {};

// Each case fails within its first few items, so the record named is the first.
TEST_P(BadItems, AreAnErrorThatSaysWhereAndWhat) {
    const Outcome out = readAll(GetParam().bytes);
    EXPECT_EQ(out.error, GetParam().number);
    EXPECT_TRUE(out.description.contains(QString::fromUtf8(GetParam().saying)))
        << out.description.toStdString();
    EXPECT_TRUE(out.description.contains("in.csv")) << out.description.toStdString();
    EXPECT_TRUE(out.description.contains("レコード 1")) << out.description.toStdString();
}

INSTANTIATE_TEST_SUITE_P(InputChannel, BadItems, testing::ValuesIn(errorCases), ByCaseName());

// The record number is not compared here: the filler's items come before and move it, by an amount
// that depends on the place.
TEST_P(BadItems, AreTheSameErrorWhereverTheReadBufferEnds) {
    for (const auto& [before, out] : readAcrossTheBufferEnd(GetParam().bytes)) {
        EXPECT_EQ(out.error, GetParam().number) << before << " bytes before the buffer's end";
        EXPECT_TRUE(out.description.contains(QString::fromUtf8(GetParam().saying)))
            << out.description.toStdString();
    }
}

TEST_P(BadItems, AreTheSameErrorWhenEachReadGivesOneByte) {
    const Outcome out = readByteByByte(GetParam().bytes);
    const Outcome fromFile = readAll(GetParam().bytes);
    EXPECT_EQ(out.error, GetParam().number);
    // The whole text is compared, so the file name, record and item must not depend on how many
    // bytes a read gives.
    EXPECT_EQ(out.description, fromFile.description) << "the same place, named alike";
}

TEST(InputChannel, ReadingPastTheEndIsAnInputError) {
    WorkingTempDir dir;
    TestFiles::write(dir.file("in.csv"), "a\r\n");
    InputChannel channel;
    channel.Open(dir.file("in.csv"));
    QString value;
    channel.ReadItem(value, {1, 1});
    // The line end after the last item is already passed, so a loop that asks Eof before each item
    // does not read one too many.
    EXPECT_TRUE(channel.Eof());
    // The item number in the message is the one the caller passes in, 2 here.
    const Failure failure = failureOf([&] { channel.ReadItem(value, {1, 2}); });
    EXPECT_EQ(failure.number, ErrorNumber::InputPastEnd);
    EXPECT_TRUE(failure.description.contains("2 番目の項目")) << failure.description.toStdString();
}

TEST(InputChannel, OpenFailsClearlyAndCloseIsHarmless) {
    WorkingTempDir dir;
    InputChannel channel;
    // A channel that was never opened can be closed, and so can one closed already, as further
    // down.
    channel.Close();
    EXPECT_FALSE(channel.IsOpen());
    for (const char* name : {"missing.csv", "folder.csv"}) {
        if (QString(name) == "folder.csv")
            QDir().mkdir(dir.file(name));
        const Failure failure = failureOf([&] { channel.Open(dir.file(name)); });
        EXPECT_NE(failure.number, 0) << name;
        EXPECT_TRUE(failure.description.contains(name)) << failure.description.toStdString();
        // An Open that fails must leave the channel closed, for a missing file and for a folder
        // alike.
        EXPECT_FALSE(channel.IsOpen());
    }
    TestFiles::write(dir.file("KEN_ALL.CSV"), "a");
    channel.Open(dir.file("ken_all.csv"));
    EXPECT_TRUE(channel.IsOpen()) << "names match regardless of case";
    channel.Close();
    channel.Close();
    EXPECT_FALSE(channel.IsOpen());
}

// A file cut, grown or written over while it is read, at a line end as a
// copy still in progress leaves it, would read as a whole file of fewer
// records: its end is refused when its size or last change is not what it
// was at the open. A zip archive is watched the same way.
TEST(InputChannel, AFileChangedWhileItIsReadIsRefusedAtItsEnd) {
    // 20000 lines of 7 bytes are 140000 bytes, more than two buffers of 64 KiB, so the first item
    // read cannot have brought in the whole file and each change comes while there is more to
    // read.
    QByteArray lines;
    for (int i = 0; i < 20000; ++i)
        lines += "a,b,c\r\n";
    // Half of the 140000 bytes is 70000, which is 10000 whole lines. The cut file thus has no
    // broken record to give it away, and only the check of its size and time can.
    const struct {
        const char* name;
        std::function<void(const QString& path)> change;
    } cases[] = {
        {"CutAtALineEnd", [&](const QString& path) { QFile(path).resize(lines.size() / 2); }},
        {"Grown",
         [](const QString& path) {
             QFile file(path);
             // ASSERT_TRUE returns from the function it stands in, which must return nothing. It
             // ends this lambda, not the test.
             ASSERT_TRUE(file.open(QIODevice::Append));
             file.write("d,e,f\r\n");
         }},
        {"WrittenOverAtTheSameSize",
         [](const QString& path) {
             const QDateTime opened = QFileInfo(path).lastModified();
             QFile file(path);
             // ReadWrite keeps what the file holds. WriteOnly would empty it and change the size,
             // which this case must leave alone.
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             file.write("x");
             // A clock may give a write at once after the open the same moment.
             ASSERT_TRUE(file.setFileTime(opened.addSecs(1), QFileDevice::FileModificationTime));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorkingTempDir dir;
        TestFiles::write(dir.file("in.csv"), lines);
        InputChannel channel;
        channel.Open(dir.file("in.csv"));
        QString value;
        // One item is read before the change, so the channel is already in the middle of the file.
        channel.ReadItem(value, {1, 1});
        c.change(dir.file("in.csv"));
        // The whole loop is guarded, since the error may come from Eof as well as from ReadItem.
        // Which record it names is not checked.
        const Failure failure = failureOf([&] {
            for (qint64 record = 1; !channel.Eof(); ++record)
                channel.ReadItem(value, {record, 1});
        });
        EXPECT_EQ(failure.number, ErrorNumber::DeviceIOError);
        EXPECT_TRUE(failure.description.contains("in.csv")) << failure.description.toStdString();
        EXPECT_TRUE(failure.description.contains("変更されました"))
            << failure.description.toStdString();
    }
    // The same lines without a change, to show that the refusals above come from the change and
    // not from the size of the file.
    WorkingTempDir dir;
    TestFiles::write(dir.file("in.csv"), lines);
    InputChannel channel;
    channel.Open(dir.file("in.csv"));
    QString value;
    qint64 items = 0;
    while (!channel.Eof())
        channel.ReadItem(value, {++items, 1});
    // Three items in each of 20000 lines.
    EXPECT_EQ(items, 60000) << "a file left as it is reads to its end";
}

TEST(InputChannel, ItemsAcrossTheReadBufferAreWhole) {
    QByteArray bytes;
    QStringList expected;
    // The items grow from one digit to five, and the whole text is 188890 bytes, so it runs over
    // the end of the 65536-byte buffer more than once, at places that fall differently within an
    // item.
    for (int i = 0; i < 20000; ++i) {
        bytes += "\"\x96\x6b" + QByteArray::number(i) + "\",";
        expected << "北" + QString::number(i);
    }
    const Outcome out = readAll(bytes);
    // The lists are long, so after an error the comparison is left out.
    ASSERT_EQ(out.error, 0);
    EXPECT_EQ(out.items, expected) << "a comma at the very end starts no item";
}

struct Utf8Case {
    const char* name;
    QByteArray bytes;
    QStringList items;
    // Said by the error where the bytes are no UTF-8; empty when they read.
    const char* saying;
};

// The good cases include the first and last characters around the ranges where the second byte is
// restricted: U+0800 is the lowest of three bytes, and U+D7FF the last before the surrogates. The
// bad ones step just outside: 0xed 0xa0 would start a surrogate, and 0xf4 0x90 lies past U+10FFFF.
// In the cut cases the comma or quote must not be swallowed as part of the character. The last
// case passes the limit by three bytes.
const Utf8Case utf8Cases[] = {
    {"Kana", "\xe3\x83\x9b\xe3\x83\x83,\xe5\x8c\x97\r\n", {"ホッ", "北"}, ""},
    {"TwoBytes", "\"\xc3\xa9\"", {"é"}, ""},
    {"BeyondThePlane", "\xf0\x9f\x98\x80,x", {QString::fromUtf8("\xf0\x9f\x98\x80"), "x"}, ""},
    {"QuotesAndBlanksAsInCodePage932",
     " \"\xe3\x81\x82 \"\"x\"\" \" , \xe3\x81\x84 \r\n",
     {"あ \"x\" ", "い"},
     ""},
    {"ThreeBytesAtTheEdgesOfTheirRanges",
     "\xe0\xa0\x80,\xe1\x80\x80,\xec\xbf\xbf,\xed\x9f\xbf,\xee\x80\x80,\xef\xbf\xbd",
     {QChar(0x0800), QChar(0x1000), QChar(0xcfff), QChar(0xd7ff), QChar(0xe000), QChar(0xfffd)},
     ""},
    {"OverlongSlash", "a,\xc0\xaf", {}, "UTF-8"},
    {"OverlongThreeBytes", "\xe0\x80\xaf", {}, "UTF-8"},
    {"Surrogate", "\xed\xa0\x80", {}, "UTF-8"},
    {"PastTheLastCharacter", "\xf4\x90\x80\x80", {}, "UTF-8"},
    {"CutBeforeAComma", "\xe3\x81,b", {}, "UTF-8"},
    {"CutAfterItsFirstByte", "\xe3,b", {}, "UTF-8"},
    {"CutBeforeAQuote", "\"\xe3\x81\"", {}, "UTF-8"},
    {"ALoneContinuation", "\x81", {}, "UTF-8"},
    {"CodePage932", "\x96\x6b", {}, "UTF-8"},
    {"ControlCharacter", "a\x01", {}, "UTF-8"},
    {"FourBytesPastTheLimit",
     QByteArray(InputChannel::maxItemBytes - 1, 'a') + "\xf0\x9f\x98\x80",
     {},
     "長すぎ"},
};

// The cases are given their encoding by the tests. How it is found from the content is tested with
// EncodingFromContent.
class Utf8Items : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Items, ReadByTheSameRulesWhereverTheReadBufferEnds) {
    for (const auto& [before, out] :
         readAcrossTheBufferEnd(GetParam().bytes, InputChannel::Encoding::Utf8)) {
        if (*GetParam().saying == 0) {
            EXPECT_EQ(out.error, 0) << before << " " << out.description.toStdString();
            EXPECT_EQ(out.items, GetParam().items) << before << " bytes before the buffer's end";
        } else {
            // A bad byte is the same error number in both encodings. Only the text tells them
            // apart.
            EXPECT_EQ(out.error, ErrorNumber::BadInputItem) << before;
            EXPECT_TRUE(out.description.contains(GetParam().saying))
                << out.description.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(InputChannel, Utf8Items, testing::ValuesIn(utf8Cases), ByCaseName());

TEST_P(Utf8Items, ReadTheSameWhenEachReadGivesOneByte) {
    // A character of several bytes is split between reads here, so its parts must be kept until
    // the rest arrives, and a cut one must still be refused.
    const Outcome out = readByteByByte(GetParam().bytes, InputChannel::Encoding::Utf8);
    if (*GetParam().saying == 0) {
        EXPECT_EQ(out.error, 0) << out.description.toStdString();
        EXPECT_EQ(out.items, GetParam().items);
    } else {
        EXPECT_EQ(out.error, ErrorNumber::BadInputItem);
        EXPECT_TRUE(out.description.contains(GetParam().saying)) << out.description.toStdString();
    }
}

struct EncodingCase {
    const char* name;
    QByteArray bytes;
    InputChannel::Encoding encoding;
    QStringList items;
};

// The bytes 0xce 0xaf are valid as ί in UTF-8 and as ﾎｯ in code page 932, and UTF-8 is taken. With
// 0xb6 0xb2 after them the line is no longer UTF-8, so it is read as kana. A first line of plain
// ASCII gives code page 932 whatever comes later. The letter a is written as \x61 because the
// escape before it would take it in as a digit.
const EncodingCase encodingCases[] = {
    {"ByteOrderMark", "\xef\xbb\xbf\x61,b", InputChannel::Encoding::Utf8, {"a", "b"}},
    {"OnlyAByteOrderMark", "\xef\xbb\xbf", InputChannel::Encoding::Utf8, {}},
    {"Utf8FirstLine",
     "\xe5\x8c\x97,a\r\n\xe5\x8d\x97",
     InputChannel::Encoding::Utf8,
     {"北", "a", "南"}},
    {"Cp932FirstLine", "\x96\x6b,a\r\n\x93\xec", InputChannel::Encoding::Cp932, {"北", "a", "南"}},
    {"AsciiFirstLineIsCp932", "a,b\r\n\x96\x6b", InputChannel::Encoding::Cp932, {"a", "b", "北"}},
    {"HalfWidthKanaThatLookLikeUtf8", "\xce\xaf", InputChannel::Encoding::Utf8, {"ί"}},
    {"HalfWidthKana", "\xce\xaf\xb6\xb2", InputChannel::Encoding::Cp932, {"ﾎｯｶｲ"}},
    {"Empty", "", InputChannel::Encoding::Cp932, {}},
};

class EncodingFromContent : public testing::TestWithParam<EncodingCase> {};

TEST_P(EncodingFromContent, IsThatOfTheFirstLine) {
    WorkingTempDir dir;
    TestFiles::write(dir.file("in.csv"), GetParam().bytes);
    InputChannel channel;
    channel.Open(dir.file("in.csv"), InputChannel::Encoding::FromContent);
    // The encoding is known as soon as Open returns, before an item is read.
    EXPECT_EQ(channel.encoding(), GetParam().encoding);
    channel.Close();
    // Read again from the start: looking at the first line must not use up its items, and the byte
    // order mark must not show up in the first one.
    const Outcome out = readAll(GetParam().bytes, InputChannel::Encoding::FromContent);
    EXPECT_EQ(out.error, 0) << out.description.toStdString();
    EXPECT_EQ(out.items, GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(InputChannel, EncodingFromContent, testing::ValuesIn(encodingCases),
                         ByCaseName());

TEST(InputChannel, TellsWhereALineEnds) {
    WorkingTempDir dir;
    // The items end in four ways: at a comma, at CR LF, at LF alone and at the end of the file.
    // Only the comma leaves the line open.
    TestFiles::write(dir.file("in.csv"), "a,\"b\"\r\nc\n\"d\"");
    InputChannel channel;
    channel.Open(dir.file("in.csv"));
    std::vector<bool> ended;
    for (int item = 1; !channel.Eof(); ++item) {
        QString value;
        channel.ReadItem(value, {1, item});
        // LineEnded speaks of the item just read, so it is asked before the next ReadItem.
        ended.push_back(channel.LineEnded());
    }
    EXPECT_EQ(ended, (std::vector<bool>{false, true, true, true})) << "the end of the file too";
}

} // namespace
