/*
 * Takes one medicine charge through the real screen on the demo data: a department is typed, an
 * item and its dosage are picked, the quantity is confirmed and the slip is saved, then the
 * posting is read back from the stock card. init() builds the database, the shared components, the
 * screens and the main window in that order, and cleanup() takes them down with the window first.
 * The grid keeps its current cell between steps, so a step types wherever the one before it ended.
 */
#include "ChargeEntryGrid.h"
#include "ChargesScreens.h"
#include "ComponentFactory.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "ReportEngine.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "StockItems.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "clsPatientSearch.h"
#include "frmCharge.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>

using charges::ChargeLine;

// Post Charges on the demo hospital, opened as the chart opens it for the demo patient Juan Dela Cruz.
class tst_ChargesDemo : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // A pointer, so that cleanup() can destroy the window and the screen in it while the database
    // is still open.
    std::unique_ptr<QMainWindow> m_main;

    // Looked up on every call because the screen exists only once the test has opened it; before
    // that the result is null and entry() must not be used.
    charges::frmCharge *screen() const { return m_main->findChild<charges::frmCharge *>(); }
    controls::FlexGrid &entry() const { return screen()->entryGrid().grid(); }
    void type(const QString &text)
    {
        // The editor must already be open on the current cell. A failed QVERIFY leaves only this
        // helper, so the calling test function runs on after it.
        QLineEdit *editor = entry().editor();
        QVERIFY(entry().isEditorOpen());
        // keyClicks() adds to the text that is there, so a quantity already proposed in the cell
        // would run together with the typed one.
        editor->clear();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(m_db.loadDemo());
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 27), QTime(9, 0)));
        QVERIFY(stock::startComponents(m_db));
        auto patients = std::make_unique<components::clsPatientSearch>();
        QVERIFY(patients->InitConnection(m_db.conn(), QString()));
        core::sharedComponents().PatientSearch = std::move(patients);
        // The code search as the main window starts it.
        auto &search = core::sharedComponents().CodeSearch;
        // search refers to the shared slot itself, so the two calls below set up the shared object
        // and not a copy.
        search = components::CreateComponentAs<components::clsCodeSearch>(QStringLiteral("Drelbix.clsCodeSearch"));
        search->setConnection(m_db.conn());
        search->setSearchMode(true);
        charges::registerChargesScreens();
        m_main = std::make_unique<QMainWindow>();
        auto *area = new QMdiArea;
        m_main->setCentralWidget(area);
        m_main->resize(1366, 768);
        m_main->show();
        reports::setContext({&m_db.conn(), QStringLiteral("Mercy Valley General Hospital"),
                             QStringLiteral("1200 Riverside Avenue, Northfield"), area});
    }
    void cleanup()
    {
        // The window goes first, since its screen works with the components and the connection
        // released below it.
        m_main.reset();
        reports::resetEngine();
        core::sharedComponents().CodeSearch.reset();
        core::sharedComponents().PatientSearch.reset();
        stock::stopComponents();
        m_db.close();
    }

    // A medicine of the operating room's pharmacy: the dosage is asked as the item is entered, its
    // frequency becomes the quantity, and the save posts the doses with their dosage.
    void aMedicineIsChargedWithItsDosage()
    {
        core::screens().open(QStringLiteral("frmCharge"), m_main.get(),
                             {{QStringLiteral("txtId"), QStringLiteral("2612001")},
                              {QStringLiteral("txtPno"), QStringLiteral("100001")},
                              {QStringLiteral("txtPatient"), QStringLiteral("Dela Cruz, Juan Cruz")},
                              {QStringLiteral("txtRoom"), QStringLiteral("201")},
                              {QStringLiteral("IdNum"), QStringLiteral("2612001")},
                              {QStringLiteral("HospNum"), QStringLiteral("100001")},
                              {QStringLiteral("InOut"), QStringLiteral("I")}});
        QVERIFY(screen());
        entry().setRow(1);
        entry().setCol(charges::DeptCodeColumn);
        // Entering the cell by hand leaves the editor open, which type() checks for.
        screen()->entryGrid().EnterCell();
        type(QStringLiteral("OM"));
        MessageScript script;
        // Both picks are queued before the Return that brings up their dialogs, in the order in
        // which they appear.
        stock::pick(script, QStringLiteral("10003"));
        stock::pick(script, QStringLiteral("TID"));
        // No item code is typed: Return on the empty cell is what leads to the two picks.
        type(QString());
        QVERIFY(script.done());
        const ChargeLine line = screen()->entryGrid().line(1);
        QCOMPARE(QStringList({line.ItemCode, line.DosageID, line.Quantity, line.UnitPrice}),
                 QStringList({"10003", "TID", "3", "234"}));
        QCOMPARE(entry().Col(), int(charges::QuantityColumn));
        // Typing the proposed 3 back accepts it unchanged; the amount checked next is 3 x 234 =
        // 702.
        type(entry().editor()->text());
        QCOMPARE(screen()->entryGrid().line(1).Amount, QStringLiteral("702"));

        MessageScript saving;
        saving.expectMessage(QStringLiteral("Please verify that the items entered are true and correct. ") + QStringLiteral("\n\r")
                                 + QStringLiteral("Do you want to proceed in saving these charges?"),
                             QStringLiteral("Confirmation"), ui::Icon::Information, QMessageBox::Yes);
        validation::expectValidation(saving, QStringLiteral("1001"), QStringLiteral("demo"));
        screen()->findChild<QPushButton *>(QStringLiteral("Command10"))->click();
        QVERIFY(saving.done());
        const QString slip = screen()->CurrentSlipNumber;
        QVERIFY(!slip.isEmpty());
        // The slip number limits the query to what this save posted, and the second next() below
        // proves that the line was posted once.
        db::ResultSet posted = m_db.conn().query(QStringLiteral("SELECT Quantity, Amount, DosageID FROM INVENTORY..tbInvStockcard "
                                                                "WHERE IDNum = '2612001' AND ItemId = '10003' AND RefNum = ?"),
                                                 {slip});
        QVERIFY(posted.next());
        QCOMPARE(posted.number(QStringLiteral("Quantity")), 3.0);
        QCOMPARE(posted.number(QStringLiteral("Amount")), 702.0);
        QCOMPARE(posted.text(QStringLiteral("DosageID")), QStringLiteral("TID"));
        QVERIFY(!posted.next());
    }
};

SURGIVANT_TEST_MAIN(tst_ChargesDemo)
#include "tst_ChargesDemo.moc"
