/*
 * Shows one page of a shared document, scaled by the zoom. The setters change the state and ask
 * for a repaint; the size hint and the painting both work from the document and the zoom, so
 * widget and drawing stay the same size.
 */
#include "PageView.h"

#include "PageDocument.h"

#include <QPainter>
#include <QtMath>

namespace reports {

PageView::PageView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pageView"));
}

void PageView::setDocument(std::shared_ptr<const PageDocument> document)
{
    m_document = std::move(document);
    m_page = 0;
    updateGeometry();
    adjustSize();
    update();
}

void PageView::setPage(int page)
{
    // No resize is needed, because all pages share the document's one page size.
    m_page = page;
    update();
}

void PageView::setZoom(int percent)
{
    m_zoom = qBound(10, percent, 400);
    updateGeometry();
    adjustSize();
    update();
}

QSize PageView::sizeHint() const
{
    if (!m_document)
        return {};
    const qreal scale = m_zoom / 100.0;
    return QSize(qCeil(m_document->pageSize.width() * logicalDpiX() / 72.0 * scale),
                 qCeil(m_document->pageSize.height() * logicalDpiY() / 72.0 * scale));
}

void PageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_document)
        return;
    // Only the zoom is applied here, since paintPage already allows for the screen's resolution.
    painter.scale(m_zoom / 100.0, m_zoom / 100.0);
    m_document->paintPage(painter, m_page);
}

} // namespace reports
