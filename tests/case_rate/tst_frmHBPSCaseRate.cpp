/*
 * Drives the discharge order window in case-rate mode through the patient chart, on a database and
 * a server time set up afresh for each test row. A test writes its settings and saved rows, queues
 * the windows and boxes it expects in a MessageScript, and then clicks the chart's button. The
 * callback queued for the window reads the controls, works them and has to close the form. Rows
 * must be in place before the chart opens, and expectations before the click, because the whole
 * visit is taken to be over when the click returns and script.done() is checked.
 */
#include "../discharge/ChartStation.h"
#include "Connection.h"
#include "FlexGrid.h"
#include "SettingRows.h"
#include "TestMain.h"
#include "ReferenceDump.h"
#include "ReportEngine.h"
#include "ReportPreview.h"
#include "PageDocument.h"
#include "frmHBPSCaseRate.h"
#include "frmReportViewer.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>

using case_rate::frmHBPSCaseRate;

namespace {

const QString User = ChartStation::User;
const QString Code = ChartStation::Code;
const QString Doctor = QStringLiteral("3001");
const QString DoctorCode = QStringLiteral("doc");
// Server time of each test. Expected values are worked out from it: the clock label reads
// 12/27/2026 09:30:15 AM, and an order time 30 minutes back is 09:00:15.
const QDateTime Now(QDate(2026, 12, 27), QTime(9, 30, 15));
const QString Notification = QStringLiteral("Notification");
const QString Sent = QStringLiteral("Sorry, discharge order was already sent. You can no longer modify the data.");

// Looks a control up by object name at any depth, as findChild searches recursively. A wrong name
// or a control of another type gives null, and the warning then tells which name was asked for.
template<class W>
W *child(const QWidget &form, const QString &name)
{
    W *w = form.findChild<W *>(name);
    if (!w)
        qWarning("No control %s", qPrintable(name));
    return w;
}
QPushButton *button(const QWidget &form, const char *name) { return child<QPushButton>(form, QLatin1String(name)); }
QWidget *control(const QWidget &form, const char *name) { return child<QWidget>(form, QLatin1String(name)); }
QString panel(const QWidget &form, int n) { return child<QLabel>(form, QStringLiteral("StatusBar1_%1").arg(n))->text(); }
QDateEdit *date(const QWidget &form, const char *name) { return child<QDateEdit>(form, QLatin1String(name)); }
QPlainTextEdit *text(const QWidget &form, const char *name) { return child<QPlainTextEdit>(form, QLatin1String(name)); }
// "1" enabled, "0" disabled, "-" hidden, for each control in turn.
QString states(const QWidget &form, std::initializer_list<const char *> names)
{
    QString s;
    for (const char *name : names) {
        const QWidget *w = control(form, name);
        // Hidden is tested first, so a control that is both hidden and disabled gives "-".
        // isHidden tells of the control itself and stays false when just a parent is hidden,
        // whereas isEnabled is also false when a parent is disabled.
        s += w->isHidden() ? u'-' : w->isEnabled() ? u'1' : u'0';
    }
    return s;
}
QString remarks(const QWidget &form) { return text(form, "txtRemarks")->toPlainText(); }
// Joins column 4 of the rows, one digit per item from the top: 0 for an untouched item, 1 for
// pending, 2 for done. "020011" thus means item 2 done and items 5 and 6 pending.
QString checkStatuses(const QWidget &form)
{
    auto *list = child<QTableWidget>(form, QStringLiteral("mshFlexCheckList"));
    QString s;
    for (int row = 0; row < list->rowCount(); ++row)
        s += list->item(row, 4)->text();
    return s;
}
// Close, answered Yes.
void leave(MessageScript &script, QWidget &form)
{
    // The answer has to be queued before the click, because the question comes up while click() is
    // still running. Queuing it here, and not at the start of a test, also puts it behind the
    // boxes that the callback's earlier steps raise.
    script.expectMessage(QStringLiteral("Are you sure you want to leave this form?"), QStringLiteral("Confirmation"), ui::Icon::Question,
                         QMessageBox::Yes);
    button(form, "Command1_2")->click();
}
// Rows count from 0 and ItemIDs from 1, so row 1 is item 2, "CF1".
void clickItem(QWidget &form, int row)
{
    auto *list = child<QTableWidget>(form, QStringLiteral("mshFlexCheckList"));
    // The signal is emitted directly and no mouse event is made, so this reaches the form's
    // handler even if the table is disabled. A test that cares about the enabled state has to
    // check it separately.
    Q_EMIT list->cellClicked(row, 2);
}

} // namespace

