// The recipients of an address book as they are printed: the columns told by
// the header, the code checked against the address on the delivered data,
// where the town ends, and the 住所表示番号 of the barcode.

#include "print/CheckedRecipient.h"
#include "print/CustomerBarcode.h"
#include "print/PrintBook.h"

#include "addressbook/AddressBook.h"
#include "addressbook/BookFile.h"
#include "addressbook/BookRows.h"
#include "answer/PostalData.h"
#include "base/AppError.h"

#include "support/CaseName.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// The database is read on the first call and kept in a static, so the tests share one copy and the
// reference stays valid until the program ends.
const PostalData& delivered() {
    static const std::unique_ptr<PostalData> data =
        PostalData::read(QStringLiteral(DELIVERED_DB), PostalData::Reading::Direct);
    return *data;
}

using Check = CheckedRecipient::Check;

// code, address and building go into the recipient; the fields from check on are what
// checkRecipient and barcodeCodes must make of them.
struct RecipientCase {
    const char* name;
    const char* code;
    const char* address;
    const char* building;
    Check check;
    // Seven digits without a hyphen, or empty where no code is known. Where the written code and
    // the address disagree, this is the written one.
    const char* printed;   // the code printed
    const char* afterTown; // the address after its town
    // The word none stands for a recipient without any barcode. An empty number is something else:
    // CustomerBarcode::codes still gives codes for a good postal code with no number.
    const char* number;    // the barcode's 住所表示番号
};

class CheckedRecipients : public testing::TestWithParam<RecipientCase> {};

TEST_P(CheckedRecipients, HaveTheirCodeCheckedAgainstTheAddress) {
    const RecipientCase& c = GetParam();
    Recipient r;
    r.name = QStringLiteral("山田 太郎");
    r.postalCode = QString::fromUtf8(c.code);
    r.address = QString::fromUtf8(c.address);
    r.building = QString::fromUtf8(c.building);
    const CheckedRecipient checked = checkRecipient(delivered(), r);
    EXPECT_EQ(checked.check, c.check) << checked.note.toStdString();
    EXPECT_EQ(checked.code, QString::fromUtf8(c.printed));
    // townEnd is a position in the address as written, so full-width digits stay as they are: ２８５
    // is left, not 285. Where no town is found, the whole address is left.
    EXPECT_EQ(r.address.mid(checked.townEnd), QString::fromUtf8(c.afterTown));
    // The note must be empty for Sure and filled for both NeedsLook and NoCode.
    EXPECT_EQ(checked.check == Check::Sure, checked.note.isEmpty());
    const std::vector<int> codes = barcodeCodes(checked);
    // Having no codes is right just for the cases marked none. The return keeps that word from
    // being encoded as a number below.
    if (codes.empty()) {
        EXPECT_EQ(QString::fromUtf8(c.number), u"none");
        return;
    }
    // The expected codes come from the same encoder, so this checks which code and number are
    // handed to it. The encoding itself is checked in the barcode's own tests.
    const std::vector<int> expected =
        CustomerBarcode::codes(checked.code, QString::fromUtf8(c.number));
    EXPECT_EQ(codes, expected);
}

// The cases come in pairs that differ in one thing. 657-0012 written against an address of
// 657-0011 is kept for printing but needs a look. 梅田3-1-3 without a code gets 5300001 and needs a
// look, while the same address with 530-0001 written is sure. In 一条殿町５ the numeral 一 belongs to
// the town, so the number is 5, but 一丁目５番１号 after a town gives 1-5-1.
INSTANTIATE_TEST_SUITE_P(
    Delivered, CheckedRecipients,
    testing::Values(
        RecipientCase{"code confirmed", "657-0011", "兵庫県神戸市灘区鶴甲3-11-1", "鶴甲ハイツ201号",
                      Check::Sure, "6570011", "3-11-1", "3-11-1-201"},
        RecipientCase{"code given otherwise", "〒６５７－００１１", "神戸市灘区鶴甲３－１１－１",
                      "", Check::Sure, "6570011", "３－１１－１", "3-11-1"},
        RecipientCase{"code that differs", "657-0012", "兵庫県神戸市灘区鶴甲3-11-1", "",
                      Check::NeedsLook, "6570012", "3-11-1", "3-11-1"},
        RecipientCase{"no code given", "", "京都市中京区二条油小路町２８５", "", Check::Sure,
                      "6040051", "２８５", "285"},
        RecipientCase{"kyoto street", "604-0934", "京都府京都市中京区麩屋町通二条下る尾張町２２５",
                      "", Check::Sure, "6040934", "２２５", "225"},
        RecipientCase{"town with a numeral", "602-0934", "京都府京都市上京区一条殿町５", "",
                      Check::Sure, "6020934", "５", "5"},
        RecipientCase{"chome in kanji", "", "兵庫県神戸市中央区三宮町一丁目５番１号", "",
                      Check::Sure, "6500021", "一丁目５番１号", "1-5-1"},
        RecipientCase{"floor", "541-0041", "大阪府大阪市中央区北浜２丁目１－１", "北浜ビル５Ｆ",
                      Check::Sure, "5410041", "２丁目１－１", "2-1-1-5"},
        RecipientCase{"address that does not decide", "", "大阪府大阪市北区梅田3-1-3", "",
                      Check::NeedsLook, "5300001", "3-1-3", "3-1-3"},
        RecipientCase{"code among the candidates", "530-0001", "大阪府大阪市北区梅田3-1-3", "",
                      Check::Sure, "5300001", "3-1-3", "3-1-3"},
        RecipientCase{"no code and no address", "", "どこか遠く", "", Check::NoCode, "",
                      "どこか遠く", "none"},
        RecipientCase{"a code and no address found", "604-0983", "どこか遠く", "", Check::NeedsLook,
                      "6040983", "どこか遠く", "none"}),
    ByCaseName());

