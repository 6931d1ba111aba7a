#pragma once

#include <QByteArray>
#include <QString>

namespace reports {

class PageDocument;

enum class ExportFormat { Excel, RichText };

// The save dialog's filter and the file suffix of each format.
QString exportFilter(ExportFormat format);
QString exportSuffix(ExportFormat format);

// The report's texts in the cells of an Excel 97-2003 workbook: a row for each printed line, a column
// for each place where texts start, numbers as numbers, the dates and times of its data as dates. A
// report longer than a sheet goes on in more.
QByteArray excelWorkbook(const PageDocument &document, const QString &sheetName);
// The report as Rich Text: its pages, its lines with their texts at their tab positions and styles,
// each line a paragraph as tall as it is on paper, a wrapped text going on below at its own tab.
QByteArray richText(const PageDocument &document);

// Writes the report to `fileName` in that format; throws ReportError when it cannot be written.
void exportReport(const PageDocument &document, ExportFormat format, const QString &fileName,
                  const QString &title);

} // namespace reports
