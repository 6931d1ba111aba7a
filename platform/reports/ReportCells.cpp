/*
 * Turns drawn texts into lines and columns for export, and recognises texts that are numbers.
 * Columns are found first, over the whole document, so that they agree between pages; then each
 * page's texts are sorted by height and gathered into lines. The cells point at the document's
 * items, so the document must outlive them unchanged.
 */
#include "ReportCells.h"

#include <QRegularExpression>
#include <algorithm>

namespace reports {

namespace {

// Texts whose starts lie closer than this are one column; whose first lines lie closer, one line.
constexpr qreal ColumnTolerance = 3;
constexpr qreal LineTolerance = 4;

// Where a text's first printed line stands: a text that wraps or breaks into several lines begins on
// the line of the record it belongs to, not halfway down its box.
qreal firstLineMiddle(const PageDocument::Item &item)
{
    if (!item.style.wrap && !item.text.contains(u'\n'))
        return item.rect.center().y();
    const QList<PageDocument::PrintedLine> lines = PageDocument::printedLines(item);
    if (lines.isEmpty())
        return item.rect.center().y();
    return item.rect.top() + lines.first().top + lines.first().height / 2;
}

} // namespace

ReportCells ReportCells::from(const PageDocument &document)
{
    ReportCells out;

    QList<qreal> lefts;
    for (const PageDocument::Page &page : document.pages)
        for (const PageDocument::Item &item : page.items)
            if (item.kind == PageDocument::Item::Kind::Text && !item.text.trimmed().isEmpty())
                lefts.append(item.rect.left());
    std::sort(lefts.begin(), lefts.end());
    // The distance is measured from the column's start, not from the previous text: left edges 10,
    // 11 and 13.5 give columns at 10 and 13.5.
    for (qreal x : lefts)
        if (out.columnLefts.isEmpty() || x - out.columnLefts.last() >= ColumnTolerance)
            out.columnLefts.append(x);
    const auto columnOf = [&](qreal x) {
        // A text up to 1.5 points left of a column's start belongs to it: with columns at 10 and
        // 13.5, an edge of 12.9 goes to the second and 11 to the first.
        const auto it = std::upper_bound(out.columnLefts.begin(), out.columnLefts.end(), x + ColumnTolerance / 2);
        return int(std::max<qsizetype>(0, (it - out.columnLefts.begin()) - 1));
    };

    for (int p = 0; p < document.pages.size(); ++p) {
        QList<std::pair<qreal, const PageDocument::Item *>> texts;
        for (const PageDocument::Item &item : document.pages.at(p).items)
            if (item.kind == PageDocument::Item::Kind::Text && !item.text.trimmed().isEmpty())
                texts.append({firstLineMiddle(item), &item});
        std::stable_sort(texts.begin(), texts.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        qreal lineMiddle = 0;
        for (const auto &[middle, item] : texts) {
            // Compared with the line's first text, so small steps cannot chain into one tall line:
            // middles 100, 103 and 105 give a line of two texts and a new one at 105.
            if (out.lines.isEmpty() || out.lines.last().page != p || middle - lineMiddle > LineTolerance) {
                Line line;
                line.page = p;
                line.top = item->rect.top();
                line.bottom = item->rect.bottom();
                out.lines.append(line);
                lineMiddle = middle;
            }
            Line &line = out.lines.last();
            line.top = std::min(line.top, item->rect.top());
            line.bottom = std::max(line.bottom, item->rect.bottom());
            line.cells.append(Cell{columnOf(item->rect.left()), item});
        }
    }
    // Cells were added in order of height, so they are put left to right only now.
    for (Line &line : out.lines)
        std::stable_sort(line.cells.begin(), line.cells.end(), [](const Cell &a, const Cell &b) {
            return a.item->rect.left() < b.item->rect.left();
        });
    return out;
}

NumberText readNumber(const QString &text)
{
    // Commas must split the digits into threes: "1,234" matches and "12,34" does not. A lone zero
    // may come before the decimals, as in "0.50".
    static const QRegularExpression number(
        QStringLiteral("^(-?)(0|[1-9]\\d{0,2}(?:,\\d{3})+|[1-9]\\d*)(?:\\.(\\d+))?$"));
    const QString t = text.trimmed();
    const QRegularExpressionMatch m = number.match(t);
    NumberText n;
    if (!m.hasMatch())
        return n;
    QString digits = m.captured(2);
    n.grouped = digits.contains(u',');
    digits.remove(u',');
    // Beyond 15 digits a double no longer holds every digit: such texts are identifiers, not amounts.
    if (digits.size() + m.capturedLength(3) > 15)
        return n;
    n.decimals = int(m.capturedLength(3));
    bool ok = false;
    // "-1,234.50" is parsed as "-1234.50", giving -1234.5 with two decimals and the grouped mark.
    n.value = (m.captured(1) + digits + (n.decimals ? u'.' + m.captured(3) : QString())).toDouble(&ok);
    n.isNumber = ok;
    return n;
}

} // namespace reports
