/*
 * Drives the receivable charge screen against the demo hospital database and checks what a user
 * would see. Each test opens a patient through the search dialog, queues the dialogs and messages
 * it expects in a MessageScript, and only then does the click or typing that raises them.
 * Afterwards it asks the script whether everything queued was met and reads the grid and the
 * shared session. The database and screen are opened anew for each data row, and settings are
 * changed by SQL before the patient is opened.
 */
#include "ChargeEntryGrid.h"
#include "ChargeLine.h"
#include "ComponentFactory.h"
#include "GridMouse.h"
#include "MessageScript.h"
#include "ReceivableScreen.h"
#include "StockItems.h"
#include "TestMain.h"
#include "frmDoctorsFee.h"
#include "frmMarkUp.h"

using receivables::frmSearchRecievable;

// The receivable update on the demo hospital: an emergency visit with its posted and revoked charges,
// the visit that billing has invoiced, and late charges priced by the demo's classes and rules.
class tst_ReceivablesDemo : public QObject
{
    Q_OBJECT

    ReceivableScreen m_r;

    // Opens the screen from the menu, with the components the main window starts, and chooses the
    // admission or visit in "Search Patient".
    bool openFor(const QString &idNum)
    {
        // Needs the database that init() has opened, and any settings a test changes must already
        // be written to it. A false return makes the caller's QVERIFY end the test.
        if (!stock::startComponents(m_r.db))
            return false;
        auto &search = core::sharedComponents().CodeSearch;
        // The search component sits in a process-wide slot, so it is set here for this test's
        // connection, and cleanup() empties the slot again.
        search = components::CreateComponentAs<components::clsCodeSearch>(QStringLiteral("Drelbix.clsCodeSearch"));
        search->setConnection(m_r.db.conn());
        search->setSearchMode(false);
        return openForPatient(m_r, idNum);
    }
    // The department and the item typed on the first line, each with Enter.
    void typeItem(const QString &dept, const QString &item)
    {
        controls::FlexGrid &grid = m_r.grid("mshflexEntry");
        // Pending layout and paint events are handled first, since the click position below is
        // computed from the cell's rectangle.
        QCoreApplication::processEvents();
        // The model counts rows without the header, so its row 0 is the line that the tests read
        // as TextMatrix row 1.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(0, charges::DeptCodeColumn)).center());
        QVERIFY(grid.isEditorOpen());
        // Enter after the department moves the entry on, so the editor is asked for again on each
        // pass instead of being kept in a variable.
        for (const QString &typed : {dept, item}) {
            // Without this, the typed code would be added to any text the editor already holds.
            grid.editor()->clear();
            QTest::keyClicks(grid.editor(), typed);
            QTest::keyClick(grid.editor(), Qt::Key_Return);
        }
    }

private Q_SLOTS:
    // Qt Test calls this before every test function and every data row, so a setting changed by
    // one row does not reach the next.
    void init() { QVERIFY(m_r.openDemo()); }
    // Also runs after a failed check. The search component holds the test's connection, so it is
    // released before the database is closed.
    void cleanup()
    {
        core::sharedComponents().CodeSearch.reset();
        stock::stopComponents();
        m_r.close();
    }

    void anEmergencyVisitShowsItsChargesAndAnInvoicedOneIsRefused()
    {
        QVERIFY(m_r.openScreen());
        MessageScript script;
        // The handler has to be queued before the click, because the dialog is answered while the
        // click is still being processed.
        script.expectDialog<frmSearchRecievable>([](frmSearchRecievable &d) {
            searchFor(d, 1, 0, QStringLiteral("enriquez"));
            doubleClickRow(resultList(d), rowOf(resultList(d), QStringLiteral("2615002B")));
        });
        m_r.command(3)->click();
        QVERIFY(script.done());
        QCOMPARE(m_r.text("txtRoom"), QStringLiteral("ER/OPD"));
        QCOMPARE(core::session().RecvAccountHolder, QStringLiteral("PERSONAL"));
        controls::FlexGrid &list = m_r.grid("mshflexList");
        // Row 0 is the header, so five rows mean four charges; the loop below starts at 1 for the
        // same reason.
        QCOMPARE(list.Rows(), 5);
        int red = 0;
        for (int row = 1; row < list.Rows(); ++row)
            red += list.CellForeColor(row, 1) == QColor(255, 0, 0) ? 1 : 0;
        // Exactly one of the four charges is drawn in red.
        QCOMPARE(red, 1);

        // The second search is made with the first visit still on the screen, to show what a
        // refusal leaves behind.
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
        // The refused visit does not replace the one on display: the id box still shows the first
        // visit, while the session's patient number has been emptied.
        QCOMPARE(m_r.text("txtId"), QStringLiteral("2615002B"));
        QVERIFY(core::session().RecvIdNum.isEmpty());
    }

