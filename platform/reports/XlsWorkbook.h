#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace reports {

// A small Excel 97-2003 workbook (BIFF8 records in a compound document file): sheets of text and
// number cells, bold or not, numbers shown as they were written. Excel and LibreOffice open it.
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

    QList<Sheet> m_sheets;
    QStringList m_strings;
    QHash<QString, int> m_stringIndex;
};

} // namespace reports
