#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

namespace reports {

// A small Excel 97-2003 workbook (BIFF8 records in a compound document file): sheets of text, number
// and date cells, bold or not, numbers and dates shown as they were written. Excel and LibreOffice
// open it.
class XlsWorkbook
{
public:
    enum class NumberFormat { General, TwoDecimals, Grouped, GroupedTwoDecimals };

    static constexpr int MaxRows = 65536;
    static constexpr int MaxColumns = 256;

    // A new sheet; its name is made valid for Excel (at most 31 characters, none of []:*?/\) and unique.
    void addSheet(const QString &name);
    // Into the last sheet added; rows and columns from 0, within MaxRows and MaxColumns (else
    // std::out_of_range).
    void setText(int row, int column, const QString &text, bool bold = false);
    void setNumber(int row, int column, double value, NumberFormat format, bool bold = false);
    // A day, a time of day or both (the other one null), shown in `format`, an Excel number format
    // ("mm/dd/yyyy hh:mm AM/PM"). A day is at least firstDate() (else std::out_of_range).
    void setDate(int row, int column, QDate day, QTime time, const QString &format, bool bold = false);
    // The first day that every spreadsheet reads as the same day: Excel counts a 29 February 1900.
    static QDate firstDate() { return QDate(1900, 3, 1); }
    // The width of a column of the last sheet, in characters of the default font.
    void setColumnWidth(int column, double characters);

    QByteArray toBiff8() const; // the "Workbook" stream
    QByteArray toFile() const;  // the whole .xls file

private:
    struct Cell
    {
        int row = 0;
        int column = 0;
        bool isNumber = false;
        int text = 0; // index into m_strings
        double number = 0;
        int xf = 0;
    };
    struct Sheet
    {
        QString name;
        QList<Cell> cells;
        QList<double> widths;
    };

    Sheet &current();
    int stringIndex(const QString &text);
    // The cell format of a number format (Excel's built-in number, or a custom one from 164) in the
    // plain or the bold font; made on first use.
    int cellFormat(int numberFormat, bool bold);
    void addCell(int row, int column, double number, int xf);

    QList<Sheet> m_sheets;
    QStringList m_strings;
    QHash<QString, int> m_stringIndex;
    QStringList m_customFormats;          // number format 164 onwards
    QList<std::pair<int, bool>> m_cellXfs; // number format and bold, after the default cell format
};

} // namespace reports
