#include "ReportExport.h"

#include "PageDocument.h"
#include "ReportCells.h"
#include "ReportError.h"
#include "XlsWorkbook.h"

#include <QDir>
#include <QSaveFile>
#include <algorithm>

namespace reports {

namespace {

// The width of one character of the sheet's default font, in points.
constexpr qreal CharacterWidth = 5.5;

XlsWorkbook::NumberFormat formatOf(const NumberText &n)
{
    if (n.grouped)
        return n.decimals == 2 ? XlsWorkbook::NumberFormat::GroupedTwoDecimals : XlsWorkbook::NumberFormat::Grouped;
    return n.decimals == 2 ? XlsWorkbook::NumberFormat::TwoDecimals : XlsWorkbook::NumberFormat::General;
}

int twips(qreal points)
{
    return qRound(points * 20);
}

QByteArray rtfText(const QString &text)
{
    QByteArray out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\n') {
            out += "\\line ";
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u == u'\r') {
            continue;
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u >= 0xA0 && u <= 0xFF) {
            // The Latin-1 part of the code page is the same in Windows-1252.
            out += "\\'" + QByteArray::number(u, 16);
        } else if (u >= 0x80) {
            // Readers without Unicode take the fallback after it, a question mark.
            out += "\\u" + QByteArray::number(qint16(u)) + "\\'3f";
        }
    }
    return out;
}

} // namespace

QString exportFilter(ExportFormat format)
{
    return format == ExportFormat::Excel ? QStringLiteral("Microsof Excel (*.xls)")
                                         : QStringLiteral("Rich Text Format (*.rtf)");
}

QString exportSuffix(ExportFormat format)
{
    return format == ExportFormat::Excel ? QStringLiteral("xls") : QStringLiteral("rtf");
}

QByteArray excelWorkbook(const PageDocument &document, const QString &sheetName)
{
    const ReportCells cells = ReportCells::from(document);
    const int columns = std::min<int>(int(cells.columnLefts.size()), XlsWorkbook::MaxColumns);
    // Columns past the sheet's last share it.
    const auto columnOf = [&](int column) { return std::min(column, XlsWorkbook::MaxColumns - 1); };

    // What goes into each cell: texts that fall into one cell are joined, as they read on paper.
    struct SheetCell
    {
        int column = 0;
        QString text;
        bool bold = false;
        NumberText number;
        qreal right = 0; // where the text ends on paper
    };
    QList<QList<SheetCell>> rows;
    rows.reserve(cells.lines.size());
    for (const ReportCells::Line &line : cells.lines) {
        QList<SheetCell> row;
        for (qsizetype i = 0; i < line.cells.size();) {
            const ReportCells::Cell &first = line.cells.at(i);
            SheetCell cell{columnOf(first.column), first.item->text.trimmed(), first.item->style.bold, {},
                           first.item->rect.right()};
            qsizetype j = i + 1;
            for (; j < line.cells.size() && columnOf(line.cells.at(j).column) == cell.column; ++j) {
                cell.text += u' ' + line.cells.at(j).item->text.trimmed();
                cell.right = std::max(cell.right, line.cells.at(j).item->rect.right());
            }
            if (j == i + 1 && !first.item->textValue)
                cell.number = readNumber(cell.text);
            row.append(cell);
            i = j;
        }
        rows.append(row);
    }

    // Each column is as wide as it was on paper and as its contents need. A number never runs over
    // into the next cell (it would show as "#"), nor does a text that fitted its column on paper;
    // a wider text may run over the empty cells after it, and widens its column when they are too few.
    const auto charactersOf = [](const QString &text) { return text.size() * 1.15 + 1; };
    QList<qreal> widths(columns, 1);
    for (int c = 0; c + 1 < columns; ++c)
        widths[c] = (cells.columnLefts.at(c + 1) - cells.columnLefts.at(c)) / CharacterWidth;
    for (const QList<SheetCell> &row : rows)
        for (const SheetCell &cell : row) {
            const bool last = cell.column + 1 >= columns;
            if (last)
                widths[cell.column] = std::max(widths[cell.column],
                                               (cell.right - cells.columnLefts.at(cell.column)) / CharacterWidth);
            if (cell.number.isNumber || last || cell.right <= cells.columnLefts.at(cell.column + 1) + 3)
                widths[cell.column] = std::max(widths[cell.column], charactersOf(cell.text));
        }
    for (const QList<SheetCell> &row : rows)
        for (qsizetype i = 0; i < row.size(); ++i) {
            const SheetCell &cell = row.at(i);
            if (cell.number.isNumber || i + 1 == row.size())
                continue;
            qreal room = 0;
            for (int c = cell.column; c < row.at(i + 1).column; ++c)
                room += widths.at(c);
            widths[cell.column] += std::max<qreal>(0, charactersOf(cell.text) - room);
        }

    XlsWorkbook book;
    const auto startSheet = [&] {
        book.addSheet(sheetName);
        for (int c = 0; c < columns; ++c)
            book.setColumnWidth(c, widths.at(c));
    };
    startSheet();
    int sheetRow = 0;
    for (const QList<SheetCell> &row : rows) {
        if (sheetRow == XlsWorkbook::MaxRows) {
            startSheet();
            sheetRow = 0;
        }
        for (const SheetCell &cell : row) {
            if (cell.number.isNumber)
                book.setNumber(sheetRow, cell.column, cell.number.value, formatOf(cell.number), cell.bold);
            else
                book.setText(sheetRow, cell.column, cell.text, cell.bold);
        }
        ++sheetRow;
    }
    return book.toFile();
}

