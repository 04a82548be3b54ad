#pragma once

#include "print/CheckedRecipient.h"
#include "print/PageLayout.h"
#include "print/PrintOptions.h"

#include <QWidget>
#include <vector>

// A page as it prints, scaled to the widget, with what the paper has printed
// on it already (a postcard's red boxes, the labels' edges).
class PagePreview : public QWidget {
    Q_OBJECT

public:
    explicit PagePreview(QWidget* parent = nullptr);

    void show(const PageLayout& layout, const std::vector<CheckedRecipient>* recipients, int page,
              int start, const PrintOptions& options);
    QSize sizeHint() const override { return {360, 480}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PageLayout* layout_ = nullptr;
    const std::vector<CheckedRecipient>* recipients_ = nullptr;
    int page_ = 0;
    int start_ = 0;
    PrintOptions options_;
};
