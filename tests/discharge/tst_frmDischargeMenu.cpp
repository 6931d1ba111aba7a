/*
 * Drives frmDischargeMenu, the window for room transfer and discharge, from an open patient chart.
 * A test queues the window with a lambda that works its controls, then the questions, validations
 * and messages that those clicks bring up, and only then calls openWindow(), during which the
 * whole script runs. The outcome is read back from the database through stored() and transfers(),
 * and from the chart through chartRoom(). The server's time is fixed, so dates and times can be
 * compared exactly. One test builds the form on its own to check how its option buttons affect
 * each other.
 */
#include "ChartStation.h"
#include "Connection.h"
#include "TestMain.h"
#include "frmDischargeMenu.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>

using discharge::frmDischargeMenu;

namespace {

const QString User = ChartStation::User;
const QString Code = ChartStation::Code;
// Fixed as the server's time in init(). It carries seconds, so a time cut to minutes on its way
// into the window would be noticed.
const QDateTime Now(QDate(2026, 12, 27), QTime(9, 30, 15));
const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
// Compared as it stands, with its two spaces before "to". The room in it is the one typed, so the
// tests that use it must type 302.
const QString TransferQuestion = QStringLiteral("Are you sure you want to Transfer this patient  to Room 302?");

template<class W>
W *child(const QWidget &form, const QString &name)
{
    // The search goes down through nested children, so controls on the hidden tab are found as
    // well. A wrong name or type gives null, which the helpers below dereference.
    return form.findChild<W *>(name);
}
void click(const QWidget &form, const char *name) { child<QPushButton>(form, QLatin1String(name))->click(); }
QString text(const QWidget &form, const char *name) { return child<QLineEdit>(form, QLatin1String(name))->text(); }
QRadioButton *option(const QWidget &form, const QString &name) { return child<QRadioButton>(form, name); }

// The new room typed as a user types it, then Enter, which looks it up.
void typeRoom(frmDischargeMenu &f, const QString &room)
{
    auto *box = child<QLineEdit>(f, QStringLiteral("txtNewRoom"));
    box->setFocus();
    // Without this the new room would be added to the one typed before, 302 followed by 999,
    // instead of replacing it.
    box->selectAll();
    QTest::keyClicks(box, room);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

class tst_frmDischargeMenu : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Declared after m_db, so it is destroyed first; the chart it holds works on that database.
    ChartStation m_station;

    // Read from the chart's own box and not from the database, so it shows whether the chart was
    // told of a transfer.
    QString chartRoom() const { return m_station.chart()->findChild<QLineEdit *>(QStringLiteral("txtRoom"))->text(); }
    // The chart's patient, then "Discharge Patient / Room Transfer" comes next; `act` drives the window.
    bool expectWindow(MessageScript &script, std::function<void(frmDischargeMenu &)> act)
    {
        // The result says whether the chart could be brought up; callers wrap it in QVERIFY so
        // that a test stops there and not in a later step.
        return m_station.expectWindow<frmDischargeMenu>(script, std::move(act));
    }
    // Everything queued must be in place before this call, since the tests check script.done()
    // straight after it.
    void openWindow() { m_station.clickSide(4); }
    QString stored()
    {
        // Gives room, discharge date, result and disposition of patient A1 joined by bars. A
        // patient not discharged has the last three empty: "201|||". If the row is missing, the
        // whole string is empty, without bars.
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT RoomID, DcrDate, ResultID, DispositionID FROM PATIENT_DATA..tbPatient "
                                                            "WHERE IDNum = 'A1'"));
        return rs.next() ? QStringList{rs.text(0), rs.dateTime(QStringLiteral("DcrDate")).toString(Qt::ISODate), rs.text(2), rs.text(3)}.join(u'|')
                         : QString();
    }
    QStringList transfers()
    {
        // One string for each transfer on record, as time, old room, new room and user. The query
        // has no condition, so an empty list means that no transfer was written for anyone.
        QStringList out;
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT TransferDate, FromRoomID, ToRoomID, UserID FROM PATIENT_DATA..tbPatientRoomTransfer"));
        while (rs.next())
            out.append(QStringList{rs.dateTime(QStringLiteral("TransferDate")).toString(Qt::ISODate), rs.text(1), rs.text(2), rs.text(3)}.join(u'|'));
        return out;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        // Set before the chart and the window open, as the window takes its transfer time and its
        // latest discharge date from the server.
        m_db.conn().setFixedServerTime(Now);
        QVERIFY(m_station.open(m_db, QStringLiteral("|4")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoStation (StationID, Station) VALUES ('2N', '2nd Floor North Wing'), "
                                         "('3S', '3rd Floor South Wing')")));
        // The two rooms belong to different stations, so the station shown after typing 302 can
        // only come from looking that room up.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, StationID, RoomRate) VALUES "
                                         "('201', 'A', '2N', 1200), ('302', 'C', '3S', 4200)")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, Sex) VALUES ('H1', 'Cruz', 'Ana', 'F')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('D1', 'Reyes', 'Jose')")));
        // Room 201, the admission time and doctor D1 come back in the checks: as the old room, as
        // the earliest discharge date and as the discharging doctor.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID, AttendingDoctorID1) VALUES "
                                         "('A1', 'H1', '2026-12-01 08:00:00', '201', 'D1')")));
    }
    void cleanup()
    {
        // The chart was opened on this database, so it is closed before the connection goes.
        m_station.close();
        m_db.close();
    }

    // The window opens on its room-transfer tab, the discharge tab hidden, with the chart's room, the
    // station, and the server's time as the transfer time; the discharge date runs from the admission
    // to the server's time.
    void itOpensOnTheRoomTransfer()
    {
        MessageScript script;
        QVERIFY(expectWindow(script, [](frmDischargeMenu &f) {
            auto *tabs = child<QTabWidget>(f, QStringLiteral("SSTab1"));
            QCOMPARE(tabs->currentIndex(), 1);
            QCOMPARE(tabs->tabText(1), QStringLiteral("Room Transfer"));
            // The tab is hidden, not removed, so the transfer tab keeps index 1 and the discharge
            // controls still exist for the test that drives them.
            QVERIFY(!tabs->isTabVisible(0));
            QCOMPARE(text(f, "txtOldRoom"), QStringLiteral("201"));
            // This is not the station of room 201, which the seed puts in 2N, the 2nd Floor North
            // Wing.
            QCOMPARE(text(f, "txtOldStation"), QStringLiteral("Operating Room"));
            QCOMPARE(child<QTimeEdit>(f, QStringLiteral("dtpTimeTransfer"))->time(), Now.time());
            auto *dcr = child<QDateTimeEdit>(f, QStringLiteral("dtpDCR_0"));
            QCOMPARE(dcr->dateTime(), Now);
            // The limits keep a discharge between the admission of 1 December, 08:00, and the
            // present server time.
            QCOMPARE(dcr->minimumDateTime(), QDateTime(QDate(2026, 12, 1), QTime(8, 0)));
            QCOMPARE(dcr->maximumDateTime(), Now);
            QCOMPARE(text(f, "txtADMDate"), QStringLiteral("12/01/2026"));
            QCOMPARE(text(f, "txtADMTime"), QStringLiteral("08:00:00 AM"));
            // Leaves the window without a transfer; no question is queued, so none may come up.
            click(f, "cmdTransfer_1");
        }));
        openWindow();
        QVERIFY(script.done());
    }

    // A blank room is refused with its box; a known one takes the room's own identifier and station,
    // an unknown one typed after it shows no station and goes no further than the box. No to the question closes the window; a cancelled validation
    // keeps it; a signed transfer moves the patient, tells so, closes and the chart shows the new room.
    void aTransferAsksAndMoves()
    {
        // A second user, different from the one signed in, so that the record shows whose name a
        // transfer carries.
        QVERIFY(validation::addUser(m_db, QStringLiteral("1002"), QStringLiteral("nurse2"), QStringLiteral("|4")));
        MessageScript script;
        QVERIFY(expectWindow(script, [&](frmDischargeMenu &f) {
            // Clicked with no room typed yet; this uses up the first message queued below.
            click(f, "cmdTransfer_0");
            typeRoom(f, QStringLiteral("302"));
            QCOMPARE(text(f, "txtNewStation"), QStringLiteral("3rd Floor South Wing"));
            typeRoom(f, QStringLiteral("999"));
            QCOMPARE(text(f, "txtNewRoom"), QStringLiteral("999"));
            QCOMPARE(text(f, "txtNewStation"), QString());
            // No message is queued for this click: with an unknown room the transfer stops
            // silently, before the question.
            click(f, "cmdTransfer_0");
            QVERIFY(f.isVisible());
            typeRoom(f, QStringLiteral("302"));
            QCOMPARE(text(f, "txtNewStation"), QStringLiteral("3rd Floor South Wing"));
            // Later than the server's 09:30:15 on purpose. The record must join the server's date
            // with this time, giving 2026-12-27T14:05:09.
            child<QTimeEdit>(f, QStringLiteral("dtpTimeTransfer"))->setTime(QTime(14, 5, 9));
            click(f, "cmdTransfer_0");
            QVERIFY(f.isVisible());
            // The question was answered Yes but the validation was cancelled, so nothing may have
            // been written yet.
            QVERIFY(transfers().isEmpty());
            click(f, "cmdTransfer_0");
        }));
        // The steps follow the clicks above: the blank room takes this message, the third click a
        // question and a cancelled validation, the fourth a question, a signature and the success
        // message.
        script.expectMessage(QStringLiteral("Can't save a blank new room."), Notification, ui::Icon::Information);
        script.expectMessage(TransferQuestion, Confirmation, ui::Icon::Question, QMessageBox::Yes);
        validation::expectValidationCancelled(script);
        script.expectMessage(TransferQuestion, Confirmation, ui::Icon::Question, QMessageBox::Yes);
        validation::expectValidation(script, QStringLiteral("1002"), QStringLiteral("nurse2"));
        script.expectMessage(QStringLiteral("Patient Successfully Transfered to 302."), Notification, ui::Icon::Information);
        openWindow();
        QVERIFY(script.done());
        QCOMPARE(chartRoom(), QStringLiteral("302"));
        // Moved by the user who signed.
        QCOMPARE(transfers(), QStringList{QStringLiteral("2026-12-27T14:05:09|201|302|1002")});
        // Only the room has changed; the discharge columns stay empty.
        QCOMPARE(stored(), QStringLiteral("302|||"));
        // The chart reads its patient again; the header keeps the room it now holds.
        QTRY_VERIFY(m_station.chart()->isReady());
        QCOMPARE(chartRoom(), QStringLiteral("302"));
    }

    void noToTheQuestionClosesTheWindow()
    {
        MessageScript script;
        QVERIFY(expectWindow(script, [](frmDischargeMenu &f) {
            typeRoom(f, QStringLiteral("302"));
            click(f, "cmdTransfer_0");
            QVERIFY(!f.isVisible());
        }));
        // No validation is queued after the No, so the window must close without asking for a
        // signature.
        script.expectMessage(TransferQuestion, Confirmation, ui::Icon::Question, QMessageBox::No);
        openWindow();
        QVERIFY(script.done());
        QVERIFY(transfers().isEmpty());
        QCOMPARE(chartRoom(), QStringLiteral("201"));
    }

    // A failing transfer shows the common error box, writes nothing and keeps the window open.
    void aFailingTransferKeepsTheWindow()
    {
        MessageScript script;
        QVERIFY(expectWindow(script, [&](frmDischargeMenu &f) {
            typeRoom(f, QStringLiteral("302"));
            click(f, "cmdTransfer_0");
            QVERIFY(f.isVisible());
            // Checked with the window still open: the failure must not leave a transfer row
            // behind. The patient's own row is checked after the window has closed.
            QVERIFY(transfers().isEmpty());
            click(f, "cmdTransfer_1");
        }));
        script.expectMessage(TransferQuestion, Confirmation, ui::Icon::Question, QMessageBox::Yes);
        // The failure is armed in the validation step, so the reads that opened the window and
        // looked up room 302 are already done and cannot be the ones to fail.
        validation::expectValidationThen(script, User, Code, [this] { m_db.conn().failStatement(3); });
        script.expectErrorBox();
        openWindow();
        QVERIFY(script.done());
        QCOMPARE(stored(), QStringLiteral("201|||"));
        QCOMPARE(chartRoom(), QStringLiteral("201"));
    }

    // "Died" goes only with "Autopsied": the disposition chooses or clears it, and a result clicked
    // gives way to it while "Autopsied" stands.
    void diedGoesWithAutopsied_data()
    {
        // Button numbers start at 0 and the codes at 1, so optResults_0 gives "1" and
        // optDisposition_3 gives "4". Number 3 is "Died" among the results and "Autopsied" among
        // the dispositions.
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("disposition");
        QTest::newRow("recovered, discharged") << QStringList{"optResults_0", "optDisposition_0"} << "1" << "1";
        QTest::newRow("autopsied chooses died") << QStringList{"optResults_1", "optDisposition_3"} << "4" << "4";
        // Taking "Autopsied" back clears the result instead of restoring or guessing one, so the
        // user has to choose again.
        QTest::newRow("discharged clears died") << QStringList{"optDisposition_3", "optDisposition_0"} << "" << "1";
        QTest::newRow("a result gives way to died") << QStringList{"optDisposition_3", "optResults_0"} << "4" << "4";
        // The other direction of the rule: with another disposition standing, a click on "Died"
        // does not hold and the result stays empty.
        QTest::newRow("died alone is no result") << QStringList{"optDisposition_1", "optResults_3"} << "" << "2";
        QTest::newRow("nothing chosen") << QStringList{} << "" << "";
    }
    void diedGoesWithAutopsied()
    {
        QFETCH(QStringList, clicks);
        // Built directly and never shown. click() works on hidden buttons too, so neither the
        // chart nor a script is needed here.
        frmDischargeMenu f;
        for (const QString &name : clicks)
            option(f, name)->click();
        QTEST(f.resultCode(), "result");
        QTEST(f.dispositionCode(), "disposition");
        // Each checked button adds one. The codes alone would not show two results checked at
        // once, so the buttons are counted; none checked is allowed.
        int results = 0;
        for (int i = 0; i < 5; ++i)
            results += option(f, QStringLiteral("optResults_%1").arg(i))->isChecked();
        QVERIFY(results <= 1);
    }

    // The hidden discharge tab, driven: a refusal keeps the window; then signed and confirmed, the
    // patient is discharged with the chosen codes by the signed-in user, and the window closes.
    void theDischargeTabDischarges()
    {
        QVERIFY(validation::addUser(m_db, QStringLiteral("1002"), QStringLiteral("nurse2"), QStringLiteral("|4")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNUM, RECORDSTATUS, NOTICEDATE) VALUES "
                                         "('A1', 'P', '2026-12-26 10:00:00')")));
        MessageScript script;
        QVERIFY(expectWindow(script, [&](frmDischargeMenu &f) {
            // Lies between the admission and the fixed server time, so the date box takes it
            // unchanged and it can be told from the default of 09:30:15.
            child<QDateTimeEdit>(f, QStringLiteral("dtpDCR_0"))->setDateTime(QDateTime(QDate(2026, 12, 27), QTime(8, 15, 0)));
            option(f, QStringLiteral("optDisposition_0"))->click();
            // Only a disposition is chosen so far, so this click ends in the message that asks for
            // both.
            click(f, "cmdOptions_0");
            QVERIFY(f.isVisible());
            option(f, QStringLiteral("optResults_1"))->click();
            click(f, "cmdOptions_0");
            QVERIFY(f.isVisible());
            // Still the admission's values: a result and a disposition chosen in the window are
            // not written before the discharge is confirmed.
            QCOMPARE(stored(), QStringLiteral("201|||"));
            click(f, "cmdOptions_0");
            QVERIFY(!f.isVisible());
        }));
        const QString warning = QStringLiteral("The Patient is about to be discharged. Do you want to proceed?");
        // Belongs to the first click; the steps after it are shared by the other two. A No to the
        // warning and a cancelled validation both come before the run that discharges.
        script.expectMessage(QStringLiteral("Please choose the result and the disposition."), Notification, ui::Icon::Warning);
        validation::expectValidation(script, User, Code);
        script.expectMessage(warning, QStringLiteral("WARNING"), ui::Icon::Critical, QMessageBox::No);
        validation::expectValidationCancelled(script);
        script.expectMessage(QStringLiteral("Do you really want to discharge the patient?"), Confirmation, ui::Icon::Information,
                             QMessageBox::Yes);
        validation::expectValidation(script, QStringLiteral("1002"), QStringLiteral("nurse2"));
        script.expectMessage(warning, QStringLiteral("WARNING"), ui::Icon::Critical, QMessageBox::Yes);
        script.expectMessage(QStringLiteral("Patient Successfully Discharged ."), QStringLiteral("Surgivant"), ui::Icon::NoIcon);
        openWindow();
        QVERIFY(script.done());
        // The room stays on the patient's row after the discharge. Result 2 comes from
        // optResults_1 and disposition 1 from optDisposition_0. The next check differs from the
        // transfer, which records the user who signed: here 1002 signs and 1001 is stored.
        QCOMPARE(stored(), QStringLiteral("201|2026-12-27T08:15:00|2|1"));
        // As the signed-in user, not the one who signed, from the chart's room, with the chart's attending doctor.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT DischargedBy || '|' || DischargeRoomID || '|' || DischargeDoctorID "
                                            "FROM PATIENT_DATA..tbPatient WHERE IDNum = 'A1'"))
                     .toString(),
                 QStringLiteral("1001|201|D1"));
    }
};

// Needed after the class because Q_OBJECT is used in a .cpp file, whose moc output no header
// brings in.
SURGIVANT_TEST_MAIN(tst_frmDischargeMenu)
#include "tst_frmDischargeMenu.moc"
