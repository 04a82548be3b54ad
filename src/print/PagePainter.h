#pragma once

#include "print/CheckedRecipient.h"
#include "print/PageLayout.h"
#include "print/PrintOptions.h"

#include <vector>

class QPainter;

// The one painting of the pages, for the preview, a PDF file and a printer
// alike: the painter's unit is the mm, its origin the paper's top left.
namespace PagePainter {

// One card, envelope or label, from the top left of its place.
void paintCard(QPainter& painter, const PageLayout& layout, const CheckedRecipient& recipient,
               const PrintOptions& options);

// The page `page` of the recipients, which begin at place `start` of the
// first sheet of labels (counted from 0 along the rows).
void paintPage(QPainter& painter, const PageLayout& layout,
               const std::vector<CheckedRecipient>& recipients, int page, int start,
               const PrintOptions& options);

// Whether the layout carries the customer barcode: a card or label too small
// to keep it 10 mm from its edges has none.
bool printsBarcode(const PageLayout& layout);

// The painter's scale to mm on a device of `dpi` dots per inch.
double dotsPerMm(double dpi);

} // namespace PagePainter
