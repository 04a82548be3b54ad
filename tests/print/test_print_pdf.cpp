// Pages written to PDF files and read back with poppler's tools: the paper's
// size, the fonts embedded, where the code's digits and the name stand, and
// the customer barcode read from a 300-dpi render by a decoder of its own.

#include "print/CheckedRecipient.h"
#include "print/CustomerBarcode.h"
#include "print/PageLayout.h"
#include "print/PagePainter.h"
#include "print/PdfOutput.h"

#include "answer/PostalData.h"
#include "base/AppError.h"

#include "support/QtPrinters.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

constexpr double mmPerPoint = 25.4 / 72;

// The data is read on the first call and kept for the rest of the process, so the tests share one
// reading of it.
const PostalData& delivered() {
    static const std::unique_ptr<PostalData> data =
        PostalData::read(QStringLiteral(DELIVERED_DB), PostalData::Reading::Direct);
    return *data;
}

// No postal code is set here, so the 6570011 that tests look for has to come out of
// checkRecipient. The one test that needs a given code fills a Recipient itself.
CheckedRecipient recipient(const char* name, const char* address, const char* building = "") {
    Recipient r;
    r.name = QString::fromUtf8(name);
    r.address = QString::fromUtf8(address);
    r.building = QString::fromUtf8(building);
    r.honorific = QStringLiteral("様");
    return checkRecipient(delivered(), r);
}

// Runs a tool to its end, waiting up to a minute, and returns its standard output. The checks are
// EXPECT because ASSERT cannot be used in a function that returns a value: a failed run is
// reported, and the caller goes on with whatever output there was.
QString run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A word of pdftotext -bbox, in mm from the page's top left, its text
// normalised (glyphs come back as Kangxi radicals).
struct Word {
    QString text;
    QRectF box;
};

// Asks pdftotext for one page by giving the same number as first and last; pages count from 1. The
// words keep the order of the tool's output, which is not always reading order, so tests that need
// a column sort by position.
std::vector<Word> words(const QString& pdf, int page = 1) {
    const QString html =
        run(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
             QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    // The captures are left, top, right, bottom and text, in that order; the two corners below
    // depend on it.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<Word> out;
    for (auto m = word.globalMatch(html); m.hasNext();) {
        const auto w = m.next();
        const QPointF a(w.captured(1).toDouble(), w.captured(2).toDouble());
        const QPointF b(w.captured(3).toDouble(), w.captured(4).toDouble());
        // Form KC also turns full-width digits and letters into ordinary ones, so tests can
        // compare with plain "6" or "36" whichever form was printed.
        out.push_back({w.captured(5).normalized(QString::NormalizationForm_KC),
                       QRectF(a * mmPerPoint, b * mmPerPoint)});
    }
    return out;
}

QString allText(const std::vector<Word>& ws) {
    QString out;
    for (const Word& w : ws)
        out += w.text;
    return out;
}

// When pdfinfo gives no size the check fails here and the result is 0 x 0, which then fails the
// caller's comparison too.
QSizeF pageSize(const QString& pdf) {
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    const auto m = size.match(run(QStringLiteral("pdfinfo"), {pdf}));
    EXPECT_TRUE(m.hasMatch());
    return QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) * mmPerPoint;
}

