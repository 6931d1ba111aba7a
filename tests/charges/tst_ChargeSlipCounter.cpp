/*
 * Tests how charge slip numbers are drawn from the counter row in tbORChargeSlip, put into their
 * printed form and set by hand on the verification screen. A draw hands out the counter's value
 * and leaves the counter one past it, stepping over numbers that bills already carry.
 * DrawChargeSlipNumber also marks the session's SlipNumberDrawn, and while that is set it gives
 * back the number in hand. Most tests add the counter row first, act, and then read the counter
 * back. Screen tests script the expected boxes before the click or call that raises them.
 */
#include "ChargeSlipCounter.h"
#include "ChargesScreens.h"
#include "ComponentFactory.h"
#include "Connection.h"
#include "MessageScript.h"
#include "ProcessState.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SharedComponents.h"
#include "clsCodeSearch.h"
#include "frmPickList.h"
#include "SessionDatabase.h"
#include "SettingRows.h"
#include "TestMain.h"
#include "Workstations.h"
#include "frmChargeSlipVerification.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QSet>
#include <QTest>

using charges::ChargeSlipSeries;

class tst_ChargeSlipCounter : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // The four defaults differ, so a number drawn or a counter moved shows which series it came
    // from. A test that skips this call has no counter row.
    bool addCounter(qint64 chargeSlip = 100, qint64 outPatient = 10, qint64 inPatient = 20, qint64 assessment = 30)
    {
        return m_db.insert(QStringLiteral("STATION..tbORChargeSlip"),
                           {{QStringLiteral("ChargeSlip"), chargeSlip}, {QStringLiteral("OChargeSlip"), outPatient},
                            {QStringLiteral("IChargeSlip"), inPatient}, {QStringLiteral("AssessNum"), assessment}});
    }
    qint64 counter(const QString &column)
    {
        // A column name cannot be bound as a value, so it is put into the statement's text;
        // callers pass the table's own column names.
        return m_db.scalar(QStringLiteral("SELECT %1 FROM STATION..tbORChargeSlip").arg(column)).toLongLong();
    }
    // Makes a slip number count as used: the draw looks for it in Refnum, with its letters, as in
    // "C100O".
    bool addBill(const QString &refNum)
    {
        return m_db.insert(QStringLiteral("BILLING..tbBillDailyBill"),
                           {{QStringLiteral("IDNum"), QStringLiteral("A1")}, {QStringLiteral("Refnum"), refNum}});
    }

    // Opened as the main window opens it, for a signed-in user of the station given.
    void openSettingScreen(const QString &userStation, const std::function<void(QDialog &)> &use)
    {
        // The employee code here has to equal the session's below, as that is how the user's
        // station is found.
        QVERIFY(m_db.insert(QStringLiteral("PASSWORD..tbpasswordmain"), {{QStringLiteral("EmployeeID"), QStringLiteral("RN100")},
                                                                         {QStringLiteral("LastName"), QStringLiteral("Cruz")},
                                                                         {QStringLiteral("Station"), userStation}}));
        core::session().CurrentUser.EmployeeCode = QStringLiteral("RN100");
        for (const auto &[code, name] : {std::pair{"OR", "Operating Room"}, {"DR", "Delivery Room"}, {"ICU", "Intensive Care Unit"}})
            QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoStation"), {{QStringLiteral("StationID"), QLatin1String(code)},
                                                                            {QStringLiteral("Station"), QLatin1String(name)}}));
        // A reference into the shared components, so that assigning to it sets the very component
        // the screen will use.
        auto &search = core::sharedComponents().CodeSearch;
        search = components::CreateComponentAs<components::clsCodeSearch>(QStringLiteral("Drelbix.clsCodeSearch"));
        search->setConnection(m_db.conn());
        // Another caller left the component checking codes without its list.
        search->setSearchMode(false);
        // The screen is opened by name further down, so its name must be registered first.
        charges::registerChargesScreens();
        MessageScript script;
        script.expectDialog<charges::frmChargeSlipVerification>([&](charges::frmChargeSlipVerification &d) {
            // The screen may act on becoming active; waiting here puts that behind it before the
            // callback looks at the labels.
            QVERIFY(QTest::qWaitForWindowActive(&d));
            use(d);
            // Ends the dialog so that open() returns. A failed check inside the callback leaves
            // only the callback, so the screen is still closed.
            d.findChild<QToolButton *>(QStringLiteral("lblExit0"))->click();
        });
        core::screens().open(QStringLiteral("frmChargeSlipVerification"), nullptr);
        QVERIFY(script.done());
    }
    // Joins the code and name labels with a blank, as in "OR Operating Room".
    static QString stationShown(QDialog &d)
    {
        return d.findChild<QLabel *>(QStringLiteral("lblStation0"))->text() + u' '
               + d.findChild<QLabel *>(QStringLiteral("lblStation1"))->text();
    }

