#include "PageDocument.h"

#include <QPaintDevice>
#include <QPainter>

namespace reports {

namespace {

QString n(qreal v)
{
    QString s = QString::number(v, 'f', 2);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    return s == u"-0" ? QStringLiteral("0") : s;
}

QString quoted(const QString &text)
{
    QString t = text;
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")).replace(u'\n', QStringLiteral("\\n"));
    return u'"' + t + u'"';
}

} // namespace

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
    if (page < 0 || page >= pages.size())
        return;
    // Points become device units here rather than through a painter scale, so fonts are laid out at
    // the device's own resolution.
    const QPaintDevice *device = painter.device();
    const qreal sx = (device ? device->logicalDpiX() : 72) / 72.0;
    const qreal sy = (device ? device->logicalDpiY() : 72) / 72.0;
    const auto rect = [&](const QRectF &r) { return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy); };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const Item &item : pages.at(page).items) {
        switch (item.kind) {
        case Item::Kind::Text: {
            QFont font(item.style.family);
            font.setPointSizeF(item.style.size);
            font.setBold(item.style.bold);
            font.setItalic(item.style.italic);
            font.setUnderline(item.style.underline);
            painter.setFont(font);
            painter.setPen(Qt::black);
            const int flags = int(item.style.align) | Qt::AlignVCenter | (item.style.wrap ? Qt::TextWordWrap : 0);
            painter.drawText(rect(item.rect), flags, item.text);
            break;
        }
        case Item::Kind::Line:
            painter.setPen(QPen(Qt::black, item.pen * sy));
            painter.drawLine(QLineF(item.line.x1() * sx, item.line.y1() * sy, item.line.x2() * sx, item.line.y2() * sy));
            break;
        case Item::Kind::Box:
            painter.setPen(item.pen > 0 ? QPen(Qt::black, item.pen * sy) : QPen(Qt::NoPen));
            painter.setBrush(item.fill ? QBrush(QColor(0xe6, 0xe6, 0xe6)) : QBrush(Qt::NoBrush));
            painter.drawRect(rect(item.rect));
            painter.setBrush(Qt::NoBrush);
            break;
        }
    }
    painter.restore();
}

} // namespace reports
