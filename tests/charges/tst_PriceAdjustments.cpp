/*
 * Exercises the price changes of an operation's charge line: the after-time window and its
 * mark-up, and the second operation's discount. Each test writes its settings into the shared
 * core::session(), puts a line into a real entry grid where prices matter, calls PriceAdjustments
 * and reads the result back from the grid's cells. Messages are scripted before the call and
 * checked with script.done() after it, so a missing message fails as well as a wrong result. The
 * grid, its window and the database are built anew for each test and each data row.
 */
#include "ChargeEntryGrid.h"
#include "EntryLines.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "PriceAdjustments.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "TestMain.h"

#include <QLabel>
#include <QTreeWidget>
#include <memory>

using charges::ChargeLine;
using charges::PriceAdjustments;

namespace {

const QString SecondOperation = QStringLiteral(
    "Would you like to tag this operation as patient's second operation? \r\n\r\nSecond operation will have a 50% discount. "
    "\r\n\r\nClick Yes to proceed and No to charge with regular amount.");
const QString Misconfigured = QStringLiteral("STAT time frame is not properly configured. Please notify the EDP department.");

} // namespace

class tst_PriceAdjustments : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Parent of the grid, label and tree that init() creates, which are deleted along with it.
    std::unique_ptr<QWidget> m_window;
    // Not deleted by this class; valid from init() until m_window is reset, so it must not be used
    // after cleanup().
    charges::ChargeEntryGrid *m_entry = nullptr;
    std::unique_ptr<PriceAdjustments> m_adjustments;
    // Counts calls of the clock set by clockAt(), so a test can prove that an answer was reached
    // without asking for the time.
    int m_clockReads = 0;

    // Replaces the server clock with a fixed date and the given time. It needs the m_adjustments
    // made by init(), and the clock is lost with that object, so each test that depends on the
    // time calls it again.
    void clockAt(const QTime &time)
    {
        m_adjustments->setServerClock([this, time] {
            ++m_clockReads;
            return QDateTime(QDate(2026, 12, 26), time);
        });
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        m_window = std::make_unique<QWidget>();
        auto *grid = new controls::FlexGrid(m_window.get());
        m_entry = new charges::ChargeEntryGrid(*grid, *new QLabel(m_window.get()), *new QTreeWidget(m_window.get()), m_window.get());
        m_entry->InitEntryGrid();
        m_adjustments = std::make_unique<PriceAdjustments>(*m_entry, m_window.get(), [] { return QStringLiteral("A1"); });
        m_clockReads = 0;
    }
    void cleanup()
    {
        // PriceAdjustments was built on a reference to *m_entry, so it goes before the window and
        // the widgets under it.
        m_adjustments.reset();
        m_window.reset();
        m_db.close();
    }

    void theStatWindow_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("hours");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<bool>("within");
        QTest::addColumn<bool>("misconfigured");
        // The window runs past midnight: 17 + 15 = 32, and 32 - 24 = 8, so it is open from 17:00
        // until 08:00 the next day. 07:30 is inside, while 08:00 in the next row is already
        // outside: the end is exclusive and the start inclusive.
        QTest::newRow("1700/15 at 07:30") << "1700" << 15 << QTime(7, 30) << true << false;
        QTest::newRow("1700/15 at 08:00") << "1700" << 15 << QTime(8, 0) << false << false;
        QTest::newRow("1700/15 at 16:59") << "1700" << 15 << QTime(16, 59) << false << false;
        QTest::newRow("1700/15 at 17:00") << "1700" << 15 << QTime(17, 0) << true << false;
        QTest::newRow("1730/15 at 07:30") << "1730" << 15 << QTime(7, 30) << true << false;
        // The minutes of the start are dropped: 1730 opens at 17:00, so 17:10 is inside although
        // it comes before 17:30. The end moves likewise, to 08:00 and not 08:30, as the next row
        // shows.
        QTest::newRow("1730/15 at 17:10, the full hour counts") << "1730" << 15 << QTime(17, 10) << true << false;
        QTest::newRow("1730/15 at 08:00") << "1730" << 15 << QTime(8, 0) << false << false;
        // A window within one day: 8 + 9 = 17, so 12:00 is inside and 17:00 is outside, with no
        // wrap over midnight.
        QTest::newRow("0800/9 at 12:00") << "0800" << 9 << QTime(12, 0) << true << false;
        QTest::newRow("0800/9 at 17:00") << "0800" << 9 << QTime(17, 0) << false << false;
        // 24 is the largest accepted length and covers any time. 0 and 25 fall just outside the
        // accepted range of 1 to 24; they show the message and answer false.
        QTest::newRow("24 hours") << "1700" << 24 << QTime(12, 0) << true << false;
        QTest::newRow("0 hours") << "1700" << 0 << QTime(20, 0) << false << true;
        QTest::newRow("25 hours") << "1700" << 25 << QTime(20, 0) << false << true;
    }
    void theStatWindow()
    {
        QFETCH(QString, start);
        QFETCH(int, hours);
        QFETCH(QTime, now);
        QFETCH(bool, within);
        QFETCH(bool, misconfigured);
        core::session().NursingSettings.ORAfterTime = start;
        core::session().NursingSettings.AfterTimeStatHours = qint16(hours);
        clockAt(now);
        MessageScript script;
        if (misconfigured)
            script.expectMessage(Misconfigured, QStringLiteral("Notification"), ui::Icon::Information);
        QCOMPARE(m_adjustments->IsWithinStatTimeFrame(), within);
        QVERIFY(script.done());
        // A window of the whole day, or one not configured, needs no clock.
        QCOMPARE(m_clockReads, hours > 0 && hours < 24 ? 1 : 0);
    }

    void aStartThatIsNoTimeShowsTheErrorBox()
    {
        // Two digits carry no minutes, so this cannot be read as a start time. The 15 hours are
        // valid, which keeps the configuration message out of the way: the expected error box
        // comes from the start alone.
        core::session().NursingSettings.ORAfterTime = QStringLiteral("17");
        core::session().NursingSettings.AfterTimeStatHours = 15;
        clockAt(QTime(20, 0));
        MessageScript script;
        script.expectErrorBox();
        QVERIFY(!m_adjustments->IsWithinStatTimeFrame());
        QVERIFY(script.done());
    }

    void theMisconfiguredWindowStillMarksUpOnAHoliday()
    {
        // This test sets no fixed clock, so the holiday is entered under the database server's
        // current date.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbHolidays (HolidayDate, HolidayName) VALUES (?, 'Feast')"),
                          {m_db.conn().serverNow().date()}));
        core::NursingSettingsRecord &nursing = core::session().NursingSettings;
        nursing.AllowAfterTimeRate = true;
        nursing.ORAfterTime = QStringLiteral("1700");
        // 25 hours makes the time window answer false after its message, which leaves the holiday
        // as the only ground for the mark-up.
        nursing.AfterTimeStatHours = 25;
        nursing.ORAfterTimeRate = 50;
        ChargeLine line;
        line.Quantity = QStringLiteral("2");
        line.UnitPrice = QStringLiteral("1000");
        fillEntryLines(*m_entry, {line});
        MessageScript script;
        script.expectMessage(Misconfigured, QStringLiteral("Notification"), ui::Icon::Information);
        m_adjustments->ApplyAfterTimeMarkUp(1);
        QVERIFY(script.done());
        // 1000 plus 50% is 1500, and 2 × 1500 = 3000. The cells hold text and are compared as
        // text, so the absence of decimals is part of the expectation.
        QCOMPARE(m_entry->grid().TextMatrix(1, charges::UnitPriceColumn), QStringLiteral("1500"));
        QCOMPARE(m_entry->grid().TextMatrix(1, charges::AmountColumn), QStringLiteral("3000"));
        QVERIFY(m_entry->AfterTimeMarkUpApplied);
    }

    void theSecondOperationWritesItsFigures()
    {
        core::session().NursingSettings.SecProcPercentDiscount = 50;
        ChargeLine line;
        line.Quantity = QStringLiteral("3");
        line.UnitPrice = QStringLiteral("10");
        fillEntryLines(*m_entry, {line});
        MessageScript script;
        script.expectMessage(SecondOperation, QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::Yes);
        m_adjustments->AskSecondOperation(1);
        QVERIFY(script.done());
        // 10 less 50% is 5, written with at least two digits before the point and two after:
        // "05.00". The amount is 3 × 5 = 15, and "1" marks the line as a second operation.
        QCOMPARE(m_entry->grid().TextMatrix(1, charges::UnitPriceColumn), QStringLiteral("05.00"));
        QCOMPARE(m_entry->grid().TextMatrix(1, charges::AmountColumn), QStringLiteral("15.00"));
        QCOMPARE(m_entry->grid().TextMatrix(1, charges::SecondOperationColumn), QStringLiteral("1"));
    }

    void valuesThatMustBeNumbersRefuseTheLine_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("empty price") << "" << "1" << "Unit price is not a valid number.";
        QTest::newRow("price with text") << "12 pesos" << "1" << "Unit price is not a valid number.";
        // "1/2" is refused rather than evaluated or cut down to 1, just as "12 pesos" is not read
        // as 12.
        QTest::newRow("quantity as a fraction") << "10" << "1/2" << "Quantity is not a valid number.";
    }
    void valuesThatMustBeNumbersRefuseTheLine()
    {
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QFETCH(QString, refusal);
        core::session().NursingSettings.SecProcPercentDiscount = 50;
        ChargeLine line;
        line.Quantity = quantity;
        line.UnitPrice = price;
        fillEntryLines(*m_entry, {line});
        MessageScript script;
        // The question is answered with Yes before the refusal, because the values are only needed
        // once the discount is to be applied.
        script.expectMessage(SecondOperation, QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::Yes);
        try {
            m_adjustments->AskSecondOperation(1);
            QFAIL("The line was not refused.");
        } catch (const charges::LineRefused &e) {
            QCOMPARE(e.text(), refusal);
        }
        QVERIFY(script.done());
        // A refused line keeps the price text it had, and the second operation mark stays empty,
        // so no half-applied discount remains in the grid.
        QCOMPARE(m_entry->grid().TextMatrix(1, charges::UnitPriceColumn), price);
        QCOMPARE(m_entry->grid().TextMatrix(1, charges::SecondOperationColumn), QString());
    }
};

SURGIVANT_TEST_MAIN(tst_PriceAdjustments)
#include "tst_PriceAdjustments.moc"