// The database and the station live as long as the test object, while init and cleanup open and
// close them around each test function and each data row.
class tst_frmHBPSCaseRate : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    ChartStation m_station;

    // The chart on its patient, then its discharge-order button: `act` drives the order and must close it.
    bool expectOrder(MessageScript &script, std::function<void(frmHBPSCaseRate &)> act)
    {
        // Opens the chart as well as queuing the window, so anything the chart loads on opening
        // must be in the database before this call. The result has to be checked with QVERIFY,
        // since false means that the set-up failed.
        return m_station.expectWindow<frmHBPSCaseRate>(script, std::move(act));
    }
    // Button 6 at the chart's side is cmdNextPatient6, the one captioned "ICD/RVS" in case-rate
    // mode.
    void openOrder() { m_station.clickSide(6); }
    // Replaces the whole set of switches: CaseRateMode is on in each set, and the given rows come
    // on top. After settings({{"UseICDGrid", "1"}}) the table holds two rows, whatever an earlier
    // call wrote. Returns false at the first failing statement, and the session then keeps the
    // parameters it had.
    bool settings(std::initializer_list<std::pair<QString, QString>> rows)
    {
        QList<std::pair<QString, QString>> all{{QStringLiteral("CaseRateMode"), QStringLiteral("1")}};
        for (const auto &r : rows)
            all.append(r);
        // init has already written a set of its own, so a test's call must clear it first or the
        // two would add up.
        if (!m_db.exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup")))
            return false;
        for (const auto &[field, value] : all)
            if (!m_db.insert(QStringLiteral("STATION..tbNurseSetup"), {{QStringLiteral("Field"), field}, {QStringLiteral("value"), value}}))
                return false;
        // The session holds the parameters in memory, so the new rows count after this reload.
        core::session().SystemSettings.LoadParameters();
        return true;
    }
    // Saves an order for admission A1 with the given status. The default order time, 26 December
    // 09:00, lies 24 hours 30 minutes and 15 seconds before Now, well outside a doctor's 30
    // minutes. The default operation date and procedure make it an order with an operation.
    bool notice(const QString &status, const QDateTime &ordered = QDateTime(QDate(2026, 12, 26), QTime(9, 0)),
                const QVariant &operation = QStringLiteral("2026-12-20 14:05:00"), const QString &procedures = QStringLiteral("APPENDECTOMY"),
                const QString &remarks = QStringLiteral("HOME"))
    {
        return m_db.insert(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"),
                           {{QStringLiteral("IDNUM"), QStringLiteral("A1")}, {QStringLiteral("RECORDSTATUS"), status},
                            {QStringLiteral("NOTICEDATE"), QStringLiteral("2026-12-26 10:00:00")}, {QStringLiteral("USERID"), User},
                            {QStringLiteral("OrderedDate"), ordered}, {QStringLiteral("BillUpTo"), QStringLiteral("2026-12-27 00:00:00")},
                            {QStringLiteral("OperationDate"), operation}, {QStringLiteral("Procedures"), procedures},
                            {QStringLiteral("FinalDiagnosis"), QStringLiteral("APPENDICITIS")},
                            {QStringLiteral("MedicalFees"), QStringLiteral("DR. REYES 5000")}, {QStringLiteral("Remarks"), remarks}});
    }
    bool checkListItems()
    {
        const QStringList texts{QStringLiteral("MDR"), QStringLiteral("CF1"), QStringLiteral("CF2"), QStringLiteral("NO ID"),
                                QStringLiteral("NO MA"), QStringLiteral("OR RECORD")};
        // Items are numbered from 1 in the order of the list, which makes "NO ID" item 4, "NO MA"
        // item 5 and "OR RECORD" item 6. The tests rely on these numbers, as items 1 to 5 go into
        // the remarks and item 6 does not.
        for (int i = 0; i < texts.size(); ++i)
            if (!m_db.insert(QStringLiteral("STATION..tbNurse_BillingCheckListItems"),
                             {{QStringLiteral("ItemID"), i + 1}, {QStringLiteral("Description"), texts[i]}}))
                return false;
        // The chart reloads the configuration as it opens.
        return m_db.insert(QStringLiteral("PATIENT_DATA..tbHospitalInfo"), {{QStringLiteral("IsAllowBillingCheckListEntry"), 1}});
    }
    // Adds the second user, who signs in when the chart asks for it, and then links the user to a
    // doctor. With "D001" the window opens in doctor mode, and with a null id the user counts as a
    // nurse. The update runs just when the insert has succeeded.
    bool doctorUser(const QVariant &doctorId)
    {
        return validation::addUser(m_db, Doctor, DoctorCode, QStringLiteral("|6"))
               && m_db.exec(QStringLiteral("UPDATE PASSWORD..tbpasswordmain SET DoctorID = ? WHERE EmployeeID = ?"), {doctorId, Doctor});
    }
    // Returns the waiver entries in the order written, each as admission, remark, user and station
    // joined by "|". The LIKE filter leaves out other entries of the station log, so an empty list
    // means that no waiver was tried.
    QStringList stationLog()
    {
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT Idnum, Remarks, UserID, StationID FROM STATION..tbStationLogs "
                                                            "WHERE Remarks LIKE 'ALLOW DISCHARGE%' ORDER BY StationLogID"));
        QStringList rows;
        while (rs.next())
            rows << QStringList{rs.text(0), rs.text(1), rs.text(2), rs.text(3)}.join(u'|');
        return rows;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        // Fixed before the station opens, so that everything read from the server clock afterwards
        // agrees with Now.
        m_db.conn().setFixedServerTime(Now);
        QVERIFY(m_station.open(m_db, QStringLiteral("|6")));
        // Starts from case-rate mode with the other switches unset. A test that needs more calls
        // settings() again and so replaces this set.
        QVERIFY(settings({}));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, Sex) VALUES ('H1', 'Cruz', 'Ana', 'F')")));
        // The admission date, 1 December 2026, is the earliest date that the pickers of the order
        // accept once they are changed.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, BillingDate) VALUES "
                                         "('A1', 'H1', '2026-12-01 08:00:00', NULL)")));
    }
    void cleanup()
    {
        // Closed in the reverse order of init: the station works on the database and has to go
        // first.
        m_station.close();
        m_db.close();
    }

    // In case-rate mode the chart captions its button "ICD/RVS" and opens the case-rate order with the
    // admission; outside it the plain order.
    void theChartOpensTheCaseRateOrderInCaseRateMode()
    {
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName) VALUES ('D7', 'Castillo')")));
        // Has to come before expectOrder, because the chart opens there and hands the attending
        // doctor on to the order.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AttendingDoctorID1 = 'D7' WHERE IDNum = 'A1'")));
        MessageScript script;
        QString handed;
        QVERIFY(expectOrder(script, [&](frmHBPSCaseRate &f) {
            // The values are copied out and compared after the window has closed. A failing
            // QCOMPARE inside the callback returns from the callback alone, whereas one in the
            // test function ends the test.
            handed = QStringList{f.IdNum(), f.PName(), f.InOut(), f.AttendingDoctorCode(), f.windowTitle()}.join(u'|');
            leave(script, f);
        }));
        QCOMPARE(m_station.chart()->findChild<QPushButton *>(QStringLiteral("cmdNextPatient6"))->text(), QStringLiteral("ICD/RVS"));
        openOrder();
        QVERIFY(script.done());
        QCOMPARE(handed, QStringLiteral("A1|Cruz, Ana|I|D7|Discharge Order"));
    }

    // The saved order's status decides the actions (Save, Send, Revoke), the notice date and the operation.
    void theStatusDecidesTheActions_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("buttons"); // Save, Send, Revoke enabled
        QTest::addColumn<QString>("noticeDate");
        // The null status stands for no saved row at all, unlike the last row, where a row is
        // saved with a blank status. Both allow Save and Send, but just the saved one counts as
        // found.
        QTest::newRow("no notice") << QString() << "" << "110" << "";
        QTest::newRow("S") << "S" << "" << "110" << "";
        QTest::newRow("F") << "F" << "" << "001" << "12/26/2026 10:00:00 AM";
        // This client may still save after the order has gone out: the first digit turns from 0 to
        // 1 for F, and likewise for P, while Send stays disabled.
        QTest::newRow("F for TQB") << "F" << "TQB" << "101" << "12/26/2026 10:00:00 AM";
        QTest::newRow("P") << "P" << "" << "000" << "12/26/2026 10:00:00 AM";
        QTest::newRow("P for TQB") << "P" << "TQB" << "100" << "12/26/2026 10:00:00 AM";
        QTest::newRow("R") << "R" << "" << "100" << "";
        QTest::newRow("blank") << " " << "" << "110" << "";
    }
    void theStatusDecidesTheActions()
    {
        QFETCH(QString, status);
        QFETCH(QString, client);
        QFETCH(QString, buttons);
        QFETCH(QString, noticeDate);
        // The session is shared by the whole run, so each row sets the client code itself and does
        // not inherit that of the row before.
        core::session().HospitalInfo.ClientCode = client;
        // isNull tells "no notice" apart from a blank status, which does get its row.
        if (!status.isNull())
            QVERIFY(notice(status));
        MessageScript script;
        QString shown, notices, operation, found;
        QVERIFY(expectOrder(script, [&](frmHBPSCaseRate &f) {
            // Read in the order Save, Send, Revoke to match the column. isEnabled is asked
            // directly because Save is hidden while ShowSaveButton is off, and states() would give
            // "-" for it.
            for (const char *name : {"Command1_0", "Command1_1", "cmdRevoke"})
                shown += button(f, name)->isEnabled() ? u'1' : u'0';
            notices = panel(f, 6);
            // Gives "111Y" when the three operation controls are enabled and Yes is chosen, and
            // "000N" when they are disabled and No is chosen.
            operation = states(f, {"txtOperation", "dtpOperation", "dtpOperTime"})
                        + (child<QRadioButton>(f, QStringLiteral("optWithOperation_0"))->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
            found = f.NoticeFound() ? QStringLiteral("found") : QStringLiteral("new");
            QVERIFY(button(f, "Command1_0")->isHidden());
            QVERIFY(!button(f, "Command1_1")->isHidden() && !button(f, "cmdRevoke")->isHidden());
            leave(script, f);
        }));
        openOrder();
        QVERIFY(script.done());
        QCOMPARE(shown, buttons);
        QCOMPARE(notices, noticeDate);
        // Any saved row gives "111Y" here, whatever its status, because notice() fills in an
        // operation date and a procedure by default.
        QCOMPARE(operation, status.isNull() ? QStringLiteral("000N") : QStringLiteral("111Y"));
        QCOMPARE(found, status.isNull() ? QStringLiteral("new") : QStringLiteral("found"));
    }

    // Without an operation date the order had none, whatever its procedures say; "none" in any case is none.
    void anOrderWithoutOperation_data()
    {
        QTest::addColumn<QVariant>("operationDate");
        QTest::addColumn<QString>("procedures");
        QTest::addColumn<QString>("expected"); // Yes, NONE ticked, operation text
        // The missing date decides: the saved "APPENDECTOMY" is not shown, No is chosen and the
        // NONE box stays unticked.
        QTest::newRow("no date, procedures") << QVariant() << "APPENDECTOMY" << "N0|";
        // The word in the procedures decides although a date is saved: No is chosen, NONE is
        // ticked, and the text keeps its saved spelling.
        QTest::newRow("date, none") << QVariant(QStringLiteral("2026-12-20 14:05:00")) << "none" << "N1|none";
        QTest::newRow("date, empty") << QVariant(QStringLiteral("2026-12-20 14:05:00")) << "" << "N1|";
        QTest::newRow("date, procedure") << QVariant(QStringLiteral("2026-12-20 14:05:00")) << "APPENDECTOMY" << "Y0|APPENDECTOMY";
    }
    void anOrderWithoutOperation()
    {
        QFETCH(QVariant, operationDate);
        QFETCH(QString, procedures);
        QVERIFY(notice(QStringLiteral("S"), QDateTime(QDate(2026, 12, 26), QTime(9, 0)), operationDate, procedures));
        MessageScript script;
        QString got;
        QVERIFY(expectOrder(script, [&](frmHBPSCaseRate &f) {
            const bool yes = child<QRadioButton>(f, QStringLiteral("optWithOperation_0"))->isChecked();
            got = (yes ? QStringLiteral("Y") : QStringLiteral("N")) + (child<QCheckBox>(f, QStringLiteral("chkNoOperation"))->isChecked() ? u'1' : u'0')
                  + u'|' + text(f, "txtOperation")->toPlainText();
            // The date picker has to follow the Yes button in each row, so it is disabled for both
            // "N0" and "N1".
            QCOMPARE(control(f, "dtpOperation")->isEnabled(), yes);
            leave(script, f);
        }));
        openOrder();
        QVERIFY(script.done());
        QTEST(got, "expected");
    }

    // A new order: Send and Close, the automatic order time, empty date panels, every date on the
    // server's date and no later change before it; a changed picker then runs from the admission date,
    // the order and operation dates up to today, the bill-up-to date beyond. With every switch off the
    // free-text boxes stand, the grids are hidden, Save is hidden, captions black and F2 does nothing.
    void aNewOrderWithEverySwitchOff()
    {
        MessageScript script;
        QVERIFY(expectOrder(script, [&](frmHBPSCaseRate &f) {
            QVERIFY(!child<QLabel>(f, QStringLiteral("lblAuto"))->isHidden());
            QCOMPARE(child<QLabel>(f, QStringLiteral("lblAuto"))->text(), QStringLiteral(" Auto (Server Time)"));
            QVERIFY(control(f, "dtpOrderTime")->isHidden());
            QVERIFY(panel(f, 4).isEmpty() && panel(f, 6).isEmpty());
            QCOMPARE(panel(f, 2), User);
            // Until the user changes them, the pickers have today as both value and earliest date.
            for (const char *name : {"dtpOrder", "dtpBill", "dtpOperation"}) {
                QCOMPARE(date(f, name)->date(), Now.date());
                QCOMPARE(date(f, name)->minimumDate(), Now.date());
            }
            QCOMPARE(date(f, "dtpOperation")->maximumDate(), Now.date());
            QCOMPARE(child<QTimeEdit>(f, QStringLiteral("dtpOperTime"))->time(), Now.time());
            // Read from the left: the two free-text frames are enabled, the four grid and
            // operation frames are hidden, the checklist is enabled, Save is hidden, and the order
            // date is enabled.
            QCOMPARE(states(f, {"fraOldDiagnosis", "fraOldPF", "fraICDDiagnosis", "fraGridPF", "fraNewOR", "fraOperationZOVA", "fraCheckList",
                                "Command1_0", "dtpOrder"}),
                     QStringLiteral("11----1-1"));
            // Compared with the form's own text colour and not with a fixed black, so the check
            // holds under any palette.
            QCOMPARE(child<QGroupBox>(f, QStringLiteral("fraOldDiagnosis"))->palette().color(QPalette::WindowText),
                     f.palette().color(QPalette::WindowText));
            QCOMPARE(child<QLabel>(f, QStringLiteral("lblCase1"))->text(), QStringLiteral("Case Rate 1 Doctor:"));
            QCOMPARE(child<QLabel>(f, QStringLiteral("lblcase2"))->text(), QStringLiteral("Case Rate 2 Doctor:"));
            // EnforceOneDayStay is off, so F2 must neither set the waiver nor ask for a sign-in.
            // No box is queued for it, and the station log is checked to be empty at the end.
            QTest::keyClick(text(f, "txtRemarks"), Qt::Key_F2);
            QVERIFY(!f.OneDayStayOverride());

            // Three days ahead, 30 December, is accepted, since this date has no limit at today.
            // The change also moves the earliest date of this picker back to the admission date.
            date(f, "dtpBill")->setDate(Now.date().addDays(3));
            QCOMPARE(date(f, "dtpBill")->date(), Now.date().addDays(3));
            QCOMPARE(date(f, "dtpBill")->minimumDate(), QDate(2026, 12, 1));
            // The limits belong to each picker separately: changing the bill-up-to date leaves the
            // order date still starting at today.
            QCOMPARE(date(f, "dtpOrder")->minimumDate(), Now.date());
            // 29 December lies beyond what the order date allows. The step is there to count as a
            // change, after which the range runs from 1 to 27 December and the 5th can be set.
            date(f, "dtpOrder")->setDate(Now.date().addDays(2));
            QCOMPARE(date(f, "dtpOrder")->minimumDate(), QDate(2026, 12, 1));
            QCOMPARE(date(f, "dtpOrder")->maximumDate(), Now.date());
            date(f, "dtpOrder")->setDate(QDate(2026, 12, 5));
            QCOMPARE(date(f, "dtpOrder")->date(), QDate(2026, 12, 5));
            // Choosing Yes enables the operation controls and also opens the date picker back to
            // the admission date, without its own value being edited.
            child<QRadioButton>(f, QStringLiteral("optWithOperation_0"))->click();
            QCOMPARE(states(f, {"txtOperation", "dtpOperation", "dtpOperTime"}), QStringLiteral("111"));
            QCOMPARE(date(f, "dtpOperation")->minimumDate(), QDate(2026, 12, 1));
            child<QRadioButton>(f, QStringLiteral("optWithOperation_1"))->click();
            QCOMPARE(states(f, {"txtOperation", "dtpOperation", "dtpOperTime"}), QStringLiteral("000"));

            // Letters upper-cased, apostrophes dropped, in the remarks as anywhere on the screen.
            QTest::keyClicks(text(f, "txtRemarks"), QStringLiteral("don't"));
            QCOMPARE(remarks(f), QStringLiteral("DONT"));
            leave(script, f);
        }));
        openOrder();
        QVERIFY(script.done());
        QCOMPARE(stationLog(), QStringList());
    }

    // Esc leaves nothing: wherever it is pressed the order stays open with what was typed, and only
    // the grid's entry box it closes.
    void escLeavesTheOrderOpen()
    {
        // The diagnosis grid shows just with this switch, and the test needs its entry box.
        QVERIFY(settings({{QStringLiteral("UseICDGrid"), QStringLiteral("1")}}));
        MessageScript script;
        QVERIFY(expectOrder(script, [&](frmHBPSCaseRate &f) {
            QTest::keyClicks(text(f, "txtRemarks"), QStringLiteral("home"));
            QTest::keyClick(text(f, "txtRemarks"), Qt::Key_Escape);
            QVERIFY(f.isVisible());
            auto &g = *child<controls::FlexGrid>(f, QStringLiteral("mshflxICD"));
            // visualRect gives viewport coordinates, so the click goes to the viewport and not to
            // the grid itself. Clicking row 0, column 1 opens the entry box.
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(0, 1)).center());
            QVERIFY(g.editor()->isVisible());
            QTest::keyClicks(g.editor(), QStringLiteral("K3"));
            // Sent to the entry box, where it closes the box and no more. The two key presses
            // after it go to a button and to the form itself, and there Esc must do nothing.
            QTest::keyClick(g.editor(), Qt::Key_Escape);
            QVERIFY(!g.editor()->isVisible());
            QTest::keyClick(button(f, "Command1_1"), Qt::Key_Escape);
            QTest::keyClick(&f, Qt::Key_Escape);
            QVERIFY(f.isVisible());
            QCOMPARE(remarks(f), QStringLiteral("HOME"));
            leave(script, f);
        }));
        openOrder();
        QVERIFY(script.done());
    }

    // While Send is disabled the remarks take no key, not even Delete or Backspace.
    void theRemarksOfASentOrderTakeNoKey()
    {
        // Status F disables Send, the condition under which the remarks refuse keys.
        QVERIFY(notice(QStringLiteral("F")));
        MessageScript script;
        QVERIFY(expectOrder(script, [&](frmHBPSCaseRate &f) {
            QPlainTextEdit *box = text(f, "txtRemarks");
            // The cursor is placed so that each key would have something to change: Backspace at
            // the end would remove the "E" and Delete at the start the "H". An unchanged "HOME"
            // therefore shows that both were refused.
            box->moveCursor(QTextCursor::End);
            QTest::keyClicks(box, QStringLiteral("X"));
            QTest::keyClick(box, Qt::Key_Backspace);
            box->moveCursor(QTextCursor::Start);
            QTest::keyClick(box, Qt::Key_Delete);
            QCOMPARE(remarks(f), QStringLiteral("HOME"));
            leave(script, f);
        }));
        openOrder();
        QVERIFY(script.done());
    }

    // Each switch as the screen shows it: visibility, enabled state and captions.
    void theSwitchesShapeTheScreen_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected"); // fraOldDiagnosis fraOldPF fraICDDiagnosis fraGridPF fraNewOR Command1_0 dtpOrder | lblCase1
        QTest::newRow("ShowSaveButton") << "ShowSaveButton" << "11---11|Case Rate 1 Doctor:";
        // The grid opens on an order without a first case rate.
        QTest::newRow("UseICDGrid") << "UseICDGrid" << "-11---1|Attending Doctor:";
        // One switch does two things: the fee grid takes the place of the free-text fee box, and
        // the new operation frame appears.
        QTest::newRow("UseFeeGrids") << "UseFeeGrids" << "1--11-1|Case Rate 1 Doctor:";
        // Here the order date picker stays visible but is disabled, so the last state is 0 and not
        // "-".
        QTest::newRow("AutoOrderTime") << "AutoOrderTime" << "11----0|Case Rate 1 Doctor:";
        QTest::newRow("SeveralCaseRateDoctors") << "SeveralCaseRateDoctors" << "11----1|Case Rate 1 Doctors:";
    }
    void theSwitchesShapeTheScreen()
    {
        QFETCH(QString, key);
        // Each row turns on a single switch besides CaseRateMode, so a difference from the row of
        // the plain screen, "11----1", comes from that switch.
        QVERIFY(settings({{key, QStringLiteral("1")}}));
        MessageScript script;
        QString got;
        QVERIFY(expectOrder(script, [&](frmHBPSCaseRate &f) {
            got = states(f, {"fraOldDiagnosis", "fraOldPF", "fraICDDiagnosis", "fraGridPF", "fraNewOR", "Command1_0", "dtpOrder"}) + u'|'
                  + child<QLabel>(f, QStringLiteral("lblCase1"))->text();
            leave(script, f);
        }));
        openOrder();
        QVERIFY(script.done());
        QTEST(got, "expected");
    }

    // Required parts are captioned red.
    void requiredPartsAreCaptionedRed()
    {
        QVERIFY(settings({{QStringLiteral("RequireFinalDiagnosis"), QStringLiteral("1")}, {QStringLiteral("RequireProfessionalFees"), QStringLiteral("1")}}));
        MessageScript script;
        QVERIFY(expectOrder(script, [&](frmHBPSCaseRate &f) {
            // Both forms of each part are checked, the free-text frame and the grid frame,
            // although just one of the two is on screen. The palette can be read from a hidden
            // frame too.
            for (const char *name : {"fraOldDiagnosis", "fraICDDiagnosis", "fraOldPF", "fraGridPF"})
                QCOMPARE(child<QGroupBox>(f, QLatin1String(name))->palette().color(QPalette::WindowText), QColor(Qt::red));
            leave(script, f);
        }));
        openOrder();
        QVERIFY(script.done());
    }

    // Without the checklist the dates and remarks take its place at the left; with the case-rate
    // options hidden the operation frame shows and the case-rate parts of the grids go.
    void hiddenChecklistAndCaseRateOptions()
    {
        // The items exist and entry is allowed, so the empty list below is due to
        // HideBillingCheckList alone.
        QVERIFY(checkListItems());
        QVERIFY(settings({{QStringLiteral("HideBillingCheckList"), QStringLiteral("1")}, {QStringLiteral("HideCaseRateOptions"), QStringLiteral("1")}}));
        MessageScript script;
        QVERIFY(expectOrder(script, [&](frmHBPSCaseRate &f) {
            QVERIFY(control(f, "fraCheckList")->isHidden());
            QCOMPARE(child<QTableWidget>(f, QStringLiteral("mshFlexCheckList"))->rowCount(), 0);
            // isVisible asks more than !isHidden: the control's parents have to be on screen as
            // well.
            QVERIFY(control(f, "fraDcrInfo")->isVisible() && control(f, "fraRemarks")->isVisible());
            // First in the row, at the screen's left edge.
            QVERIFY(control(f, "fraDcrInfo")->x() < control(f, "fraOldDiagnosis")->x());
            QVERIFY(control(f, "fraDcrInfo")->x() < 20);
            QCOMPARE(control(f, "fraOperationZOVA")->x(), control(f, "fraDcrInfo")->x());
            // Nineteen controls: the operation frame and its label are shown, the next sixteen
            // belong to the case-rate options and are hidden, and the fee grid at the end stays.
            QCOMPARE(states(f, {"fraOperationZOVA", "lblWOperation", "lblCase1", "flxCaseRate1Dr", "txtCase1Dr", "lblcase2", "flxCaseRate2Dr",
                                "lblNote", "lblLegend_0", "lblLegend_1", "lblLegend_2", "shpLegend", "lblTotalPHICLegend", "Label12_0",
                                "Label12_1", "lblHF", "lblPF", "Label5", "mshflxPF"}),
                     QStringLiteral("11") + QString(16, u'-') + u'1');
            QCOMPARE(child<QLabel>(f, QStringLiteral("Label13_0"))->text(), QStringLiteral("Doctors"));
            leave(script, f);
        }));
        openOrder();
        QVERIFY(script.done());
    }

    // With doctors signing in, the chart asks who signs first; a doctor gets Save in Send's place, and
    // may still change a sent order within 30 minutes of its order time; a nurse keeps the ward's
    // buttons unless sending is left to doctors.
    void doctorMode_data()
    {
        QTest::addColumn<QVariant>("doctorId");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("minutesAgo");
        QTest::addColumn<bool>("disableSend");
        QTest::addColumn<QString>("expected"); // DoctorMode DoctorEditWindow | Save Send Revoke fraDcrInfo fraICDDiagnosis | remarks read-only
        QTest::newRow("doctor, final, within 30") << QVariant(QStringLiteral("D001")) << "F" << 20 << false << "11|1--01|1";
        // The limit is inclusive. An order time of 09:00:15 is exactly 30 minutes before Now and
        // can still be changed, while the next row's 08:59:15 cannot.
        QTest::newRow("doctor, final, exactly 30") << QVariant(QStringLiteral("D001")) << "F" << 30 << false << "11|1--01|1";
        QTest::newRow("doctor, final, after 30") << QVariant(QStringLiteral("D001")) << "F" << 31 << false << "10|0--01|1";
        // Without a saved order the minutes are not used. Save is enabled because the order is
        // new, not because of the edit window, whose digit is 0.
        QTest::newRow("doctor, new order") << QVariant(QStringLiteral("D001")) << QString() << 0 << false << "10|1--01|1";
        QTest::newRow("nurse, final") << QVariant(QString(QLatin1String(""))) << "F" << 20 << false << "00|00110|0";
        // Send and Revoke are hidden and not merely disabled, while Save stays enabled, so the
        // nurse can still prepare the order.
        QTest::newRow("nurse, sending left to doctors") << QVariant() << "S" << 20 << true << "00|1--10|0";
    }
    void doctorMode()
    {
        QFETCH(QVariant, doctorId);
        QFETCH(QString, status);
        QFETCH(int, minutesAgo);
        QFETCH(bool, disableSend);
        // ShowSaveButton is on in all rows so that a nurse's Save button gives its enabled state
        // and not "-".
        QVERIFY(settings({{QStringLiteral("ORHBPSDoctorAccess"), QStringLiteral("1")}, {QStringLiteral("ShowSaveButton"), QStringLiteral("1")},
                          {QStringLiteral("ORDisableSendNotice"), disableSend ? QStringLiteral("1") : QStringLiteral("0")}}));
        QVERIFY(doctorUser(doctorId));
        // Counts back from the fixed server time: 20 minutes give an order time of 09:10:15.
        if (!status.isNull())
            QVERIFY(notice(status, Now.addSecs(-60 * minutesAgo)));
        MessageScript script;
        QString got;
        // The steps of expectOrder are written out here because the sign-in comes between the
        // click and the order. Its expectation has to be queued ahead of the window's.
        QVERIFY(m_station.openChart());
        validation::expectValidation(script, Doctor, DoctorCode);
        script.expectDialog<frmHBPSCaseRate>([&](frmHBPSCaseRate &f) {
            got = QString(f.DoctorMode() ? u'1' : u'0') + (f.DoctorEditWindow() ? u'1' : u'0') + u'|'
                  + states(f, {"Command1_0", "Command1_1", "cmdRevoke", "fraDcrInfo"}) + (control(f, "fraICDDiagnosis")->isEnabled() ? u'1' : u'0')
                  + u'|' + (text(f, "txtRemarks")->isReadOnly() ? u'1' : u'0');
            leave(script, f);
        });
        openOrder();
        QVERIFY(script.done());
        QTEST(got, "expected");
    }

    // Sending may be left to doctors only where doctors sign in: otherwise the buttons stand.
    void sendingLeftToDoctorsNeedsTheirSignIn()
    {
        QVERIFY(settings({{QStringLiteral("ORDisableSendNotice"), QStringLiteral("1")}}));
        MessageScript script;
        QVERIFY(expectOrder(script, [&](frmHBPSCaseRate &f) {
            // Send stays enabled, and Revoke is disabled but still shown. With ORHBPSDoctorAccess
            // on as well, the same switch hides both from a nurse.
            QCOMPARE(states(f, {"Command1_1", "cmdRevoke"}), QStringLiteral("10"));
            QVERIFY(!f.DoctorMode());
            leave(script, f);
        }));
        openOrder();
        QVERIFY(script.done());
    }

    // Forwarded by billing: the order loads, then its one box, and the window closes.
    void aForwardedSheetClosesTheWindow()
    {
        QVERIFY(notice(QStringLiteral("Y")));
        MessageScript script;
        QString diagnosis;
        QVERIFY(expectOrder(script, [&](frmHBPSCaseRate &f) {
            // Read at once, while the window is still open, to show that the order was loaded
            // before the window closes itself.
            diagnosis = text(f, "txtMedDiagnosis")->toPlainText();
            QTRY_VERIFY_WITH_TIMEOUT(!f.isVisible(), 3000);
            // Keeps events running for another 1.2 seconds after the close, so that a second box
            // would come up here, where the script expects just one.
            QTest::qWait(1200);
        }));
        // Queued after the window, in the order in which they appear. There is no leave() here:
        // the form closes by itself and does not ask its question.
        script.expectMessage(QStringLiteral("The patient`s processing sheet has been forwarded to Billing."), Notification, ui::Icon::Information);
        openOrder();
        QVERIFY(script.done());
        QCOMPARE(diagnosis, QStringLiteral("APPENDICITIS"));
    }

    // A failing clock read shows the error box once and stops the clock instead of every second.
    void aFailingClockStopsAfterOneBox()
    {
        MessageScript script;
        QVERIFY(expectOrder(script, [&](frmHBPSCaseRate &f) {
            auto *clock = f.findChild<QTimer *>(QStringLiteral("tmrServerDateTime"));
            // Waits for a first good reading, so that the fault set next hits a running clock and
            // not the opening of the window.
            QTRY_VERIFY(child<QLabel>(f, QStringLiteral("lblServerDateTime"))->text() == u" SERVER DATE/TIME: 12/27/2026 09:30:15 AM");
            // Matches the clock's own statement and fails it from now on, so a clock that kept
            // running would raise a box at each tick.
            m_db.conn().failStatement(QStringLiteral("SELECT GETDATE() AS Tdate"), db::ErrorKind::Other, db::FaultPoint::BeforeEngine,
                                      db::Fault::FromThenOn);
            QTRY_VERIFY_WITH_TIMEOUT(!clock->isActive(), 3000);
            // Longer than the clock's one-second period: a tick after the stop would show a second
            // box, and the script has just one.
            QTest::qWait(1500);
            // The fault would otherwise last beyond this check, so it is lifted before the form is
            // left.
            m_db.conn().clearFault();
            leave(script, f);
        }));
        script.expectErrorBox();
        openOrder();
        QVERIFY(script.done());
    }

    // A failing read of the order leaves only Close: what the saved order allows is unknown.
    void aFailingOrderReadLeavesOnlyClose()
    {
        QVERIFY(notice(QStringLiteral("F")));
        // The saved row itself stays readable. Loading the order also reads this table, so the
        // load fails part of the way.
        m_db.conn().executeScript(QStringLiteral("DROP TABLE STATION..tbNurseDepartmentClearance"));
        MessageScript script;
        QString got;
        QVERIFY(expectOrder(script, [&](frmHBPSCaseRate &f) {
            got = states(f, {"Command1_0", "Command1_1", "cmdRevoke", "Command1_2"});
            QVERIFY(!f.findChild<QTimer *>(QStringLiteral("tmrServerDateTime"))->isActive());
            leave(script, f);
        }));
        script.expectErrorBox();
        openOrder();
        QVERIFY(script.done());
        // Save is hidden, Send and Revoke are disabled, and Close is enabled. Had the read
        // succeeded, status F would have enabled Revoke.
        QCOMPARE(got, QStringLiteral("-001"));
    }

    // F2 with the 24-hour rule on: a cancelled validation logs "DENIED" and asks nothing more; a signed
    // one logs "ALLOWED" and warns; No takes the waiver back, Yes goes on to the send.
    void f2WaivesTheStayRule_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::newRow("denied") << "DENIED";
        QTest::newRow("allowed, No") << "No";
        QTest::newRow("allowed, Yes") << "Yes";
    }
    void f2WaivesTheStayRule()
    {
        QFETCH(QString, outcome);
        QVERIFY(settings({{QStringLiteral("EnforceOneDayStay"), QStringLiteral("1")}}));
        const QString warning =
            QStringLiteral("Using this feature will allow you to discharge PhilHealth or non-PhilHealth patients. \nPhilHealth requires that "
                           "patients be confined for at least 24 hours in order to avail PhilHealth benefits.\n\nPlease verify first from the "
                           "patient if he/she has PhilHealth benefits before discharging.\n\nTo proceed, click Yes. You will have to provide "
                           "again your login information for verification.");
        MessageScript script;
        // Starts as true so that the final check fails if the callback never gets as far as
        // reading the flag.
        bool overrideAfter = true;
        QVERIFY(expectOrder(script, [&](frmHBPSCaseRate &f) {
            // The sign-in, the warning and the send question are all answered while this key press
            // is handled, so the flag read next is the final one.
            QTest::keyClick(&f, Qt::Key_F2);
            overrideAfter = f.OneDayStayOverride();
            QTest::keyClick(text(f, "txtRemarks"), Qt::Key_A);
            QVERIFY(!f.OneDayStayOverride());
            leave(script, f);
        }));
        // Expectations are queued in the order the boxes appear: sign-in, then warning, then the
        // send question. A cancelled sign-in ends the sequence, so nothing follows it.
        if (outcome == u"DENIED") {
            validation::expectValidationCancelled(script);
        } else {
            validation::expectValidation(script, User, Code);
            script.expectMessage(warning, QStringLiteral("Important Message"), ui::Icon::Warning,
                                 outcome == u"Yes" ? QMessageBox::Yes : QMessageBox::No, QMessageBox::Yes | QMessageBox::No);
            if (outcome == u"Yes")
                script.expectMessage(QStringLiteral("Are you sure you want to send final discharge order to the Billing department?"),
                                     Notification, ui::Icon::Question, QMessageBox::No);
        }
        openOrder();
        QVERIFY(script.done());
        // The send takes the waiver and clears it before its question.
        QVERIFY(!overrideAfter);
        // A refused sign-in leaves the user part empty, so its row ends in "DENIED||OR". A signed
        // one is logged as ALLOWED whether the warning is then answered Yes or No.
        const QString result = outcome == u"DENIED" ? QStringLiteral("DENIED|") : QStringLiteral("ALLOWED|") + User;
        QCOMPARE(stationLog(), QStringList{QStringLiteral("A1|ALLOW DISCHARGE PHIC PATIENT LESS THAN ONE DAY STAY: ") + result + QStringLiteral("|OR")});
    }

    // The checklist: entry off leaves it empty and disabled; a new order's items go pending, then done,
    // carrying items 1 to 5 into the remarks; item 6 leaves them.
    void theChecklistSwitchesItems()
    {
        QVERIFY(checkListItems());
        MessageScript script;
        QVERIFY(expectOrder(script, [&](frmHBPSCaseRate &f) {
            QCOMPARE(checkStatuses(f), QStringLiteral("000000"));
            QVERIFY(control(f, "mshFlexCheckList")->isEnabled());
            clickItem(f, 1);
            QCOMPARE(remarks(f), QStringLiteral("CF1"));
            // Row 5 is item 6, "OR RECORD". It goes pending like the others, but the remarks must
            // not take it up, which the comparison after the next click shows.
            clickItem(f, 5);
            clickItem(f, 4);
            QCOMPARE(checkStatuses(f), QStringLiteral("010011"));
            QCOMPARE(remarks(f), QStringLiteral("CF1 NO MA"));
            // The second click takes the item from 1 to 2 and removes its text, along with the
            // blank that separated it from "NO MA".
            clickItem(f, 1);
            QCOMPARE(checkStatuses(f), QStringLiteral("020011"));
            QCOMPARE(remarks(f), QStringLiteral("NO MA"));
            // The third click brings the text back, now at the end: the remarks follow the order
            // of the clicks, not that of the items.
            clickItem(f, 1);
            QCOMPARE(remarks(f), QStringLiteral("NO MA CF1"));
            QVERIFY(!child<QTableWidget>(f, QStringLiteral("mshFlexCheckList"))->item(1, 1)->icon().isNull());
            leave(script, f);
        }));
        openOrder();
        QVERIFY(script.done());
    }

    // A sent order: the missing items load pending, the first of items 4 and 5 fills blank remarks, and
    // a click is refused without changing anything.
    void aSentOrdersChecklistIsRefused()
    {
        QVERIFY(checkListItems());
        QVERIFY(notice(QStringLiteral("F"), QDateTime(QDate(2026, 12, 26), QTime(9, 0)), QStringLiteral("2026-12-20 14:05:00"),
                       QStringLiteral("APPENDECTOMY"), QString()));
        // Item 2 is the one already on file, so it loads as done and the other five as pending:
        // "121111".
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurse_BillingCheckList (IDNUM, ItemID) VALUES ('A1', 2)")));
        MessageScript script;
        QVERIFY(expectOrder(script, [&](frmHBPSCaseRate &f) {
            QCOMPARE(checkStatuses(f), QStringLiteral("121111"));
            // "NO ID" is item 4. Item 5, "NO MA", is pending too, but just the first of the two is
            // taken.
            QCOMPARE(remarks(f), QStringLiteral("NO ID"));
            clickItem(f, 0);
            QCOMPARE(checkStatuses(f), QStringLiteral("121111"));
            QCOMPARE(remarks(f), QStringLiteral("NO ID"));
            leave(script, f);
        }));
        // Queued before the form opens, while leave() queues its question after the refused click,
        // so the two boxes are expected in the order in which they appear.
        script.expectMessage(Sent, Notification, ui::Icon::Critical);
        openOrder();
        QVERIFY(script.done());
    }

    // The items are in the table, but the hospital's flag keeps them out of the list. Unlike
    // HideBillingCheckList, this leaves the checklist frame on screen, empty and disabled.
    void checklistEntryOffLeavesTheListEmpty()
    {
        QVERIFY(checkListItems());
        // Undoes the flag that checkListItems() has just set. It must run before expectOrder,
        // because the chart reads the configuration as it opens.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowBillingCheckListEntry = 0")));
        MessageScript script;
        QVERIFY(expectOrder(script, [&](frmHBPSCaseRate &f) {
            QCOMPARE(child<QTableWidget>(f, QStringLiteral("mshFlexCheckList"))->rowCount(), 0);
            QVERIFY(!control(f, "mshFlexCheckList")->isEnabled());
            QVERIFY(control(f, "fraCheckList")->isVisible());
            leave(script, f);
        }));
        openOrder();
        QVERIFY(script.done());
    }
    // "Common ICD10" shows the final diagnoses counted per code within the attending doctor's
    // specialization, the most frequent first.
    void theCommonCodesReportCountsPerSpecialization()
    {
        // The report takes its connection and hospital heading from this shared context, which
        // must be set before the button is clicked.
        reports::setContext({&m_db.conn(), QStringLiteral("Mercy Valley General Hospital"), QStringLiteral("Rizal Avenue, Quezon City"), nullptr});
        // The third doctor's specialization is a single blank, which gives the report a doctor
        // without a usable group.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, Specialization) VALUES "
                                         "('D1', 'Castillo', 'General Surgery'), ('D2', 'Navarro', 'Internal Medicine'), ('D3', 'Lim', ' ')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbicddiagmain (code, Description) VALUES "
                                         "('K35.8', 'Acute appendicitis'), ('K40.9', 'Inguinal hernia'), ('J18.9', 'Pneumonia')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, AttendingDoctorID1) VALUES "
                                         "('A2', 'H1', '2026-11-01 08:00:00', 'D1'), ('A3', 'H1', '2026-11-05 08:00:00', 'D1'), "
                                         "('A4', 'H1', '2026-11-09 08:00:00', 'D2'), ('A5', 'H1', '2026-11-12 08:00:00', 'D3')")));
        // Under General Surgery, K35.8 occurs twice (A2 and A3) and K40.9 once. Under Internal
        // Medicine, J18.9 and K35.8 occur once each, so K35.8 appears in two groups. Z99.9 of A5
        // has no row in the table of descriptions.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..TBPATIENTDIAGNOSIS (IDNUM, DIAGNOSISID, ORDERNUMBER, PRIMARYDIAGNOSIS) VALUES "
                                         "('A2', 'K35.8', 1, 'Y'), ('A3', 'K35.8', 1, 'Y'), ('A3', 'K40.9', 2, 'N'), "
                                         "('A4', 'J18.9', 1, 'Y'), ('A4', 'K35.8', 2, 'N'), ('A5', 'Z99.9', 1, 'Y')")));
        MessageScript script;
        QVERIFY(expectOrder(script, [&](frmHBPSCaseRate &f) {
            // The viewer opens without a scripted box and outlives the order, so it is looked for
            // after the order has closed.
            button(f, "cmdCommon")->click();
            leave(script, f);
        }));
        openOrder();
        QVERIFY(script.done());
        reports::frmReportViewer *viewer = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<reports::frmReportViewer *>(w); v && !viewer)
                viewer = v;
        // A viewer that has a parent is not in the list of top-level widgets unless it is a window
        // of its own, so the chart's window is searched as well.
        if (!viewer)
            viewer = m_station.chart()->window()->findChild<reports::frmReportViewer *>();
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Most Common ICD10's per Sub-specialty"));
        // Taken as text before the viewer is deleted, because the document is reached through it.
        const QString dump = viewer->CRViewer1->document()->dump();
        // Deleted ahead of the comparison: a failing QVERIFY returns at once and would leave the
        // viewer open for the tests that follow.
        delete viewer;
        QVERIFY(matchesReference(dump, QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), QStringLiteral("top_icd10")));
    }
};

// The class is declared in a source file, so the moc output has to be included at the end, after
// the full declaration of the class.
SURGIVANT_TEST_MAIN(tst_frmHBPSCaseRate)
#include "tst_frmHBPSCaseRate.moc"
