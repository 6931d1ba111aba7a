/*
 * Builds an Excel 97-2003 workbook in memory and writes it out as bytes. The set functions add
 * cells to the sheet added last, so sheets are filled one after another, while texts, custom
 * number formats and cell formats are pooled for the whole workbook. Cells hold positions in those
 * pools, which is why the pools only grow and why toBiff8 has to write them in the order they were
 * collected. toFile wraps the result in the compound file that Excel opens.
 */
#include "XlsWorkbook.h"

#include "CompoundFile.h"

#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace reports {

namespace {

// The most data one record may carry, not counting its four-byte header.
constexpr int MaxRecordData = 8224;
constexpr int StyleXfCount = 15;
// Cell formats are numbered in writing order. The fifteen style formats take 0 to 14, so the plain
// cell format is 15 and those of cellFormat begin at 16.
constexpr int DefaultCellXf = 15;

// Collects the body of a record in little-endian order, with calls that can be chained. Integers
// are cut to the width of the field without a check, so callers must keep them in range.
class Bytes
{
public:
    Bytes &u8(int v)
    {
        m_data.append(char(quint8(v)));
        return *this;
    }
    Bytes &u16(int v)
    {
        char b[2];
        qToLittleEndian(quint16(v), b);
        m_data.append(b, 2);
        return *this;
    }
    Bytes &u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        m_data.append(b, 4);
        return *this;
    }
    Bytes &f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        char b[8];
        qToLittleEndian(bits, b);
        m_data.append(b, 8);
        return *this;
    }
    // The characters of a string as one byte each (all below 256) or as UTF-16.
    Bytes &chars(const QString &s, bool wide)
    {
        for (QChar c : s)
            wide ? u16(c.unicode()) : u8(c.unicode());
        return *this;
    }
    // A sheet or font name: length in one byte, the encoding flag, the characters.
    Bytes &shortString(const QString &s)
    {
        // One character above 0xFF makes the whole string two bytes wide: "é" still fits in one
        // byte, "€" does not. The length counts characters, not bytes, and has a single byte, so
        // it must not exceed 255.
        const bool wide = needsWide(s);
        u8(int(s.size())).u8(wide ? 1 : 0);
        return chars(s, wide);
    }
    const QByteArray &data() const { return m_data; }
    int size() const { return int(m_data.size()); }
    void clear() { m_data.clear(); }

    static bool needsWide(const QString &s)
    {
        return std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() > 0xFF; });
    }

private:
    QByteArray m_data;
};

// Appends the id, the body's length and the body. It does not split long bodies; the shared
// strings, which can outgrow a record, are divided by the caller.
void record(QByteArray &out, int id, const Bytes &body)
{
    Bytes head;
    head.u16(id).u16(body.size());
    out += head.data();
    out += body.data();
}

Bytes bof(int type)
{
    Bytes b;
    b.u16(0x0600).u16(type).u16(0x0DBB).u16(0x07CC).u32(0).u32(6);
    return b;
}

Bytes font(bool bold)
{
    Bytes b;
    b.u16(200).u16(0).u16(0x7FFF).u16(bold ? 700 : 400).u16(0).u8(0).u8(0).u8(0).u8(0);
    b.shortString(QStringLiteral("Arial"));
    return b;
}

Bytes xf(int font, int format, bool style)
{
    Bytes b;
    b.u16(font).u16(format).u16(style ? 0xFFF5 : 0x0001);
    b.u8(0x20).u8(0).u8(0).u8(style ? 0xF4 : 0x0C);
    b.u32(0).u32(0).u16(0x20C0);
    return b;
}

// Excel's own number formats for what the report printed.
int builtInFormat(XlsWorkbook::NumberFormat f)
{
    switch (f) {
    case XlsWorkbook::NumberFormat::General: return 0;
    case XlsWorkbook::NumberFormat::TwoDecimals: return 2;
    case XlsWorkbook::NumberFormat::Grouped: return 3;
    case XlsWorkbook::NumberFormat::GroupedTwoDecimals: return 4;
    }
    return 0;
}

