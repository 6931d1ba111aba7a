/*
 * Sends a finished page document to a printer, a PDF file or a picture. Printer and PDF share one
 * path: the paper layout is set on the device, a painter opens it, and the page loop draws each
 * page. The picture path draws one page onto an image without any paper layout.
 */
#include "PageOutput.h"

#include "PageDocument.h"
#include "ReportError.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace reports {

namespace {

QPageLayout pageLayout(const PageDocument &document)
{
    // The paper is named upright; the orientation turns it.
    const QSizeF page = document.pageSize;
    // A landscape page of 792 x 612 points becomes 612 x 792 paper with Landscape orientation; a
    // square page counts as portrait.
    const QPageSize size(QSizeF(qMin(page.width(), page.height()), qMax(page.width(), page.height())), QPageSize::Point,
                         QString(), QPageSize::ExactMatch);
    const auto orientation = page.width() > page.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(size, orientation, QMarginsF(), QPageLayout::Point);
}

// Pages `first` to `last`, counted from 1; 0 stands for the document's first or last page.
void paintAll(const PageDocument &document, QPainter &painter, QPagedPaintDevice &device, int first = 0, int last = 0)
{
    const int from = first > 0 ? first - 1 : 0;
    // A range end past the document is cut: pages 2 to 9 of a five-page document run from index 1
    // to 4.
    const int to = last > 0 ? qMin(last, document.pageCount()) - 1 : document.pageCount() - 1;
    for (int page = from; page <= to; ++page) {
        // Opening the painter already started the first page, so a new one is needed only between
        // pages; otherwise the output would begin with a blank sheet.
        if (page > from)
            device.newPage();
        document.paintPage(painter, page);
    }
}

} // namespace

void printDocument(const PageDocument &document, QPrinter &printer)
{
    // Full page puts the origin at the paper's corner, where the document's coordinates start.
    // This and the layout come before the painter opens the first page.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(document));
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("The printer \"%1\" cannot print now.").arg(printer.printerName()));
    paintAll(document, painter, printer, printer.fromPage(), printer.toPage());
    painter.end();
}

void printToDefaultPrinter(const PageDocument &document, const QString &jobName)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw ReportError(QStringLiteral("No default printer is set up on this workstation."));
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(jobName);
    printDocument(document, printer);
}

QImage renderPage(const PageDocument &document, int page, qreal dpi)
{
    const QSize size(qRound(document.pageSize.width() * dpi / 72), qRound(document.pageSize.height() * dpi / 72));
    QImage image(size, QImage::Format_RGB32);
    // The page is drawn at the device's own resolution, so the image needs its density before the
    // painter opens: 96 dpi is stored as 3780 dots per metre.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    document.paintPage(painter, page);
    return image;
}

void writePdf(const PageDocument &document, const QString &fileName)
{
    QPdfWriter writer(fileName);
    writer.setResolution(300);
    writer.setPageLayout(pageLayout(document));
    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError(QStringLiteral("The file \"%1\" cannot be written.").arg(QFileInfo(fileName).fileName()));
    paintAll(document, painter, writer);
    painter.end();
}

} // namespace reports
