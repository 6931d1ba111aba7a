/*
 * Turns a list of values into page items and reads the normal range that is drawn with them.
 * drawLineChart first fixes the plot area, then the vertical scale from the points and the range
 * together, and then appends the items, later ones lying over earlier ones.
 */
#include "LineChart.h"

#include <QRegularExpression>
#include <algorithm>

namespace reports {

namespace {

using Item = PageDocument::Item;

QString valueText(double v)
{
    // Six significant digits without trailing zeros: 5.0 prints "5" and 5.25 prints "5.25".
    return QString::number(v, 'g', 6);
}

Item textItem(const QRectF &rect, const PageDocument::TextStyle &style, Qt::Alignment align, const QString &text)
{
    Item item;
    item.kind = Item::Kind::Text;
    item.rect = rect;
    item.style = style;
    item.style.align = align;
    item.style.wrap = false;
    item.text = text;
    return item;
}

Item lineItem(const QLineF &line, qreal pen)
{
    Item item;
    item.kind = Item::Kind::Line;
    item.line = line;
    item.pen = pen;
    return item;
}

Item boxItem(const QRectF &rect, qreal pen, bool fill)
{
    Item item;
    item.kind = Item::Kind::Box;
    item.rect = rect;
    item.pen = pen;
    item.fill = fill;
    return item;
}

} // namespace

ChartRange parseChartRange(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("[-+]?\\d+(?:\\.\\d+)?|[-+]?\\.\\d+"));
    const QString t = text.trimmed().toLower();
    // A dash between two numbers separates them; it is no sign of the second.
    static const QRegularExpression between(QStringLiteral("^\\s*([-+]?\\d*\\.?\\d+)\\s*-\\s*(\\d*\\.?\\d+)"));
    ChartRange range;
    // Tried before the single number, because the other pattern would read the dash in "3.5-5.0"
    // as a sign. Here the first number may carry a sign and the second may not.
    if (const QRegularExpressionMatch m = between.match(t); m.hasMatch()) {
        range.low = m.captured(1).toDouble();
        range.high = m.captured(2).toDouble();
        // Bounds written the wrong way round are accepted: "10-5" gives 5 to 10.
        if (*range.low > *range.high)
            std::swap(range.low, range.high);
        return range;
    }
    const QRegularExpressionMatch m = number.match(t);
    if (!m.hasMatch())
        return range;
    const double v = m.captured().toDouble();
    // The text before the number decides which bound it is: "<= 200" sets high to 200. A bare
    // "200" sets neither.
    if (t.startsWith(u'<') || t.startsWith(QLatin1String("up to")))
        range.high = v;
    else if (t.startsWith(u'>'))
        range.low = v;
    return range;
}

QList<Item> drawLineChart(const QRectF &rect, const PageDocument::TextStyle &style, const QList<ChartPoint> &points,
                          const ChartRange &range)
{
    QList<Item> items;
    items.append(boxItem(rect, 0.5, false));
    const qreal textHeight = style.size + 3;
    const qreal axisWidth = 40;
    // Leaves 40 units on the left for the bound labels, a text line above for the values and one
    // below for the point labels.
    const QRectF plot(rect.left() + axisWidth, rect.top() + textHeight + 4, rect.width() - axisWidth - 8,
                      rect.height() - 2 * textHeight - 12);
    // A box too small for a plot still gets its frame.
    if (plot.width() <= 0 || plot.height() <= 0)
        return items;
    items.append(lineItem(QLineF(plot.bottomLeft(), plot.topLeft()), 0.5));
    items.append(lineItem(QLineF(plot.bottomLeft(), plot.bottomRight()), 0.5));
    if (points.isEmpty())
        return items;

    double low = points.first().value;
    double high = low;
    for (const ChartPoint &p : points) {
        low = std::min(low, p.value);
        high = std::max(high, p.value);
    }
    // The bounds widen the scale, so their lines stay inside the plot even when the points all lie
    // on one side.
    for (const std::optional<double> &bound : {range.low, range.high})
        if (bound) {
            low = std::min(low, *bound);
            high = std::max(high, *bound);
        }
    // A tenth of the span is added at both ends. Equal values get at least 1 instead, so that high
    // stays above low and yOf does not divide by zero: points all at 5 give a scale from 4 to 6.
    const double pad = high > low ? (high - low) * 0.1 : std::max(1.0, std::abs(high) * 0.1);
    low -= pad;
    high += pad;
    // Page coordinates grow downwards, so a larger value has a smaller y.
    const auto yOf = [&](double v) { return plot.bottom() - (v - low) / (high - low) * plot.height(); };

    const auto axisLabel = [&](double v) {
        items.append(textItem(QRectF(rect.left() + 2, yOf(v) - textHeight / 2, axisWidth - 6, textHeight), style,
                              Qt::AlignRight, valueText(v)));
    };
    for (const std::optional<double> &bound : {range.low, range.high})
        if (bound) {
            items.append(lineItem(QLineF(plot.left(), yOf(*bound), plot.right(), yOf(*bound)), 0.25));
            axisLabel(*bound);
        }

    const qreal step = plot.width() / points.size();
    QPointF previous;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const ChartPoint &p = points.at(i);
        // Points sit in the middle of their step: three points on a width of 300 lie at 50, 150
        // and 250. This gives the texts a full step of width without overlapping their neighbours.
        const QPointF at(plot.left() + (i + 0.5) * step, yOf(p.value));
        // The first point has no predecessor to be joined to.
        if (i > 0)
            items.append(lineItem(QLineF(previous, at), 1));
        items.append(boxItem(QRectF(at.x() - 1.5, at.y() - 1.5, 3, 3), 0.5, true));
        items.append(textItem(QRectF(at.x() - step / 2, at.y() - textHeight - 2, step, textHeight), style,
                              Qt::AlignHCenter, valueText(p.value)));
        items.append(textItem(QRectF(at.x() - step / 2, plot.bottom() + 2, step, textHeight), style, Qt::AlignHCenter,
                              p.label));
        previous = at;
    }
    return items;
}

} // namespace reports
