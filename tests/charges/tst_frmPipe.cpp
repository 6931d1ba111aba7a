/*
 * Drives the piped oxygen screen against a database opened afresh for each test, checking what is
 * stored, what is told and whether the dialog was accepted. A test fixes the server clock, loads
 * the screen for one admission, picks an option and presses Save, then reads the supply record and
 * the slip counter back. Switching on draws a slip number from the counter; switching off keeps
 * the slip and charges the hourly rate for each clock hour crossed. The last two tests leave the
 * screen out and call the recording function from two workstations at once. Faults have to be set
 * after the screen has loaded and cleared before the database is read again.
 */
#include "Connection.h"
#include "MessageScript.h"
#include "PipedOxygen.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "Workstations.h"
#include "frmPipe.h"
#include "piped_oxygen_queries.h"

#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QToolButton>

namespace {

const QDate Today(2026, 12, 26);
const QString ZeroTotal = QStringLiteral("Total Consumed is Zero(0), You are not Allow to Save this Amount");

// A negative or positive dayOffset moves the date around Today, so at(23, 30, -1) is half past
// eleven on the evening of December 25.
QDateTime at(int hour, int minute, int dayOffset = 0)
{
    return QDateTime(Today.addDays(dayOffset), QTime(hour, minute));
}

} // namespace

// Qt Test carries data columns as QVariant, so the two enums need a metatype. The macro has to
// stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(db::FaultPoint)
Q_DECLARE_METATYPE(db::Fault)

class tst_frmPipe : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // Puts an already open supply in place without going through the screen. Its slip C90O differs
    // from the C100O a fresh draw would give, so a test can see that switching off keeps the old
    // slip and draws none.
    bool supplyOn(const QString &idNum, const QDateTime &opening)
    {
        return m_db.insert(QStringLiteral("STATION..tbopenclosetank"),
                           {{QStringLiteral("IDNUM"), idNum}, {QStringLiteral("STATUS"), 1},
                            {QStringLiteral("openingtime"), opening}, {QStringLiteral("ChargeSlip"), QStringLiteral("C90O")}});
    }
    // The number the next slip will take: at 100 the next supply gets C100O and the counter goes
    // to 101.
    qint64 counter() { return m_db.scalar(QStringLiteral("SELECT ChargeSlip FROM STATION..tbORChargeSlip")).toLongLong(); }
    // Counts the rows of all admissions, so a supply wrongly stored under another admission shows
    // up too.
    int records() { return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbopenclosetank")).toInt(); }
    // The admission's supply as "status slip amount closed-by".
    QString record(const QString &idNum)
    {
        // The highest TankID comes first, so the newest supply is the one reported. An admission
        // without a row gives a null string, and an Amount still NULL becomes "-", which keeps an
        // open supply apart from one closed with a total of 0.
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT STATUS, ChargeSlip, Amount, ClosedBy, openingtime, closingtime "
                                                            "FROM STATION..tbopenclosetank WHERE IDNUM = ? ORDER BY TankID DESC"),
                                             {idNum});
        if (!rs.next())
            return {};
        return QStringLiteral("%1 %2 %3 %4").arg(rs.text(QStringLiteral("STATUS")), rs.text(QStringLiteral("ChargeSlip")),
                                                  rs.isNull(QStringLiteral("Amount")) ? QStringLiteral("-")
                                                                                      : QString::number(rs.number(QStringLiteral("Amount"))),
                                                  rs.text(QStringLiteral("ClosedBy")));
    }
    std::unique_ptr<charges::frmPipe> openScreen(const QString &idNum, const QDateTime &now)
    {
        // The clock is fixed before Form_Load because loading fills the start and end boxes and
        // the total from it. The admission and item are set before loading too.
        m_db.conn().setFixedServerTime(now);
        auto form = std::make_unique<charges::frmPipe>();
        form->setIdNum(idNum);
        form->setHospNum(QStringLiteral("H") + idNum);
        form->setCode(QStringLiteral("OX010"));
        form->setDescription(QStringLiteral("Oxygen, piped, per hour"));
        form->Form_Load();
        return form;
    }
    template<class W>
    static W *field(charges::frmPipe &form, const char *name)
    {
        // A renamed or missing widget ends the run with its name instead of leaving a null pointer
        // for the caller to dereference.
        W *w = form.findChild<W *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no field %s", name);
        return w;
    }
    // Index 0 is the choice that switches the supply on, 1 the one that switches it off. The
    // screen enables just the one that fits the admission's present state.
    static QRadioButton *option(charges::frmPipe &form, int i)
    {
        return field<QRadioButton>(form, i == 0 ? "Option10" : "Option11");
    }

