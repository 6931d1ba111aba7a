/*
 * Reads, adds and deletes the count rows of one operation, each with seven text cells, a row
 * number and a kind. None of these functions opens a transaction, so a caller that deletes and
 * then inserts must hold one itself to keep the two together.
 */
#include "CountRows.h"

#include "Connection.h"

namespace operative_record {

QList<CountRow> storedCountRows(db::Connection &c, const QString &idNum, qint64 operatingNum, CountKind kind)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT Column1, Column2, Column3, Column4, Column5, Column6, Column7, RowNum "
                                              "FROM STATION..tbspongecount WHERE IDNUM = ? AND OPERATINGNUM = ? AND TYPE = ? "
                                              "ORDER BY RowNum, SpongeCountID"),
                               {idNum, operatingNum, int(kind)}, db::Cursor::Client);
    QList<CountRow> rows;
    while (rs.next()) {
        CountRow row{kind, rs.integer(QStringLiteral("RowNum")), {}};
        // Columns count from 1 and cells from 0: Column1 becomes cells[0].
        for (int i = 1; i <= 7; ++i)
            row.cells << rs.text(QStringLiteral("Column%1").arg(i));
        rows << row;
    }
    return rows;
}

void insertCountRows(db::Connection &c, const QString &idNum, qint64 operatingNum, const QList<CountRow> &rows)
{
    for (const CountRow &row : rows) {
        db::Params values;
        // A short row yields empty values for its missing cells, so the values still match the
        // eleven placeholders; cells past the seventh are not stored.
        for (int i = 0; i < 7; ++i)
            values << row.cells.value(i);
        values << row.rowNumber << operatingNum << idNum << int(row.kind);
        c.execute(QStringLiteral("INSERT INTO STATION..tbspongecount (Column1, Column2, Column3, Column4, Column5, Column6, "
                                 "Column7, RowNum, OPERATINGNUM, IDNUM, TYPE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  values);
    }
}

// There is no TYPE condition: rows of every kind go, so the caller must write back all kinds, not
// just the changed one.
int deleteCountRows(db::Connection &c, const QString &idNum, qint64 operatingNum)
{
    return c.execute(QStringLiteral("DELETE FROM STATION..tbspongecount WHERE IDNUM = ? AND OPERATINGNUM = ?"),
                     {idNum, operatingNum});
}

} // namespace operative_record