constexpr int FirstCustomFormat = 164;
// Font 4 does not exist in BIFF, so the bold font is number 5.
constexpr int BoldFont = 5;

void checkPlace(int row, int column)
{
    if (row < 0 || row >= XlsWorkbook::MaxRows || column < 0 || column >= XlsWorkbook::MaxColumns)
        throw std::out_of_range("cell outside an Excel 97-2003 sheet");
}

} // namespace

// Makes the name acceptable to Excel: forbidden characters become spaces, the length is at most 31
// and the name is unique ignoring case. A second "Total" becomes "Total (2)".
void XlsWorkbook::addSheet(const QString &name)
{
    static const QRegularExpression invalid(QStringLiteral("[\\[\\]:*?/\\\\]"));
    QString base = QString(name).replace(invalid, QStringLiteral(" ")).simplified();
    if (base.isEmpty())
        base = QStringLiteral("Sheet");
    base = base.left(31);
    QString candidate = base;
    for (int n = 2;; ++n) {
        const bool taken = std::any_of(m_sheets.begin(), m_sheets.end(), [&](const Sheet &s) {
            return s.name.compare(candidate, Qt::CaseInsensitive) == 0;
        });
        if (!taken)
            break;
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        // The base is shortened to make room for the number, so a 31-character name keeps 27
        // characters before " (2)".
        candidate = base.left(31 - suffix.size()) + suffix;
    }
    m_sheets.append(Sheet{candidate, {}, {}});
}

// Lets cells be set without a call to addSheet; a first sheet named "Sheet" is then made.
XlsWorkbook::Sheet &XlsWorkbook::current()
{
    if (m_sheets.isEmpty())
        addSheet(QString());
    return m_sheets.last();
}

// Stores equal texts once and returns their position. The list keeps the order for writing, the
// hash makes the lookup quick, and both must be extended together.
int XlsWorkbook::stringIndex(const QString &text)
{
    const auto it = m_stringIndex.constFind(text);
    if (it != m_stringIndex.constEnd())
        return *it;
    m_strings.append(text);
    m_stringIndex.insert(text, int(m_strings.size() - 1));
    return int(m_strings.size() - 1);
}

// Returns the number of the format for this pair, adding the pair at first use. The first pair
// gets 16, the next 17, matching the order in which toBiff8 writes them.
int XlsWorkbook::cellFormat(int numberFormat, bool bold)
{
    const std::pair<int, bool> key{numberFormat, bold};
    qsizetype i = m_cellXfs.indexOf(key);
    if (i < 0) {
        m_cellXfs.append(key);
        i = m_cellXfs.size() - 1;
    }
    return DefaultCellXf + 1 + int(i);
}

void XlsWorkbook::setText(int row, int column, const QString &text, bool bold)
{
    checkPlace(row, column);
    Cell c;
    c.row = row;
    c.column = column;
    // A cell holds at most 32767 characters.
    c.text = stringIndex(text.left(32767));
    c.xf = cellFormat(0, bold);
    current().cells.append(c);
}

void XlsWorkbook::addCell(int row, int column, double number, int xf)
{
    Cell c;
    c.row = row;
    c.column = column;
    c.isNumber = true;
    c.number = number;
    c.xf = xf;
    current().cells.append(c);
}

void XlsWorkbook::setNumber(int row, int column, double value, NumberFormat format, bool bold)
{
    checkPlace(row, column);
    addCell(row, column, value, cellFormat(builtInFormat(format), bold));
}

