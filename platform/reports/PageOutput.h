#pragma once

#include <QImage>
#include <QString>

class QPrinter;

namespace reports {

class PageDocument;

// The outputs of a laid-out report; each draws the same page document.

// Prints the printer's page range (every page when it has none) with the paper set to the report's
// page; throws ReportError when the printer cannot be used.
void printDocument(const PageDocument &document, QPrinter &printer);
// Prints on the workstation's default printer without asking; throws ReportError when there is none.
void printToDefaultPrinter(const PageDocument &document, const QString &jobName);
// One page as a picture on white at `dpi` dots per inch.
QImage renderPage(const PageDocument &document, int page, qreal dpi);
// Writes every page to a PDF file; throws ReportError when the file cannot be written.
void writePdf(const PageDocument &document, const QString &fileName);

} // namespace reports
