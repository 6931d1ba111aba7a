#pragma once

#include <QJsonArray>
#include <QString>

// Reads exported files back with readers that are not ours: xlrd for workbooks, unrtf for Rich Text,
// pdftotext for PDF; and the Rich Text file's own structure as a word processor takes it in.
namespace export_readers {

// The workbook's sheets as xlrd sees them: [{"name", "rows": [[["text"|"number"|"empty", value], ...]],
// "widths": [characters or null, ...]}];
// empty with the reader's complaint printed when it cannot read the file.
QJsonArray readWorkbook(const QString &fileName);
// The Rich Text file's plain text as unrtf converts it; empty with the complaint printed on failure.
QString readRichText(const QString &fileName);

// The PDF's text as pdftotext extracts it (the text a search or a copy finds); empty on failure.
QString readPdfText(const QString &fileName);

// A Rich Text paragraph as its control words set it: sizes in twips, font sizes in half-points.
struct RichTextParagraph
{
    int page = 0;          // from 0, counting the page breaks before it and at its start
    int spaceBefore = 0;
    int lineSpacing = 0;   // 0: single; negative: exactly that; positive: at least that
    QList<int> markSizes;  // the size of each tab and of the paragraph's end
    QList<int> textSizes;  // the size of each run of text
    QStringList lines;     // its lines (\line), tabs as "\t"
};
struct RichTextFile
{
    int paperHeight = 0;
    int marginTop = 0;
    int marginBottom = 0;
    QList<RichTextParagraph> paragraphs;
};
// Reads the file's page setup and paragraphs; paragraphs empty with a complaint when it cannot be read.
RichTextFile readRichTextStructure(const QString &fileName);

// The cells of one sheet as text rows, numbers written as "=N", dates as "@yyyy-MM-dd hh:mm:ss" (the
// day or the time alone when the other is naught), empty cells as "".
QList<QStringList> sheetRows(const QJsonArray &book, int sheet);
// The number format of a date cell of one sheet; empty for any other cell.
QString dateFormat(const QJsonArray &book, int sheet, int row, int column);
// The width of each column of one sheet in characters, from its column-info record; 0 without one.
QList<double> sheetWidths(const QJsonArray &book, int sheet);

} // namespace export_readers
