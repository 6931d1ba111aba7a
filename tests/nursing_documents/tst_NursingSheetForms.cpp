/*
 * Drives the fluid sheet, the hourly monitoring sheet and the claim signature form's doctors
 * through their menu items, against a session database with a fixed server clock. init() opens the
 * database, fills in the patient and users and builds the menu window. A test then registers the
 * form it expects, triggers the menu item and works the form from inside the expectation's
 * callback. Further dialogs and messages are queued on the same MessageScript just before the
 * click or key that raises them, and done() confirms at the end that the script ran out. Results
 * are read from the widgets, from the stored rows, or from a dump of the printed report compared
 * with a reference.
 */
#include "ComponentFactory.h"
#include "Connection.h"
#include "Dialect.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "NursingDocumentsScreens.h"
#include "PageDocument.h"
#include "ReferenceDump.h"
#include "Report.h"
#include "ReportEngine.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "clsCodeSearch.h"
#include "frmCSFDoctors.h"
#include "frmFluid.h"
#include "frmHourlyMonitor.h"
#include "frmPickList.h"
#include "frmReportMedicationsheet.h"
#include "mdiORMenu.h"

#include <QAction>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace nursing_documents;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
const QString Admission = QStringLiteral("2612001");
// The server's clock in these tests. The 30 seconds let exact comparisons with the hourly sheet's
// picker and the stored Transdate notice a lost seconds part. Yesterday must stay the day before,
// and expected texts such as "12/25/2026" spell both days out, so change them together.
const QDateTime Now(QDate(2026, 12, 26), QTime(8, 0, 30));
const QDate Yesterday(2026, 12, 25);
// Top to bottom within one column, in the same order as the value columns of tbNurseFluid read by
// fluidRows(). The typed list in eachSaveWritesItsOwnShift is matched to it by index, so a
// reordering has to be made in both.
const char *const Boxes[] = {"txtOral", "txtParenteral", "txtInputTotal", "txtUrine", "txtDrainage", "txtOthers",
                             "txtOutputTotal"};

// Finds a widget by object name, as a line edit unless another type is given. A widget of that
// name but of another type counts as missing too. Callers use the result at once, so the warning
// is what tells which name was not found.
template<class W = QLineEdit>
W *child(const QWidget &form, const QString &name)
{
    W *w = form.findChild<W *>(name);
    if (!w)
        qWarning("No %s in the form", qPrintable(name));
    return w;
}

// The boxes are named by row and shift, so "txtOral" with shift 1 gives "txtOral_1".
QLineEdit *box(const QWidget &form, const char *name, int shift)
{
    return child(form, QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(shift));
}

// The 28 boxes, column by column.
QStringList fluidBoxes(const QWidget &form)
{
    // Gives four strings, one for each shift from 0 to 3, with seven values joined by commas. An
    // untouched column is therefore six commas. A value may hold a comma itself, as "1,200
    // (TOTAL)" does, so compare whole strings and do not split them.
    QStringList out;
    for (int shift = 0; shift < 4; ++shift) {
        QStringList column;
        for (const char *name : Boxes)
            column << box(form, name, shift)->text();
        out << column.join(u',');
    }
    return out;
}

} // namespace