// Returns 0 when no page line is found, as an empty capture converts to 0.
int pageCount(const QString& pdf) {
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(run(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

// GoogleTest makes a new fixture for each test, so each has a directory of its own and sees no
// files of another.
class PrintPdf : public testing::Test {
protected:
    // The file is named after the layout, so a second write of the same layout within a test goes
    // to the same path. Read what you need from the first PDF before writing the second. `start`
    // is the place on the sheet where the first recipient goes, counted from 0.
    QString write(const char* layout, const std::vector<CheckedRecipient>& rs,
                  const PrintOptions& options = {}, int start = 0) {
        const QString path = dir_.filePath(QString::fromLatin1(layout) + QStringLiteral(".pdf"));
        EXPECT_TRUE(
            PdfOutput::write(path, *layoutById(QString::fromLatin1(layout)), rs, start, options));
        return path;
    }
    // Deletes the directory with its PDFs and renders when the fixture is destroyed.
    QTemporaryDir dir_;
};

TEST_F(PrintPdf, HasEachLayoutsPaper) {
    const std::vector<CheckedRecipient> one{recipient("山田 太郎", "兵庫県神戸市灘区鶴甲3-11-1")};
    // Width comes before height, so you4 is the one envelope here that lies on its side. The keys
    // are pointers and sort by address; the order of the layouts is therefore not fixed, and
    // nothing below depends on it.
    const std::map<const char*, QSizeF> sizes{{"postcard", {100, 148}}, {"chou3", {120, 235}},
                                              {"chou4", {90, 205}},     {"kaku2", {240, 332}},
                                              {"you4", {235, 105}},     {"label12", {210, 297}},
                                              {"label44", {210, 297}}};
    for (const auto& [layout, size] : sizes) {
        const QSizeF s = pageSize(write(layout, one));
        EXPECT_NEAR(s.width(), size.width(), 0.5) << layout;
        EXPECT_NEAR(s.height(), size.height(), 0.5) << layout;
    }
}

TEST_F(PrintPdf, EmbedsTheFontWithItsText) {
    const QString pdf = write("postcard", {recipient("山田 太郎", "兵庫県神戸市灘区鶴甲3-11-1")});
    const QString fonts = run(QStringLiteral("pdffonts"), {pdf});
    // After the encoding come pdffonts' columns for embedded, subset and Unicode map. The first
    // and last must be yes: without the map the text could not be reliably read back. The subset
    // column may hold anything, and a prefix before the font's name does no harm as the pattern is
    // not anchored.
    static const QRegularExpression embedded(
        QStringLiteral("IPAexMincho\\s+CID TrueType\\s+Identity-H\\s+yes\\s+\\S+\\s+yes"));
    EXPECT_TRUE(embedded.match(fonts).hasMatch()) << fonts.toStdString();
}

TEST_F(PrintPdf, PutsAPostcardsDigitsInTheirBoxesAndTheNameInTheMiddle) {
    const QString pdf = write(
        "postcard", {recipient("鈴木 一郎", "兵庫県神戸市灘区鶴甲3-11-1", "鶴甲ハイツ201号")});
    const std::vector<Word> ws = words(pdf);
    const QString digits = QStringLiteral("6570011");
    std::vector<Word> found;
    // The limit of 25 mm keeps to the row of the postal code at the top of the card, away from
    // digits further down.
    for (const Word& w : ws)
        if (w.text.size() == 1 && w.text[0].isDigit() && w.box.top() < 25)
            found.push_back(w);
    // Stops the test here on a wrong count, since the loop below indexes seven entries.
    ASSERT_EQ(found.size(), 7u) << allText(ws).toStdString();
    // Pairs the digits with the boxes by index, so it also requires that they come back from left
    // to right.
    for (int i = 0; i < 7; ++i) {
        const QRectF box(PostcardBoxes::left[i], PostcardBoxes::top, PostcardBoxes::width,
                         PostcardBoxes::height);
        EXPECT_EQ(found[size_t(i)].text, digits.mid(i, 1));
        // The whole glyph box may pass the printed box by half a millimetre on any side, while the
        // next check holds its centre to the same distance.
        EXPECT_TRUE(box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(found[size_t(i)].box)) << i;
        EXPECT_NEAR(found[size_t(i)].box.center().x(), box.center().x(), 0.5) << i;
    }
    // The name down the middle, larger than the address on the right.
    const auto at = [&](const char16_t* text) {
        // Finds a character that pdftotext gives as a word of its own, and takes the first if
        // there are several. A missing one is reported and gives an empty rectangle, so the later
        // comparisons run without reading past the end.
        const auto w =
            std::find_if(ws.begin(), ws.end(), [&](const Word& x) { return x.text == text; });
        EXPECT_NE(w, ws.end()) << QString::fromUtf16(text).toStdString();
        return w == ws.end() ? QRectF() : w->box;
    };
    const QRectF family = at(u"鈴");
    // The card is 100 mm wide, so 50 is its middle.
    EXPECT_NEAR(family.center().x(), 50, 8);
    EXPECT_GT(family.top(), 28);
    const QRectF address = at(u"灘");
    EXPECT_GT(address.center().x(), 80);
    EXPECT_GT(family.width(), 1.4 * address.width());
    // The honorific must follow below the name's last character; half a millimetre of overlap is
    // allowed between the boxes.
    EXPECT_GT(at(u"様").top(), at(u"郎").bottom() - 0.5);
    // The address's line read down: its numbers after the town in kanji, 十一 for 11.
    std::vector<Word> line;
    // Takes the rightmost column below the postal code. The building must stand further left than
    // this, or the text would not end with the address's numbers.
    for (const Word& w : ws)
        if (w.box.center().x() > 85 && w.box.top() > 25)
            line.push_back(w);
    // All of these stand in one column, so the top edge alone gives the reading order.
    std::sort(line.begin(), line.end(),
              [](const Word& a, const Word& b) { return a.box.top() < b.box.top(); });
    // The vertical forms of ー have no text of their own in the file.
    EXPECT_TRUE(allText(line).endsWith(u"灘区鶴甲三十一一")) << allText(line).toStdString();
}

TEST_F(PrintPdf, PutsTheSenderAtTheLowerLeftWhereItsShiftSays) {
    PrintOptions options;
    options.sender =
        Sender::parse(QStringLiteral("606-8501 / 京都府京都市左京区吉田本町３６ / 田中 一郎"));
    // Writes a card with the given options and returns the boxes of the sender's postal code.
    // Single digits below 132 mm are taken for it; the recipient's code is at the top, and the
    // numbers of both addresses are set in kanji by default.
    const auto senderDigits = [&](const PrintOptions& o) {
        std::vector<QRectF> out;
        for (const Word& w :
             words(write("postcard", {recipient("鈴木 一郎", "兵庫県神戸市灘区鶴甲3-11-1")}, o)))
            if (w.text.size() == 1 && w.text[0].isDigit() && w.box.top() > 132)
                out.push_back(w.box);
        return out;
    };
    // These boxes are copies in memory, so the second write over the same file does not disturb
    // them.
    const std::vector<QRectF> digits = senderDigits(options);
    ASSERT_EQ(digits.size(), 7u);
    for (const QRectF& d : digits) {
        EXPECT_LT(d.right(), 40);
        EXPECT_GT(d.bottom(), 130);
    }
    options.senderOffset = {2.0, 3.0};
    const std::vector<QRectF> moved = senderDigits(options);
    ASSERT_EQ(moved.size(), 7u);
    // The shift is taken as a difference between two prints, so it holds wherever the layout puts
    // the sender: 2 mm to the right and, below, 3 mm down.
    EXPECT_NEAR(moved[0].left() - digits[0].left(), 2.0, 0.05);
    EXPECT_NEAR(moved[0].top() - digits[0].top(), 3.0, 0.05);
}

// The sender's lines read down, left of the recipient's name.
QString senderText(const std::vector<Word>& ws) {
    std::vector<Word> line;
    // The limits leave out the recipient's name in the middle and the sender's postal code under
    // the address.
    for (const Word& w : ws)
        if (w.box.center().x() < 34 && w.box.top() > 60 && w.box.bottom() < 132)
            line.push_back(w);
    // Vertical writing runs from the right column to the left, and down within each. Centres are
    // compared exactly because std::sort needs a consistent order, which a tolerance would break:
    // a could equal b and b equal c while a and c differ.
    std::sort(line.begin(), line.end(), [](const Word& a, const Word& b) {
        return a.box.center().x() != b.box.center().x() ? a.box.center().x() > b.box.center().x()
                                                        : a.box.top() < b.box.top();
    });
    return allText(line);
}

TEST_F(PrintPdf, WritesTheSendersNumbersAsTheRecipientsAre) {
    PrintOptions options;
    options.sender = Sender::parse(
        QStringLiteral("606-8501 / 京都府京都市左京区吉田本町36-1 / 吉田ハイツ12号 / 田中 一郎"));
    const std::vector<CheckedRecipient> card{recipient("鈴木 一郎", "兵庫県神戸市灘区鶴甲3-11-1")};
    const QString kanji = senderText(words(write("postcard", card, options)));
    // Checked only as far as the numeral, because the bar printed for the hyphen after it leaves
    // no text in the file.
    EXPECT_TRUE(kanji.contains(u"吉田本町三十六")) << kanji.toStdString();
    EXPECT_TRUE(kanji.contains(u"ハイツ十二号")) << kanji.toStdString();
    EXPECT_FALSE(kanji.contains(u"36")) << kanji.toStdString();
    // With の in place of the bar the hyphen can be read back, so 36-1 is checked whole as 三十六の一.
    options.hyphen = VerticalHyphen::No;
    const QString no = senderText(words(write("postcard", card, options)));
    EXPECT_TRUE(no.contains(u"三十六の一")) << no.toStdString();
    // Set across, two digits stand in one place: the text keeps them as digits.
    options.numbers = VerticalNumbers::Across;
    // The options still carry VerticalHyphen::No from the step before; only the numbers are
    // changed.
    const QString across = senderText(words(write("postcard", card, options)));
    EXPECT_TRUE(across.contains(u"36")) << across.toStdString();
    EXPECT_FALSE(across.contains(u"三十六")) << across.toStdString();
}

TEST_F(PrintPdf, CompressesALongAddressAndNeverCutsIt) {
    const char* longAddress =
        "京都府京都市中京区麩屋町通二条下る尾張町２２５番地　麩屋町通二条下る尾張町二条油小路町";
    const QString pdf = write("postcard", {recipient("山田 太郎", longAddress)});
    const std::vector<Word> ws = words(pdf);
    // Collects the lowest edge of what stands in the address's part of the card, right of 80 mm.
    double bottom = 0;
    for (const Word& w : ws)
        if (w.box.center().x() > 80)
            bottom = std::max(bottom, w.box.bottom());
    // Finding the address's last characters shows that nothing was cut off; the next check shows
    // that they end at least 10 mm above the card's lower edge.
    EXPECT_TRUE(allText(ws).contains(u"油小路町")) << allText(ws).toStdString();
    EXPECT_LT(bottom, 148 - 10);
}

TEST_F(PrintPdf, FillsLabelSheetsFromTheStartPlace) {
    // Places count from 0, so starting at 3 leaves nine of the sheet's twelve. Ten labels
    // therefore need a second sheet. The first name differs from the rest so that it can be found.
    std::vector<CheckedRecipient> rs;
    for (int i = 0; i < 10; ++i)
        rs.push_back(recipient(i == 0 ? "最初 一郎" : "山田 太郎", "兵庫県神戸市灘区鶴甲3-11-1"));
    const QString pdf = write("label12", rs, {}, 3);
    EXPECT_EQ(pageCount(pdf), 2);
    const std::vector<Word> ws = words(pdf);
    const auto first =
        std::find_if(ws.begin(), ws.end(), [](const Word& w) { return w.text.startsWith(u"最"); });
    ASSERT_NE(first, ws.end());
    EXPECT_TRUE(layoutById(u"label12")->cell(3).contains(first->box)) << first->box.x();
    // The offset moves everything printed.
    PrintOptions moved;
    moved.offset = {1.5, -0.7};
    const std::vector<Word> shifted = words(write("label12", rs, moved, 3));
    // Comparing the first words of both prints makes sense only when both gave the same number of
    // words.
    ASSERT_EQ(shifted.size(), ws.size());
    EXPECT_NEAR(shifted.front().box.left() - ws.front().box.left(), 1.5, 0.05);
    EXPECT_NEAR(shifted.front().box.top() - ws.front().box.top(), -0.7, 0.05);
}

// The customer barcode as a reader sees it in a render of `dpi`: the 67 bars
// found on one line through their middle, each told by where its ends stand,
// with their pitch, widths and heights in mm.
struct ReadBarcode {
    // One digit for each bar, from left to right: 1 is long, 2 reaches only the top, 3 only the
    // bottom, 4 neither.
    QString bars;
    double pitch = 0;
    // The minima start far above any real size, so the first bar measured replaces them.
    double widest = 0, narrowest = 1e9;
    double longHeight = 0, timingHeight = 1e9;
    // Where the bars stand on the render, in mm.
    QRectF box;
};

bool dark(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

// Goes down the image row by row and returns the first row that crosses 67 evenly spaced dark
// runs. Rows near the top of the code miss the bars that do not reach up, which leaves gaps wider
// than the pitch allowed, so a match comes where all bars are present. Gives nothing when no row
// fits. Bars must run from left to right; turn the image first if they do not.
std::optional<ReadBarcode> readBarcode(const QImage& image, double dpi) {
    // Pixels in a millimetre, about 11.8 at 300 dpi. Dividing by it gives mm.
    const double mm = dpi / 25.4;
    for (int y = 0; y < image.height(); ++y) {
        std::vector<std::pair<int, int>> runs;
        for (int x = 0; x < image.width(); ++x) {
            if (!dark(image, x, y))
                continue;
            const int start = x;
            // Leaves x on the first light pixel, so the run's end is exclusive. The outer loop
            // then steps over that pixel, which is already known to be light.
            while (x < image.width() && dark(image, x, y))
                ++x;
            runs.emplace_back(start, x);
        }
        // 67 runs about 0.6 mm wide at a pitch of about 1.2 mm, side by side.
        for (size_t first = 0; first + 67 <= runs.size(); ++first) {
            // Tries the 67 runs from `first` on, so other ink on the same row, before or after the
            // code, does not hide it.
            bool regular = true;
            for (size_t i = first; i < first + 67 && regular; ++i) {
                const double width = (runs[i].second - runs[i].first) / mm;
                regular = width > 0.35 && width < 0.85;
                if (i > first) {
                    const double pitch = (runs[i].first - runs[i - 1].first) / mm;
                    regular = regular && pitch > 0.9 && pitch < 1.5;
                }
            }
            if (!regular)
                continue;
            ReadBarcode out;
            std::vector<std::pair<int, int>> ends;
            for (size_t i = first; i < first + 67; ++i) {
                // Follows the bar up and down through its middle column, away from the blurred
                // edges at its sides.
                const int x = (runs[i].first + runs[i].second) / 2;
                int top = y, bottom = y;
                while (top > 0 && dark(image, x, top - 1))
                    --top;
                while (bottom + 1 < image.height() && dark(image, x, bottom + 1))
                    ++bottom;
                // The bottom is stored one past the last dark pixel, so that bottom minus top is
                // the height.
                ends.emplace_back(top, bottom + 1);
                const double width = (runs[i].second - runs[i].first) / mm;
                out.widest = std::max(out.widest, width);
                out.narrowest = std::min(out.narrowest, width);
            }
            // Measured over all 66 steps, so the rounding of the two end bars to whole pixels is
            // spread thin.
            out.pitch = (runs[first + 66].first - runs[first].first) / mm / 66;
            // The outermost ends among all bars stand for the top and bottom of the long ones.
            int highest = ends[0].first, lowest = ends[0].second;
            for (const auto& [top, bottom] : ends) {
                highest = std::min(highest, top);
                lowest = std::max(lowest, bottom);
            }
            // At 300 dpi this is int(2.95), or 2 pixels. A bar that does not reach an edge stops
            // about one pitch short of it, some 11 pixels or more, so the two cases stay well
            // apart.
            const int slack = int(0.25 * mm);
            for (const auto& [top, bottom] : ends) {
                const bool up = top - highest <= slack;
                const bool down = lowest - bottom <= slack;
                out.bars += up && down ? u'1' : up ? u'2' : down ? u'3' : u'4';
                // The least height is that of a timing bar as long as the code has one; the zeros
                // in 6570011, printed 144, provide them.
                out.timingHeight = std::min(out.timingHeight, (bottom - top) / mm);
            }
            out.longHeight = (lowest - highest) / mm;
            out.box = QRectF(QPointF(runs[first].first, highest) / mm,
                             QPointF(runs[first + 66].second, lowest) / mm);
            return out;
        }
    }
    return std::nullopt;
}

// The codes of the bars by Japan Post's table, or nothing where a triple is none.
std::optional<std::vector<int>> decode(const QString& bars) {
    // A triple's index is its code: 144 is 0, 114 is 1 and 111 is 18. The order must not be
    // changed.
    static const QStringList table{
        QStringLiteral("144"), QStringLiteral("114"), QStringLiteral("132"), QStringLiteral("312"),
        QStringLiteral("123"), QStringLiteral("141"), QStringLiteral("321"), QStringLiteral("213"),
        QStringLiteral("231"), QStringLiteral("411"), QStringLiteral("414"), QStringLiteral("324"),
        QStringLiteral("342"), QStringLiteral("234"), QStringLiteral("432"), QStringLiteral("243"),
        QStringLiteral("423"), QStringLiteral("441"), QStringLiteral("111")};
    // The 67 bars are two to start, 21 triples and two to stop. A code read upside down is
    // refused: its stop bars 31 would come first as 12, since turning also swaps the bars that
    // reach up with those that reach down.
    if (bars.size() != 67 || !bars.startsWith(u"13") || !bars.endsWith(u"31"))
        return std::nullopt;
    std::vector<int> codes;
    // Starts after the two start bars; the last triple begins at 62 and ends just before the stop
    // bars at 65.
    for (qsizetype i = 2; i < 65; i += 3) {
        const qsizetype code = table.indexOf(bars.mid(i, 3));
        if (code < 0)
            return std::nullopt;
        codes.push_back(int(code));
    }
    return codes;
}

TEST_F(PrintPdf, BarcodeReadsBackFromARender) {
    const CheckedRecipient r =
        recipient("鈴木 一郎", "兵庫県神戸市灘区鶴甲3-11-1", "鶴甲ハイツ201号");
    for (const char* layout : {"label12", "kaku2", "chou3"}) {
        const QString pdf = write(layout, {r});
        // pdftoppm adds .png to this name, and -singlefile keeps it from adding a page number.
        // Each layout writes over the same render, which has been loaded into memory by then.
        const QString png = dir_.filePath(QStringLiteral("render"));
        run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
             QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png});
        QImage image(png + QStringLiteral(".png"));
        ASSERT_FALSE(image.isNull());
        // A vertical envelope has its barcode along the address.
        if (QString::fromLatin1(layout) == u"chou3")
            image = image.transformed(QTransform().rotate(-90));
        // The quarter turn anticlockwise above makes a code that runs down the page run from left
        // to right.
        const std::optional<ReadBarcode> read = readBarcode(image, 300);
        ASSERT_TRUE(read) << layout;
        const std::optional<std::vector<int>> codes = decode(read->bars);
        ASSERT_TRUE(codes) << layout << " " << read->bars.toStdString();
        // The room number 201 joins the address numbers in the code. The expected codes come from
        // the printing side's own encoder, while the check of the sum below relies on the codes
        // read alone.
        EXPECT_EQ(*codes, CustomerBarcode::codes(u"6570011", u"3-11-1-201")) << layout;
        int sum = 0;
        for (int c : *codes)
            sum += c;
        // The check digit brings the sum of all the codes to a multiple of 19.
        EXPECT_EQ(sum % 19, 0) << layout;
        // At 8 to 10 points: pitch 0.96 to 1.2 mm, bars half of it, long bars three pitches.
        EXPECT_GE(read->pitch, 0.96 - 0.05) << layout;
        EXPECT_LE(read->pitch, 1.2 + 0.05) << layout;
        // A pixel is about 0.085 mm at 300 dpi, so 0.15 mm allows an error of between one and two
        // pixels.
        EXPECT_NEAR(read->narrowest, read->pitch / 2, 0.15) << layout;
        EXPECT_NEAR(read->widest, read->pitch / 2, 0.15) << layout;
        EXPECT_NEAR(read->longHeight, 3 * read->pitch, 0.2) << layout;
        EXPECT_NEAR(read->timingHeight, read->pitch, 0.2) << layout;
    }
}

// Pixels of two grey images that differ by more than a quarter of the range.
int differing(const QImage& a, const QImage& b) {
    // Both images must have the same size, as b is read at a's coordinates; callers have to see to
    // that first.
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64)
                ++count;
    return count;
}

// A label may be stuck at a mail piece's edge: its bars keep 10 mm from the
// label's edges, or it has none.
TEST_F(PrintPdf, KeepsALabelsBarcodeTenMillimetresFromItsEdges) {
    const CheckedRecipient r =
        recipient("鈴木 一郎", "兵庫県神戸市灘区鶴甲3-11-1", "鶴甲ハイツ201号");
    for (const char* id : {"label12", "label18", "label21", "label24", "label44"}) {
        const PageLayout& layout = *layoutById(QString::fromLatin1(id));
        // The second place, so that the label's own edges are not the sheet's.
        const QString pdf = write(id, {r}, {}, 1);
        const QString png = dir_.filePath(QStringLiteral("render"));
        run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
             QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png});
        const std::optional<ReadBarcode> read =
            readBarcode(QImage(png + QStringLiteral(".png")), 300);
        // Works both ways: a layout said to print bars must show a readable code, and one said to
        // print none must not.
        EXPECT_EQ(read.has_value(), PagePainter::printsBarcode(layout)) << id;
        if (!read)
            continue;
        // The place with 10 mm taken off each side. Index 1 is the second place, matching the
        // start given to write().
        const QRectF room = layout.cell(1).adjusted(10, 10, -10, -10);
        // The extra 0.1 mm is little more than one pixel of the render.
        EXPECT_TRUE(room.adjusted(-0.1, -0.1, 0.1, 0.1).contains(read->box))
            << id << " bars " << read->box.left() << "," << read->box.top() << " - "
            << read->box.right() << "," << read->box.bottom();
        // The name's lines stand clear of the bars.
        for (const Word& w : words(pdf))
            if (w.box.intersects(read->box.adjusted(-1, -2, 1, 2)))
                ADD_FAILURE() << id << " " << w.text.toStdString() << " touches the bars";
    }
    // 12 labels a sheet are wide enough for the bars; 21 are not.
    EXPECT_TRUE(PagePainter::printsBarcode(*layoutById(u"label12")));
    EXPECT_FALSE(PagePainter::printsBarcode(*layoutById(u"label21")));
    EXPECT_TRUE(PagePainter::printsBarcode(*layoutById(u"kaku2")));
    EXPECT_TRUE(PagePainter::printsBarcode(*layoutById(u"you4")));
}

