#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace operative_record {

// The two count grids of an operation as STATION..tbspongecount keeps them.
enum class CountKind { Sponges = 1, Others = 2 };

// One grid row of counts: its seven cells and its row number in the grid.
struct CountRow
{
    CountKind kind = CountKind::Sponges;
    int rowNumber = 0;
    QStringList cells;
};

// The stored rows of one grid of the operation, in the grid's order; the cells read as texts.
QList<CountRow> storedCountRows(db::Connection &c, const QString &idNum, qint64 operatingNum, CountKind kind);

// Writes the rows under the operation, in their order.
void insertCountRows(db::Connection &c, const QString &idNum, qint64 operatingNum, const QList<CountRow> &rows);
// Deletes every count row of the operation; gives how many went.
int deleteCountRows(db::Connection &c, const QString &idNum, qint64 operatingNum);

} // namespace operative_record
