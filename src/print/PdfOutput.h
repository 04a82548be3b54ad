#pragma once

#include "print/CheckedRecipient.h"
#include "print/PageLayout.h"
#include "print/PrintOptions.h"

#include <QString>
#include <functional>
#include <vector>

class QPagedPaintDevice;

namespace PdfOutput {

// Told after each page with the pages done and their number; false stops.
using Progress = std::function<bool(int done, int total)>;

// Sets the device's paper to the layout's, edge to edge.
void setPaper(QPagedPaintDevice& device, const PageLayout& layout);

// Paints every page on a device of `dpi` whose paper is set: a PDF file or a
// printer. False when the progress stopped it.
bool paintPages(QPagedPaintDevice& device, double dpi, const PageLayout& layout,
                const std::vector<CheckedRecipient>& recipients, int start,
                const PrintOptions& options, const Progress& progress = {});

// Writes the pages to a PDF file, under a temporary name renamed when done:
// nothing is left when it is stopped (false) or fails (AppError naming the file).
bool write(const QString& path, const PageLayout& layout,
           const std::vector<CheckedRecipient>& recipients, int start, const PrintOptions& options,
           const Progress& progress = {});

} // namespace PdfOutput