    // The patient chosen in "Search Patient" and one item typed on the first line, as a user does.
    void aLateChargeIsPricedByTheDemosRules_data()
    {
        // One row is one patient and one typed item. The steps name the dialogs and messages in
        // the order they must appear, with an optional argument after a colon; an empty price
        // means the item is refused.
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("expDescription");
        QTest::addColumn<QString>("expPrice");
        // LBS01 recurs with different patients so that only the pricing rule varies: 1100 here,
        // then 1500, 1700 and 950 below.
        QTest::newRow("a class B room, laboratory") << "2612009" << "LB" << "LBS01" << QStringList() << "Frozen section, one specimen"
                                                   << "1100";
        QTest::newRow("a visit of rate type F, laboratory") << "2615009B" << "LB" << "LBS01" << QStringList()
                                                            << "Frozen section, one specimen" << "1500";
        QTest::newRow("an HMO visit, laboratory") << "2615013B" << "LB" << "LBS01" << QStringList() << "Frozen section, one specimen"
                                                  << "1700";
        QTest::newRow("an HMO in-patient at the HMO rate") << "2612025" << "LB" << "LBS01" << QStringList()
                                                           << "Frozen section, one specimen" << "950";
        QTest::newRow("an emergency visit, procedure") << "2615008B" << "OR" << "OR002" << QStringList{"markUp"}
                                                       << "Cholecystectomy, laparoscopic" << "67500";
        QTest::newRow("an international patient, procedure") << "2612017" << "OR" << "OR002" << QStringList{"markUp"}
                                                             << "Cholecystectomy, laparoscopic" << "69300";
        QTest::newRow("off the formulary, with a dosage") << "2612001" << "OM" << "10006" << QStringList{"pnf", "dose:BID"}
                                                          << "Ondansetron 4 mg/2 mL ampule Zofran" << "182";
        // Same patient and item as the next row; only the stock setting differs. Here the item is
        // refused, there it passes the formulary question and the dosage and is priced at 23.4.
        QTest::newRow("no stock, while stock is checked") << "2612001" << "OM" << "10007" << QStringList{"stockChecked", "noStock"}
                                                          << "" << "";
        QTest::newRow("no stock, the demo's setting") << "2612001" << "OM" << "10007" << QStringList{"pnf", "dose:OD"}
                                                      << "Tramadol 50 mg capsule Dolcet" << "23.4";
        QTest::newRow("a package") << "2612009" << "PK" << "PKG01" << QStringList() << "Normal delivery package" << "28000";
        // The same visit and item are priced at 12600 under the demo's client name and at 11700 in
        // the next row, under WAXE.
        QTest::newRow("a company visit, MRI") << "2615004B" << "MR" << "MR001" << QStringList() << "MRI of the brain, plain" << "12600";
        QTest::newRow("a company visit, MRI, at WAXE") << "2615004B" << "MR" << "MR001" << QStringList{"waxe"}
                                                       << "MRI of the brain, plain" << "11700";
        QTest::newRow("a company visit, laboratory, at WAXE") << "2615004B" << "LB" << "LBS01" << QStringList{"waxe"}
                                                              << "Frozen section, one specimen" << "1300";
        // No step is listed, so 9500 must arrive without the fee dialog; the next doctor does open
        // it, and the amount picked there becomes the price.
        QTest::newRow("a doctor without fee rows") << "2612009" << "MD" << "D002" << QStringList() << "Navarro, Elisa" << "9500";
        QTest::newRow("a doctor's fee picked") << "2612009" << "MD" << "D001" << QStringList{"fee:7500"} << "Castillo, Roberto"
                                               << "7500";
    }
    void aLateChargeIsPricedByTheDemosRules()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, dept);
        QFETCH(QString, item);
        QFETCH(QStringList, steps);
        QFETCH(QString, expDescription);
        QFETCH(QString, expPrice);
        if (steps.contains(u"waxe"))
            QVERIFY(m_r.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = 'WAXE'")));
        // Despite the field's name, the value '1' goes with the row in which an item without stock
        // is refused.
        if (steps.contains(u"stockChecked"))
            QVERIFY(m_r.db.exec(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = '1' WHERE Field = 'ORAllowZeroOnHand'")));
        QVERIFY(openFor(idNum));
        MessageScript script;
        // Turns the steps into queued expectations, all before typeItem() starts the entry.
        for (const QString &step : steps) {
            // Everything after the first colon: "dose:BID" gives "BID", and "markUp" gives an
            // empty string. The fee handler copies it, because it runs after this loop pass has
            // ended.
            const QString arg = step.section(u':', 1);
            if (step == u"markUp")
                script.expectDialog<charges::frmMarkUp>([](charges::frmMarkUp &d) {
                    // The mark-up is declined, so the expected price is the one the rules give
                    // without it.
                    d.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
                });
            else if (step == u"pnf")
                script.expectMessage(QStringLiteral("Item is not under PNF list. Would you like to continue?"),
                                     QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::Yes);
            else if (step.startsWith(u"dose"))
                stock::pick(script, arg);
            else if (step == u"noStock")
                script.expectMessage(QStringLiteral("Tramadol 50 mg capsule has no stocks left. The system can't process the "
                                                    "specified item."),
                                     QStringLiteral("Notification"), ui::Icon::Critical);
            else if (step.startsWith(u"fee"))
                script.expectDialog<charges::frmDoctorsFee>([arg](charges::frmDoctorsFee &d) {
                    auto *list = d.findChild<controls::FlexGrid *>(QStringLiteral("mshFlexDoctorsFee"));
                    // Looks for the fee by its displayed text, so "7500" must match the cell
                    // exactly. Enter then takes the current row.
                    for (int row = 1; row < list->Rows(); ++row)
                        if (list->TextMatrix(row, 2) == arg)
                            list->setRow(row);
                    QTest::keyClick(list, Qt::Key_Return);
                });
        }
        typeItem(dept, item);
        QVERIFY(script.done());
        controls::FlexGrid &grid = m_r.grid("mshflexEntry");
        // A refused item must leave the code, description and both prices of the line empty.
        QCOMPARE(grid.TextMatrix(1, charges::ItemCodeColumn), expPrice.isEmpty() ? QString() : item);
        QCOMPARE(grid.TextMatrix(1, charges::DescriptionColumn), expDescription);
        QCOMPARE(grid.TextMatrix(1, charges::UnitPriceColumn), expPrice);
        // Unit and base price agree in every row, including those where the mark-up dialog was
        // cancelled.
        QCOMPARE(grid.TextMatrix(1, charges::BasePriceColumn), expPrice);
        // The package is one line at 28000; its three items are held beside the grid.
        if (item == u"PKG01")
            QCOMPARE(m_r.screen()->entryGrid().PackageItems.size(), 3);
    }

    // The demo's STAT time frame (17:00 for 15 hours, 30%) and its holidays, once the after-time rate is
    // switched on: a procedure charged at night or on Christmas Day is raised and offers no mark-up.
    void theDemosStatTimeFrameOnceSwitchedOn_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("expPrice");
        // The frame runs from 17:00 to 08:00 the next day, so 20:00 lies inside it and 07:59 is
        // the last minute of the one begun on Sunday. The raised price is 49500 x 1.30 = 64350.
        QTest::newRow("a Monday at 20:00") << QDateTime(QDate(2026, 12, 21), QTime(20, 0)) << "64350";
        QTest::newRow("a Monday at 07:59") << QDateTime(QDate(2026, 12, 21), QTime(7, 59)) << "64350";
        QTest::newRow("a Monday at 10:00") << QDateTime(QDate(2026, 12, 21), QTime(10, 0)) << "49500";
        // 10:00 is outside the time frame, so the raise comes from the holiday alone.
        QTest::newRow("Christmas Day at 10:00") << QDateTime(QDate(2026, 12, 25), QTime(10, 0)) << "64350";
    }
    void theDemosStatTimeFrameOnceSwitchedOn()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, expPrice);
        QVERIFY(m_r.db.exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET AutoORMarkUp = 1")));
        // Pins the server's clock before the screen opens, so the result does not depend on when
        // the test is run.
        m_r.db.conn().setFixedServerTime(now);
        QVERIFY(openFor(QStringLiteral("2612009")));
        MessageScript script;
        // The expected price also decides the script: at the plain 49500 the mark-up dialog must
        // appear, and at 64350 none is queued.
        if (expPrice == u"49500")
            script.expectDialog<charges::frmMarkUp>([](charges::frmMarkUp &d) {
                d.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
            });
        typeItem(QStringLiteral("OR"), QStringLiteral("OR002"));
        QVERIFY(script.done());
        controls::FlexGrid &grid = m_r.grid("mshflexEntry");
        QCOMPARE(grid.TextMatrix(1, charges::UnitPriceColumn), expPrice);
        // The amount equals the unit price, as for a quantity of one.
        QCOMPARE(grid.TextMatrix(1, charges::AmountColumn), expPrice);
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included after it.
SURGIVANT_TEST_MAIN(tst_ReceivablesDemo)
#include "tst_ReceivablesDemo.moc"
