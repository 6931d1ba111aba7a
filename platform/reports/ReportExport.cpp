#include "ReportExport.h"

#include "PageDocument.h"
#include "ReportCells.h"
#include "ReportError.h"
#include "XlsWorkbook.h"

#include <QDir>
#include <QSaveFile>
#include <algorithm>
#include <optional>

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

// An Excel number format for a date, and whether it shows the day and the time of day.
struct DateFormat
{
    QString code;
    bool day = false;
    bool time = false;
};

// A Qt date pattern as an Excel number format; nullopt for a pattern Excel cannot show alike
// (milliseconds, a time zone, a 24-hour clock beside AM/PM, a month or a minute Excel would take for
// the other).
std::optional<DateFormat> excelDateFormat(const QString &pattern)
{
    enum class Kind { Literal, Day, Month, Year, Hour, Hour24, Minute, Second, AmPm };
    struct Token
    {
        Kind kind;
        QString text;
    };
    QList<Token> tokens;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == u'\'') {
            const qsizetype close = pattern.indexOf(u'\'', i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            // '' is a quote of its own.
            tokens.append({Kind::Literal, end == i + 1 ? QStringLiteral("'") : pattern.mid(i + 1, end - i - 1)});
            i = end + 1;
            continue;
        }
        if (c == u'A' || c == u'a') {
            const bool pair = i + 1 < pattern.size() && (pattern.at(i + 1) == u'P' || pattern.at(i + 1) == u'p');
            tokens.append({Kind::AmPm, c == u'A' ? QStringLiteral("AM/PM") : QStringLiteral("am/pm")});
            i += pair ? 2 : 1;
            continue;
        }
        qsizetype n = 1;
        while (i + n < pattern.size() && pattern.at(i + n) == c)
            ++n;
        const QString run = pattern.mid(i, n);
        i += n;
        switch (c.unicode()) {
        case u'd':
            if (n > 4)
                return std::nullopt;
            tokens.append({Kind::Day, run});
            break;
        case u'M':
            if (n > 4)
                return std::nullopt;
            tokens.append({Kind::Month, run.toLower()});
            break;
        case u'y':
            if (n != 2 && n != 4)
                return std::nullopt;
            tokens.append({Kind::Year, run});
            break;
        case u'h':
        case u'H':
            if (n > 2)
                return std::nullopt;
            tokens.append({c == u'H' ? Kind::Hour24 : Kind::Hour, run.toLower()});
            break;
        case u'm':
        case u's':
            if (n > 2)
                return std::nullopt;
            tokens.append({c == u'm' ? Kind::Minute : Kind::Second, run});
            break;
        case u'z':
        case u't':
            return std::nullopt;
        default:
            tokens.append({Kind::Literal, run});
        }
    }
    const bool amPm = std::any_of(tokens.begin(), tokens.end(), [](const Token &t) { return t.kind == Kind::AmPm; });
    // Excel reads "m" and "mm" as minutes right after an hour or right before seconds, else as the month.
    const auto neighbour = [&](qsizetype i, int step) {
        for (i += step; i >= 0 && i < tokens.size(); i += step)
            if (tokens.at(i).kind != Kind::Literal)
                return tokens.at(i).kind;
        return Kind::Literal;
    };
    DateFormat out;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &t = tokens.at(i);
        const bool minutePlace = neighbour(i, -1) == Kind::Hour || neighbour(i, -1) == Kind::Hour24
                                 || neighbour(i, 1) == Kind::Second;
        switch (t.kind) {
        case Kind::Literal:
            for (QChar c : t.text)
                out.code += QStringLiteral(" /:-").contains(c) ? QString(c) : QStringLiteral("\\") + c;
            continue;
        case Kind::Month:
            if (t.text.size() <= 2 && minutePlace)
                return std::nullopt;
            out.day = true;
            break;
        case Kind::Minute:
            if (!minutePlace)
                return std::nullopt;
            out.time = true;
            break;
        case Kind::Hour24:
            if (amPm)
                return std::nullopt;
            out.time = true;
            break;
        case Kind::Day:
        case Kind::Year:
            out.day = true;
            break;
        case Kind::Hour:
        case Kind::Second:
        case Kind::AmPm:
            out.time = true;
            break;
        }
        out.code += t.text;
    }
    if (!out.day && !out.time)
        return std::nullopt;
    return out;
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
        QDateTime date; // valid for a date or a time of the data, kept as such
        DateFormat dateFormat;
        qreal right = 0; // where the text ends on paper
        bool ownWidth() const { return number.isNumber || date.isValid(); }
    };
    QList<QList<SheetCell>> rows;
    rows.reserve(cells.lines.size());
    for (const ReportCells::Line &line : cells.lines) {
        QList<SheetCell> row;
        for (qsizetype i = 0; i < line.cells.size();) {
            const ReportCells::Cell &first = line.cells.at(i);
            SheetCell cell;
            cell.column = columnOf(first.column);
            cell.text = first.item->text.trimmed();
            cell.bold = first.item->style.bold;
            cell.right = first.item->rect.right();
            qsizetype j = i + 1;
            for (; j < line.cells.size() && columnOf(line.cells.at(j).column) == cell.column; ++j) {
                cell.text += u' ' + line.cells.at(j).item->text.trimmed();
                cell.right = std::max(cell.right, line.cells.at(j).item->rect.right());
            }
            if (j == i + 1 && first.item->date.isValid()) {
                const std::optional<DateFormat> format = excelDateFormat(first.item->datePattern);
                if (format && (!format->day || first.item->date.date() >= XlsWorkbook::firstDate())) {
                    cell.date = first.item->date;
                    cell.dateFormat = *format;
                }
            } else if (j == i + 1 && !first.item->textValue) {
                cell.number = readNumber(cell.text);
            }
            row.append(cell);
            i = j;
        }
        rows.append(row);
    }

    // Each column is as wide as it was on paper and as its contents need. A number or a date never runs
    // over into the next cell (it would show as "#"), nor does a text that fitted its column on paper;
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
            if (cell.ownWidth() || last || cell.right <= cells.columnLefts.at(cell.column + 1) + 3)
                widths[cell.column] = std::max(widths[cell.column], charactersOf(cell.text));
        }
    for (const QList<SheetCell> &row : rows)
        for (qsizetype i = 0; i < row.size(); ++i) {
            const SheetCell &cell = row.at(i);
            if (cell.ownWidth() || i + 1 == row.size())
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
            else if (cell.date.isValid())
                book.setDate(sheetRow, cell.column, cell.dateFormat.day ? cell.date.date() : QDate(),
                             cell.dateFormat.time ? cell.date.time() : QTime(), cell.dateFormat.code, cell.bold);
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

    // Each line is a paragraph exactly as tall as it is on paper, its space before the gap above it,
    // so a word processor breaks the pages where the report does. `position` is where the word
    // processor stands on the page, in twips from its top edge.
    QByteArray body;
    int page = -1;
    int position = twips(top);
    int lowest = position;
    for (qsizetype l = 0; l < cells.lines.size(); ++l) {
        const ReportCells::Line &line = cells.lines.at(l);
        // A new page is a break before its first paragraph: a break between two paragraphs makes an
        // empty one of its own in some word processors, and that one may not fit.
        const bool newPage = page >= 0 && line.page != page;
        if (line.page != page) {
            page = line.page;
            position = twips(top);
        }
        // Each text stands at a tab stop where its alignment puts it on paper.
        struct Stop
        {
            int at;
            QByteArray kind;
            const PageDocument::Item *item;
            QStringList lines; // as printed, wrapped to its box
        };
        QList<Stop> stops;
        qreal size = 0;
        for (const ReportCells::Cell &cell : line.cells) {
            const PageDocument::Item *item = cell.item;
            const QRectF r = item->rect;
            const Qt::Alignment a = item->style.align;
            QStringList printed;
            if (item->style.wrap || item->text.contains(u'\n')) {
                for (const PageDocument::PrintedLine &p : PageDocument::printedLines(*item))
                    printed.append(p.text);
            } else {
                printed.append(item->text.trimmed());
            }
            if (a & Qt::AlignHCenter)
                stops.append({twips(r.center().x() - left), "\\tqc", item, printed});
            else if (a & Qt::AlignRight)
                stops.append({twips(r.right() - left), "\\tqr", item, printed});
            else
                stops.append({twips(r.left() - left), QByteArray(), item, printed});
            size = std::max(size, item->style.size);
        }
        std::stable_sort(stops.begin(), stops.end(), [](const Stop &a, const Stop &b) { return a.at < b.at; });
        QList<int> tabStops; // past the margin, left to right
        qsizetype lineCount = 1;
        for (const Stop &s : stops) {
            if (s.at > 0 && (tabStops.isEmpty() || tabStops.last() != s.at))
                tabStops.append(s.at);
            lineCount = std::max(lineCount, s.lines.size());
        }

        // The paragraph ends where the next line begins, should the two overlap on paper.
        int bottom = twips(line.bottom);
        if (l + 1 < cells.lines.size() && cells.lines.at(l + 1).page == page)
            bottom = std::min(bottom, twips(cells.lines.at(l + 1).top));
        const int start = std::max(position, twips(line.top));
        const int lineHeight = std::max(twips(size), (bottom - start) / int(lineCount));
        // The paragraph's own size is its texts': its tabs and its end would otherwise take the
        // reader's default and make the line taller.
        body += newPage ? "\\pard\\plain\\pagebb" : "\\pard\\plain";
        body += "\\f0\\fs" + QByteArray::number(qRound(size * 2)) + "\\sb" + QByteArray::number(start - position) +
                "\\sl-" + QByteArray::number(lineHeight) + "\\slmult0";
        position = start + lineHeight * int(lineCount);
        lowest = std::max(lowest, position);
        for (qsizetype i = 0; i < stops.size(); ++i)
            if (stops.at(i).at > 0 && (i == 0 || stops.at(i - 1).at != stops.at(i).at))
                body += stops.at(i).kind + "\\tx" + QByteArray::number(stops.at(i).at);
        body += ' ';
        // A wrapped text goes on below, at its own tab stop, in the same paragraph.
        for (qsizetype n = 0; n < lineCount; ++n) {
            if (n > 0)
                body += "\\line ";
            qsizetype current = -1; // the tab stop the text has reached; -1 is the margin
            bool written = false;
            for (const Stop &s : stops) {
                if (n >= s.lines.size() || s.lines.at(n).isEmpty())
                    continue;
                const qsizetype at = s.at > 0 ? tabStops.indexOf(s.at) : -1;
                if (written && at == current)
                    body += ' ';
                for (; current < at; ++current)
                    body += "\\tab ";
                written = true;
                const PageDocument::TextStyle &st = s.item->style;
                body += "{\\f0\\fs" + QByteArray::number(qRound(st.size * 2));
                if (st.bold)
                    body += "\\b";
                if (st.italic)
                    body += "\\i";
                if (st.underline)
                    body += "\\ul";
                body += ' ' + rtfText(s.lines.at(n)) + '}';
            }
        }
        body += "\\par\n";
    }

    const int bottomMargin = std::max(0, twips(document.pageSize.height()) - lowest);
    QByteArray out;
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n";
    out += "\\paperw" + QByteArray::number(twips(document.pageSize.width())) + "\\paperh" +
           QByteArray::number(twips(document.pageSize.height())) + "\\margl" + QByteArray::number(twips(left)) +
           "\\margr" + QByteArray::number(twips(rightMargin)) + "\\margt" + QByteArray::number(twips(top)) +
           "\\margb" + QByteArray::number(bottomMargin);
    if (document.pageSize.width() > document.pageSize.height())
        out += "\\landscape";
    out += '\n';
    out += body;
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