// No code is written here. The company, given as both building and company, leads to the office's
// own code 6048580, and the block number 344 must not reach the barcode.
TEST(CheckedRecipients, OfAnOfficeHaveNoAddressInTheBarcode) {
    Recipient r;
    r.address = QStringLiteral("京都府京都市中京区車屋町通御池上ル塗師屋町３４４番地");
    r.company = QStringLiteral("上原成商事株式会社");
    r.building = r.company;
    const CheckedRecipient checked = checkRecipient(delivered(), r);
    EXPECT_EQ(checked.check, Check::Sure);
    EXPECT_TRUE(checked.office);
    EXPECT_EQ(barcodeCodes(checked), CustomerBarcode::officeCodes(u"6048580"));
}

TEST(RecipientColumns, AreToldByTheHeader) {
    const RecipientColumns c = RecipientColumns::fromHeader(
        {QStringLiteral("氏名"), QStringLiteral("〒"), QStringLiteral("都道府県"),
         QStringLiteral("住所1"), QStringLiteral("建物名"), QStringLiteral("会社名"),
         QStringLiteral("部署"), QStringLiteral("連名"), QStringLiteral("敬称"),
         QStringLiteral("電話")});
    EXPECT_EQ(c.name, std::vector<qsizetype>{0});
    EXPECT_EQ(c.postalCode, std::vector<qsizetype>{1});
    // A field may be spread over several columns. They are kept in the order of the header, since
    // recipient() joins their cells with a space in that order.
    EXPECT_EQ(c.address, (std::vector<qsizetype>{2, 3}));
    EXPECT_EQ(c.building, std::vector<qsizetype>{4});
    EXPECT_EQ(c.company, std::vector<qsizetype>{5});
    EXPECT_EQ(c.department, std::vector<qsizetype>{6});
    EXPECT_EQ(c.joint, std::vector<qsizetype>{7});
    EXPECT_EQ(c.honorific, std::vector<qsizetype>{8});
    // The row has nine cells under a header of ten, and its building, company, department and
    // honorific cells are empty. An empty honorific becomes 様, and the joint names are split at 、.
    const Recipient r = c.recipient({QStringLiteral("山田　太郎"),
                                     QStringLiteral("604-0934"),
                                     QStringLiteral("京都府"),
                                     QStringLiteral("京都市中京区"),
                                     {},
                                     {},
                                     {},
                                     QStringLiteral("花子、一郎"),
                                     {}});
    EXPECT_EQ(r.address, u"京都府 京都市中京区");
    EXPECT_EQ(r.jointNames, (QStringList{QStringLiteral("花子"), QStringLiteral("一郎")}));
    EXPECT_EQ(r.honorific, u"様");
    // The family and given names are parted at the space, here a full-width one. Without a space
    // nothing is guessed: the given name is empty.
    EXPECT_EQ(NameParts::of(r.name).family, u"山田");
    EXPECT_EQ(NameParts::of(r.name).given, u"太郎");
    EXPECT_EQ(NameParts::of(QStringLiteral("山田太郎")).given, u"");
}

