/*
 * Lets the user save the shown report as an Excel or rich text file. The button toggles a small
 * panel with the two formats, and a click there or an export request from the preview ends in
 * exportTo, which runs the save dialog, writes the file and shows a ReportError in a box. The
 * event filter hides the panel when the button loses the focus and moves it along when the window
 * is resized. The report comes in through setReport; without one, an export ends in an error
 * message.
 */
#include "ReportExportPanel.h"

#include "MessageBox.h"
#include "ReportError.h"
#include "ReportPreview.h"
#include "ErrorBox.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace reports {

namespace {

// The two pictures of the panel: a green sheet with a cross for Excel, a page of lines for rich text.
QIcon formatPicture(ExportFormat format)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (format == ExportFormat::Excel) {
        p.setBrush(QColor(0x21, 0x73, 0x46));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(2, 2, 28, 28), 3, 3);
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 9), QPointF(22, 23));
        p.drawLine(QPointF(22, 9), QPointF(10, 23));
    } else {
        p.setBrush(Qt::white);
        p.setPen(QPen(QColor(0x2b, 0x57, 0x9a), 2));
        p.drawRect(QRectF(6, 2, 20, 28));
        p.setPen(QPen(QColor(0x2b, 0x57, 0x9a), 1.5));
        // Five lines at y 8, 12, 16, 20 and 24; the last stops at x 17 instead of 22, like the end
        // of a paragraph.
        for (int y = 8; y <= 24; y += 4)
            p.drawLine(QPointF(10, y), QPointF(y == 24 ? 17 : 22, y));
    }
    return QIcon(pixmap);
}

QToolButton *picture(QWidget *parent, const char *name, ExportFormat format, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(formatPicture(format));
    b->setIconSize(QSize(32, 32));
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    // Clicking a picture must leave the focus on "Export", whose losing it hides the panel.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

ReportExportPanel::ReportExportPanel(QWidget *window, ReportPreview *preview)
    : QObject(window), m_window(window), m_preview(preview)
{
    // The connections and event filters need the widgets, so these are created first.
    createControls();
    connectSignals();
}

void ReportExportPanel::createControls()
{
    cmdExport = new QPushButton(tr("Export"), m_window);
    cmdExport->setObjectName(QStringLiteral("cmdExport"));
    m_preview->addLeadingToolWidget(cmdExport);

    pctMore = new QFrame(m_window);
    pctMore->setObjectName(QStringLiteral("pctMore"));
    pctMore->setFrameShape(QFrame::Box);
    pctMore->setAutoFillBackground(true);
    QPalette white = pctMore->palette();
    white.setColor(QPalette::Window, Qt::white);
    pctMore->setPalette(white);
    imgExcel = picture(pctMore, "imgExcel", ExportFormat::Excel, tr("Export Report to Microsoft Excel Document"));
    imgRTF = picture(pctMore, "imgRTF", ExportFormat::RichText, tr("Export Report to Rich Text Format"));
    auto *layout = new QVBoxLayout(pctMore);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(imgExcel);
    layout->addWidget(imgRTF);
    pctMore->adjustSize();
    pctMore->hide();

    dlgOpen1 = new QFileDialog(m_window);
    dlgOpen1->setObjectName(QStringLiteral("dlgOpen1"));
    dlgOpen1->setAcceptMode(QFileDialog::AcceptSave);
    dlgOpen1->setFileMode(QFileDialog::AnyFile);
}

void ReportExportPanel::connectSignals()
{
    connect(cmdExport, &QPushButton::clicked, this, &ReportExportPanel::cmdExport_Click);
    connect(imgExcel, &QToolButton::clicked, this, [this] { exportTo(ExportFormat::Excel); });
    connect(imgRTF, &QToolButton::clicked, this, [this] { exportTo(ExportFormat::RichText); });
    // The signal brings the format with it, so this way needs no panel.
    connect(m_preview, &ReportPreview::exportRequested, this, &ReportExportPanel::exportTo);
    cmdExport->installEventFilter(this);
    m_window->installEventFilter(this);
}

void ReportExportPanel::setReport(std::shared_ptr<const PageDocument> pages)
{
    m_pages = std::move(pages);
}

void ReportExportPanel::cmdExport_Click()
{
    if (pctMore->isVisible()) {
        pctMore->hide();
        return;
    }
    placePanel();
    pctMore->show();
    pctMore->raise();
}

void ReportExportPanel::placePanel()
{
    // The panel is a child of the window, not of the button, so the button's lower left corner is
    // mapped to window coordinates; cmdExport must stay somewhere inside m_window for that.
    pctMore->move(cmdExport->mapTo(m_window, QPoint(0, cmdExport->height())));
}

bool ReportExportPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cmdExport && event->type() == QEvent::FocusOut)
        pctMore->hide();
    else if (watched == m_window && event->type() == QEvent::Resize && pctMore->isVisible())
        placePanel();
    // The base class returns false, so the button and the window still handle the event
    // themselves.
    return QObject::eventFilter(watched, event);
}

void ReportExportPanel::exportTo(ExportFormat format)
{
    pctMore->hide();
    const QString suffix = exportSuffix(format);
    dlgOpen1->setNameFilter(exportFilter(format));
    dlgOpen1->setDefaultSuffix(suffix);
    if (!m_fileName.isEmpty()) {
        // Offers the last name again with the suffix of the format now chosen: after
        // "sales.north.xls" a rich text export proposes "sales.north.rtf", as completeBaseName
        // drops only the last suffix.
        const QFileInfo last(m_fileName);
        dlgOpen1->setDirectory(last.absolutePath());
        dlgOpen1->selectFile(last.completeBaseName() + u'.' + suffix);
    }
    if (ui::execModal(*dlgOpen1) != QDialog::Accepted)
        return;
    const QString fileName = dlgOpen1->selectedFiles().value(0);
    if (fileName.isEmpty())
        return;
    // Kept before the writing, so the next dialog offers this name even when the export fails.
    m_fileName = fileName;
    try {
        // Thrown inside the try, so a missing report ends in the same error box as a failed write.
        if (!m_pages)
            throw ReportError(tr("There is no report to export."));
        exportReport(*m_pages, format, fileName, m_window->windowTitle());
    } catch (const ReportError &e) {
        ui::ShowErrorMessage(e, m_window);
    }
}

} // namespace reports