private Q_SLOTS:
    void init()
    {
        // Qt Test runs init before each test and each data row, so the counter starts at 100 and
        // the table of supplies empty every time.
        QVERIFY(m_db.open());
        // RateA is the price of one hour; the totals expected further down are multiples of this
        // 150.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, "
                                         "RateA, IsOpenCLose) VALUES ('OX010', 'Oxygen, piped', 'OX', 150, '1')")));
        QVERIFY(m_db.insert(QStringLiteral("STATION..tbORChargeSlip"), {{QStringLiteral("ChargeSlip"), 100}}));
        // This code is what the tests later expect in OpenedBy and ClosedBy.
        core::session().CurrentUser.EmployeeCode = QStringLiteral("1001");
    }
    void cleanup() { m_db.close(); }

    // What counts is how often the clock passes a full hour, not the time elapsed: two minutes
    // across 11:00 make 1, while 58 minutes inside one hour make 0. From 8:10 to 8:05 the next day
    // is five minutes short of a day, yet 24 full hours are passed.
    void hourBoundaries_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<qint64>("hours");
        QTest::newRow("10:59 to 11:01") << at(10, 59) << at(11, 1) << qint64(1);
        QTest::newRow("10:01 to 10:59") << at(10, 1) << at(10, 59) << qint64(0);
        QTest::newRow("23:30 to 00:30") << at(23, 30) << at(0, 30, 1) << qint64(1);
        QTest::newRow("a day and an hour") << at(8, 0) << at(9, 0, 1) << qint64(25);
        QTest::newRow("the same hour a day later") << at(8, 10) << at(8, 5, 1) << qint64(24);
    }
    void hourBoundaries()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QTEST(charges::hourBoundaries(start, end), "hours");
    }

    // An admission without a supply gets the present server time as its start and only the
    // switch-on choice. Saving stores an open record, with no amount and nobody as closer, under
    // the slip drawn from 100.
    void supplyOffSwitchesOnUnderANewSlip()
    {
        MessageScript script;
        auto form = openScreen(QStringLiteral("A1"), at(10, 0));
        QCOMPARE(field<QLabel>(*form, "lblCode")->text(), QStringLiteral(" OX010"));
        QCOMPARE(field<QLineEdit>(*form, "txtTank")->text(), QStringLiteral("150"));
        QCOMPARE(field<QLineEdit>(*form, "txtStart")->text(), QStringLiteral("12/26/2026 10:00:00 AM"));
        QVERIFY(option(*form, 0)->isEnabled());
        QVERIFY(!option(*form, 1)->isEnabled());
        option(*form, 0)->setChecked(true);
        form->lblSave_Click();
        QVERIFY(script.done());
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(record(QStringLiteral("A1")), QStringLiteral("1 C100O - "));
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT OpenedBy FROM STATION..tbopenclosetank")).toString(), QStringLiteral("1001"));
        QCOMPARE(charges::pipedSupplyOn(m_db.conn(), QStringLiteral("A1"))->openingtime, at(10, 0));
        QCOMPARE(counter(), 101);
    }

    // Switching on whose COMMIT goes unanswered is looked up by its slip: found, the screen says so and
    // closes; not found, it stays for another Save; while that cannot be found out, Save is off, since
    // a second press would switch on a second supply.
    void switchingOnWhoseCommitGoesUnansweredIsLookedUp_data()
    {
        QTest::addColumn<db::FaultPoint>("point");
        QTest::addColumn<db::Fault>("fault");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("stored");
        // The first two outcomes share this opening sentence; the third has a wording of its own.
        const QString unanswered = QStringLiteral("The database stopped answering while the piped oxygen was being switched on.");
        // AfterEngine loses the answer to a COMMIT that was carried out, so the row is there.
        // BeforeEngine loses the COMMIT itself, so no row remains. FromThenOn also fails the
        // look-up that follows, which leaves the outcome unknown.
        QTest::newRow("made") << db::FaultPoint::AfterEngine << db::Fault::Once
                              << unanswered + " Once it answered again, it was found switched on under charge slip C100O."
                              << "1 C100O - ";
        QTest::newRow("not made") << db::FaultPoint::BeforeEngine << db::Fault::Once
                                  << unanswered + " Once it answered again, it was found not switched on. Please save again."
                                  << "";
        QTest::newRow("cannot be asked") << db::FaultPoint::BeforeEngine << db::Fault::FromThenOn
                                         << "The database stopped answering while the piped oxygen was being switched on, "
                                            "and it cannot be found out whether it was switched on under charge slip C100O. "
                                            "Close this window and open it again to see whether the supply is on."
                                         << "";
    }
    void switchingOnWhoseCommitGoesUnansweredIsLookedUp()
    {
        QFETCH(db::FaultPoint, point);
        QFETCH(db::Fault, fault);
        QFETCH(QString, told);
        MessageScript script;
        auto form = openScreen(QStringLiteral("A1"), at(10, 0));
        option(*form, 0)->setChecked(true);
        // Set once the screen has loaded, so that only the Save meets the fault.
        m_db.conn().failStatement(QStringLiteral("COMMIT"), db::ErrorKind::LostConnection, point, fault);
        const bool found = point == db::FaultPoint::AfterEngine;
        const bool unknown = fault == db::Fault::FromThenOn;
        script.expectMessage(told, QStringLiteral("Notification"),
                             found ? ui::Icon::Information : unknown ? ui::Icon::Critical : ui::Icon::Warning);
        form->lblSave_Click();
        // A fault that lasts from then on would also fail the query record() makes below.
        m_db.conn().clearFault();
        QVERIFY(script.done());
        QTEST(record(QStringLiteral("A1")), "stored");
        // A dialog that was never accepted has the result Rejected, so this also tells that the
        // screen did not finish as saved.
        QCOMPARE(form->result(), found ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(field<QToolButton>(*form, "lblSave")->isEnabled(), !unknown);
    }

    // Switching off records the closing with the total; a total of nothing is refused and leaves the
    // supply on.
    void supplyOnIsChargedByTheHourAndSwitchedOff_data()
    {
        QTest::addColumn<QDateTime>("opening");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("total");
        QTest::newRow("10:59 to 11:01") << at(10, 59) << at(11, 1) << "150";
        QTest::newRow("10:01 to 10:59") << at(10, 1) << at(10, 59) << "0";
        QTest::newRow("23:30 to 00:30") << at(23, 30, -1) << at(0, 30) << "150";
        // From 7:45 to 10:15 the clock passes 8:00, 9:00 and 10:00: 3 x 150 = 450, though only two
        // and a half hours went by.
        QTest::newRow("three hours") << at(7, 45) << at(10, 15) << "450";
    }
    void supplyOnIsChargedByTheHourAndSwitchedOff()
    {
        QFETCH(QDateTime, opening);
        QFETCH(QDateTime, now);
        QFETCH(QString, total);
        // The open record has to exist before the screen loads, since loading decides which option
        // is enabled and which start time is shown.
        QVERIFY(supplyOn(QStringLiteral("A1"), opening));
        MessageScript script;
        auto form = openScreen(QStringLiteral("A1"), now);
        QCOMPARE(field<QLineEdit>(*form, "txtStart")->text(), charges::pipeTimeText(opening));
        QCOMPARE(field<QLineEdit>(*form, "txtEnd")->text(), charges::pipeTimeText(now));
        QCOMPARE(field<QLabel>(*form, "lblConsumed")->text(), total);
        QVERIFY(!option(*form, 0)->isEnabled());
        QVERIFY(option(*form, 1)->isEnabled());
        option(*form, 1)->setChecked(true);
        if (total == u"0")
            script.expectMessage(ZeroTotal, QStringLiteral("Surgivant"), ui::Icon::Information);
        form->lblSave_Click();
        QVERIFY(script.done());
        // A refused save leaves the row as supplyOn wrote it. An accepted one sets the status to 0
        // and adds the total and the user, for example "0 C90O 150 1001".
        QCOMPARE(record(QStringLiteral("A1")), total == u"0" ? QStringLiteral("1 C90O - ") : QStringLiteral("0 C90O %1 1001").arg(total));
        QCOMPARE(form->result(), total == u"0" ? int(QDialog::Rejected) : int(QDialog::Accepted));
        if (total != u"0")
            QCOMPARE(m_db.scalar(QStringLiteral("SELECT closingtime FROM STATION..tbopenclosetank")).toDateTime(), now);
        QCOMPARE(counter(), 100);
    }

    // With neither option ticked, Save on an open supply still closes it: 8:30 to 10:05 passes
    // 9:00 and 10:00, so 2 x 150 = 300. For A2, which has no supply, the same press writes no row
    // and draws no number.
    void saveWithoutAChoiceSwitchesOff()
    {
        QVERIFY(supplyOn(QStringLiteral("A1"), at(8, 30)));
        MessageScript script;
        auto form = openScreen(QStringLiteral("A1"), at(10, 5));
        form->lblSave_Click();
        QCOMPARE(record(QStringLiteral("A1")), QStringLiteral("0 C90O 300 1001"));
        // With the supply off there is nothing to switch off.
        auto off = openScreen(QStringLiteral("A2"), at(10, 6));
        off->lblSave_Click();
        QVERIFY(script.done());
        QCOMPARE(record(QStringLiteral("A2")), QString());
        QCOMPARE(records(), 1);
        QCOMPARE(counter(), 100);
    }

    // The draw and the record share one transaction, so a failure after the draw takes the counter
    // back to 100 and no number is lost.
    void aFailedCallDrawsNoNumber()
    {
        MessageScript script;
        auto form = openScreen(QStringLiteral("A1"), at(10, 0));
        option(*form, 0)->setChecked(true);
        // The transaction and the draw run, then the procedure fails.
        m_db.conn().failStatement(3, db::Fault::FromThenOn);
        script.expectErrorBox();
        form->lblSave_Click();
        m_db.conn().clearFault();
        QVERIFY(script.done());
        QCOMPARE(counter(), 100);
        QCOMPARE(records(), 0);
        QCOMPARE(form->result(), int(QDialog::Rejected));
    }

    void workstationsSwitchingOnAtOnceDrawTwoNumbers()
    {
        // The callback runs once per workstation, possibly at the same time, so the shared list
        // needs a lock. It is taken only after the supply is recorded; held any earlier, it would
        // keep the two draws from overlapping.
        QMutex mutex;
        QStringList slips;
        const QStringList errors = runWorkstations(m_db, 2, [&](db::Connection &c, int w) {
            const QString slip = charges::recordPipedSupply(
                c, {QStringLiteral("OR"), QStringLiteral("H"), QStringLiteral("A%1").arg(w), QStringLiteral("OX010"),
                    QStringLiteral("12/26/2026 10:00:00 AM"), QStringLiteral("1001"), QString(), QString(), QStringLiteral("0")})
                                     .ChargeSlip;
            QMutexLocker lock(&mutex);
            slips.append(slip);
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        // Either workstation may draw first, so the slips are compared as a set. Had both drawn
        // the same number, the set would hold one slip.
        QCOMPARE(QSet<QString>(slips.begin(), slips.end()), QSet<QString>({QStringLiteral("C100O"), QStringLiteral("C101O")}));
        QCOMPARE(counter(), 102);
    }

    void oneAdmissionIsSwitchedOnOnceWhoeverComesSecond()
    {
        const QStringList errors = runWorkstations(m_db, 2, [&](db::Connection &c, int) {
            charges::recordPipedSupply(c, {QStringLiteral("OR"), QStringLiteral("H"), QStringLiteral("A1"), QStringLiteral("OX010"),
                                           QStringLiteral("12/26/2026 10:00:00 AM"), QStringLiteral("1001"), QString(),
                                           QString(), QStringLiteral("0")});
        });
        // Which of the two is refused is left open. The refused one must leave neither a second
        // row nor a gap in the numbers, hence the counter at 101 and not 102.
        QCOMPARE(errors.size(), 1);
        QCOMPARE(records(), 1);
        QCOMPARE(counter(), 101);
    }
};

SURGIVANT_TEST_MAIN(tst_frmPipe)
#include "tst_frmPipe.moc"
