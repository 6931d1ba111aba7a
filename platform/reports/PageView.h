#pragma once

#include <QWidget>
#include <memory>

namespace reports {

class PageDocument;

// One page of a laid-out report on screen, on white, at a zoom of the page's real size.
class PageView : public QWidget
{
    Q_OBJECT

public:
    explicit PageView(QWidget *parent = nullptr);

    void setDocument(std::shared_ptr<const PageDocument> document);
    void setPage(int page);
    int page() const { return m_page; }
    void setZoom(int percent);
    int zoom() const { return m_zoom; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::shared_ptr<const PageDocument> m_document;
    int m_page = 0;
    int m_zoom = 100;
};

} // namespace reports
