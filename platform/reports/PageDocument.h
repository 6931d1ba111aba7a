#pragma once

#include <QDateTime>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPaintDevice;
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
        // The text prints one date or time of the report's data in `datePattern` (a Qt date
        // pattern): an export keeps it as that moment. Invalid for any other text.
        QDateTime date;
        QString datePattern;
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

    // A printed line of a text: its words and where it stands within the text's box, in points.
    struct PrintedLine
    {
        QString text;
        qreal top = 0;
        qreal height = 0;
    };

    int pageCount() const { return int(pages.size()); }

    // The font a text of this style prints in, the same for measuring, drawing and exporting.
    static QFont font(const TextStyle &style);
    // A text's lines as the page draws them (wrapped to its box when its style wraps), top to bottom.
    static QList<PrintedLine> printedLines(const Item &item);
    // A device at 72 dots per inch, so text measured on it comes out in points.
    static const QPaintDevice &pointDevice();

    // One line per drawn item: page, kind, position and size, style and text. It holds nothing that
    // the fonts of the machine decide.
    QString dump() const;

    // Draws one page at the resolution of the painter's device (times any scale set on the painter).
    void paintPage(QPainter &painter, int page) const;
};

} // namespace reports
