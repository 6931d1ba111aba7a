/*
 * Tests the oxygen tank form against a small set of recorded tank uses. Enter in the tank box
 * looks the number up, and the outcome decides whether the two reading boxes open and whether the
 * initial reading is filled from the tank's last use. Saving then checks the readings and yields
 * the consumption, initial minus last, along with the completed line; the other ways out wipe the
 * line's tank reading. The messages expected on the way are queued in a MessageScript before the
 * key or click that raises them. What the look-up accepts also depends on the client code held in
 * the session.
 */
#include "ChargeLine.h"
#include "MessageScript.h"
#include "ProcessState.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "frmPSIReading.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using charges::PSIReadingLine;

namespace {

const QString Notification = QStringLiteral("Notification");

// The opener's side: an oxygen line of item O1, marked as a tank reading with its readings cleared.
PSIReadingLine openedLine()
{
    // The third value is the tank reading mark. It is still "1" after a save and must be "0" after
    // any other way out, so starting from "1" is what gives the exit test something to detect.
    return {QStringLiteral("O1"), QStringLiteral("Oxygen, large tank"), QStringLiteral("1"), {}, {}, {}};
}

} // namespace

// The form under test is shown without a modal loop, so the tests can type into it, leave it and
// still read its results afterwards. Each test and data row gets a new form and a newly filled
// database from init().
class tst_frmPSIReading : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Held by pointer because the form is built only after the database is filled, and has to be
    // destroyed before the database is closed.
    std::unique_ptr<charges::frmPSIReading> m_form;

    // Finds a box by its object name, so renaming a widget in the form breaks these tests at run
    // time, not when they are compiled.
    QLineEdit *box(const char *name) const { return m_form->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    QToolButton *button(const char *name) const { return m_form->findChild<QToolButton *>(QString::fromLatin1(name)); }
    // Enter is what sets off a box's check or look-up; keyClicks() alone only fills the box. Text
    // is added to what is already there, so the box should be empty beforehand.
    void typeEnter(const char *name, const QString &text)
    {
        QTest::keyClicks(box(name), text);
        QTest::keyClick(box(name), Qt::Key_Return);
    }
    // Records one use of a tank on the given day, always at the same hour, so the day alone orders
    // several uses of one tank. The readings are QVariant so that a use can be stored with no last
    // reading at all.
    bool use(const QString &item, const QString &tank, const QVariant &initial, const QVariant &last, int day)
    {
        return m_db.insert(QStringLiteral("INVENTORY..tbCSROxygen"),
                           {{QStringLiteral("ItemID"), item}, {QStringLiteral("TankNum"), tank},
                            {QStringLiteral("TransDate"), QDateTime(QDate(2026, 12, day), QTime(9, 0))},
                            {QStringLiteral("InitialR"), initial}, {QStringLiteral("LastR"), last}});
    }
    // Types a new tank and both readings, then saves.
    void saveReadings(const QString &initial, const QString &last)
    {
        // No recorded use has tank 55, so the look-up treats it as new and opens both reading
        // boxes. The readings are typed without Enter, which leaves their checking to the save.
        typeEnter("txtTank", QStringLiteral("55"));
        QTest::keyClicks(box("txtInitialReading"), initial);
        QTest::keyClicks(box("txtLastReading"), last);
        button("lblExit1")->click();
    }

private Q_SLOTS:
    void init()
    {
        // Comes first because the look-up test writes the client code into core::session(), which
        // outlives the form and the database of a single row.
        core::resetProcessState();
        QVERIFY(m_db.open());
        // Gives O2 a name for the "wrong item" message. O9, used for tank 301, gets no such entry,
        // which is why the message for that tank has nothing between "for" and the full stop.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID) "
                                         "VALUES ('O2', 'Oxygen, small tank', 'OX')")));
        // Tank 101 is used twice, 2200 down to 1800 and later 1800 down to 1500. The look-up must
        // take 1500 from the later use; offering 1800 would mean it had picked the earlier one.
        QVERIFY(use(QStringLiteral("O1"), QStringLiteral("101"), 2200, 1800, 10));
        QVERIFY(use(QStringLiteral("O1"), QStringLiteral("101"), 1800, 1500, 18));
        // The next three uses leave nothing to carry on from: 102 went down to 0, 103 has a last
        // reading above its initial one, and 104 has no last reading. For client H all three
        // behave like a new tank.
        QVERIFY(use(QStringLiteral("O1"), QStringLiteral("102"), 2200, 0, 15));
        QVERIFY(use(QStringLiteral("O1"), QStringLiteral("103"), 900, 1200, 15));
        QVERIFY(use(QStringLiteral("O1"), QStringLiteral("104"), 900, QVariant(), 15));
        QVERIFY(use(QStringLiteral("O2"), QStringLiteral("201"), 1000, 650, 19));
        QVERIFY(use(QStringLiteral("O9"), QStringLiteral("301"), 1000, 650, 19));
        m_form = std::make_unique<charges::frmPSIReading>();
        m_form->setLine(openedLine());
        m_form->show();
    }
    void cleanup()
    {
        // The form goes while its database is still open; the reverse order would leave a living
        // form with a closed connection.
        m_form.reset();
        m_db.close();
    }

    void theTankLookUp_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("tank");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("initial");
        // Each reading box as "open", "fixed" (read-only and disabled), "locked" (read-only) or "off" (disabled).
        QTest::addColumn<QString>("initialState");
        QTest::addColumn<QString>("lastState");
        QTest::addColumn<QString>("tankAfter");

        // Under client code HOB an emptied tank is refused with this message, its number is
        // cleared from the box and both reading boxes are disabled. Under H the same tank 102 is
        // let through as new.
        const QString consumed = QStringLiteral("This Tank # is already consumed. Please enter a new Tank #.");
        QTest::newRow("new tank") << "H" << "105" << "" << "" << "open" << "open" << "105";
        // The initial reading is filled with the last use's 1500 and fixed, so only the last
        // reading is left to enter.
        QTest::newRow("used tank") << "H" << "101" << "" << "1500" << "fixed" << "open" << "101";
        QTest::newRow("emptied tank") << "H" << "102" << "" << "" << "open" << "open" << "102";
        QTest::newRow("readings the wrong way round") << "H" << "103" << "" << "" << "open" << "open" << "103";
        QTest::newRow("no last reading") << "H" << "104" << "" << "" << "open" << "open" << "104";
        // Under H the look-up ignores uses by other items, so O2's tank 201 counts as new for O1.
        // Under HOB the same number brings a message naming the other item; the number stays in
        // the box and the readings stay locked.
        QTest::newRow("another item's tank") << "H" << "201" << "" << "" << "open" << "open" << "201";
        QTest::newRow("no tank") << "H" << "" << "Please enter Tank #." << "" << "locked" << "locked" << "";
        QTest::newRow("HOB, emptied tank") << "HOB" << "102" << consumed << "" << "off" << "off" << "";
        QTest::newRow("HOB, used tank") << "HOB" << "101" << "" << "1500" << "fixed" << "open" << "101";
        QTest::newRow("HOB, another item's tank")
            << "HOB" << "201" << "This tank number is for Oxygen, small tank. Please make sure the right tank is entered and the corresponding measurement is correct."
            << "" << "locked" << "locked" << "201";
        QTest::newRow("HOB, tank of an item not in the catalogue")
            << "HOB" << "301" << "This tank number is for . Please make sure the right tank is entered and the corresponding measurement is correct."
            << "" << "locked" << "locked" << "301";
    }
    void theTankLookUp()
    {
        QFETCH(QString, client);
        QFETCH(QString, tank);
        QFETCH(QString, message);
        QFETCH(QString, initial);
        QFETCH(QString, initialState);
        QFETCH(QString, lastState);
        QFETCH(QString, tankAfter);
        // Set after init() has already built and shown the form, so the form has to read the
        // client code at the look-up and not when it is constructed.
        core::session().HospitalInfo.ClientCode = client;
        MessageScript script;
        if (!message.isEmpty())
            script.expectMessage(message, Notification, ui::Icon::Information);
        typeEnter("txtTank", tank);
        QVERIFY(script.done());
        // Turns the two widget flags into the words of the data table. Read-only and disabled are
        // told apart because the form combines them differently: a known reading gets both, a
        // missing tank number only the first, and a consumed tank only the second.
        const auto state = [](QLineEdit *b) {
            if (!b->isEnabled())
                return b->isReadOnly() ? QStringLiteral("fixed") : QStringLiteral("off");
            return b->isReadOnly() ? QStringLiteral("locked") : QStringLiteral("open");
        };
        QCOMPARE(box("txtInitialReading")->text(), initial);
        QCOMPARE(state(box("txtInitialReading")), initialState);
        QCOMPARE(state(box("txtLastReading")), lastState);
        QCOMPARE(box("txtTank")->text(), tankAfter);
    }

    void aUsedTankTakesOnFromItsLastReading()
    {
        MessageScript script;
        typeEnter("txtTank", QStringLiteral("101"));
        // Enter in the last reading updates the consumption label before anything is saved: 1500 -
        // 1350 = 150.
        typeEnter("txtLastReading", QStringLiteral("1350"));
        QCOMPARE(m_form->findChild<QLabel *>(QStringLiteral("lblConsumed"))->text(), QStringLiteral("150"));
        button("lblExit1")->click();
        QVERIFY(script.done());
        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_form->OxygenConsumed(), 150);
        const PSIReadingLine line = m_form->line();
        // The readings come back as text, and the mark is still "1", so the line goes on as a tank
        // reading.
        QCOMPARE(QStringList({line.IsPSIOxygen, line.InitialReading, line.LastReading, line.Tank}),
                 QStringList({"1", "1500", "1350", "101"}));
    }

    void theRefusals_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("last");
        // "initial", "last" (Enter in that box) or "save".
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");

        // The "-" skips the tank and the readings altogether, so Save is pressed on the form just
        // as it opened. The initial reading is the first thing it complains about.
        QTest::newRow("Save before a look-up") << "-" << "-" << "save" << "INVALID Initial Reading! It should be greater than zero(0)";
        QTest::newRow("initial 0, Enter") << "0" << "" << "initial" << "INVALID Initial Reading! It should be > 0";
        QTest::newRow("last above initial, Enter in the initial") << "100" << "200" << "initial" << "INVALID Initial Reading! It should be > Last Reading";
        // Enter in the initial box lets equal readings pass, hence the empty message, while Enter
        // in the last box and Save both refuse them. The wording also differs between Enter and
        // Save, so the rows are not interchangeable.
        QTest::newRow("equal readings, Enter in the initial") << "100" << "100" << "initial" << "";
        QTest::newRow("equal readings, Enter in the last") << "100" << "100" << "last" << "INVALID Last Reading! It should be < Initial Reading";
        QTest::newRow("equal readings, Save") << "100" << "100" << "save" << "INVALID Last Reading! It should be less than the Initial Reading";
        QTest::newRow("last above initial, Save") << "100" << "200" << "save" << "INVALID Initial Reading! It should be greater than the Last Reading";
        // An empty last reading is refused although a typed 0 is valid, as the consumption test
        // shows, so emptiness must be checked apart from the number.
        QTest::newRow("no last reading, Save") << "100" << "" << "save" << "INVALID Last Reading! It should be greater than zero or equal to zero(0).";
        // With "abc" dropped at the keyboard the last box stays empty, so the refusal is the same
        // as in the row above.
        QTest::newRow("letters are not typed") << "1a0" << "abc" << "save" << "INVALID Last Reading! It should be greater than zero or equal to zero(0).";
    }
    void theRefusals()
    {
        QFETCH(QString, initial);
        QFETCH(QString, last);
        QFETCH(QString, action);
        QFETCH(QString, message);
        MessageScript script;
        // Both boxes are filled without Enter, so the action below is the first to check them and
        // just one message can be due.
        if (initial != u"-") {
            typeEnter("txtTank", QStringLiteral("55"));
            QTest::keyClicks(box("txtInitialReading"), initial);
            QTest::keyClicks(box("txtLastReading"), last);
        }
        if (!message.isEmpty())
            script.expectMessage(message, Notification, ui::Icon::Critical);
        if (action == u"save")
            button("lblExit1")->click();
        else
            QTest::keyClick(box(action == u"initial" ? "txtInitialReading" : "txtLastReading"), Qt::Key_Return);
        // The form must stay open with a consumption of 0 in every row, including the one where
        // Enter is accepted, since only a successful save sets a result.
        QVERIFY(script.done());
        QVERIFY(m_form->isVisible());
        QCOMPARE(m_form->OxygenConsumed(), 0);
    }

    // Typing a number is not enough: the boxes stay locked as they were at opening until Enter
    // runs the look-up, so readings cannot be entered for a tank that was not checked.
    void aTankTypedWithoutEnterLeavesTheReadingsLocked()
    {
        QTest::keyClicks(box("txtTank"), QStringLiteral("105"));
        QVERIFY(box("txtInitialReading")->isReadOnly());
        QVERIFY(box("txtLastReading")->isReadOnly());
    }

    void theConsumptionIsRoundedToAWholePSI_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("consumed");
        // Halves go to the even neighbour: 100 - 87.5 = 12.5 gives 12, and 100 - 86.5 = 13.5 gives
        // 14. Ordinary rounding up of halves would give 13 in this row and still pass the next
        // one, so both are needed.
        QTest::newRow("12.5 to 12") << "100" << "87.5" << 12;
        QTest::newRow("13.5 to 14") << "100" << "86.5" << 14;
        QTest::newRow("last reading 0") << "100" << "0" << 100;
        // Reading the number stops at the slash, so "12/5" counts as 12 and is not refused.
        QTest::newRow("12/5 reads 12") << "12/5" << "0" << 12;
        // 100000 does not fit in a 16-bit integer, so this row fails if the result is ever
        // narrowed to one.
        QTest::newRow("above 16 bits") << "100000" << "0" << 100000;
    }
    void theConsumptionIsRoundedToAWholePSI()
    {
        QFETCH(QString, initial);
        QFETCH(QString, last);
        QFETCH(int, consumed);
        MessageScript script;
        saveReadings(initial, last);
        QVERIFY(script.done());
        QCOMPARE(m_form->OxygenConsumed(), consumed);
        // The line keeps the readings exactly as typed, "87.5" or even "12/5"; rounding touches
        // only the consumption.
        QCOMPARE(m_form->line().InitialReading, initial);
        QCOMPARE(m_form->line().LastReading, last);
    }

    void everyOtherWayOutClearsTheTankReading_data()
    {
        QTest::addColumn<QString>("exit");
        QTest::newRow("Close") << "lblExit0";
        QTest::newRow("the heading's image") << "imgLegend";
        // An empty name stands for the Esc key, as there is no button to look up.
        QTest::newRow("Esc") << "";
    }
    void everyOtherWayOutClearsTheTankReading()
    {
        QFETCH(QString, exit);
        MessageScript script;
        // The form is filled to the point where Save would succeed with 150, so the zero and the
        // empty fields checked below can only come from the way out.
        typeEnter("txtTank", QStringLiteral("101"));
        QTest::keyClicks(box("txtLastReading"), QStringLiteral("1350"));
        // Leaving this way asks nothing: the script is empty, so no confirmation is expected even
        // though readings have been typed.
        if (exit.isEmpty())
            QTest::keyClick(box("txtLastReading"), Qt::Key_Escape);
        else
            button(exit.toLatin1().constData())->click();
        QVERIFY(script.done());
        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_form->OxygenConsumed(), 0);
        const PSIReadingLine line = m_form->line();
        QCOMPARE(QStringList({line.IsPSIOxygen, line.InitialReading, line.LastReading, line.Tank}), QStringList({"0", "", "", ""}));
    }

    void aFailedLookUpShowsTheErrorBoxAndStaysOpen()
    {
        // Armed here and not in init(), so that the inserts there go through and the failure falls
        // on the look-up that Enter starts.
        m_db.conn().failStatement(1);
        MessageScript script;
        script.expectErrorBox();
        typeEnter("txtTank", QStringLiteral("101"));
        QVERIFY(script.done());
        QVERIFY(m_form->isVisible());
        // A failed look-up has decided nothing about the tank, so the initial reading must stay
        // locked as it was before Enter.
        QVERIFY(box("txtInitialReading")->isReadOnly());
    }
};

SURGIVANT_TEST_MAIN(tst_frmPSIReading)
#include "tst_frmPSIReading.moc"
