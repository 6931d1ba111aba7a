#pragma once

#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace reports {

// The laid-out pages of one report: what is drawn where, in points from the page's top left corner.
// The layout makes it once; the preview, the printer and the image and PDF writers all draw it.
class PageDocument
{
public:
    struct TextStyle
    {
        QString family;
        qreal size = 9;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        Qt::Alignment align = Qt::AlignLeft;
        bool wrap = false;
    };

    struct Item
    {
        enum class Kind { Text, Line, Box };
        Kind kind = Kind::Text;
        QRectF rect;
        QLineF line;
        QString text;
        // The text is a text value of the report's data as it stands (a code, a number of a record):
        // an export keeps it as text even where it reads as a number.
        bool textValue = false;
        TextStyle style;
        qreal pen = 0.5;
        bool fill = false;
    };

    struct Page
    {
        QList<Item> items;
    };

    // A group of the report as the group tree lists it, with where it begins.
    struct GroupEntry
    {
        int level = 0;
        QString label;
        int page = 0; // from 0
        qreal y = 0;
    };

    QSizeF pageSize;
    QList<Page> pages;
    QList<GroupEntry> groups;

    int pageCount() const { return int(pages.size()); }

    // One line per drawn item: page, kind, position and size, style and text. It holds nothing that
    // the fonts of the machine decide.
    QString dump() const;

    // Draws one page at the resolution of the painter's device (times any scale set on the painter).
    void paintPage(QPainter &painter, int page) const;
};

} // namespace reports
