#include "GridMouse.h"
#include "MessageScript.h"
#include "ReceivableScreen.h"
#include "TestMain.h"

using receivables::frmSearchRecievable;

// The receivable update on the demo hospital: an emergency visit with its posted and revoked charges,
// and the visit that billing has invoiced.
class tst_ReceivablesDemo : public QObject
{
    Q_OBJECT

    ReceivableScreen m_r;

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_r.openDemo());
        QVERIFY(m_r.openScreen());
    }
    void cleanup() { m_r.close(); }

    void anEmergencyVisitShowsItsChargesAndAnInvoicedOneIsRefused()
    {
        MessageScript script;
        script.expectDialog<frmSearchRecievable>([](frmSearchRecievable &d) {
            searchFor(d, 1, 0, QStringLiteral("enriquez"));
            doubleClickRow(resultList(d), rowOf(resultList(d), QStringLiteral("2615002B")));
        });
        m_r.command(3)->click();
        QVERIFY(script.done());
        QCOMPARE(m_r.text("txtRoom"), QStringLiteral("ER/OPD"));
        QCOMPARE(core::session().RecvAccountHolder, QStringLiteral("PERSONAL"));
        controls::FlexGrid &list = m_r.grid("mshflexList");
        QCOMPARE(list.Rows(), 5);
        int red = 0;
        for (int row = 1; row < list.Rows(); ++row)
            red += list.CellForeColor(row, 1) == QColor(255, 0, 0) ? 1 : 0;
        QCOMPARE(red, 1);

        script.expectDialog<frmSearchRecievable>([](frmSearchRecievable &d) {
            searchFor(d, 1, 2, QStringLiteral("2615019B"));
            doubleClickRow(resultList(d), 1);
            d.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        });
        script.expectMessage(QStringLiteral("Record indicates that the patient's account was already been invoiced! \r\n"
                                            " Please contact Accounts Receivable section."),
                             QStringLiteral("Notification"), ui::Icon::Information);
        m_r.command(3)->click();
        QVERIFY(script.done());
        QCOMPARE(m_r.text("txtId"), QStringLiteral("2615002B"));
        QVERIFY(core::session().RecvIdNum.isEmpty());
    }
};

SURGIVANT_TEST_MAIN(tst_ReceivablesDemo)
#include "tst_ReceivablesDemo.moc"