// The fluid sheet, the hourly monitoring sheet and the claim signature form's doctors, each opened from
// its menu item for the current patient as the user does.
class tst_NursingSheetForms : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Rebuilt for each test by init() and destroyed first in cleanup(), while the database is
    // still open.
    std::unique_ptr<shell::mdiORMenu> m_window;

    // Stores a row as an earlier save from another workstation would have left it. Only day,
    // shift, oral and user vary. The intake total is a fixed 800, which fits 300 + 500 but not an
    // oral text like "1,200 (TOTAL)", so a sheet showing 800 there shows the stored total and not
    // a sum of its own. Drainage is NULL to cover an empty column.
    bool storeFluid(const QDate &day, int shift, const QString &oral, const QString &user = QStringLiteral("RN000"))
    {
        return m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseFluid (IDNum, DateEntered, Shift, Oral, Parenteral, "
                                        "InputTotal, Urine, Drainage, Others, OutputTotal, NurseID, Transdate, Hostname) "
                                        "VALUES (?, ?, ?, ?, '500', '800', '450', NULL, '0', '450', ?, ?, 'WS9')"),
                         {Admission, QDateTime(day, QTime(0, 0)), shift, oral, user, QDateTime(day, QTime(15, 0))});
    }
    QStringList fluidRows()
    {
        QStringList out;
        // The order by day and shift makes the list comparable as a whole, so an extra or missing
        // row fails the comparison as well. A NULL reads as empty text between two bars.
        db::ResultSet rs = m_db.conn().query(QStringLiteral(
            "SELECT DateEntered, Shift, Oral, Parenteral, InputTotal, Urine, Drainage, Others, OutputTotal, NurseID, "
            "Transdate, Hostname FROM STATION..tbNurseFluid ORDER BY DateEntered, Shift"));
        while (rs.next())
            out << QStringList{db::value::dateTime(rs.value(0)).date().toString(Qt::ISODate), rs.text(1), rs.text(2), rs.text(3), rs.text(4),
                               rs.text(5), rs.text(6), rs.text(7), rs.text(8), rs.text(9),
                               db::value::dateTime(rs.value(10)).toString(Qt::ISODate), rs.text(11)}
                       .join(u'|');
        return out;
    }

    // D001 accredited through the server's day (its number kept with dashes), D002 until the day
    // before, D003 never.
    void addDoctors()
    {
        // D004 also ends the day before, but at 17:00 instead of midnight, which gives the warning
        // a time of day to show. D003 has an empty number and a NULL expiry.
        for (const auto &[code, last, first, number, expiry] :
             {std::tuple{"D001", "Castillo", "Roberto", "1101-0555123-4", QVariant(QDateTime(Now.date(), QTime(0, 0)))},
              std::tuple{"D002", "Santos", "Maria", "110109876543", QVariant(QDateTime(Yesterday, QTime(0, 0)))},
              std::tuple{"D003", "Ramos", "Antonio", "", QVariant()},
              std::tuple{"D004", "Uy", "Lorna", "110100000004", QVariant(QDateTime(Yesterday, QTime(17, 0)))}})
            QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoDoctor"),
                                {{QStringLiteral("DoctorID"), QLatin1String(code)}, {QStringLiteral("LastName"), QLatin1String(last)},
                                 {QStringLiteral("FirstName"), QLatin1String(first)},
                                 {QStringLiteral("PhilHealthNum"), QLatin1String(number)}, {QStringLiteral("PHICExpireDate"), expiry}}));
    }

    // Opens a form from its menu item and runs act on it, then close, or a plain reject() when no
    // close is given. The expectation is registered before the trigger because the form comes up
    // during it. The callback holds act and close by reference, so it must run before this method
    // returns.
    template<class Form>
    void open(MessageScript &script, const char *menu, const std::function<void(Form &)> &act,
              const std::function<void(Form &)> &close = {})
    {
        script.expectDialog<Form>([&](Form &form) {
            act(form);
            // act may have closed the form already, for example with its print button. If a check
            // fails inside act, the macro leaves only that function, so this step still closes the
            // form and lets the test end.
            if (form.isVisible()) {
                if (close)
                    close(form);
                else
                    form.reject();
            }
        });
        m_window->menuItem(QString::fromLatin1(menu))->trigger();
    }

    // The code-search component's list, opened on the typed code: the code picked, or the list closed
    // when it offers none.
    static void expectPick(MessageScript &script, const QString &code)
    {
        // The code is captured by value because the list opens only later, after this method has
        // returned. The list must show the code in capitals even when it was typed in small
        // letters.
        script.expectDialog<components::frmPickList>([code](components::frmPickList &list) {
            QCOMPARE(list.searchText(), code);
            // A code that is not offered, such as D999, closes the list without a choice, and the
            // form then has to report it.
            if (!list.selectCode(code)) {
                list.reject();
                return;
            }
            list.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
    }

    static void expectViewer(MessageScript &script, const QString &caption, QString *dump)
    {
        // The report is dumped while its viewer is still open and before reject(). The pointer is
        // kept until then, so the caller's string must outlive the dialog; the tests declare it
        // before they open the form.
        script.expectDialog<reports::frmReportMedicationsheet>([caption, dump](reports::frmReportMedicationsheet &viewer) {
            QCOMPARE(viewer.windowTitle(), caption);
            if (dump)
                *dump = reports::CurrentReport()->pages(core::connection())->dump();
            viewer.reject();
        });
    }

    static bool matches(const QString &dump, const QString &name)
    {
        return matchesReference(dump, QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), name);
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        // The sheet's first day, the time stored with a save and the accreditation check all
        // follow the server's clock, so it is fixed before any form can read it.
        m_db.conn().setFixedServerTime(Now);
        core::Session &s = core::session();
        s.CurrentUser = {QStringLiteral("RN100"), QStringLiteral("CRUZ, ANA"), QStringLiteral("AC"), QStringLiteral("29")};
        // Two users, so that a test can sign a save with RN200 while the session belongs to RN100
        // and see which of them is stored.
        for (const char *user : {"RN100", "RN200"})
            QVERIFY(validation::addUser(m_db, QLatin1String(user), QLatin1String(user) + QStringLiteral("code")));
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                            {{QStringLiteral("HospNum"), QStringLiteral("100001")}, {QStringLiteral("LastName"), QStringLiteral("Reyes")},
                             {QStringLiteral("FirstName"), QStringLiteral("Teresa")}, {QStringLiteral("MiddleName"), QStringLiteral("Lopez")},
                             {QStringLiteral("Sex"), QStringLiteral("F")}, {QStringLiteral("BirthDate"), QDate(1996, 12, 10)}}));
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                            {{QStringLiteral("IDNum"), Admission}, {QStringLiteral("HospNum"), QStringLiteral("100001")},
                             {QStringLiteral("RoomID"), QStringLiteral("204")},
                             {QStringLiteral("AdmDate"), QStringLiteral("2026-12-20 08:00:00")}}));
        core::sharedComponents().CodeSearch =
            components::CreateComponentAs<components::clsCodeSearch>(QStringLiteral("Drelbix.clsCodeSearch"));
        core::sharedComponents().CodeSearch->setConnection(m_db.conn());
        reports::setContext({&m_db.conn(), QStringLiteral("Northfield General"), QStringLiteral("8 Harbor Road, Northfield"), nullptr});
        // The forms take the patient from the session, so these values are set to agree with the
        // two rows inserted above. The attending doctor is set here alone, and the hourly sheet is
        // expected to show it.
        core::PatientContext &p = s.CurrentPatient;
        p.IdNum = Admission;
        p.HospNum = QStringLiteral("100001");
        p.PatientName = QStringLiteral("REYES, TERESA LOPEZ");
        p.RoomID = QStringLiteral("204");
        p.AttendingDoctor = QStringLiteral("FLORES, CARMELA");
        // The screens must be registered before a menu item is triggered.
        nursing_documents::registerNursingDocumentsScreens();
        m_window = std::make_unique<shell::mdiORMenu>();
    }

    void cleanup()
    {
        // Taken down in the reverse order of init(): the window, then the code search that was
        // handed the connection, and the database last.
        m_window.reset();
        core::sharedComponents().CodeSearch.reset();
        m_db.close();
    }

    // The sheet opens on the server's day, which has no rows; the day before has shifts 0 and 3 only.
    // Typing and then changing the day shows the stored values, the typing lost.
    void theFluidSheetShowsTheChosenDaysShifts()
    {
        QVERIFY(storeFluid(Yesterday, 0, QStringLiteral("300")));
        QVERIFY(storeFluid(Yesterday, 3, QStringLiteral("1,200 (TOTAL)")));
        // Shift 7 has no column on the sheet, so this row must appear nowhere and must not disturb
        // the four columns.
        QVERIFY(storeFluid(Yesterday, 7, QStringLiteral("outside")));
        MessageScript script;
        open<frmFluid>(script, "mnuFluid", [&](frmFluid &form) {
            QCOMPARE(form.windowTitle(), QStringLiteral("Fluid Intake and Output Entry"));
            QCOMPARE(child<QLabel>(form, "lblID")->text(), Admission);
            QCOMPARE(child<QLabel>(form, "lblPatient")->text(), QStringLiteral("REYES, TERESA LOPEZ"));
            QCOMPARE(child<QDateEdit>(form, "dtpDate")->date(), Now.date());
            QCOMPARE(fluidBoxes(form), QStringList(4, QStringLiteral(",,,,,,")));
            // Typed into shift 1, which has no row on the day before either. Loading stored values
            // over the boxes would leave the 999 standing, so the empty column below proves that a
            // change of day clears the boxes first.
            QTest::keyClicks(box(form, "txtOral", 1), QStringLiteral("999"));
            child<QDateEdit>(form, "dtpDate")->setDate(Yesterday);
            QCOMPARE(fluidBoxes(form), (QStringList{QStringLiteral("300,500,800,450,,0,450"), QStringLiteral(",,,,,,"),
                                                    QStringLiteral(",,,,,,"), QStringLiteral("1,200 (TOTAL),500,800,450,,0,450")}));
            child<QPushButton>(form, "Command1_0")->click();
        });
        QVERIFY(script.done());
    }

    // A column's "Save" replaces that shift's row only, with the boxes as typed, the user, the server's
    // clock and the workstation; saved twice it is one row of the second save. A cancelled validation
    // answered No writes nothing.
    void eachSaveWritesItsOwnShift()
    {
        // A row of the same day in another shift, which the saves of shift 1 must leave as it is.
        QVERIFY(storeFluid(Now.date(), 0, QStringLiteral("300")));
        MessageScript script;
        const QString question = QStringLiteral("Invalid user information! \r\nDo you really want to save this transaction?");
        open<frmFluid>(script, "mnuFluid", [&](frmFluid &form) {
            // One value for each entry of Boxes: outer blanks, letters, an empty text and a
            // fraction. The totals 5 and 99 match no sum of the other values, which shows that the
            // boxes are stored as typed and nothing is worked out or refused.
            const QStringList typed{QStringLiteral(" 120 "), QStringLiteral("abc"), QStringLiteral("5"), QString(),
                                    QStringLiteral("10"), QStringLiteral("1/2"), QStringLiteral("99")};
            for (int i = 0; i < 7; ++i)
                QTest::keyClicks(box(form, Boxes[i], 1), typed.at(i));
            // Cancelling the validation leads to the question, and No ends the save there. The
            // count stays at 1, the row stored beforehand.
            validation::expectValidationCancelled(script);
            script.expectMessage(question, Confirmation, ui::Icon::Question, QMessageBox::No);
            child<QPushButton>(form, "cmdSave_1")->click();
            QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurseFluid")), 1);

            // Yes does not save without a user: it brings the validation up again, and only the
            // valid entry is followed by the message of success. The expectations are queued in
            // that order.
            validation::expectValidationCancelled(script);
            script.expectMessage(question, Confirmation, ui::Icon::Question, QMessageBox::Yes);
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("RN100code"));
            script.expectMessage(QStringLiteral("Record updated."), Notification, ui::Icon::Information);
            child<QPushButton>(form, "cmdSave_1")->click();
            // The save leaves the boxes alone, outer blanks included.
            QCOMPARE(box(form, "txtOral", 1)->text(), QStringLiteral(" 120 "));

            // Only the oral box changes, so the second save must write the other six again from
            // the boxes. RN200 signs it and has to replace RN100 in the row.
            box(form, "txtOral", 1)->setText(QStringLiteral("130"));
            validation::expectValidation(script, QStringLiteral("RN200"), QStringLiteral("RN200code"));
            script.expectMessage(QStringLiteral("Record updated."), Notification, ui::Icon::Information);
            child<QPushButton>(form, "cmdSave_1")->click();
        });
        QVERIFY(script.done());
        const QString now = Now.toString(Qt::ISODate);
        // The row of shift 0 keeps its user, time and workstation. Shift 1 holds 130 and RN200
        // from the second save, with the fixed server time and this machine's name, and no row of
        // the first save remains beside it.
        QCOMPARE(fluidRows(), (QStringList{QStringLiteral("2026-12-26|0|300|500|800|450||0|450|RN000|2026-12-26T15:00:00|WS9"),
                                           QStringLiteral("2026-12-26|1|130|abc|5||10|1/2|99|RN200|") + now + u'|'
                                               + db::Dialect::workstationName()}));
    }

    // "Print" prints the picker's day, "Print All" every day of the admission: what is stored only.
    void printShowsTheDayOrTheWholeAdmission_data()
    {
        // The number ends the button's name: Command1_1 prints the day and Command1_2 the whole
        // admission.
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("reference");
        QTest::newRow("Print") << 1 << QStringLiteral("FluidInOut_day");
        QTest::newRow("Print All") << 2 << QStringLiteral("FluidInOut_all");
    }
    void printShowsTheDayOrTheWholeAdmission()
    {
        QFETCH(int, button);
        QFETCH(QString, reference);
        QVERIFY(storeFluid(Yesterday, 0, QStringLiteral("300")));
        QVERIFY(storeFluid(Yesterday, 3, QStringLiteral("1200")));
        // "NPO" is stored on the other day only, so finding it in the dump tells the two prints
        // apart.
        QVERIFY(storeFluid(Now.date(), 1, QStringLiteral("NPO")));
        // Same day and shift as a row of the current patient, so only the admission number can
        // keep it out of the print.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseFluid (IDNum, DateEntered, Shift, Oral) VALUES "
                                         "('2612999', ?, 0, 'OTHER PATIENT')"),
                          {QDateTime(Yesterday, QTime(0, 0))}));
        MessageScript script;
        QString dump;
        open<frmFluid>(script, "mnuFluid", [&](frmFluid &form) {
            child<QDateEdit>(form, "dtpDate")->setDate(Yesterday);
            // Set after the change of day, since that change would clear it. It then stands in the
            // box during the print but must not reach the paper.
            box(form, "txtOral", 2)->setText(QStringLiteral("NOT SAVED"));
            expectViewer(script, QStringLiteral("Fluid Intake and Output Sheet"), &dump);
            child<QPushButton>(form, QStringLiteral("Command1_%1").arg(button))->click();
            QVERIFY(form.isVisible());
        });
        QVERIFY(script.done());
        QVERIFY(!dump.contains(QStringLiteral("NOT SAVED")));
        QVERIFY(!dump.contains(QStringLiteral("OTHER PATIENT")));
        QCOMPARE(dump.contains(QStringLiteral("NPO")), button == 2);
        QVERIFY(matches(dump, reference));
    }

    // Each row of the table: a value typed into column 2 first (with Enter) when given, then the cell
    // entered by a click, the text typed there and one key (0: a click on the next cell). What stands
    // then: the cell's text, the current cell, whether the box shows, and the row's two totals.
    void theEntryBoxKeysMovesAndTotals_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toCol");
        QTest::addColumn<bool>("boxShown");
        QTest::addColumn<QString>("intake");
        QTest::addColumn<QString>("output");
        // Stands for pressing no key at all. It cannot be 0, which already means a click on the
        // next cell.
        const int none = Qt::Key_unknown;
        // Columns 2 and 8 both count towards the intake in column 9: 100 + 50 = 150. Column 9
        // takes no entry, so Enter goes on to 10.
        QTest::newRow("Enter in 8 sums and goes over 9") << "100" << 1 << 8 << "50" << int(Qt::Key_Return) << "50" << 1 << 10 << true << "150" << "0";
        QTest::newRow("Enter in 14 goes over 15") << "" << 1 << 14 << "30" << int(Qt::Key_Return) << "30" << 1 << 16 << true << "0" << "30";
        QTest::newRow("Enter in 16 to the next row's 2") << "" << 3 << 16 << "Stable" << int(Qt::Key_Return) << "Stable" << 4 << 2 << true << "0" << "0";
        // Row 28 is the last one. With no row to move on to, the box opens again on the same cell,
        // holding the text just stored.
        QTest::newRow("Enter in the last row's 16 enters it again") << "" << 28 << 16 << "end" << int(Qt::Key_Return) << "end" << 28 << 16 << true << "0" << "0";
        QTest::newRow("Enter in 2 to 3, decimals") << "" << 1 << 2 << "0.25" << int(Qt::Key_Return) << "0.25" << 1 << 3 << true << "0.25" << "0";
        QTest::newRow("blanks do not count") << "" << 1 << 4 << "" << none << "" << 1 << 4 << true << "0" << "0";
        // The text stays in the cell, but since it is not a plain number it adds nothing, and the
        // intake remains at the 100 from column 2.
        QTest::newRow("1/2 does not count") << "100" << 1 << 5 << "1/2" << int(Qt::Key_Return) << "1/2" << 1 << 6 << true << "100" << "0";
        // Left passes over the total in 9, and unlike Enter it does not store what was typed.
        QTest::newRow("Left in 10 to 8, typing dropped") << "" << 1 << 10 << "9" << int(Qt::Key_Left) << "" << 1 << 8 << true << "0" << "0";
        QTest::newRow("Left in 16 to 14") << "" << 1 << 16 << "x" << int(Qt::Key_Left) << "" << 1 << 14 << true << "0" << "0";
        QTest::newRow("Left in 2 to 1, no box") << "" << 1 << 2 << "" << int(Qt::Key_Left) << "" << 1 << 1 << false << "0" << "0";
        QTest::newRow("Right in 8 to 10") << "" << 1 << 8 << "" << int(Qt::Key_Right) << "" << 1 << 10 << true << "0" << "0";
        QTest::newRow("Right in 16 does nothing") << "" << 1 << 16 << "" << int(Qt::Key_Right) << "" << 1 << 16 << true << "0" << "0";
        // Digits, the slash and the point get through, so "a1b/.c" becomes "1/.", which is stored
        // but counts as 0 in the total.
        QTest::newRow("letters kept out of a numeric cell") << "" << 1 << 3 << "a1b/.c" << int(Qt::Key_Return) << "1/." << 1 << 4 << true << "0" << "0";
        QTest::newRow("letters taken in 16") << "" << 1 << 16 << "abc" << int(Qt::Key_Return) << "abc" << 2 << 2 << true << "0" << "0";
        QTest::newRow("a click elsewhere drops the typing") << "" << 1 << 4 << "77" << 0 << "" << 1 << 5 << true << "0" << "0";
        // Columns 1, 9 and 15 hold the hour label and the two totals. A click makes them current
        // without opening the box.
        QTest::newRow("no box in 1") << "" << 2 << 1 << "" << none << "8 AM" << 2 << 1 << false << "0" << "0";
        QTest::newRow("no box in 9") << "" << 2 << 9 << "" << none << "0" << 2 << 9 << false << "0" << "0";
        QTest::newRow("no box in 15") << "" << 2 << 15 << "" << none << "0" << 2 << 15 << false << "0" << "0";
    }
    void theEntryBoxKeysMovesAndTotals()
    {
        QFETCH(QString, first);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(int, key);
        MessageScript script;
        open<frmHourlyMonitor>(script, "mnuHourlyMonitoring", [&](frmHourlyMonitor &form) {
            auto *grid = child<controls::FlexGrid>(form, "grdEntry");
            // Grid rows are counted with the heading as row 0, while the model starts at the first
            // data row, so row 28 is model row 27. Columns agree. The cell is scrolled into view
            // first, because a click outside the viewport would not reach it.
            const auto click = [&](int r, int c) {
                grid->scrollTo(grid->model()->index(r - 1, c));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(r - 1, c)).center());
            };
            // The heading and 28 data rows, which makes 28 the highest row the table above may
            // use.
            QCOMPARE(grid->Rows(), 29);
            QCOMPARE(grid->TextMatrix(row, 9), QStringLiteral("0"));
            if (!first.isEmpty()) {
                click(row, 2);
                QTest::keyClicks(grid->editor(), first);
                QTest::keyClick(grid->editor(), Qt::Key_Return);
            }
            click(row, col);
            // Checked before typing, as there is no box to type into in the three closed columns.
            QCOMPARE(grid->isEditorOpen(), col != 1 && col != 9 && col != 15);
            if (grid->isEditorOpen())
                QTest::keyClicks(grid->editor(), typed);
            if (key == 0)
                click(row, col + 1);
            else if (key != Qt::Key_unknown)
                QTest::keyClick(grid->editor(), Qt::Key(key));
            // QTEST fetches the expected value by its column name, which is why these columns are
            // not fetched at the top of the test.
            QTEST(grid->TextMatrix(row, col), "cell");
            QTEST(grid->Row(), "toRow");
            QTEST(grid->Col(), "toCol");
            QTEST(grid->isEditorOpen(), "boxShown");
            // A box shown at a cell holds that cell's text.
            if (grid->isEditorOpen())
                QCOMPARE(grid->editor()->text(), grid->TextMatrix(grid->Row(), grid->Col()));
            QTEST(grid->TextMatrix(row, 9), "intake");
            QTEST(grid->TextMatrix(row, 15), "output");
        }, [&](frmHourlyMonitor &form) {
            // Closing this form raises a question, so the answer has to be queued before reject().
            // The plain reject() in open() would meet it unprepared.
            script.expectMessage(QStringLiteral("Do you like to leave Hourly Monitoring Sheet entry?"), Confirmation,
                                 ui::Icon::Question, QMessageBox::Yes);
            form.reject();
        });
        QVERIFY(script.done());
    }

    // A sheet saved at 08:00 is the day's sheet at 16:00: it opens there, and its delete removes it with
    // the log row, the grid still showing it. The save sends every row, totals left out, then prints.
    void aDaysSheetIsFoundAndDeletedLaterThatDay()
    {
        MessageScript script;
        QString dump;
        open<frmHourlyMonitor>(script, "mnuHourlyMonitoring", [&](frmHourlyMonitor &form) {
            QCOMPARE(child<QDateTimeEdit>(form, "dtpDate")->dateTime(), Now);
            QCOMPARE(child(form, "txtAttending")->text(), QStringLiteral("FLORES, CARMELA"));
            auto *grid = child<controls::FlexGrid>(form, "grdEntry");
            QCOMPARE(grid->TextMatrix(1, 1), QStringLiteral("7 AM"));
            // Rows 8 and 9 lie on the two sides of a change of colour, and the last row has a
            // third one.
            QCOMPARE(grid->CellBackColor(8, 3), QColor(255, 224, 192));
            QCOMPARE(grid->CellBackColor(9, 3), QColor(255, 192, 192));
            QCOMPARE(grid->CellBackColor(28, 16), QColor(255, 192, 255));
            // Row 2 is the one labelled 8 AM, and column 2 is stored as MainlineLA, the field read
            // back after the save.
            grid->openEditor(2, 2);
            QTest::keyClicks(grid->editor(), QStringLiteral("120"));
            QTest::keyClick(grid->editor(), Qt::Key_Return);
            // Here a cancelled validation ends the save at once, without the question the fluid
            // sheet asks.
            validation::expectValidationCancelled(script);
            child<QPushButton>(form, "cmdSave")->click();
            QCOMPARE(m_db.count(QStringLiteral("STATION..tbHourlyMonitoringSheet")), 0);
            // One click brings the validation, the message and then the viewer, so they are queued
            // in that order.
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("RN100code"));
            script.expectMessage(QStringLiteral("Successfully saved record."), Notification, ui::Icon::Information);
            expectViewer(script, QStringLiteral("Hourly Monitoring Sheet"), &dump);
            child<QPushButton>(form, "cmdSave")->click();
            QVERIFY(form.isVisible());
        }, [&](frmHourlyMonitor &form) {
            // No must leave the form open, and only the second click, answered Yes, closes it.
            script.expectMessage(QStringLiteral("Do you like to leave Hourly Monitoring Sheet entry?"), Confirmation,
                                 ui::Icon::Question, QMessageBox::No);
            child<QPushButton>(form, "cmdClose")->click();
            QVERIFY(form.isVisible());
            script.expectMessage(QStringLiteral("Do you like to leave Hourly Monitoring Sheet entry?"), Confirmation,
                                 ui::Icon::Question, QMessageBox::Yes);
            child<QPushButton>(form, "cmdClose")->click();
        });
        QVERIFY(script.done());
        // All 28 data rows are stored, although only one of them was typed into.
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbHourlyMonitoringSheet")), 28);
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT MainlineLA FROM STATION..tbHourlyMonitoringSheet WHERE TimeLabel = '8 AM'")).toString(),
                 QStringLiteral("120"));
        QVERIFY(matches(dump, QStringLiteral("HourlyMonitoringSheet")));

        // Eight hours later on the same day: a search by the exact time of the save would no
        // longer find the sheet, a search by day does. The first script is used up, so the second
        // opening gets its own.
        m_db.conn().setFixedServerTime(QDateTime(Now.date(), QTime(16, 0)));
        MessageScript later;
        open<frmHourlyMonitor>(later, "mnuHourlyMonitoring", [&](frmHourlyMonitor &form) {
            auto *grid = child<controls::FlexGrid>(form, "grdEntry");
            QCOMPARE(grid->TextMatrix(2, 2), QStringLiteral("120"));
            // The save leaves the totals out, so this 120 was summed again from the loaded cells.
            QCOMPARE(grid->TextMatrix(2, 9), QStringLiteral("120"));
            later.expectMessage(QStringLiteral("This will delete saved record for this patient on 12/26/2026. Are you sure to continue?"),
                                Confirmation, ui::Icon::Question, QMessageBox::Yes);
            // The deletion asks first and validates the user second. RN200 is used so that the log
            // row can be told from the session's user RN100.
            validation::expectValidation(later, QStringLiteral("RN200"), QStringLiteral("RN200code"));
            later.expectMessage(QStringLiteral("Record for 12/26/2026 successfully deleted."), Notification, ui::Icon::Information);
            child<QPushButton>(form, "Command1")->click();
            QCOMPARE(grid->TextMatrix(2, 2), QStringLiteral("120"));
        }, [&](frmHourlyMonitor &form) {
            later.expectMessage(QStringLiteral("Do you like to leave Hourly Monitoring Sheet entry?"), Confirmation,
                                ui::Icon::Question, QMessageBox::Yes);
            child<QPushButton>(form, "cmdClose")->click();
        });
        QVERIFY(later.done());
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbHourlyMonitoringSheet")), 0);
        // Joined into one value so that a single comparison covers the four fields. A NULL in one
        // of them would make the whole value NULL and fail it.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT Idnum || '|' || Remarks || '|' || UserID || '|' || StationID "
                                            "FROM STATION..tbStationLogs")).toString(),
                 QStringLiteral("2612001|RESET Hourly Monitoring Sheet|RN200|OR"));
    }

    // Looking doctors up in either row: the code "0" asks for a typed name, a doctor without an
    // accreditation or with one expired before the server's day is warned of with the expiry as stored,
    // and stays chosen.
    void theDoctorLookUpWarnsOfAccreditation_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // D001 expires at midnight at the start of the server's day, and the clock stands at
        // 08:00:30. No warning may come, so the comparison goes by day and not by moment.
        QTest::newRow("valid through today") << "D001" << "Castillo, Roberto" << "";
        QTest::newRow("expired yesterday") << "D002" << "Santos, Maria"
                                           << "PhilHealth accreditation of doctor SANTOS, MARIA expired last 12/25/2026.";
        // The time is shown only when the stored expiry has one: D002, stored at midnight, gives
        // the bare date, and D004 adds 05:00:00 PM.
        QTest::newRow("expired yesterday afternoon") << "D004" << "Uy, Lorna"
                                                     << "PhilHealth accreditation of doctor UY, LORNA expired last 12/25/2026 05:00:00 PM.";
        QTest::newRow("never accredited") << "D003" << "Ramos, Antonio" << "Doctor RAMOS, ANTONIO is not PhilHealth accredited.";
        // The code stays in its box and the name stays empty.
        QTest::newRow("unknown code") << "D999" << "" << "Doctor code does not exist.";
    }
    void theDoctorLookUpWarnsOfAccreditation()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        addDoctors();
        MessageScript script;
        open<frmCSFDoctors>(script, "mnuCSFTemplate", [&](frmCSFDoctors &form) {
            for (int row = 0; row < 2; ++row) {
                QLineEdit *codeBox = child(form, QStringLiteral("txtRequestingDoctorCode_%1").arg(row));
                // Typed in small letters, while the list and the box afterwards must show the code
                // in capitals.
                QTest::keyClicks(codeBox, code.toLower());
                // Return starts the look-up, so the list and then the warning, if the row has one,
                // are queued before the key is pressed.
                expectPick(script, code);
                if (!message.isEmpty())
                    script.expectMessage(message, Notification, ui::Icon::Information);
                QTest::keyClick(codeBox, Qt::Key_Return);
                QCOMPARE(codeBox->text(), code);
                QCOMPARE(child(form, QStringLiteral("txtRequestingDoctor_%1").arg(row))->text(), name);
            }
        });
        QVERIFY(script.done());
    }

    // The print by Mode: the names as they stand, the numbers without dashes, the admission in the
    // completed form; any other Mode closes without printing.
    void thePrintFollowsTheMode_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("reference");
        // In this row and the next the menu item decides the mode, and the number only documents
        // it. It is handed to the form only where the menu is empty.
        QTest::newRow("template") << "mnuCSFTemplate" << 1 << "PhilHealth CSF Template" << "CSFTemplateWithMD";
        QTest::newRow("completed") << "mnuCSF" << 2 << "PhilHealth CSF" << "CSFCompleteWithMD";
        QTest::newRow("other mode") << "" << 3 << "" << "";
    }
    void thePrintFollowsTheMode()
    {
        QFETCH(QString, menu);
        QFETCH(int, mode);
        QFETCH(QString, caption);
        QFETCH(QString, reference);
        addDoctors();
        MessageScript script;
        QString dump;
        bool closed = false;
        // Shared by both ways of opening the form. Row 0 gets a typed name without a number, row 1
        // a doctor looked up by code, so the print has to cope with both kinds.
        const auto act = [&](frmCSFDoctors &form) {
            // The name box is closed until the code "0" asks for a typed name. Return on that code
            // brings the message and opens the box.
            QVERIFY(!child(form, "txtRequestingDoctor_0")->isEnabled());
            QLineEdit *first = child(form, "txtRequestingDoctorCode_0");
            QTest::keyClicks(first, QStringLiteral("0"));
            script.expectMessage(QStringLiteral("Please provide the name of the requesting doctor."), Notification, ui::Icon::Warning);
            QTest::keyClick(first, Qt::Key_Return);
            QVERIFY(child(form, "txtRequestingDoctor_0")->isEnabled());
            QTest::keyClicks(child(form, "txtRequestingDoctor_0"), QStringLiteral("Dr. Ana de Leon"));
            QTest::keyClicks(child(form, "txtRequestingDoctorCode_1"), QStringLiteral("D001"));
            expectPick(script, QStringLiteral("D001"));
            QTest::keyClick(child(form, "txtRequestingDoctorCode_1"), Qt::Key_Return);
            // The mode without a caption must bring up no viewer, so none is queued.
            if (!caption.isEmpty())
                expectViewer(script, caption, &dump);
            child<QPushButton>(form, "cmdPrint")->click();
            // Noted here because the form is gone once open() returns. It stays false if an
            // earlier check fails, since act then ends before this line.
            closed = !form.isVisible();
        };
        // No menu item leads to mode 3, so the form is built here and given its mode directly. The
        // expectation must be queued before execModal(), which returns only after the form has
        // closed, and in this branch the print button alone closes it.
        if (menu.isEmpty()) {
            script.expectDialog<frmCSFDoctors>([&](frmCSFDoctors &form) { act(form); });
            frmCSFDoctors form;
            form.setMode(mode);
            ui::execModal(form);
        } else {
            open<frmCSFDoctors>(script, qPrintable(menu), act);
        }
        QVERIFY(script.done());
        QVERIFY(closed);
        if (!reference.isEmpty()) {
            QVERIFY(dump.contains(QStringLiteral("Dr. Ana de Leon")));
            // D001's number 1101-0555123-4 as printed, with the dashes taken out.
            QVERIFY(dump.contains(QStringLiteral("110105551234")));
            QVERIFY(matches(dump, reference));
        }
    }

    // Both rows empty print empty names and numbers; without a patient the completed form's admission
    // is empty.
    void bothRowsEmptyPrintEmpty()
    {
        // Clears the patient that init() set, before the form is opened. The form must still open
        // and print.
        core::session().CurrentPatient = {};
        MessageScript script;
        QString dump;
        open<frmCSFDoctors>(script, "mnuCSF", [&](frmCSFDoctors &form) {
            expectViewer(script, QStringLiteral("PhilHealth CSF"), &dump);
            child<QPushButton>(form, "cmdPrint")->click();
        });
        QVERIFY(script.done());
        QVERIFY(matches(dump, QStringLiteral("CSFCompleteEmpty")));
    }
};

// The class declares Q_OBJECT in a source file, so its moc output has to be included after the
// class definition.
SURGIVANT_TEST_MAIN(tst_NursingSheetForms)
#include "tst_NursingSheetForms.moc"
