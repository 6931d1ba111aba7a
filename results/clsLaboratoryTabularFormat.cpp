#include "clsLaboratoryTabularFormat.h"

#include "Connection.h"
#include "FlexGrid.h"

#include <QLocale>
#include <limits>
#include <optional>
#include <stdexcept>

namespace results {

namespace {

const QString dayFormat = QStringLiteral("MM/dd/yy");
// The day the database stores for a date left empty: a span that starts on it has no day to show.
const QDate emptyDay(1900, 1, 1);

// Every record read before the grid is touched: the grid's work never waits on the database.
struct Record
{
    QString section;
    QString exam;
    QString normalValue;
    QString labExamID;
    QDate day;
    QString result;
};

QList<Record> readRecords(db::ResultSet rs)
{
    const int section = rs.columnIndex(QStringLiteral("Section"));
    const int exam = rs.columnIndex(QStringLiteral("Exam"));
    const int normal = rs.columnIndex(QStringLiteral("NormalValue"));
    const int id = rs.columnIndex(QStringLiteral("LabExamID"));
    const int date = rs.columnIndex(QStringLiteral("Resultdate"));
    const int result = rs.columnIndex(QStringLiteral("result"));
    QList<Record> records;
    while (rs.next())
        records.append({rs.text(section).trimmed(), rs.text(exam), rs.text(normal), rs.text(id),
                        db::value::dateTime(rs.value(date)).date(), rs.text(result).trimmed()});
    return records;
}

} // namespace

void clsLaboratoryTabularFormat::Load_Results(controls::FlexGrid &grid, db::Connection &connection)
{
    const QString admission = m_admissionNumber.trimmed();
    int days = 0;
    std::optional<QDate> start;
    {
        db::ResultSet span = connection.call(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_MaxCol"), {admission});
        if (span.next()) {
            const qint64 maxcol = span.integer64(QStringLiteral("maxcol"));
            if (maxcol > std::numeric_limits<qint16>::max() || maxcol < std::numeric_limits<qint16>::min())
                throw std::overflow_error("Overflow");
            days = int(std::max<qint64>(maxcol, 0));
            const QDateTime s = db::value::dateTime(span.value(QStringLiteral("StartDate")));
            if (s.isValid() && s.date() != emptyDay)
                start = s.date();
        }
    }
    const QList<Record> records =
        readRecords(connection.call(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_NormalValues"), {admission}));

    const int last = days + 2;
    const int cols = days + 3;
    grid.Clear();
    grid.setCols(cols);
    grid.setFixedCols(2);
    grid.setColWidth(0, 3500);
    grid.setColWidth(1, 2000);
    grid.setColWidth(last, 0);

    if (!records.isEmpty()) {
        const QLocale c = QLocale::c();
        for (int col = 2; col <= days + 1; ++col) {
            grid.setColWidth(col, 800);
            if (start)
                grid.setTextMatrix(0, col, c.toString(start->addDays(col - 2), dayFormat));
        }
        grid.setTextMatrix(0, 0, QStringLiteral("             EXAMINATION"));
        grid.setTextMatrix(0, 1, QStringLiteral("NORMAL VALUES"));
    }
    // The day's column; none outside the span or without a first day (an empty one included).
    const auto dayColumn = [&](const QDate &day) -> int {
        if (!start || !day.isValid())
            return -1;
        const qint64 offset = start->daysTo(day);
        return offset >= 0 && offset < days ? int(offset) + 2 : -1;
    };

    // The table is laid out here and given to the grid whole: a grid row added and a cell written at a
    // time lay the grid out and repaint it for each. Rows are in grid numbering, row 1 the first data row.
    QList<QStringList> table(records.isEmpty() ? 2 : 1, QStringList(cols));
    const auto rowCount = [&] { return int(table.size()) + 1; };
    const auto addRow = [&] { table.append(QStringList(cols)); };
    const auto cell = [&](int row, int col) -> QString * {
        return row >= 1 && row < rowCount() && col >= 0 && col < cols ? &table[row - 1][col] : nullptr;
    };
    const auto put = [&](int row, int col, const QString &text) {
        if (QString *c = cell(row, col))
            *c = text;
    };

    QString section = records.isEmpty() ? QString() : records.first().section;
    bool titled = false;
    std::optional<QString> previousExam;
    int titleRow = 1;
    for (const Record &r : records) {
        if (r.section != section) {
            section = r.section;
            addRow();
            titled = false;
            // An examination of the new section never continues the last one of the section before.
            previousExam.reset();
        }
        if (!titled) {
            put(titleRow, 0, section);
            ++titleRow;
            titled = true;
        }
        if (rowCount() == 2)
            addRow();
        const int col = dayColumn(r.day);
        if (previousExam && r.exam == *previousExam) {
            const int row = rowCount() - 2;
            put(row, 0, u' ' + r.exam);
            put(row, 1, r.normalValue.trimmed());
            if (col >= 0 && !r.result.isEmpty()) {
                const QString *heldText = cell(row, col);
                const QString held = heldText ? heldText->trimmed() : QString();
                put(row, col, held.isEmpty() ? r.result : held + QStringLiteral(", ") + r.result);
            }
        } else {
            previousExam = r.exam;
            const int row = rowCount() - 1;
            put(row, 0, u' ' + r.exam);
            put(row, 1, r.normalValue);
            put(row, last, r.labExamID);
            if (col >= 0)
                put(row, col, r.result);
            addRow();
            ++titleRow;
        }
    }
    if (!records.isEmpty() && rowCount() > 2)
        table.removeLast();

    for (int col = 2; col <= last; ++col) {
        bool empty = true;
        for (int row = 1; row < rowCount() && empty; ++row)
            empty = cell(row, col)->isEmpty();
        if (empty)
            grid.setColWidth(col, 0);
    }
    grid.setDataRows(table);
    if (!records.isEmpty())
        grid.setCellBackColor(1, 2, grid.Rows() - 1, grid.Cols() - 1, QColor(255, 192, 192));
}

clsLaboratoryTabularFormat &LabTabularFormat()
{
    static clsLaboratoryTabularFormat format;
    return format;
}

} // namespace results
