/*
 * Gives the items of a finished page three uses: painting on a device, a plain text listing, and
 * the lines into which a text item breaks. Items are held in points. paintPage converts them to
 * the units of the device, while printedLines measures on a one-pixel image of about 72 dpi, where
 * a unit is a point. Both take their font from font(), so a change there affects painting and
 * measuring alike.
 */
#include "PageDocument.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace reports {

namespace {

QString n(qreal v)
{
    QString s = QString::number(v, 'f', 2);
    // Strips zeros only while a point is left, so "12.50" becomes "12.5" and "100.00" stops at
    // "100". A tiny negative value would end as "-0" and is written as "0".
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    return s == u"-0" ? QStringLiteral("0") : s;
}

QString quoted(const QString &text)
{
    QString t = text;
    // Backslashes are doubled first; done later, this would also double the ones added for quotes
    // and line breaks.
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")).replace(u'\n', QStringLiteral("\\n"));
    return u'"' + t + u'"';
}

} // namespace

QFont PageDocument::font(const TextStyle &style)
{
    QFont font(style.family);
    font.setPointSizeF(style.size);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    // Shaping only adds ligatures and kerning to Latin text, and a PDF reader gives a ligature back as
    // its own character ("\uFB01" for "fi"), so a search for the word fails.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

const QPaintDevice &PageDocument::pointDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 2835 dots per metre are 72.009 dots per inch. The image is built once and lives until
        // the program ends, so the returned reference stays valid.
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return device;
}

QList<PageDocument::PrintedLine> PageDocument::printedLines(const Item &item)
{
    // As the painter breaks and stacks the lines: each on a whole unit below the last, the block
    // centred in the box.
    const QFont f = font(item.style);
    QString text = item.text;
    // A text layout breaks at the line separator, not at "\n". One character replaces one, so
    // positions in the text do not shift.
    text.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(text, f, &pointDevice());
    QTextOption option;
    option.setWrapMode(item.style.wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    const qreal leading = QFontMetricsF(f, &pointDevice()).leading();
    QList<PrintedLine> lines;
    // Starting at minus the leading cancels the leading added before the first line, which
    // therefore begins at 0.
    qreal height = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(item.rect.width());
        // Rounding up puts each line on a whole unit: with a line height of 12.4 and no leading,
        // the tops are 0, 13 and 26.
        height = std::ceil(height + leading);
        QString words = text.mid(line.textStart(), line.textLength());
        // The line's length can include the separator that ended it, which is no part of the
        // printed words.
        words.remove(QChar::LineSeparator);
        lines.append({words.trimmed(), height, line.height()});
        height += line.height();
    }
    layout.endLayout();
    // Negative when the text is taller than its box: 30 units in a box of 20 start 5 above it, and
    // overflow equally below.
    const qreal offset = (item.rect.height() - height) / 2;
    for (PrintedLine &line : lines)
        line.top += offset;
    return lines;
}

QString PageDocument::dump() const
{
    QString out;
    for (int p = 0; p < pages.size(); ++p) {
        out += QStringLiteral("page %1 of %2\n").arg(p + 1).arg(pages.size());
        for (const Item &item : pages.at(p).items) {
            switch (item.kind) {
            case Item::Kind::Text: {
                QString style = QStringLiteral("%1pt").arg(n(item.style.size));
                if (item.style.align & Qt::AlignHCenter)
                    style += QStringLiteral(" center");
                else if (item.style.align & Qt::AlignRight)
                    style += QStringLiteral(" right");
                if (item.style.bold)
                    style += QStringLiteral(" bold");
                if (item.style.italic)
                    style += QStringLiteral(" italic");
                if (item.style.underline)
                    style += QStringLiteral(" underline");
                // The values go in with one arg call, so a "%1" within the item's text is not
                // replaced by a later value.
                out += QStringLiteral("  text %1,%2 %3x%4 %5 %6\n")
                           .arg(n(item.rect.x()), n(item.rect.y()), n(item.rect.width()), n(item.rect.height()), style,
                                quoted(item.text));
                break;
            }
            case Item::Kind::Line:
                out += QStringLiteral("  line %1,%2 %3,%4 %5pt\n")
                           .arg(n(item.line.x1()), n(item.line.y1()), n(item.line.x2()), n(item.line.y2()), n(item.pen));
                break;
            case Item::Kind::Box:
                out += QStringLiteral("  box %1,%2 %3x%4 %5pt%6\n")
                           .arg(n(item.rect.x()), n(item.rect.y()), n(item.rect.width()), n(item.rect.height()),
                                n(item.pen), item.fill ? QStringLiteral(" filled") : QString());
                break;
            }
        }
    }
    for (const GroupEntry &g : groups)
        out += QStringLiteral("group %1 %2 on page %3 at %4\n").arg(g.level).arg(quoted(g.label)).arg(g.page + 1).arg(n(g.y));
    return out;
}

void PageDocument::paintPage(QPainter &painter, int page) const
{
    // A page number out of range paints nothing. Pages count from 0 here, while dump prints them
    // from 1.
    if (page < 0 || page >= pages.size())
        return;
    // Points become device units here rather than through a painter scale, so fonts are laid out at
    // the device's own resolution.
    const QPaintDevice *device = painter.device();
    // At 600 dpi the factor is 600 / 72, so 72 points become 600 units. The two directions are
    // scaled separately, as a device may differ in them.
    const qreal sx = (device ? device->logicalDpiX() : 72) / 72.0;
    const qreal sy = (device ? device->logicalDpiY() : 72) / 72.0;
    const auto rect = [&](const QRectF &r) { return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy); };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const Item &item : pages.at(page).items) {
        switch (item.kind) {
        case Item::Kind::Text: {
            painter.setFont(font(item.style));
            painter.setPen(Qt::black);
            // Vertical centring is added for all text, whatever the style says; printedLines
            // centres its block to match.
            const int flags = int(item.style.align) | Qt::AlignVCenter | (item.style.wrap ? Qt::TextWordWrap : 0);
            painter.drawText(rect(item.rect), flags, item.text);
            break;
        }
        case Item::Kind::Line:
            painter.setPen(QPen(Qt::black, item.pen * sy));
            painter.drawLine(QLineF(item.line.x1() * sx, item.line.y1() * sy, item.line.x2() * sx, item.line.y2() * sy));
            break;
        case Item::Kind::Box:
            // A width of 0 would still draw a hairline in Qt, so a box without an outline needs
            // NoPen.
            painter.setPen(item.pen > 0 ? QPen(Qt::black, item.pen * sy) : QPen(Qt::NoPen));
            painter.setBrush(item.fill ? QBrush(QColor(0xe6, 0xe6, 0xe6)) : QBrush(Qt::NoBrush));
            painter.drawRect(rect(item.rect));
            painter.setBrush(Qt::NoBrush);
            break;
        }
    }
    // Pairs with the save above, so the caller's pen, brush, font and render hints come back
    // unchanged.
    painter.restore();
}

} // namespace reports
