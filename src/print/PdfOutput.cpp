/*
 * Puts checked recipients on a paged device page by page, and wraps that for a PDF file that takes
 * its place only once complete. One painter, scaled to millimetres, serves the whole run while
 * PagePainter draws each page. The paper has to be set before that painter begins, and the loop's
 * result decides whether the file is committed or dropped.
 */
#include "print/PdfOutput.h"

#include "base/AppError.h"
#include "print/PagePainter.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace PdfOutput {

void setPaper(QPagedPaintDevice& device, const PageLayout& layout) {
    const QPageSize size(layout.pageSize);
    // Landscape swaps the sides of a size defined upright: 297 x 210 mm paper on a 210 x 297 size
    // is turned, while a 235 mm wide paper whose size is already 235 wide stays Portrait.
    const bool lying = layout.paper.width() > layout.paper.height() &&
                       size.size(QPageSize::Millimeter).width() < layout.paper.width();
    device.setPageLayout(QPageLayout(size, lying ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

bool paintPages(QPagedPaintDevice& device, double dpi, const PageLayout& layout,
                const std::vector<CheckedRecipient>& recipients, int start,
                const PrintOptions& options, const Progress& progress) {
    const int pages = layout.pageCount(int(recipients.size()), start);
    QPainter painter;
    if (!painter.begin(&device))
        return true;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(PagePainter::dotsPerMm(dpi), PagePainter::dotsPerMm(dpi));
    for (int page = 0; page < pages; ++page) {
        // The device starts on its first page, so a break before page 0 would leave a blank sheet.
        if (page > 0)
            device.newPage();
        PagePainter::paintPage(painter, layout, recipients, page, start, options);
        if (progress && !progress(page + 1, pages)) {
            painter.end();
            return false;
        }
    }
    painter.end();
    return true;
}

bool write(const QString& path, const PageLayout& layout,
           const std::vector<CheckedRecipient>& recipients, int start, const PrintOptions& options,
           const Progress& progress) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw AppError(ErrorNumber::PathFileAccessError,
                       QStringLiteral("%1 に書き込めません: %2").arg(path, file.errorString()));
    // The writer holds a pointer to the file, so its scope closes before the file is committed or
    // cancelled.
    bool done = false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setCreator(QStringLiteral("Zanfirel"));
        writer.setTitle(layout.title);
        setPaper(writer, layout);
        done =
            paintPages(writer, writer.resolution(), layout, recipients, start, options, progress);
    }
    if (!done) {
        file.cancelWriting();
        return false;
    }
    // QSaveFile remembers earlier write errors, so a disk that fills during painting also ends
    // here.
    if (!file.commit())
        throw AppError(ErrorNumber::PathFileAccessError,
                       QStringLiteral("%1 に書き込めません: %2").arg(path, file.errorString()));
    return true;
}

} // namespace PdfOutput