TEST(RecipientColumns, AreThoseMarked) {
    // Headers no word tells, marked by hand; a column may hold part of the address.
    BookColumns marks;
    marks.mark(0, ColumnKind::Name);
    marks.mark(1, ColumnKind::Code);
    marks.mark(2, ColumnKind::Prefecture);
    marks.mark(3, ColumnKind::Address);
    marks.mark(4, ColumnKind::Company);
    marks.mark(5, ColumnKind::Department);
    marks.mark(6, ColumnKind::Joint);
    marks.mark(7, ColumnKind::Honorific);
    marks.mark(8, ColumnKind::Building);
    // The recipient's columns are no part of the address that is matched.
    EXPECT_EQ(marks.address(), (std::vector<qsizetype>{2, 3, 8}));
    // The building's column counts for marks.address(), which is used for matching, yet
    // recipient() puts it in building and leaves it out of address.
    const RecipientColumns c = RecipientColumns::of(marks);
    const Recipient r = c.recipient(
        {QStringLiteral("山田 太郎"), QStringLiteral("6040934"), QStringLiteral("京都府"),
         QStringLiteral("京都市中京区"), QStringLiteral("山田商店"), QStringLiteral("経理部"),
         QStringLiteral("花子"), QStringLiteral("殿"), QStringLiteral("尾張ビル")});
    EXPECT_EQ(r.name, u"山田 太郎");
    EXPECT_EQ(r.postalCode, u"6040934");
    EXPECT_EQ(r.address, u"京都府 京都市中京区");
    EXPECT_EQ(r.company, u"山田商店");
    EXPECT_EQ(r.department, u"経理部");
    EXPECT_EQ(r.jointNames, QStringList{QStringLiteral("花子")});
    EXPECT_EQ(r.honorific, u"殿");
    EXPECT_EQ(r.building, u"尾張ビル");
    // The kinds offered for printing: every kind once, (使わない) first.
    std::vector<ColumnKind> kinds = recipientKinds();
    EXPECT_EQ(kinds.front(), ColumnKind::Other);
    // The order offered is checked before this, as sorting loses it. Sorting is needed because
    // adjacent_find sees equal kinds only when they stand side by side.
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(std::adjacent_find(kinds.begin(), kinds.end()), kinds.end());
    EXPECT_EQ(kinds.size(), 12u);
    for (const ColumnKind k : kinds)
        EXPECT_EQ(kindName(k).isEmpty(), k == ColumnKind::Other);
}

TEST(PrintBooks, ReadTheColumnsAsMarked) {
    const QByteArray csv =
        QStringLiteral("宛名,〒,所在,勤め先\r\n"
                       "山田 太郎,657-0011,兵庫県神戸市灘区鶴甲3-11-1,鶴甲商会\r\n")
            .toUtf8();
    const std::unique_ptr<BookFile> file =
        BookFile::fromCsv(AddressBook::fromBytes(QStringLiteral("book.csv"), csv));
    // The header tells the name and the code, not the address nor the company.
    EXPECT_THROW(PrintBook::guessMarks(file->rows()), AppError);
    // guess() gives what the header tells without refusing the book, where guessMarks() throws.
    // The two columns it can't tell are then marked by hand, and read() takes these marks in place
    // of its own guess.
    BookColumns marks = RecipientColumns::guess(file->rows().items(0));
    marks.mark(2, ColumnKind::Address);
    marks.mark(3, ColumnKind::Company);
    const PrintBook print = *PrintBook::read(file->rows(), marks, delivered());
    ASSERT_EQ(print.recipients.size(), 1u);
    EXPECT_EQ(print.recipients[0].check, CheckedRecipient::Check::Sure);
    EXPECT_EQ(print.recipients[0].recipient.company, u"鶴甲商会");
    EXPECT_EQ(print.marks.kind(3), ColumnKind::Company);
}

TEST(PrintBooks, ListTheRowsAndLeaveOutThoseWithoutACode) {
    const QByteArray csv = QStringLiteral("氏名,郵便番号,住所\r\n"
                                          "山田 太郎,657-0011,兵庫県神戸市灘区鶴甲3-11-1\r\n"
                                          ",,\r\n"
                                          "鈴木 一郎,,どこか遠く\r\n"
                                          "佐藤 花子,530-0099,大阪府大阪市北区梅田3-1-3\r\n")
                               .toUtf8();
    const std::unique_ptr<BookFile> file =
        BookFile::fromCsv(AddressBook::fromBytes(QStringLiteral("book.csv"), csv));
    const BookRows& book = file->rows();
    const PrintBook print = *PrintBook::read(book, delivered());
    ASSERT_EQ(print.recipients.size(), 3u);
    // Rows are numbered from 1 with the header as the first. The blank row 3 gives no recipient
    // but is still counted, so the numbers match the file.
    EXPECT_EQ(print.rows, (std::vector<size_t>{2, 4, 5}));
    // Of the three recipients one is sure, one has no code, and one has 530-0099 against an
    // address of 530-0001. Skip leaves one; Print adds the one that needs a look, but never the
    // one without a code.
    EXPECT_EQ(printed(print, LookPolicy::Skip).size(), 1u);
    EXPECT_EQ(printed(print, LookPolicy::Print).size(), 2u);
    // A book without a name or an address column is refused, naming the file.
    const AddressBook codes =
        AddressBook::fromBytes(QStringLiteral("codes.csv"), QByteArrayLiteral("a,b\r\n1,2\r\n"));
    // A try block is used in place of EXPECT_THROW because the text of the error is checked too.
    try {
        PrintBook::read(codes, delivered());
        ADD_FAILURE() << "read a book without its columns";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.description().contains(u"codes.csv"));
    }
    // A progress that stops gives nothing.
    EXPECT_FALSE(PrintBook::read(book, delivered(), [](size_t, size_t) { return false; }));
}

} // namespace
