#pragma once

#include <QJsonArray>
#include <QString>

// Reads exported files back with readers that are not ours: xlrd for workbooks, unrtf for Rich Text.
namespace export_readers {

// The workbook's sheets as xlrd sees them: [{"name", "rows": [[["text"|"number"|"empty", value], ...]],
// "widths": [characters or null, ...]}];
// empty with the reader's complaint printed when it cannot read the file.
QJsonArray readWorkbook(const QString &fileName);
// The Rich Text file's plain text as unrtf converts it; empty with the complaint printed on failure.
QString readRichText(const QString &fileName);

// The cells of one sheet as text rows, numbers written as "=N", empty cells as "".
QList<QStringList> sheetRows(const QJsonArray &book, int sheet);
// The width of each column of one sheet in characters, from its column-info record; 0 without one.
QList<double> sheetWidths(const QJsonArray &book, int sheet);

} // namespace export_readers