private Q_SLOTS:
    void init() { QVERIFY(m_db.open()); }
    void cleanup() { m_db.close(); }

    void theTextCounterOfEarlierVersionsKeepsItsNumber()
    {
        QFile step(QStringLiteral(":/hospital_db/schema/STATION/61040_charge_slip_series.sql"));
        QVERIFY(step.open(QIODevice::ReadOnly));
        // Puts the table back to a single text column, so that the schema step has the old shape
        // to convert.
        m_db.conn().executeScript(QStringLiteral("DROP TABLE STATION..tbORChargeSlip; CREATE TABLE STATION..tbORChargeSlip (CounterID IDENTITY, Chargeslip TEXT);"), true);
        // Blanks and leading zeros are there on purpose: the step must read the text as the number
        // 4127.
        QVERIFY(m_db.insert(QStringLiteral("STATION..tbORChargeSlip"), {{QStringLiteral("Chargeslip"), QStringLiteral(" 0004127 ")}}));
        m_db.conn().executeScript(QString::fromUtf8(step.readAll()), true);
        QCOMPARE(charges::drawChargeSlipSeries(m_db.conn(), ChargeSlipSeries::ChargeSlip), 4127);
        // The text table had no column for this series, so it starts from 1.
        QCOMPARE(charges::drawChargeSlipSeries(m_db.conn(), ChargeSlipSeries::OChargeSlip), 1);
        // One number was drawn from 4127. The draw from the other series leaves this counter
        // alone.
        QCOMPARE(counter(QStringLiteral("ChargeSlip")), 4128);
    }

    void formatPicture_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");
        // An empty mask gives the plain digits.
        QTest::newRow("no mask") << qint64(4127) << "" << "4127";
        QTest::newRow("zeros pad") << qint64(4127) << "0000000" << "0004127";
        QTest::newRow("hashes do not pad") << qint64(42) << "####" << "42";
        // Digits fill the mask from the right: 4127 becomes 04127 in the last five places, the
        // hyphen stays, and the two places left get zeros.
        QTest::newRow("literal kept") << qint64(4127) << "00-00000" << "00-04127";
        // A mask sets a least width, not a limit: digits beyond it are kept in front.
        QTest::newRow("longer than the mask") << qint64(1234567) << "0000" << "1234567";
    }
    void formatPicture()
    {
        QFETCH(qint64, n);
        QFETCH(QString, mask);
        // QTEST compares with the data column named in its second argument, so "text" needs no
        // QFETCH.
        QTEST(charges::formatSlipNumber(n, mask), "text");
    }

    void slipNumberFormats_data()
    {
        QTest::addColumn<QString>("cslipFormat");
        QTest::addColumn<QString>("fifteen");
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("number");
        // The one counter column that must move; the other three have to stay as they were.
        QTest::addColumn<QString>("advanced");
        QTest::newRow("plain") << "" << "0" << "2026001" << "C100O" << "ChargeSlip";
        // The fifteen format does not take effect while CSlipFormat is empty, so the number stays
        // plain and comes from the common series.
        QTest::newRow("plain even with the fifteen format") << "" << "1" << "2026001B" << "C100O" << "ChargeSlip";
        QTest::newRow("formatted") << "0000000" << "0" << "2026001B" << "C0000100O" << "ChargeSlip";
        // Blanks around the admission number are ignored, and one without a final B is an
        // in-patient's. The counter 20 in the six-zero mask is 000020, and after OC2 that gives
        // OC2000020.
        QTest::newRow("in-patient series") << "0000000" << "1" << " 2026001 " << "OC2000020" << "IChargeSlip";
        // The final B selects the out-patient counter: 10 becomes 000010 behind OC1.
        QTest::newRow("out-patient series") << "0000000" << "1" << " 2026001B " << "OC1000010" << "OChargeSlip";
    }
    void slipNumberFormats()
    {
        QFETCH(QString, cslipFormat);
        QFETCH(QString, fifteen);
        QFETCH(QString, admission);
        QFETCH(QString, advanced);
        QVERIFY(loadSettingRows(m_db, {{QStringLiteral("CSlipFormat"), cslipFormat},
                                       {QStringLiteral("FifteenCSlipFormat"), fifteen},
                                       {QStringLiteral("BirCSlipFormat"), QStringLiteral("000000")}}));
        QVERIFY(addCounter());
        QString current;
        QTEST(charges::DrawChargeSlipNumber(current, admission).value_or(QString()), "number");
        // The number is both returned and written to the caller's variable, and the two must
        // agree.
        QTEST(current, "number");
        QVERIFY(core::session().SlipNumberDrawn);
        const QHash<QString, qint64> before{{QStringLiteral("ChargeSlip"), 100}, {QStringLiteral("OChargeSlip"), 10},
                                            {QStringLiteral("IChargeSlip"), 20}, {QStringLiteral("AssessNum"), 30}};
        // Goes through all four counters, so a draw that moved a second series as well would fail
        // here.
        for (auto it = before.begin(); it != before.end(); ++it)
            QCOMPARE(counter(it.key()), it.value() + (it.key() == advanced ? 1 : 0));
    }

    void aSaveDrawsOnceUntilTheScreenLoadsAgain()
    {
        QVERIFY(addCounter());
        QString current;
        QCOMPARE(charges::DrawChargeSlipNumber(current, QStringLiteral("A1")), QStringLiteral("C100O"));
        // The first call marked the number as drawn, so this one gives it back without touching
        // the counter.
        QCOMPARE(charges::DrawChargeSlipNumber(current, QStringLiteral("A1")), QStringLiteral("C100O"));
        // Clearing the mark is what lets the next call draw afresh.
        core::session().SlipNumberDrawn = false;
        QCOMPARE(charges::DrawChargeSlipNumber(current, QStringLiteral("A1")), QStringLiteral("C101O"));
        // Three calls but two draws: 100 and 101 are gone, and 102 is next.
        QCOMPARE(counter(QStringLiteral("ChargeSlip")), 102);
    }

    void usedNumbersAreSkippedAndConsumed()
    {
        QVERIFY(addCounter());
        QVERIFY(addBill(QStringLiteral("C100O")));
        // Numbers in the out-patient bills count as used just like those in the daily bills.
        QVERIFY(m_db.insert(QStringLiteral("BILLING..tbBillOPDailyOut"),
                            {{QStringLiteral("IDNum"), QStringLiteral("A2")}, {QStringLiteral("Refnum"), QStringLiteral("C101O")}}));
        QVERIFY(addBill(QStringLiteral("C103O")));
        QString current;
        // 100 is in the daily bills and 101 in the out-patient bills, so 102 is given. The used
        // 103 is not reached yet and will be stepped over by a later draw.
        QCOMPARE(charges::DrawChargeSlipNumber(current, QStringLiteral("A1")), QStringLiteral("C102O"));
        // Skipped numbers are consumed too: the counter goes from 100 to 103 for one number given.
        QCOMPARE(counter(QStringLiteral("ChargeSlip")), 103);
    }

    void cashAssessmentsCountOnlyWithTheFifteenFormat()
    {
        QVERIFY(addCounter());
        QVERIFY(m_db.insert(QStringLiteral("BILLING..tbCashAssessment"), {{QStringLiteral("Refnum"), QStringLiteral("C100O")}}));
        // The last argument is false here, so the assessment's C100O does not count as used and is
        // given out.
        QCOMPARE(charges::drawUnusedSlipNumber(m_db.conn(), charges::chargeSlipShape({}, false, {}, {}), false),
                 QStringLiteral("C100O"));
        // The draw above moved the counter to 101; putting it back to 100 makes the second half
        // meet the same number.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..tbORChargeSlip SET ChargeSlip = 100")));
        QVERIFY(loadSettingRows(m_db, {{QStringLiteral("FifteenCSlipFormat"), QStringLiteral("1")}}));
        QString current;
        // With the setting on, C100O is taken by the assessment. The number is still plain, since
        // no CSlipFormat is set.
        QCOMPARE(charges::DrawChargeSlipNumber(current, QStringLiteral("A1")), QStringLiteral("C101O"));
    }

    void noCounterRowDrawsNothing()
    {
        // A number already in hand must survive a failed draw unchanged, and the draw must not be
        // marked as done.
        QString current = QStringLiteral("C5O");
        QCOMPARE(charges::DrawChargeSlipNumber(current, QStringLiteral("A1")), std::nullopt);
        QCOMPARE(current, QStringLiteral("C5O"));
        QVERIFY(!core::session().SlipNumberDrawn);
        QCOMPARE(charges::NoCounterRowText(), QStringLiteral("No chargeslip sequence number set for Station OR."));
    }

    void workstationsDrawingAtOnceNeverShareANumber()
    {
        QVERIFY(addCounter(1, 1, 1, 1));
        // One used number within the range that will be drawn, so that skipping is tested under
        // competition as well.
        QVERIFY(addBill(QStringLiteral("C5O")));
        const int workstations = 8;
        const int draws = 25;
        // Guards the two lists, which all the workers append to.
        QMutex mutex;
        QStringList numbers;
        QList<qint64> assessments;
        const QStringList errors = runWorkstations(m_db, workstations, [&](db::Connection &c, int) {
            for (int i = 0; i < draws; ++i) {
                const std::optional<QString> number =
                    charges::drawUnusedSlipNumber(c, charges::chargeSlipShape({}, false, {}, {}), false);
                const std::optional<qint64> assessment = charges::drawChargeSlipSeries(c, ChargeSlipSeries::AssessNum);
                // Taken only after both draws, so the draws themselves still run against each
                // other. Locking earlier would line them up and hide a clash.
                QMutexLocker lock(&mutex);
                // A draw that gave nothing is recorded as an empty text or -1, so repeated
                // failures show up as duplicates below.
                numbers.append(number.value_or(QString()));
                assessments.append(assessment.value_or(-1));
            }
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        const int total = workstations * draws;
        // 8 workstations with 25 draws make 200 numbers; the set is that large only if none came
        // twice.
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), total);
        QVERIFY(!numbers.contains(QStringLiteral("C5O")));
        QCOMPARE(QSet<qint64>(assessments.begin(), assessments.end()).size(), total);
        // Starting at 1, 200 numbers given and C5O stepped over leave the counter at 202.
        QCOMPARE(counter(QStringLiteral("ChargeSlip")), 1 + total + 1);
        // No assessment number is skipped, so this counter ends at 201.
        QCOMPARE(counter(QStringLiteral("AssessNum")), 1 + total);
    }

    void settingScreenStores_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<qint64>("stored");
        const QString available = QStringLiteral("Available Charge Slip Number : ");
        const QString invalid = QStringLiteral("Please enter a valid charge slip number.");
        // Blanks around the number are dropped before it is checked.
        QTest::newRow("free number") << " 500 " << available + "500" << qint64(500);
        // 300 and 301 are on bills, so 302 is offered and stored. It is the next number to be
        // drawn, not one already spent, so the counter is not 303.
        QTest::newRow("used numbers skipped") << "300" << available + "302" << qint64(302);
        // 100 is the default of addCounter: refused input leaves the counter untouched, here and
        // in the two rows below.
        QTest::newRow("empty box stores nothing") << "" << invalid << qint64(100);
        QTest::newRow("zero") << "0" << invalid << qint64(100);
        QTest::newRow("decimal") << "12.5" << invalid << qint64(100);
    }
    void settingScreenStores()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QVERIFY(addCounter());
        QVERIFY(addBill(QStringLiteral("C300O")));
        QVERIFY(addBill(QStringLiteral("C301O")));
        MessageScript script;
        charges::frmChargeSlipVerification form;
        auto *box = form.findChild<QLineEdit *>(QStringLiteral("txtChargeSlip"));
        QVERIFY(box);
        box->setText(typed);
        script.expectMessage(message, QStringLiteral("Notification"), ui::Icon::Information);
        // Called directly on a form that is not shown, so that only the check and the storing are
        // tested, without keys.
        form.SetNextChargeSlip();
        QVERIFY(script.done());
        QTEST(counter(QStringLiteral("ChargeSlip")), "stored");
    }

    void settingScreenKeys()
    {
        QVERIFY(addCounter());
        MessageScript script;
        charges::frmChargeSlipVerification form;
        auto *box = form.findChild<QLineEdit *>(QStringLiteral("txtChargeSlip"));
        box->setText(QStringLiteral("7"));
        // setText leaves the cursor at the end, so the keys follow the 7. The point is let into
        // the box and nothing is said while typing.
        QTest::keyClicks(box, QStringLiteral("0."));
        QCOMPARE(box->text(), QStringLiteral("70."));
        QVERIFY(script.shown().isEmpty());
        // The point is taken out again, as a decimal would be refused on Enter.
        box->setText(QStringLiteral("70"));
        script.expectMessage(QStringLiteral("Available Charge Slip Number : 70"), QStringLiteral("Notification"),
                             ui::Icon::Information);
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(script.done());
        QCOMPARE(counter(QStringLiteral("ChargeSlip")), 70);
    }

    void aUserOfEveryStationPicksTheStationShown()
    {
        QVERIFY(addCounter(300));
        QVERIFY(addBill(QStringLiteral("C300O")));
        QVERIFY(addBill(QStringLiteral("C301O")));
        openSettingScreen(QStringLiteral("ALL"), [this](QDialog &d) {
            QCOMPARE(stationShown(d), QStringLiteral("OR Operating Room"));
            auto *box = d.findChild<QLineEdit *>(QStringLiteral("txtChargeSlip"));
            // The box opens with the counter as it stands, though a bill already has 300; it moves
            // on only when a number is set.
            QCOMPARE(box->text(), QStringLiteral("300"));
            box->setText(QStringLiteral("500"));
            auto *imgSearch = d.findChild<QToolButton *>(QStringLiteral("imgSearch"));
            QVERIFY(imgSearch->isEnabled());

            // A second script for the boxes that come up while the outer script's dialog is still
            // open.
            MessageScript pick;
            pick.expectDialog<components::frmPickList>([](components::frmPickList &list) {
                // The three stations stored by openSettingScreen.
                QCOMPARE(list.rowCount(), 3);
                QVERIFY(list.selectCode(QStringLiteral("DR")));
                QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
            });
            // The counter is read again and moved past the numbers already used; the typed 500 is not stored.
            pick.expectMessage(QStringLiteral("Available Charge Slip Number : 302"), QStringLiteral("Notification"),
                               ui::Icon::Information);
            QTest::mouseClick(imgSearch, Qt::LeftButton);
            QVERIFY(pick.done());
            QCOMPARE(stationShown(d), QStringLiteral("DR Delivery Room"));
            QCOMPARE(box->text(), QStringLiteral("302"));
            QCOMPARE(counter(QStringLiteral("ChargeSlip")), 302);

            // The box closing activates the screen again: the station picked stays.
            QEvent activate(QEvent::WindowActivate);
            // sendEvent delivers at once and does not take ownership, so the event can live on the
            // stack and the label can be checked right after.
            QCoreApplication::sendEvent(&d, &activate);
            QCOMPARE(stationShown(d), QStringLiteral("DR Delivery Room"));

            // A list closed without a pick changes nothing and stores nothing.
            MessageScript cancel;
            cancel.expectDialog<components::frmPickList>([](components::frmPickList &list) { list.reject(); });
            QTest::mouseClick(imgSearch, Qt::LeftButton);
            QVERIFY(cancel.done());
            QCOMPARE(stationShown(d), QStringLiteral("DR Delivery Room"));
        });
    }

    void theStationListIsOnlyForAUserOfEveryStation_data()
    {
        QTest::addColumn<QString>("station");
        QTest::newRow("the operating room") << QStringLiteral("OR");
        // A user without a station is treated like one of the operating room: OR is shown and the
        // search button is disabled.
        QTest::newRow("none recorded") << QString();
    }
    void theStationListIsOnlyForAUserOfEveryStation()
    {
        QFETCH(QString, station);
        QVERIFY(addCounter());
        openSettingScreen(station, [](QDialog &d) {
            QCOMPARE(stationShown(d), QStringLiteral("OR Operating Room"));
            QVERIFY(!d.findChild<QToolButton *>(QStringLiteral("imgSearch"))->isEnabled());
        });
    }

    // The number 5 would be valid, so the message comes from the missing counter row and not from
    // the input check.
    void settingScreenWithoutACounterRow()
    {
        MessageScript script;
        charges::frmChargeSlipVerification form;
        form.findChild<QLineEdit *>(QStringLiteral("txtChargeSlip"))->setText(QStringLiteral("5"));
        script.expectMessage(QStringLiteral("No chargeslip sequence number set for Station OR."),
                             QStringLiteral("Notification"), ui::Icon::Information);
        form.SetNextChargeSlip();
        QVERIFY(script.done());
    }
};

SURGIVANT_TEST_MAIN(tst_ChargeSlipCounter)
#include "tst_ChargeSlipCounter.moc"
