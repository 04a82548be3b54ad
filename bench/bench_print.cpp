// Printing an address book: one postcard painted for the preview, and 1,000
// postcards written to a PDF file, on the delivered data. The references draw
// the same texts with QPainter::drawText, Qt's own horizontal text, onto the
// same devices: what the vertical shaping and the layout add.
//
//   bench_print [--runs N]

#include "Row.h"
#include "Timing.h"
#include "answer/PostalData.h"
#include "print/CheckedRecipient.h"
#include "print/PageLayout.h"
#include "print/PagePainter.h"
#include "print/PdfOutput.h"
#include "print/PrintFont.h"
#include "support/Offscreen.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

// The texts of a card drawn across, as the reference.
void drawPlain(QPainter& p, const CheckedRecipient& r) {
    QFont font(PrintFonts::instance().mainFamily());
    font.setPixelSize(5);
    p.setFont(font);
    p.drawText(QPointF(44, 18), r.code);
    p.drawText(QPointF(10, 40), r.recipient.address);
    p.drawText(QPointF(10, 50), r.recipient.building);
    font.setPixelSize(9);
    p.setFont(font);
    p.drawText(QPointF(20, 80), r.recipient.name + QStringLiteral(" 様"));
}

} // namespace

int main(int argc, char** argv) {
    useOffscreenUnlessAsked();
    QGuiApplication app(argc, argv);
    const int runs = runsFrom(argc, argv, 5);
    const std::unique_ptr<PostalData> data =
        PostalData::read(QStringLiteral(ZANFIREL_DELIVERED_DB), PostalData::Reading::Direct);
    const char* addresses[][3] = {
        {"鈴木 一郎", "兵庫県神戸市灘区鶴甲3-11-1", "鶴甲ハイツ201号"},
        {"山田 太郎", "京都府京都市中京区麩屋町通二条下る尾張町２２５", ""},
        {"佐藤 花子", "京都市中京区二条油小路町２８５", ""},
        {"高橋 三郎", "大阪府大阪市中央区北浜２丁目１－１", "北浜ビル５Ｆ"}};
    std::vector<CheckedRecipient> cards;
    for (int i = 0; i < 1000; ++i) {
        Recipient r;
        r.name = QString::fromUtf8(addresses[i % 4][0]);
        r.address = QString::fromUtf8(addresses[i % 4][1]);
        r.building = QString::fromUtf8(addresses[i % 4][2]);
        r.honorific = QStringLiteral("様");
        cards.push_back(checkRecipient(*data, r));
    }
    const PageLayout& postcard = *layoutById(u"postcard");
    PrintOptions options;
    options.sender =
        Sender::parse(QStringLiteral("604-0983 / 京都市中京区二条油小路町２８５ / 山田 太郎"));
    options.forms = true;

    // The preview's size on a desktop: a postcard about 540 pixels high.
    QImage image(380, 540, QImage::Format_ARGB32_Premultiplied);
    const double scale = 540 / postcard.paper.height();
    int next = 0;
    const auto [preview, plain] = medianMsInTurns(
        runs * 4,
        [&] {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(scale, scale);
            PagePainter::paintPage(p, postcard, cards, next++ % 4, 0, options);
        },
        [&] {
            QPainter p(&image);
            p.fillRect(image.rect(), Qt::white);
            p.scale(scale, scale);
            drawPlain(p, cards[size_t(next % 4)]);
        });
    Row::print("print: a postcard's preview", preview, "ms", plain, "<=50");

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
    const int pdfRuns = std::max(1, runs / 3);
    const auto [written, plainPdf] = medianMsInTurns(
        pdfRuns, [&] { PdfOutput::write(pdf, postcard, cards, 0, {}); },
        [&] {
            QPdfWriter writer(pdf);
            writer.setResolution(1200);
            PdfOutput::setPaper(writer, postcard);
            QPainter p(&writer);
            p.scale(PagePainter::dotsPerMm(1200), PagePainter::dotsPerMm(1200));
            for (size_t i = 0; i < cards.size(); ++i) {
                if (i > 0)
                    writer.newPage();
                drawPlain(p, cards[i]);
            }
        });
    Row::print("print: 1,000 postcards to PDF", written / 1000, "s", plainPdf / 1000, "<=10");
    return 0;
}