void XlsWorkbook::setDate(int row, int column, QDate day, QTime time, const QString &format, bool bold)
{
    checkPlace(row, column);
    // An invalid day is let through on purpose of the test's first half: it means a time without a
    // date and counts from 0.
    if (day.isValid() && day < firstDate())
        throw std::out_of_range("day before an Excel 97-2003 sheet's first day");
    // Days since 30 December 1899, the time of day as the fraction of a day.
    double serial = day.isValid() ? double(QDate(1899, 12, 30).daysTo(day)) : 0;
    if (time.isValid())
        serial += time.msecsSinceStartOfDay() / 86400000.0;
    qsizetype custom = m_customFormats.indexOf(format);
    if (custom < 0) {
        m_customFormats.append(format);
        custom = m_customFormats.size() - 1;
    }
    addCell(row, column, serial, cellFormat(FirstCustomFormat + int(custom), bold));
}

void XlsWorkbook::setColumnWidth(int column, double characters)
{
    Sheet &s = current();
    // Columns skipped on the way are filled with 0, for which toBiff8 writes no width.
    if (s.widths.size() <= column)
        s.widths.resize(column + 1, 0);
    s.widths[column] = characters;
}

QByteArray XlsWorkbook::toBiff8() const
{
    QList<Sheet> sheets = m_sheets;
    // A workbook needs at least one sheet. The empty one goes into the local copy, so the object
    // itself stays unchanged.
    if (sheets.isEmpty())
        sheets.append(Sheet{QStringLiteral("Sheet"), {}, {}});

    QByteArray globals;
    record(globals, 0x0809, bof(0x0005));
    record(globals, 0x0042, Bytes().u16(1200)); // text is UTF-16
    record(globals, 0x003D, Bytes().u16(0).u16(0).u16(0x4000).u16(0x2000).u16(0x0038).u16(0).u16(0).u16(1).u16(0x0258));
    // Four plain fonts take the numbers 0 to 3; the bold one written next is then number 5, as
    // BoldFont expects.
    for (int i = 0; i < 4; ++i)
        record(globals, 0x0031, font(false));
    record(globals, 0x0031, font(true));
    for (int i = 0; i < m_customFormats.size(); ++i) {
        const QString &code = m_customFormats.at(i);
        const bool wide = Bytes::needsWide(code);
        record(globals, 0x041E, Bytes().u16(FirstCustomFormat + i).u16(int(code.size())).u8(wide ? 1 : 0).chars(code, wide));
    }
    for (int i = 0; i < StyleXfCount; ++i)
        record(globals, 0x00E0, xf(0, 0, true));
    record(globals, 0x00E0, xf(0, 0, false));
    for (const auto &[format, bold] : m_cellXfs)
        record(globals, 0x00E0, xf(bold ? BoldFont : 0, format, false));
    record(globals, 0x0293, Bytes().u16(0x8000).u8(0).u8(0xFF));

    QList<int> sheetOffsetAt;
    for (const Sheet &s : sheets) {
        // The sheet's position is not known yet, so 0 is written and the place of that field, just
        // after the four-byte record header, is remembered for filling in later.
        sheetOffsetAt.append(int(globals.size()) + 4);
        record(globals, 0x0085, Bytes().u32(0).u8(0).u8(0).shortString(s.name));
    }

    // The shared strings, continued in further records when they outgrow one; a string's header is
    // never split, and each continued piece of characters starts again with its encoding flag.
    int totalTexts = 0;
    for (const Sheet &s : sheets)
        totalTexts += int(std::count_if(s.cells.begin(), s.cells.end(), [](const Cell &c) { return !c.isNumber; }));
    // Keeps the index to at most 128 entries: 1000 strings give 8 per entry and 2000 give 16,
    // which is 125 entries in both cases.
    const int perBucket = std::max<int>(8, int(m_strings.size()) / 128 + 1);
    Bytes buckets;
    buckets.u16(perBucket);
    Bytes sst;
    int sstId = 0x00FC;
    const auto flush = [&] {
        record(globals, sstId, sst);
        sst.clear();
        sstId = 0x003C;
    };
    sst.u32(quint32(totalTexts)).u32(quint32(m_strings.size()));
    for (int i = 0; i < m_strings.size(); ++i) {
        const QString &s = m_strings.at(i);
        const bool wide = Bytes::needsWide(s);
        const int charSize = wide ? 2 : 1;
        // Starts a new record unless the three-byte header and one character still fit. This must
        // come before the index entry, which notes where the string really begins.
        if (sst.size() + 3 + charSize > MaxRecordData)
            flush();
        // The pending record will start at the present end of globals, so the string lies four
        // header bytes and the collected data further on. For the very first string the offset
        // within the record is 4 + 8 = 12.
        if (i % perBucket == 0)
            buckets.u32(quint32(globals.size() + 4 + sst.size())).u16(4 + sst.size()).u16(0);
        sst.u16(int(s.size())).u8(wide ? 1 : 0);
        qsizetype pos = 0;
        while (pos < s.size()) {
            // Counts whole characters, so a two-byte one is not split. With 20000 one-byte
            // characters as the first string, 8213 fit beside the counts and header, 8223 fill the
            // next record after its flag, and 3564 remain.
            qsizetype room = (MaxRecordData - sst.size()) / charSize;
            if (room == 0) {
                flush();
                sst.u8(wide ? 1 : 0);
                room = (MaxRecordData - 1) / charSize;
            }
            const qsizetype n = std::min(room, s.size() - pos);
            sst.chars(s.mid(pos, n), wide);
            pos += n;
        }
    }
    flush();
    record(globals, 0x00FF, buckets);
    record(globals, 0x000A, Bytes());

    QByteArray stream = globals;
    for (int i = 0; i < sheets.size(); ++i) {
        const Sheet &s = sheets.at(i);
        // The stream begins with the globals unchanged, so the remembered places still hold. Its
        // size at this moment is where the sheet's first record will start.
        qToLittleEndian(quint32(stream.size()), stream.data() + sheetOffsetAt.at(i));
        QList<Cell> cells = s.cells;
        // Orders cells by row, then column, whatever order they were set in. Being stable, it
        // keeps two values for the same cell in the order they were given.
        std::stable_sort(cells.begin(), cells.end(), [](const Cell &a, const Cell &b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
        int lastRow = -1;
        int lastColumn = -1;
        for (const Cell &c : cells) {
            lastRow = std::max(lastRow, c.row);
            lastColumn = std::max(lastColumn, c.column);
        }
        record(stream, 0x0809, bof(0x0010));
        // Widths are stored in 1/256 of a character, so 12.5 becomes 3200, and are held between 1
        // and 255 characters.
        for (int c = 0; c < s.widths.size(); ++c)
            if (s.widths.at(c) > 0)
                record(stream, 0x007D,
                       Bytes().u16(c).u16(c).u16(std::clamp(qRound(s.widths.at(c) * 256), 256, 255 * 256)).u16(DefaultCellXf).u16(0).u16(0));
        // The bounds are one past the last used row and column; starting from -1 makes an empty
        // sheet come out as 0 and 0.
        record(stream, 0x0200, Bytes().u32(0).u32(quint32(lastRow + 1)).u16(0).u16(lastColumn + 1).u16(0));
        for (const Cell &c : cells) {
            if (c.isNumber)
                record(stream, 0x0203, Bytes().u16(c.row).u16(c.column).u16(c.xf).f64(c.number));
            else
                record(stream, 0x00FD, Bytes().u16(c.row).u16(c.column).u16(c.xf).u32(quint32(c.text)));
        }
        record(stream, 0x023E, Bytes().u16(i == 0 ? 0x06B6 : 0x00B6).u16(0).u16(0).u16(0x40).u16(0).u16(0).u16(0).u32(0));
        record(stream, 0x000A, Bytes());
    }
    return stream;
}

QByteArray XlsWorkbook::toFile() const
{
    return compoundFile(QStringLiteral("Workbook"), toBiff8());
}

} // namespace reports
