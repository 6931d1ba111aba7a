#pragma once

#include "PageDocument.h"

#include <QList>
#include <QString>
#include <optional>

namespace reports {

// A line chart drawn with the page's own items (lines, boxes, texts), so that the preview, the
// printer and every export show it as they show the rest of the page.
struct ChartPoint
{
    double value = 0;
    QString label;
};

struct ChartRange
{
    std::optional<double> low;
    std::optional<double> high;
};

// A normal range as laboratories write it: "3.5 - 5.0", "< 200", "> 60" (also "<=", ">=", "up to");
// no bound of a text that holds none.
ChartRange parseChartRange(const QString &text);

// The points left to right at even steps inside `rect` (relative to its band), each with its value
// above it and its label below the plot, the range's bounds as thin lines across it.
QList<PageDocument::Item> drawLineChart(const QRectF &rect, const PageDocument::TextStyle &style,
                                        const QList<ChartPoint> &points, const ChartRange &range);

} // namespace reports