TEST_F(PrintPdf, RendersAsTheReviewedPostcard) {
    PrintOptions options;
    options.sender =
        Sender::parse(QStringLiteral("606-8501 / 京都府京都市左京区吉田本町３６ / 田中 一郎"));
    Recipient r;
    r.name = QStringLiteral("山田 太郎");
    // The code is given here, unlike in recipient(), and goes through checkRecipient together with
    // the address.
    r.postalCode = QStringLiteral("604-0934");
    r.address = QStringLiteral("京都府京都市中京区麩屋町通二条下る尾張町２２５");
    r.jointNames = QStringList{QStringLiteral("花子")};
    r.honorific = QStringLiteral("様");
    const QString pdf = write("postcard", {checkRecipient(delivered(), r)}, options);
    const QString png = dir_.filePath(QStringLiteral("postcard"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("110"), QStringLiteral("-gray"),
         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png});
    const QImage rendered(png + QStringLiteral(".png"));
    const QImage reviewed(QStringLiteral(REVIEWED_POSTCARD));
    // A different size ends the test before differing() compares pixel by pixel.
    ASSERT_EQ(rendered.size(), reviewed.size());
    // Antialiasing may move an edge by a pixel; a misplaced line moves hundreds.
    EXPECT_LT(differing(rendered, reviewed), 200);
    // The comparison sees a shift of a millimetre.
    PrintOptions shifted = options;
    // One millimetre is about 4.3 pixels at 110 dpi, enough to move most strokes off their old
    // place. This shows that the limit of 200 above can fail.
    shifted.offset = {1, 0};
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("110"), QStringLiteral("-gray"),
         QStringLiteral("-png"), QStringLiteral("-singlefile"),
         write("postcard", {checkRecipient(delivered(), r)}, shifted), png});
    // The second render has replaced the first under the same name, so it is loaded afresh here.
    EXPECT_GT(differing(QImage(png + QStringLiteral(".png")), reviewed), 1000);
}

TEST_F(PrintPdf, LeavesNoFileWhenStoppedOrFailing) {
    std::vector<CheckedRecipient> rs(5, recipient("山田 太郎", "兵庫県神戸市灘区鶴甲3-11-1"));
    const QString path = dir_.filePath(QStringLiteral("stopped.pdf"));
    int pages = 0;
    // The callback hears how many are done and of how many, and returns whether to go on. It
    // refuses at 2, which makes write() return false.
    EXPECT_FALSE(
        PdfOutput::write(path, *layoutById(u"postcard"), rs, 0, {}, [&](int done, int total) {
            EXPECT_EQ(total, 5);
            pages = done;
            return done < 2;
        }));
    // The count stays at 2, so the callback was not called again after it refused.
    EXPECT_EQ(pages, 2);
    EXPECT_FALSE(QFile::exists(path));
    // A path that cannot be written is an error and throws, whereas a stop asked for by the
    // callback is reported by the return value.
    EXPECT_THROW(PdfOutput::write(dir_.filePath(QStringLiteral("no/such/dir.pdf")),
                                  *layoutById(u"postcard"), rs, 0, {}),
                 AppError);
}

} // namespace
