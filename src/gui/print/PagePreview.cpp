/*
 * Draws one page of recipients at the largest size the widget can hold. show keeps only the
 * addresses of the layout and the recipients, so both must outlive the repaints that follow.
 */
#include "gui/print/PagePreview.h"

#include "print/PagePainter.h"

#include <QPainter>

PagePreview::PagePreview(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("PagePreview"));
    setMinimumSize(240, 240);
}

void PagePreview::show(const PageLayout& layout, const std::vector<CheckedRecipient>* recipients,
                       int page, int start, const PrintOptions& options) {
    layout_ = &layout;
    recipients_ = recipients;
    page_ = page;
    start_ = start;
    options_ = options;
    options_.forms = true;
    update();
}

void PagePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    if (!layout_ || !recipients_)
        return;
    // The tighter side decides: 360 x 480 pixels with paper 100 x 148 give min(3.44, 3.14).
    const QSizeF paper = layout_->paper;
    const double scale = std::min((width() - 16) / paper.width(), (height() - 16) / paper.height());
    painter.setRenderHint(QPainter::Antialiasing);
    // Shifted before scaling, so the shift is in pixels.
    painter.translate((width() - paper.width() * scale) / 2,
                      (height() - paper.height() * scale) / 2);
    painter.scale(scale, scale);
    PagePainter::paintPage(painter, *layout_, *recipients_, page_, start_, options_);
}
