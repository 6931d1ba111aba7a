/*
 * Drives the fee grids of the case-rate form with simulated keys and clicks and checks what they
 * show, total, refuse and store. A test adjusts the rows inserted by init() with SQL and
 * settings(), then calls order(), which opens the form from the chart and runs the test's lambda
 * on it; only the test of the total works on a bare FlexGrid instead. Inside the lambda, a dialog
 * or message must be announced to the MessageScript before the key or click that raises it, and
 * the form must be closed at the end. rows() and grids() flatten the grids to one string, so a
 * whole screen is compared at once.
 */
#include "../discharge/ChartStation.h"
#include "Connection.h"
#include "FlexGrid.h"
#include "ProfessionalFeeGrids.h"
#include "TestMain.h"
#include "frmHBPSCaseRate.h"
#include "frmCustomMessage.h"
#include "frmPickList.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using case_rate::frmHBPSCaseRate;
using controls::FlexGrid;

namespace {

// init() fixes the database's server time to this moment, so that nothing in the tests hangs on
// the real clock.
const QDateTime Now(QDate(2026, 12, 27), QTime(9, 30, 15));
const QString Notification = QStringLiteral("Notification");

// The name must be the object name set on the form: findChild() returns null when nothing matches,
// and the callers dereference the result at once.
FlexGrid *grid(const QWidget &form, const char *name) { return form.findChild<FlexGrid *>(QLatin1String(name)); }
QLineEdit *box(const QWidget &form, const char *name) { return form.findChild<QLineEdit *>(QLatin1String(name)); }

// A grid's data rows as "code,name,amount[,role]" joined by ";", a "*" before a row shown in blue.
QString rows(const FlexGrid &g)
{
    QStringList out;
    // Row 0 is the heading, so the data starts at row 1. Cells are joined without escaping, and a
    // comma inside a name or an amount looks like a separator: the cells D1, TAN, "1,500" and an
    // empty role in blue give "*D1,TAN,1,500,". The last comma there stands before the empty role.
    for (int row = 1; row < g.Rows(); ++row) {
        QStringList cells;
        for (int col = 0; col < g.Cols(); ++col)
            cells << g.TextMatrix(row, col);
        // The colour is read from the name column alone and must be exactly pure blue; a row in a
        // role's colour gets no "*".
        const bool blue = g.CellForeColor(row, 1) == QColor(0, 0, 255);
        out << (blue ? QStringLiteral("*") : QString()) + cells.join(u',');
    }
    return out.join(u';');
}
QString grids(const QWidget &form)
{
    // The order is fixed: other doctors, case rate 1, case rate 2. The first grid has four columns
    // and the other two have three, so an empty row reads ",,," in the first and ",," in the
    // others.
    return rows(*grid(form, "mshflxPF")) + u'|' + rows(*grid(form, "flxCaseRate1Dr")) + u'|' + rows(*grid(form, "flxCaseRate2Dr"));
}

// Rows are counted as in TextMatrix(), with the heading as row 0, while the model holds only the
// data rows. Grid row 1 is therefore model row 0, and passing the row on unchanged would click one
// line too low.
void clickCell(FlexGrid &g, int row, int col)
{
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(row - 1, col)).center());
}
void type(QLineEdit &editor, const QString &text) { QTest::keyClicks(&editor, text); }
void enter(QLineEdit &editor) { QTest::keyClick(&editor, Qt::Key_Return); }
// The doctor search comes up on Enter and the user picks the doctor, or cancels.
void pickDoctor(MessageScript &script, const QString &code)
{
    // The lambda runs only when the search opens, after this function has returned, so it keeps
    // its own copy of the code. Call this before the Enter that opens the search; an empty code
    // stands for the user's cancel.
    script.expectDialog<components::frmPickList>([code](components::frmPickList &list) {
        if (code.isEmpty()) {
            list.reject();
            return;
        }
        QVERIFY(list.selectCode(code));
        QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
}

} // namespace

// The fixture's test data is rebuilt around every test function and every data row, since Qt Test
// calls init() and cleanup() for each of them. A test may therefore change doctors, settings and
// the client code without putting them back.
class tst_ProfessionalFees : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Works on m_db's database, so it is opened after m_db and closed before it.
    ChartStation m_station;

    bool settings(QList<std::pair<QString, QString>> rows)
    {
        // The two switches all these tests need are added to the caller's rows here, in the
        // function's own copy of the list. A test names only what it wants on top of them.
        rows.prepend({QStringLiteral("UseFeeGrids"), QStringLiteral("1")});
        rows.prepend({QStringLiteral("CaseRateMode"), QStringLiteral("1")});
        // The table is emptied first, so a call replaces the earlier settings and does not add to
        // them. A test that needs two switches must pass both in one call.
        if (!m_db.exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup")))
            return false;
        for (const auto &[field, value] : rows)
            if (!m_db.insert(QStringLiteral("STATION..tbNurseSetup"), {{QStringLiteral("Field"), field}, {QStringLiteral("value"), value}}))
                return false;
        // The session holds the parameters it has loaded, so they have to be read again after the
        // inserts and before order() opens the form.
        core::session().SystemSettings.LoadParameters();
        return true;
    }
    // The chart on its patient, its discharge-order button, then `act` on the order, which must close it.
    bool order(MessageScript &script, std::function<void(frmHBPSCaseRate &)> act)
    {
        // The window is announced before the side button is clicked, because the click is what
        // opens it and `act` runs on it from there. The result also covers the script, so a test
        // can check the whole run with one QVERIFY around order().
        if (!m_station.expectWindow<frmHBPSCaseRate>(script, std::move(act)))
            return false;
        m_station.clickSide(6);
        return script.done();
    }
    void close(MessageScript &script, frmHBPSCaseRate &f)
    {
        // The question comes up during the click below, so its answer must be in the script first.
        // Anything a test wants from the form has to be read before this call.
        script.expectMessage(QStringLiteral("Are you sure you want to leave this form?"), QStringLiteral("Confirmation"), ui::Icon::Question,
                             QMessageBox::Yes);
        f.findChild<QPushButton *>(QStringLiteral("Command1_2"))->click();
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        m_db.conn().setFixedServerTime(Now);
        QVERIFY(m_station.open(m_db, QStringLiteral("|6")));
        // The session is shared by all tests in the process, and several of them set a client
        // code. Without this reset "ZOVA" or "BEXTOR" would carry over into the next test.
        core::session().HospitalInfo.ClientCode.clear();
        QVERIFY(settings({}));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, Sex) VALUES ('H1', 'Cruz', 'Ana', 'F')")));
        // D1 is the attending doctor, the one the grids show in blue. Tests that want to begin
        // with an empty row set AttendingDoctorID1 to NULL before they call order().
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, AttendingDoctorID1) VALUES "
                                         "('A1', 'H1', '2026-12-01 08:00:00', 'D1')")));
        // D2 is the only doctor with a role here, R1, and D1 the only one with a middle name. Both
        // matter for the expected texts: "Tan, Kim Lo" against "Lim, Ana", and "Surgeon" for D2
        // where roles are kept.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, PHICRole) VALUES "
                                         "('D1', 'Tan', 'Kim', 'Lo', NULL), ('D2', 'Lim', 'Ana', NULL, 'R1'), ('D3', 'Reyes', 'Jo', NULL, NULL), "
                                         "('D4', 'Uy', 'Bea', NULL, NULL), ('D5', 'Go', 'Al', NULL, NULL), ('D6', 'Sy', 'Di', NULL, NULL)")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbPHICDxRole (RoleID, Role, RoleColor, Status) VALUES "
                                         "('R1', 'Surgeon', '255', 'Y'), ('R2', 'ANESTHESIOLOGIST', '65280', 'Y')")));
    }
    void cleanup()
    {
        // The reverse of init(): the station goes first because it still uses the database. Qt
        // Test runs this after a failed test as well.
        m_station.close();
        m_db.close();
    }

    // The grids open on the saved fees when there are any, else on the admission's doctors and its
    // additional doctors; a doctor stands once, the chart's attending doctor in blue.
    void theGridsLoad_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("switches");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("expected"); // other doctors | case rate 1 | case rate 2
        // The four rows cover the ways a fee can be filed. CASETYPE '' and NULL both mean the
        // other doctors, '1' is case rate 1, and 'X' matches no grid. The amounts cover a number,
        // 0 and NULL, which must stay apart on screen: "1,500", "0" and an empty cell.
        const QString saved = QStringLiteral("INSERT INTO STATION..tbNurseProfFees (IDNUM, DoctorID, DoctorName, PF, ORDERNUMBER, CASETYPE, RoleID) VALUES "
                                             "('A1', 'D1', 'TAN', 1500, 2, '', NULL), ('A1', 'D2', 'LIM', 0, 1, NULL, 'R1'), "
                                             "('A1', 'D3', 'REYES', NULL, 1, '1', NULL), ('A1', 'D4', 'ODD', 5, 3, 'X', NULL)");
        // D2 is here to meet the D2 that `named` already supplies, and the empty code to show that
        // it still yields a row, the ",,," at the end of the expected text.
        const QString additional = QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientAdditionalDoctor (IDNum, DoctorID) VALUES "
                                                  "('A1', 'D4'), ('A1', 'D2'), ('A1', '')");
        // D1 is both attending and admitting doctor, so he must not appear a second time.
        const QString named = QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AttendingDoctorID2 = 'D2', AdmittingDoctorID = 'D1', "
                                             "ReferringDr = 'D3', ReferringDr2 = 'D5', AttendingDr6 = 'D6' WHERE IDNum = 'A1'");
        // ORDERNUMBER decides the order, so D2 (1) stands before D1 (2). D4 with case type 'X' is
        // in none of the three grids.
        QTest::newRow("saved by case type") << QStringList{saved} << QStringList{} << ""
                                            << "D2,LIM,0,;*D1,TAN,1,500,|D3,REYES,|,,";
        // With the options hidden all four fees go to the other doctors, whatever their case type:
        // D2 and D3 with order 1, then D1 with 2 and D4 with 3. The case-rate grids stay empty.
        QTest::newRow("saved, case-rate options hidden") << QStringList{saved} << QStringList{QStringLiteral("HideCaseRateOptions")} << ""
                                                          << "D2,LIM,0,;D3,REYES,,;*D1,TAN,1,500,;D4,ODD,5,|,,|,,";
        // The same rows under a client that keeps roles: the saved R1 of D2 now shows as
        // "Surgeon". In the case above the same RoleID leaves the cell empty.
        QTest::newRow("saved, hidden, roles kept") << QStringList{saved} << QStringList{QStringLiteral("HideCaseRateOptions")} << "ZOVA"
                                                    << "D2,LIM,0,Surgeon;D3,REYES,,;*D1,TAN,1,500,;D4,ODD,5,|,,|,,";
        // D1 goes to case rate 1. The others come from the admission's fields in the order
        // AttendingDoctorID2, AttendingDr6, ReferringDr, so D2, D6, D3, and then the additional
        // D4. The additional D2 is dropped as already listed.
        QTest::newRow("proposed") << QStringList{named, additional} << QStringList{} << ""
                                  << "D2,\"Lim, Ana\",,;D6,\"Sy, Di\",,;D3,\"Reyes, Jo\",,;D4,\"Uy, Bea\",,;,,,|*D1,\"Tan, Kim Lo\",|,,";
        // Without case-rate grids the attending doctor leads the other doctors and gets the role
        // PHYSICIAN.
        QTest::newRow("proposed, options hidden") << QStringList{named} << QStringList{QStringLiteral("HideCaseRateOptions")} << ""
                                                  << "*D1,\"Tan, Kim Lo\",,PHYSICIAN;D2,\"Lim, Ana\",,;D6,\"Sy, Di\",,;D3,\"Reyes, Jo\",,|,,|,,";
        // Only with these two switches and this client does D5 from ReferringDr2 join the list,
        // after D3.
        QTest::newRow("proposed, more than five, BEXTOR") << QStringList{named}
                                                          << QStringList{QStringLiteral("NurseHBPSMoreThan5Dr"), QStringLiteral("NurseHas3rd4thDxFields")}
                                                          << "BEXTOR"
                                                          << "D2,\"Lim, Ana\",,;D6,\"Sy, Di\",,;D3,\"Reyes, Jo\",,;D5,\"Go, Al\",,|*D1,\"Tan, Kim Lo\",|,,";
        QTest::newRow("ZOVA adds no additional doctors") << QStringList{additional} << QStringList{} << "ZOVA" << ",,,|*D1,\"Tan, Kim Lo\",|,,";
        // Without an attending doctor the grid begins with an empty row. The additional doctors
        // are added below it and do not fill it, so D4 and D2 stand in rows 2 and 3.
        QTest::newRow("additional after the empty row")
            << QStringList{QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AttendingDoctorID1 = NULL WHERE IDNum = 'A1'"), additional}
            << QStringList{} << "" << ",,,;D4,\"Uy, Bea\",,;D2,\"Lim, Ana\",,;,,,|,,|,,";
    }
    void theGridsLoad()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, switches);
        QFETCH(QString, client);
        QFETCH(QString, expected);
        for (const QString &sql : rows)
            QVERIFY(m_db.exec(sql));
        QList<std::pair<QString, QString>> on;
        for (const QString &s : switches)
            on.append({s, QStringLiteral("1")});
        QVERIFY(settings(on));
        core::session().HospitalInfo.ClientCode = client;
        MessageScript script;
        // The text is taken while the form is open and compared after order() has returned. A
        // failing QCOMPARE returns from the function it stands in, and inside the lambda that
        // would skip close().
        QString got;
        QVERIFY(order(script, [&](frmHBPSCaseRate &f) {
            got = grids(f);
            close(script, f);
        }));
        // The expected texts put listed names in quotes so that their comma can be told from the
        // separators, but rows() writes none. They are added here; saved names such as LIM hold no
        // comma and stay as they are.
        got.replace(QStringLiteral("Lim, Ana"), QStringLiteral("\"Lim, Ana\""))
            .replace(QStringLiteral("Reyes, Jo"), QStringLiteral("\"Reyes, Jo\""))
            .replace(QStringLiteral("Uy, Bea"), QStringLiteral("\"Uy, Bea\""))
            .replace(QStringLiteral("Tan, Kim Lo"), QStringLiteral("\"Tan, Kim Lo\""))
            .replace(QStringLiteral("Go, Al"), QStringLiteral("\"Go, Al\""))
            .replace(QStringLiteral("Sy, Di"), QStringLiteral("\"Sy, Di\""));
        QCOMPARE(got, expected);
    }

    // A doctor by code, his amount as it is typed, the next row; a doctor typed by name; a refused code;
    // a doctor twice. Codes and names arrive upper-cased, amounts take digits only.
    void doctorsAreTypedIntoTheOtherDoctors()
    {
        // Without the attending doctor the other doctors start as one empty row, ready to be typed
        // into.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AttendingDoctorID1 = NULL WHERE IDNum = 'A1'")));
        MessageScript script;
        QString afterCode, typedAmount, cellWhileTyping, afterRows, total;
        QVERIFY(order(script, [&](frmHBPSCaseRate &f) {
            FlexGrid &g = *grid(f, "mshflxPF");
            QLineEdit &b = *box(f, "txtEntry");
            clickCell(g, 1, 0);
            QVERIFY(b.isVisible());
            type(b, QStringLiteral("d2"));
            QCOMPARE(b.text(), QStringLiteral("D2"));
            // A typed code is not taken directly: Enter opens the search, and the doctor picked
            // there fills the row. The cursor then skips the name and stops at the amount, column
            // 2.
            pickDoctor(script, QStringLiteral("D2"));
            enter(b);
            afterCode = rows(g) + u'@' + QString::number(g.Col());
            // The x and the dash are refused, which leaves 1500, and the separator is put in while
            // typing. The cell already shows "1,500" before Enter, so the grid follows the box key
            // by key.
            type(b, QStringLiteral("1x5-00"));
            typedAmount = b.text();
            cellWhileTyping = g.TextMatrix(1, 2);
            // Enter on the amount of the last row adds a new row and moves to it, with the box
            // empty for the next code.
            enter(b);
            QCOMPARE(g.Row(), 2);
            QCOMPARE(b.text(), QString());
            // The same doctor again is refused; a rejected search empties the row.
            type(b, QStringLiteral("D2"));
            // The check for a doctor already listed comes after the search, so the script needs
            // the pick first and the message second.
            pickDoctor(script, QStringLiteral("D2"));
            script.expectMessage(QStringLiteral("Name of doctor already exists. Please double-check the list."), Notification,
                                 ui::Icon::Information);
            enter(b);
            // A cancelled search counts as an invalid code, and the row stays for another try.
            pickDoctor(script, QString());
            script.expectMessage(QStringLiteral("You have entered an invalid doctor code."), Notification, ui::Icon::Information);
            enter(b);
            // Code "0": a doctor outside the list, typed by name.
            clickCell(g, 2, 0);
            b.clear();
            type(b, QStringLiteral("0"));
            // No search is announced here: code "0" goes straight to the name, column 1, which is
            // skipped for a listed doctor.
            enter(b);
            QCOMPARE(g.Col(), 1);
            type(b, QStringLiteral("dr. out"));
            enter(b);
            QCOMPARE(g.Col(), 2);
            type(b, QStringLiteral("0"));
            enter(b);
            afterRows = rows(g);
            total = QString::number(frmHBPSCaseRate::ComputeTotalPF(g));
            close(script, f);
        }));
        // A doctor picked in the search keeps a space after the first name when he has no middle
        // name, "Lim, Ana ". The proposed rows of theGridsLoad() have no such space, so the two
        // texts cannot be exchanged.
        QCOMPARE(afterCode, QStringLiteral("D2,Lim, Ana ,,@2"));
        QCOMPARE(typedAmount, QStringLiteral("1,500"));
        QCOMPARE(cellWhileTyping, QStringLiteral("1,500"));
        QCOMPARE(afterRows, QStringLiteral("D2,Lim, Ana ,1,500,;0,DR. OUT,0,;,,,"));
        QCOMPARE(total, QStringLiteral("1500"));
    }

    // A doctor may be the case-rate 1 and the case-rate 2 doctor at once, never also among the others;
    // codes that differ in case are the same doctor.
    void aDoctorStandsOnceOutsideTheCaseRates()
    {
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AttendingDoctorID1 = NULL WHERE IDNum = 'A1'")));
        MessageScript script;
        QString got;
        QVERIFY(order(script, [&](frmHBPSCaseRate &f) {
            // The same doctor goes into both case-rate grids and no message is announced, so the
            // script would not expect a refusal here.
            for (const char *name : {"flxCaseRate1Dr", "flxCaseRate2Dr"}) {
                FlexGrid &g = *grid(f, name);
                clickCell(g, 1, 0);
                QLineEdit &b = *g.editor();
                type(b, QStringLiteral("d3"));
                pickDoctor(script, QStringLiteral("D3"));
                enter(b);
            }
            FlexGrid &others = *grid(f, "mshflxPF");
            clickCell(others, 1, 0);
            type(*others.editor(), QStringLiteral("d3"));
            pickDoctor(script, QStringLiteral("D3"));
            script.expectMessage(QStringLiteral("Name of doctor already exists. Please double-check the list."), Notification,
                                 ui::Icon::Information);
            enter(*others.editor());
            got = grids(f);
            close(script, f);
        }));
        // The refused doctor leaves nothing behind: the row of the other doctors is empty again,
        // and both case-rate grids keep D3.
        QCOMPARE(got, QStringLiteral(",,,|D3,Reyes, Jo ,|D3,Reyes, Jo ,"));
    }

    // Where a click opens the box: not on a listed doctor's name, on the name of a doctor outside the
    // list, not on the amount of a row without a name; after the order was sent, nowhere among the others.
    void aClickOpensTheBoxWhereTheCellMayBeTyped_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("open");
        QTest::newRow("a listed doctor's code") << "" << 1 << 0 << true;
        QTest::newRow("a listed doctor's name") << "" << 1 << 1 << false;
        QTest::newRow("a listed doctor's amount") << "" << 1 << 2 << true;
        QTest::newRow("a typed doctor's name") << "" << 2 << 1 << true;
        QTest::newRow("no name, its amount") << "" << 3 << 2 << false;
        QTest::newRow("sent: a listed doctor's code") << "F" << 1 << 0 << false;
    }
    void aClickOpensTheBoxWhereTheCellMayBeTyped()
    {
        QFETCH(QString, status);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(bool, open);
        // One row for each kind the data names: D2 from the doctor list, code '0' with a typed
        // name, and a row with neither code nor name.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseProfFees (IDNUM, DoctorID, DoctorName, PF, ORDERNUMBER, CASETYPE) VALUES "
                                         "('A1', 'D2', 'LIM', 100, 1, ''), ('A1', '0', 'DR. OUT', NULL, 2, ''), ('A1', '', '', NULL, 3, '')")));
        // The notice is written only when the case gives a status. With an empty one the admission
        // has no discharge order yet, and the grid can be typed into.
        if (!status.isEmpty())
            QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNUM, RECORDSTATUS, OrderedDate, BillUpTo) "
                                             "VALUES ('A1', ?, '2026-12-26 09:00:00', '2026-12-27 00:00:00')"),
                              {status}));
        MessageScript script;
        bool shown = false;
        QVERIFY(order(script, [&](frmHBPSCaseRate &f) {
            FlexGrid &g = *grid(f, "mshflxPF");
            clickCell(g, row, col);
            shown = g.editor()->isVisible();
            close(script, f);
        }));
        QCOMPARE(shown, open);
    }

    // The Reset asks first; Yes deletes every saved fee of the admission with its station-log row and
    // proposes the admission's doctors again, the case-rate grids as they were.
    void theResetDeletesTheSavedFeesAndProposesTheDoctors()
    {
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseProfFees (IDNUM, DoctorID, DoctorName, PF, ORDERNUMBER, CASETYPE) VALUES "
                                         "('A1', 'D2', 'LIM', 100, 1, ''), ('A1', 'D3', 'REYES', 200, 1, '1')")));
        // The doctor the reset will propose is D2 again, so the saved and the proposed row differ
        // only in name and amount: "LIM" with 100 against "Lim, Ana" without one.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AttendingDoctorID1 = NULL, AttendingDoctorID2 = 'D2' "
                                         "WHERE IDNum = 'A1'")));
        MessageScript script;
        QString afterNo, afterYes;
        QVERIFY(order(script, [&](frmHBPSCaseRate &f) {
            auto *reset = f.findChild<QPushButton *>(QStringLiteral("cmdResetDoctors"));
            const QString question = QStringLiteral("Previous changes on list of professional fees will be deleted.");
            script.expectMessage(question, QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::No);
            reset->click();
            afterNo = grids(f) + u'#' + QString::number(m_db.count(QStringLiteral("STATION..tbNurseProfFees")));
            // Both messages belong to the same click, the question and then the report of success,
            // so both are announced before it.
            script.expectMessage(question, QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::Yes);
            script.expectMessage(QStringLiteral("Successfully reset list of professional fees."), Notification, ui::Icon::Information);
            reset->click();
            afterYes = grids(f) + u'#' + QString::number(m_db.count(QStringLiteral("STATION..tbNurseProfFees")));
            close(script, f);
        }));
        QCOMPARE(afterNo, QStringLiteral("D2,LIM,100,|D3,REYES,200|,,#2"));
        // D3 stays on screen in case rate 1 with his 200 although the count shows that his saved
        // row is gone as well.
        QCOMPARE(afterYes, QStringLiteral("D2,Lim, Ana,,|D3,REYES,200|,,#0"));
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT Remarks || '|' || UserID FROM STATION..tbStationLogs WHERE Idnum = 'A1'")).toString(),
                 QStringLiteral("Reset doctors|1001"));
    }

    // A grid's total: the amounts without separators, an empty or other text as 0, halves to even.
    void theTotalAddsTheAmounts_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<int>("total");
        QTest::newRow("amounts") << QStringList{QStringLiteral("1,500"), QString(), QStringLiteral("0"), QStringLiteral("2,000")} << 3500;
        // This case shows that rounding happens before the end of the sum: 0.5 becomes 0, and 0 +
        // 1 gives 1. Rounding only the finished sum of 1.5 would give 2.
        QTest::newRow("halves to even") << QStringList{QStringLiteral("0.5"), QStringLiteral("1")} << 1;
        QTest::newRow("a half above odd") << QStringList{QStringLiteral("1.5")} << 2;
        // Digits at the start of a text count, so "12 PESOS" adds 12 while "abc" adds 0.
        QTest::newRow("text") << QStringList{QStringLiteral("abc"), QStringLiteral("12 PESOS")} << 12;
    }
    void theTotalAddsTheAmounts()
    {
        QFETCH(QStringList, amounts);
        FlexGrid g;
        g.setCols(3);
        // One row more than there are amounts, because row 0 is the heading. The amounts go into
        // column 2, the one ComputeTotalPF() adds up.
        g.setRows(1 + int(amounts.size()));
        for (int i = 0; i < amounts.size(); ++i)
            g.setTextMatrix(i + 1, 2, amounts.at(i));
        QTEST(int(frmHBPSCaseRate::ComputeTotalPF(g)), "total");
    }

    // The legend shows the first five active roles by name, in their colours.
    void theLegendShowsTheActiveRoles()
    {
        // With the two roles from init() there are six active ones. Sorted by name, Surgeon comes
        // sixth and gets no label. 'blue' is no number and must end up black.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbPHICDxRole (RoleID, Role, RoleColor, Status) VALUES "
                                         "('R3', 'CARDIOLOGIST', '16711680', 'Y'), ('R4', 'INTERNIST', 'blue', 'Y'), "
                                         "('R5', 'PEDIATRICIAN', '0', 'Y'), ('R6', 'RADIOLOGIST', '0', 'Y'), ('R7', 'RETIRED', '0', 'N')")));
        QVERIFY(settings({{QStringLiteral("HideCaseRateOptions"), QStringLiteral("1")}, {QStringLiteral("NurseShowDoctorRoles"), QStringLiteral("1")}}));
        MessageScript script;
        QStringList legend;
        QVERIFY(order(script, [&](frmHBPSCaseRate &f) {
            for (int i = 0; i < 5; ++i) {
                const QLabel *l = f.findChild<QLabel *>(QStringLiteral("lblRoles_%1").arg(i));
                legend << (l->isHidden() ? QStringLiteral("-") : l->text() + u' ' + l->palette().color(QPalette::WindowText).name());
            }
            close(script, f);
        }));
        // The colour number holds red in its lowest byte and blue in its highest, the reverse of
        // the #rrggbb text. 65280 is 0x00FF00 and stays green, while 16711680 is 0xFF0000 and
        // gives #0000ff.
        QCOMPARE(legend, (QStringList{QStringLiteral("ANESTHESIOLOGIST #00ff00"), QStringLiteral("CARDIOLOGIST #0000ff"),
                                      QStringLiteral("INTERNIST #000000"), QStringLiteral("PEDIATRICIAN #000000"),
                                      QStringLiteral("RADIOLOGIST #000000")}));
    }

    // The hospital that keeps roles: another doctor's row takes his role's colour and name, a doctor
    // without a role black and no role; in a case-rate grid the doctor's row alone shows his colour and
    // no role is kept.
    void rolesColourTheDoctorsRows()
    {
        core::session().HospitalInfo.ClientCode = QStringLiteral("ZOVA");
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AttendingDoctorID1 = NULL WHERE IDNum = 'A1'")));
        // D5 gets R2, whose colour 65280 is green, so his case-rate row can be told from D2's red
        // one.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoDoctor SET PHICRole = 'R2' WHERE DoctorID = 'D5'")));
        MessageScript script;
        QStringList got;
        QVERIFY(order(script, [&](frmHBPSCaseRate &f) {
            FlexGrid &others = *grid(f, "mshflxPF");
            QLineEdit &b = *others.editor();
            const auto colourOf = [](const FlexGrid &g, int row) { return g.CellForeColor(row, 1).name(); };
            clickCell(others, 1, 0);
            type(b, QStringLiteral("d2"));
            pickDoctor(script, QStringLiteral("D2"));
            enter(b);
            // The first Enter took the code and moved to the amount. This one leaves the amount
            // empty and goes on to row 2, where D3 is typed.
            enter(b);
            type(b, QStringLiteral("d3"));
            pickDoctor(script, QStringLiteral("D3"));
            enter(b);
            FlexGrid &first = *grid(f, "flxCaseRate1Dr");
            clickCell(first, 1, 0);
            type(*first.editor(), QStringLiteral("d5"));
            pickDoctor(script, QStringLiteral("D5"));
            enter(*first.editor());
            // The case-rate grid is asked for its number of columns because it has none for a
            // role: three, against four for the other doctors.
            got << others.TextMatrix(1, 3) + u' ' + colourOf(others, 1) << others.TextMatrix(2, 3) + u' ' + colourOf(others, 2)
                << QString::number(first.Cols()) + u' ' + colourOf(first, 1);
            close(script, f);
        }));
        QCOMPARE(got, (QStringList{QStringLiteral("Surgeon #ff0000"), QStringLiteral(" #000000"), QStringLiteral("3 #00ff00")}));
    }

    // What is typed is what the save writes: the amount without separators, the fees text as shown.
    void aTypedFeeIsSaved()
    {
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AttendingDoctorID1 = NULL WHERE IDNum = 'A1'")));
        QVERIFY(settings({{QStringLiteral("ShowSaveButton"), QStringLiteral("1")}}));
        MessageScript script;
        QVERIFY(order(script, [&](frmHBPSCaseRate &f) {
            FlexGrid &others = *grid(f, "mshflxPF");
            QLineEdit &b = *others.editor();
            clickCell(others, 1, 0);
            type(b, QStringLiteral("d2"));
            pickDoctor(script, QStringLiteral("D2"));
            enter(b);
            // No Enter follows: the amount is saved straight from typing, which works because the
            // cell follows the box at each key.
            type(b, QStringLiteral("12500"));
            // The save asks for the user's code first and shows its message afterwards, and the
            // script must list them in that order. There is no close() here, so the save itself
            // has to end the form.
            validation::expectValidation(script, ChartStation::User, ChartStation::Code);
            script.expectDialog<case_rate::frmCustomMessage>([](case_rate::frmCustomMessage &d) { d.accept(); });
            f.findChild<QPushButton *>(QStringLiteral("Command1_0"))->click();
        }));
        // COALESCE turns a NULL case type into '~'. The expected text ends in an empty field, so
        // another doctor's fee must be saved with '' and not with NULL.
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT DoctorID, DoctorName, CAST(PF AS INTEGER) AS PF, ORDERNUMBER, "
                                                            "COALESCE(CASETYPE, '~') AS CASETYPE FROM STATION..tbNurseProfFees"));
        QVERIFY(rs.next());
        QCOMPARE(QStringList({rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4)}).join(u'|'),
                 QStringLiteral("D2|Lim, Ana |12500|1|"));
        QVERIFY(!rs.next());
        // The text lines up name and amount: 9 characters for "Lim, Ana " with its last space, 15
        // spaces, and 6 for "12,500", 30 in all.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT MedicalFees FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNUM = 'A1'")).toString(),
                 QStringLiteral("Lim, Ana ") + QString(15, u' ') + QStringLiteral("12,500"));
    }

    // Fees required: the grids' totals must not add up to 0; where roles are kept every doctor needs an amount.
    void theSendRequiresTheFees_data()
    {
        QTest::addColumn<QString>("client");
        QTest::newRow("totals") << "";
        QTest::newRow("each doctor's amount") << "ZOVA";
    }
    void theSendRequiresTheFees()
    {
        QFETCH(QString, client);
        core::session().HospitalInfo.ClientCode = client;
        QVERIFY(settings({{QStringLiteral("RequireProfessionalFees"), QStringLiteral("1")}}));
        // The attending doctors stand in the grids without amounts.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AttendingDoctorID2 = 'D3' WHERE IDNum = 'A1'")));
        MessageScript script;
        QVERIFY(order(script, [&](frmHBPSCaseRate &f) {
            if (client.isEmpty())
                script.expectDialog<case_rate::frmCustomMessage>([](case_rate::frmCustomMessage &d) {
                    QCOMPARE(d.message(), QStringLiteral("Professional fees must be entered before sending discharge order."));
                    d.accept();
                });
            else
                script.expectMessage(QStringLiteral("Please provide professional fees for all doctors."), Notification, ui::Icon::Information);
            f.findChild<QPushButton *>(QStringLiteral("Command1_1"))->click();
            // The refused order leaves the form open, so the test has to close it itself. The
            // count of 0 below shows that no notice was written.
            close(script, f);
        }));
        QCOMPARE(m_db.count(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE")), 0);
    }
};

// The class is declared in a .cpp file, so the code moc generates for its Q_OBJECT has to be
// included here, after the class.
SURGIVANT_TEST_MAIN(tst_ProfessionalFees)
#include "tst_ProfessionalFees.moc"
