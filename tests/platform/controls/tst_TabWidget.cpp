#include "TabWidget.h"
#include "TestMain.h"

#include <QLabel>
#include <QPaintEvent>
#include <QTabBar>
#include <QVBoxLayout>

using controls::TabWidget;

namespace {

struct PaintCounter : QObject
{
    QRegion painted;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

} // namespace

class tst_TabWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A label's new text on a page asks for a layout; the pane is painted again only where the tab bar
    // changes, and a tab bar that grows is laid out as it would be in a plain tab widget.
    void aPageThatAsksForALayoutPaintsOnlyItself_data()
    {
        QTest::addColumn<bool>("renameTab");
        QTest::addColumn<bool>("panePainted");
        QTest::newRow("a label's text") << false << false;
        QTest::newRow("a tab's caption longer") << true << true;
    }
    void aPageThatAsksForALayoutPaintsOnlyItself()
    {
        QFETCH(bool, renameTab);
        QFETCH(bool, panePainted);
        TabWidget tabs;
        auto *page = new QWidget;
        auto *label = new QLabel(QStringLiteral("one"), page);
        (new QVBoxLayout(page))->addWidget(label);
        tabs.addTab(page, QStringLiteral("First"));
        tabs.addTab(new QWidget, QStringLiteral("Second"));
        tabs.resize(400, 300);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        QTest::qWait(20);
        PaintCounter pane;
        tabs.installEventFilter(&pane);

        label->setText(QStringLiteral("a text a good deal longer than the one before"));
        if (renameTab)
            tabs.setTabText(1, QStringLiteral("Second, with a caption much longer"));
        QTest::qWait(50);
        // The pane's lower corner, far from the label.
        QCOMPARE(pane.painted.contains(QPoint(8, tabs.height() - 8)), panePainted);
        QCOMPARE(tabs.tabBar()->size(), tabs.tabBar()->sizeHint());
        QCOMPARE(label->width(), page->width() - page->layout()->contentsMargins().left() - page->layout()->contentsMargins().right());
    }
};

SURGIVANT_TEST_MAIN(tst_TabWidget)
#include "tst_TabWidget.moc"