QByteArray richText(const PageDocument &document)
{
    const ReportCells cells = ReportCells::from(document);
    qreal left = document.pageSize.width();
    qreal right = 0;
    qreal top = document.pageSize.height();
    for (const ReportCells::Line &line : cells.lines) {
        top = std::min(top, line.top);
        for (const ReportCells::Cell &cell : line.cells) {
            left = std::min(left, cell.item->rect.left());
            right = std::max(right, cell.item->rect.right());
        }
    }
    if (cells.lines.isEmpty())
        left = top = right = 0;
    left = std::max<qreal>(0, left);
    top = std::max<qreal>(0, top);
    const qreal rightMargin = std::max<qreal>(0, document.pageSize.width() - right);

    QByteArray out;
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n";
    out += "\\paperw" + QByteArray::number(twips(document.pageSize.width())) + "\\paperh" +
           QByteArray::number(twips(document.pageSize.height())) + "\\margl" + QByteArray::number(twips(left)) +
           "\\margr" + QByteArray::number(twips(rightMargin)) + "\\margt" + QByteArray::number(twips(top)) +
           "\\margb" + QByteArray::number(twips(top));
    if (document.pageSize.width() > document.pageSize.height())
        out += "\\landscape";
    out += '\n';

    int page = -1;
    qreal previousBottom = top;
    for (const ReportCells::Line &line : cells.lines) {
        if (line.page != page) {
            if (page >= 0)
                out += "\\page\n";
            page = line.page;
            previousBottom = top;
        }
        // Each text stands at a tab stop where its alignment puts it on paper.
        struct Stop
        {
            int at;
            QByteArray kind;
            const PageDocument::Item *item;
        };
        QList<Stop> stops;
        for (const ReportCells::Cell &cell : line.cells) {
            const QRectF r = cell.item->rect;
            const Qt::Alignment a = cell.item->style.align;
            if (a & Qt::AlignHCenter)
                stops.append({twips(r.center().x() - left), "\\tqc", cell.item});
            else if (a & Qt::AlignRight)
                stops.append({twips(r.right() - left), "\\tqr", cell.item});
            else
                stops.append({twips(r.left() - left), QByteArray(), cell.item});
        }
        std::stable_sort(stops.begin(), stops.end(), [](const Stop &a, const Stop &b) { return a.at < b.at; });

        out += "\\pard\\plain\\sb" + QByteArray::number(std::max(0, twips(line.top - previousBottom)));
        int lastStop = -1;
        for (const Stop &s : stops)
            if (s.at > 0 && s.at != lastStop) {
                out += s.kind + "\\tx" + QByteArray::number(s.at);
                lastStop = s.at;
            }
        out += ' ';
        bool first = true;
        lastStop = -1;
        for (const Stop &s : stops) {
            if (!first && s.at == lastStop)
                out += ' ';
            else if (!(first && s.at <= 0 && s.kind.isEmpty())) // the first text may stand at the margin
                out += "\\tab ";
            first = false;
            lastStop = s.at;
            const PageDocument::TextStyle &st = s.item->style;
            out += "{\\f0\\fs" + QByteArray::number(qRound(st.size * 2));
            if (st.bold)
                out += "\\b";
            if (st.italic)
                out += "\\i";
            if (st.underline)
                out += "\\ul";
            out += ' ' + rtfText(s.item->text.trimmed()) + '}';
        }
        out += "\\par\n";
        previousBottom = line.bottom;
    }
    out += "}\n";
    return out;
}

void exportReport(const PageDocument &document, ExportFormat format, const QString &fileName, const QString &title)
{
    if (fileName.trimmed().isEmpty())
        throw ReportError(QStringLiteral("No file name was given for the export."));
    const QByteArray data = format == ExportFormat::Excel ? excelWorkbook(document, title) : richText(document);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw ReportError(QStringLiteral("The report cannot be exported to \"%1\": %2")
                              .arg(QDir::toNativeSeparators(fileName), file.errorString()));
}

} // namespace reports
