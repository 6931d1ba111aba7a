/*
 * Drives the patient chart window as a user would, against a small database, and compares its
 * header, tabs, buttons, messages and printed reports with exact texts. Before each test init()
 * opens the database, registers the chart, puts up an empty main window and files three patients:
 * A1 (in-patient), V1B (out-patient) and E1B (emergency). A test then changes settings or records
 * and opens the chart, either through openChart() or by clicking in the patient list. The order
 * matters, because settings and client codes act through the process-wide session that the chart
 * consults while it loads. The chart is looked up again under the main window at each use, so the
 * helpers follow it when it is reused or closed.
 */
#include "AllScreens.h"
#include "ChartContents.h"
#include "ChartScreens.h"
#include "Connection.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "PatientLookups.h"
#include "Report.h"
#include "ReportEngine.h"
#include "ScreenRegistry.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "frmFinal.h"
#include "frmSearch.h"
#include "patient_queries.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <memory>

using chart::frmFinal;
using Fields = QHash<QString, QString>;
using Values = std::initializer_list<std::pair<QString, QVariant>>;

namespace {

// Returns a reference into the session, so what it shows changes with the next load. A test that
// needs the values from before a load must copy them, as
// failedReadShowsTheErrorBoxAndNoHalfLoadedPatient() does.
core::PatientContext &current()
{
    return core::session().CurrentPatient;
}

// Compared word for word with the message box, so it has to match the chart's text down to the
// full stop.
const QString noRecords = QStringLiteral("No records found.");

} // namespace

// Data-driven tests come in pairs: the slot ending in _data fills the rows, and Qt Test runs the
// slot of the same name once per row, with init() and cleanup() around each run. Rows therefore
// can't influence one another through the database.
class tst_frmFinal : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Built anew for each test. It is declared after m_db, so even without cleanup() the windows
    // would be destroyed before the database.
    std::unique_ptr<QMainWindow> m_main;
    // Owned by m_main as its central widget. The pointer is stale between cleanup() and the next
    // init().
    QMdiArea *m_area = nullptr;

    // Sends one UPDATE for each column, so {VIP 1, OkeyLab 0} makes two statements. Names go into
    // the SQL text and must come from the test itself; values are bound. It stops at the first
    // failure, leaving the columns before it changed.
    bool update(const QString &table, const QString &key, const QString &id, Values values)
    {
        for (const auto &[column, value] : values)
            if (!m_db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, column, key), {value, id}))
                return false;
        return true;
    }
    // The key column comes first in both lists, and `more` follows in the same order, which keeps
    // columns and values paired. Columns not given are left to the table's defaults.
    bool addRow(const QString &table, const QString &key, const QString &id, Values more = {})
    {
        QStringList columns = {key};
        db::Params values = {id};
        for (const auto &[column, value] : more) {
            columns.append(column);
            values.append(value);
        }
        // One question mark is made for each column: a key with two more columns gives "(?, ?,
        // ?)". The count is taken from `columns`, so `values` must have grown in step with it.
        return m_db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(table, columns.join(QStringLiteral(", ")),
                                  QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                         values);
    }
    // Files a station setting and has the session read its parameters again, since the row alone
    // would not reach parameters already loaded. Call it before openChart() when the load is to
    // see the setting.
    bool setting(const QString &field, const QString &value = QStringLiteral("1"))
    {
        if (!m_db.insert(QStringLiteral("STATION..tbNurseSetup"), {{QStringLiteral("Field"), field}, {QStringLiteral("value"), value}}))
            return false;
        core::session().SystemSettings.LoadParameters();
        return true;
    }
    // The rights belong to employee 1001, the code init() gives the current user. Change one and
    // the other has to follow, or the user has no rights.
    bool grant(const QString &rights)
    {
        return m_db.insert(QStringLiteral("STATION..tbNurseUserRights"),
                           {{QStringLiteral("EmployeeID"), QStringLiteral("1001")}, {QStringLiteral("EmployeeRights"), rights}});
    }

    // Gives nullptr when no chart is open, which the exit test relies on. Callers that go on to
    // use the result need an open chart.
    frmFinal *chart() const { return m_main->findChild<frmFinal *>(); }
    // The text of a header box, or of an admission box of the profile tab: the user opens that tab to
    // read it, and comes back to the tab they were on.
    QString text(const char *name) const
    {
        // Header boxes are found at once. A box on the profile tab doesn't exist until that tab
        // has been chosen, so the first search can fail although the name is right.
        const QString objectName = QString::fromLatin1(name);
        QWidget *control = chart()->findChild<QWidget *>(objectName);
        if (!control) {
            // Choosing tab 5 builds the profile page, after which the second search can find the
            // box. Later calls find it directly, without the detour.
            const int was = tabs()->currentIndex();
            tabs()->setCurrentIndex(5);
            control = chart()->findChild<QWidget *>(objectName);
            // The text is read while the profile tab is still the current one. A misspelt name
            // gives a text such as "<no txtFoo>", so the comparison fails with the name in it
            // instead of the test crashing.
            const QString shown = control ? shownText(control) : QStringLiteral("<no %1>").arg(objectName);
            tabs()->setCurrentIndex(was);
            return shown;
        }
        return shownText(control);
    }
    // Tries the control classes the chart's texts are kept in. Any other class gives a marker text
    // that matches no expected value, so a control that changes its class is noticed.
    static QString shownText(QWidget *control)
    {
        if (auto *box = qobject_cast<QLineEdit *>(control))
            return box->text();
        if (auto *label = qobject_cast<QLabel *>(control))
            return label->text();
        if (auto *box = qobject_cast<QPlainTextEdit *>(control))
            return box->toPlainText();
        return QStringLiteral("<not a text control>");
    }
    // The side buttons are named by number, from cmdNextPatient0 to cmdNextPatient11. An index
    // outside that range finds nothing, and the callers use the result unchecked.
    QPushButton *button(int index) const
    {
        return chart()->findChild<QPushButton *>(QStringLiteral("cmdNextPatient%1").arg(index));
    }
    QTabWidget *tabs() const { return chart()->findChild<QTabWidget *>(QStringLiteral("tabSSTab1")); }
    // The side buttons shown, by index.
    QList<int> visibleButtons() const
    {
        // isVisibleTo() asks whether the button would show if the chart did, so a chart that is
        // itself hidden or covered doesn't change the answer. The indexes come out in ascending
        // order, and the expected lists must be written that way.
        QList<int> shown;
        for (int i = 0; i < 12; ++i)
            if (button(i)->isVisibleTo(chart()))
                shown.append(i);
        return shown;
    }

    // Opens the chart through the screen registry, as the patient list does, and waits for its load.
    bool openChart(const QString &idNum, const QString &hospNum, int tab = 0, int patientType = 0)
    {
        // The values are handed over by name, so the compiler can't catch a misspelt one. Patient
        // type 0 is the in-patient, 1 the out-patient and 2 the emergency patient, as in the
        // patient list's option buttons.
        core::screens().open(QStringLiteral("frmFinal"), m_main.get(),
                             {{QStringLiteral("txtPno"), hospNum}, {QStringLiteral("txtId"), idNum},
                              {QStringLiteral("tabSSTab1"), tab}, {QStringLiteral("PatientType"), patientType},
                              {QStringLiteral("ReloadResultsTab"), true}, {QStringLiteral("ReloadClinicalSummary"), true}});
        // True means that a chart exists and its Timer1 has stopped, not that a patient was
        // loaded: an admission that isn't on file also ends here with true. Tests that need a
        // loaded patient ask isReady() as well. The wait gives up after Qt Test's default time-out
        // and then returns false.
        return chart() && QTest::qWaitFor([this] { return !chart()->findChild<QTimer *>(QStringLiteral("Timer1"))->isActive(); });
    }
    // The patient list of the patient type, searched for the hospital number, its first row clicked;
    // nullptr when the row is not the patient's.
    controls::FlexGrid *listPatient(int type, const QString &hospNum)
    {
        // Adding the list to the area hands its ownership to the subwindow, so nothing here
        // deletes it. The grid returned lives as long as that window.
        auto *list = new shell::frmSearch;
        m_area->addSubWindow(list)->showMaximized();
        list->findChild<QRadioButton *>(QStringLiteral("optPatientType%1").arg(type))->click();
        list->findChild<QLineEdit *>(QStringLiteral("txtSearch1"))->setText(hospNum);
        list->Command1_Click();
        controls::FlexGrid &grid = list->grid();
        // TextMatrix counts the heading as row 0, so the first patient is row 1; column 1 holds
        // the hospital number. Without this check a failed search would have the test open some
        // other patient's chart.
        if (grid.TextMatrix(1, 1) != hospNum)
            return nullptr;
        // The single click makes the row current. Callers send the double-click themselves, so
        // that they can set up watching before the chart opens.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, firstRow(grid));
        return &grid;
    }
    // The model's row 0 is the first patient, the row TextMatrix calls 1. The point is in viewport
    // coordinates, which is why the clicks go to viewport() and not to the grid.
    static QPoint firstRow(controls::FlexGrid &grid) { return grid.visualRect(grid.model()->index(0, 3)).center(); }
    // Compares the named boxes only; those left out of `expected` go unchecked. QFAIL marks the
    // test as failed but returns from this helper alone, so the calling test goes on after a
    // mismatch. The first difference found ends the comparison, and a QHash has no fixed order, so
    // with several differences the one reported may vary.
    void checkHeader(const Fields &expected) const
    {
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
            if (text(qPrintable(it.key())) != it.value())
                QFAIL(qPrintable(QStringLiteral("%1 is \"%2\", expected \"%3\"").arg(it.key(), text(qPrintable(it.key())), it.value())));
    }

private Q_SLOTS:
    // Files the records the tests share. The expected texts below are derived from these values,
    // so a change here has to be carried through to the rows and checks that quote them.
    void init()
    {
        QVERIFY(m_db.open()); // resets the process state, the screen registry with it
        // Must come after the database is opened, since the reset would take the registration away
        // again.
        chart::registerChartScreens();
        core::session().CurrentUser.EmployeeCode = QStringLiteral("1001");
        core::session().CurrentUser.EmployeeName = QStringLiteral("REYES, MARIA");
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        // Shown before any chart opens: a child of a hidden window is never visible, and the
        // checks with isVisible() would fail.
        m_main->show();

        // The look-up records come first. The patients below hold only their codes, such as room
        // 301 or diet SD, and the chart is expected to show the names behind them.
        QVERIFY(addRow(QStringLiteral("BUILD_FILE..tbCoStation"), QStringLiteral("StationID"), QStringLiteral("3F"),
                       {{QStringLiteral("Station"), QStringLiteral("Third Floor")}}));
        // The rate comes back as the text "4200" in the current patient while A1 is open, and must
        // be gone once a patient without a room is loaded.
        QVERIFY(addRow(QStringLiteral("BUILD_FILE..tbCoRoom"), QStringLiteral("RoomID"), QStringLiteral("301"),
                       {{QStringLiteral("RoomClassID"), QStringLiteral("C")}, {QStringLiteral("RoomRate"), 4200},
                        {QStringLiteral("StationID"), QStringLiteral("3F")}}));
        // The chart writes a doctor as last name, comma, first name: D1 is expected as "Lim,
        // Rosa".
        const std::tuple<const char *, const char *, const char *> doctors[] = {
            {"D1", "Lim", "Rosa"}, {"D2", "Tan", "Jose"}, {"D3", "Uy", "Carla"}};
        for (const auto &[id, last, first] : doctors)
            QVERIFY(addRow(QStringLiteral("BUILD_FILE..tbCoDoctor"), QStringLiteral("DoctorID"), QString::fromLatin1(id),
                           {{QStringLiteral("LastName"), QString::fromLatin1(last)},
                            {QStringLiteral("FirstName"), QString::fromLatin1(first)}}));
        // An account number that is a company's shows the company's name, so C9 is expected as
        // "Acme Health". An account number equal to the patient's hospital number shows as
        // "PERSONAL".
        QVERIFY(addRow(QStringLiteral("BUILD_FILE..tbCoCompany"), QStringLiteral("AccountNum"), QStringLiteral("C9"),
                       {{QStringLiteral("Company"), QStringLiteral("Acme Health")}}));
        QVERIFY(addRow(QStringLiteral("BUILD_FILE..tbCoDiet"), QStringLiteral("DietID"), QStringLiteral("SD"),
                       {{QStringLiteral("Diet"), QStringLiteral("Soft Diet")}}));
        QVERIFY(addRow(QStringLiteral("BUILD_FILE..tbCoCivilStatus"), QStringLiteral("CivilStatusID"), QStringLiteral("M"),
                       {{QStringLiteral("CivilStatus"), QStringLiteral("Married")}}));

        // H1: an in-patient with everything the header shows.
        QVERIFY(addRow(QStringLiteral("PATIENT_DATA..tbMaster"), QStringLiteral("HospNum"), QStringLiteral("H1"),
                       {{QStringLiteral("LastName"), QStringLiteral("Cruz")}, {QStringLiteral("FirstName"), QStringLiteral("Ana")},
                        {QStringLiteral("MiddleName"), QStringLiteral("Lopez")}, {QStringLiteral("Sex"), QStringLiteral("F")},
                        {QStringLiteral("BirthDate"), QStringLiteral("1980-03-04")}, {QStringLiteral("CivilStatusID"), QStringLiteral("M")},
                        {QStringLiteral("BloodType"), QStringLiteral("O+")}, {QStringLiteral("Town"), QStringLiteral("Pasig")},
                        {QStringLiteral("AccountNum"), QStringLiteral("H1")}}));
        // The two accounts give "Acme Health/PERSONAL": C9 is the company and H1 the patient's own
        // number. The three doctors fill txtDoctor1 to txtDoctor3 in the order admitting, first
        // attending, second attending.
        QVERIFY(addRow(QStringLiteral("PATIENT_DATA..tbPatient"), QStringLiteral("IDNum"), QStringLiteral("A1"),
                       {{QStringLiteral("HospNum"), QStringLiteral("H1")}, {QStringLiteral("AdmDate"), QStringLiteral("2026-12-01 08:00:00")},
                        {QStringLiteral("RoomID"), QStringLiteral("301")}, {QStringLiteral("AccountNum"), QStringLiteral("C9")},
                        {QStringLiteral("AccountNumII"), QStringLiteral("H1")}, {QStringLiteral("AdmittingDoctorID"), QStringLiteral("D1")},
                        {QStringLiteral("AttendingDoctorID1"), QStringLiteral("D2")}, {QStringLiteral("AttendingDoctorID2"), QStringLiteral("D3")}}));
        // This row must exist even for tests that don't look at the diet: update() changes rows
        // and adds none, and the VIP, clearance and package columns set later are in this table.
        QVERIFY(addRow(QStringLiteral("PATIENT_DATA..tbPatient2"), QStringLiteral("IDNum"), QStringLiteral("A1"),
                       {{QStringLiteral("DietID"), QStringLiteral("SD")}}));
        // The one diagnosis is expected in two boxes, txtDiagnosis in the header and
        // txtADMDiagnosis. The weight has a fraction so that rounding would show: 55.5 has to stay
        // "55.5".
        QVERIFY(addRow(QStringLiteral("PATIENT_DATA..tbPatientHistory"), QStringLiteral("IDNum"), QStringLiteral("A1"),
                       {{QStringLiteral("AdmDiagnosis"), QStringLiteral("ACUTE APPENDICITIS")},
                        {QStringLiteral("ChiefComplaint"), QStringLiteral("ABDOMINAL PAIN")},
                        {QStringLiteral("Height"), 160}, {QStringLiteral("Weight"), 55.5}}));
        // The PHIC banner shows this membership with a space before it, " EMPLOYED".
        QVERIFY(addRow(QStringLiteral("PATIENT_DATA..tbPatientMembership"), QStringLiteral("IDNum"), QStringLiteral("A1"),
                       {{QStringLiteral("Membership"), QStringLiteral("EMPLOYED")}, {QStringLiteral("ADMType"), QStringLiteral("REGULAR")}}));

        // H2: an out-patient visit; H3: an emergency visit.
        QVERIFY(addRow(QStringLiteral("PATIENT_DATA..tbMaster"), QStringLiteral("HospNum"), QStringLiteral("H2"),
                       {{QStringLiteral("LastName"), QStringLiteral("Diaz")}, {QStringLiteral("FirstName"), QStringLiteral("Ben")},
                        {QStringLiteral("Sex"), QStringLiteral("M")}, {QStringLiteral("AccountNum"), QStringLiteral("H2")}}));
        // H2 has no middle name, so the header is expected as "Diaz, Ben " with the space that
        // would come before one. The visit has no account of its own, and the account in the
        // master record makes it "PERSONAL".
        QVERIFY(addRow(QStringLiteral("PATIENT_DATA..tbOutPatient"), QStringLiteral("IDNum"), QStringLiteral("V1B"),
                       {{QStringLiteral("HospNum"), QStringLiteral("H2")}, {QStringLiteral("AdmDate"), QStringLiteral("2026-12-02 09:30:00")},
                        {QStringLiteral("DoctorID1"), QStringLiteral("D1")}, {QStringLiteral("DoctorID2"), QStringLiteral("D2")},
                        {QStringLiteral("DoctorID3"), QStringLiteral("D3")}, {QStringLiteral("RateType"), QStringLiteral("H")}}));
        // Visits keep their history in a table of their own, where the complaint's column is
        // ChiefComplaints, not ChiefComplaint as for admissions.
        QVERIFY(addRow(QStringLiteral("PATIENT_DATA..tbOutpatientHistory"), QStringLiteral("IDNum"), QStringLiteral("V1B"),
                       {{QStringLiteral("ChiefComplaints"), QStringLiteral("COUGH")}, {QStringLiteral("Height"), 172},
                        {QStringLiteral("Weight"), 70}}));
        // H3 is sparse on purpose of the comparisons: without birth date, account, history or
        // membership, whatever an earlier patient leaves in those boxes would be seen.
        QVERIFY(addRow(QStringLiteral("PATIENT_DATA..tbMaster"), QStringLiteral("HospNum"), QStringLiteral("H3"),
                       {{QStringLiteral("LastName"), QStringLiteral("Ong")}, {QStringLiteral("FirstName"), QStringLiteral("Cora")},
                        {QStringLiteral("Sex"), QStringLiteral("F")}}));
        // The one visit with an ERNum, listed under patient type 2. It names a single doctor, so
        // txtDoctor2 and txtDoctor3 must come out empty.
        QVERIFY(addRow(QStringLiteral("PATIENT_DATA..tbOutPatient"), QStringLiteral("IDNum"), QStringLiteral("E1B"),
                       {{QStringLiteral("HospNum"), QStringLiteral("H3")}, {QStringLiteral("AdmDate"), QStringLiteral("2026-12-03 23:15:00")},
                        {QStringLiteral("ERNum"), QStringLiteral("ER-7")}, {QStringLiteral("DoctorID1"), QStringLiteral("D3")},
                        {QStringLiteral("AccountNum"), QStringLiteral("C9")}, {QStringLiteral("RateType"), QStringLiteral("A")}}));
        // The rights are one text of numbers, each led by a bar. The tests of refusals replace it
        // with a shorter one, and the others need the numbers here to get past the same checks.
        QVERIFY(grant(QStringLiteral("|1|10|11|19")));
    }
    // The windows go before the database closes, so that no chart or list outlives the connection
    // it reads through.
    void cleanup()
    {
        m_main.reset();
        m_db.close();
    }

    // The patient list opens the chart on a double-click for each kind of patient.
    void patientListOpensTheChartForEachPatientType_data()
    {
        // The columns must be declared in the order the rows stream their values, and with the
        // types QFETCH asks for. The rows stand for patient types 0, 1 and 2.
        QTest::addColumn<QString>("client");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<Fields>("header");
        QTest::addColumn<QList<int>>("visible");
        QTest::addColumn<QString>("caption");
        // The age follows from the fixed date the test sets: born on 4 March 1980, the patient is
        // 46 on 5 December 2026. An admission shows its date with the time, "12/01/2026 08:00:00
        // AM", while the visits below show the date alone. Buttons 4, 8, 10 and 11 stay hidden
        // without a client code.
        QTest::newRow("in-patient")
            << "" << 0 << "H1"
            << Fields{{"txtId", "A1"}, {"txtPno", "H1"}, {"txtPatient", "Cruz, Ana Lopez"}, {"txtSex", "F"},
                      {"txtStatus", "Married"}, {"txtDob", "03/04/1980"}, {"txtAge", "46"}, {"txtRoom", "301"},
                      {"txtDateAdmitted", "12/01/2026 08:00:00 AM"}, {"txtDateDischarged", ""},
                      {"txtDiagnosis", "ACUTE APPENDICITIS"}, {"txtADMDiagnosis", "ACUTE APPENDICITIS"},
                      {"txtChiefComplaints", "ABDOMINAL PAIN"}, {"txtDoctor1", "Lim, Rosa"}, {"txtDoctor2", "Tan, Jose"},
                      {"txtDoctor3", "Uy, Carla"}, {"txtAdiet", "Soft Diet"}, {"txtBloodType", "O+"}, {"txtHt", "160"},
                      {"txtWt", "55.5"}, {"txtAdmType", "REGULAR"}, {"txtPxAccount", "Acme Health/PERSONAL"},
                      {"lblPhilhealth1", " EMPLOYED"}}
            << QList<int>{0, 1, 2, 3, 5, 6, 7, 9} << "Clinical Procedure";
        // The diagnosis is expected as a single space, not as an empty text, and the comparison
        // tells the two apart. The banner is " WITH-PHIC" because H2 has no PHIC flag on file.
        QTest::newRow("out-patient")
            << "" << 1 << "H2"
            << Fields{{"txtId", "V1B"}, {"txtPatient", "Diaz, Ben "}, {"txtSex", "M"}, {"txtRoom", "ER/OPD"},
                      {"txtDateAdmitted", "12/02/2026"}, {"txtDiagnosis", " "}, {"txtChiefComplaints", "COUGH"},
                      {"txtDoctor1", "Lim, Rosa"}, {"txtDoctor2", "Tan, Jose"}, {"txtDoctor3", "Uy, Carla"}, {"txtAdiet", ""},
                      {"txtBloodType", ""}, {"txtHt", "172"}, {"txtWt", "70"}, {"txtAdmType", ""},
                      {"txtPxAccount", "PERSONAL"}, {"lblPhilhealth1", " WITH-PHIC"}}
            << QList<int>{0, 1, 2, 3, 5, 6, 7, 9} << "Clinical Procedure";
        // The client code adds buttons 8, 10 and 11 to those of the other two rows.
        QTest::newRow("emergency patient")
            << "ZOVA" << 2 << "H3"
            << Fields{{"txtId", "E1B"}, {"txtPatient", "Ong, Cora "}, {"txtRoom", "ER/OPD"}, {"txtDateAdmitted", "12/03/2026"},
                      {"txtDoctor1", "Uy, Carla"}, {"txtDoctor2", ""}, {"txtPxAccount", "Acme Health"}}
            << QList<int>{0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11} << "Clinical Procedure";
    }
    void patientListOpensTheChartForEachPatientType()
    {
        QFETCH(QString, client);
        QFETCH(int, type);
        QFETCH(QString, hospNum);
        // Set before the list and the chart are made, because the chart lays out its buttons by
        // the client code when it opens.
        core::session().HospitalInfo.ClientCode = client;
        // Both clocks are fixed to the same moment, the session's date and the time the connection
        // reports. With only one of them set, the age could depend on the day the test runs.
        core::session().ServerDate = QDateTime(QDate(2026, 12, 5), QTime(10, 0));
        m_db.conn().setFixedServerTime(core::session().ServerDate);
        controls::FlexGrid *grid = listPatient(type, hospNum);
        QVERIFY(grid);
        // Goes to the cell listPatient() has clicked, so the chart opens for the row whose
        // hospital number was checked.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, firstRow(*grid));

        QVERIFY(chart());
        // The chart exists as soon as the double-click is handled, but its patient is loaded
        // afterwards, so this waits before the header is read.
        QTRY_VERIFY(chart()->isReady());
        QFETCH(Fields, header);
        checkHeader(header);
        QTEST(visibleButtons(), "visible");
        QTEST(chart()->windowTitle(), "caption");
        // The type must have come along from the list's option button: the test itself gives it to
        // the list alone.
        QCOMPARE(chart()->chartContext().PatientType, type);
        QCOMPARE(current().IdNum, text("txtId"));
        QCOMPARE(tabs()->currentIndex(), 0);
    }

    // The first patient is given everything that could stay behind (VIP caption, room rate,
    // membership, a clearance flag), and the second has none of it. Both loads go to the same
    // window, so the second has to clear as well as fill.
    void reshowingForAnotherPatientKeepsNothingOfTheFirst()
    {
        // With "0" a self-paying emergency patient may not order, which makes the gate of the
        // second patient differ visibly from that of the first.
        QVERIFY(setting(QStringLiteral("ORAllowRequestPersonalPx"), QStringLiteral("0")));
        QVERIFY(update(QStringLiteral("PATIENT_DATA..tbPatient2"), QStringLiteral("IDNum"), QStringLiteral("A1"),
                       {{QStringLiteral("VIP"), 1}, {QStringLiteral("OkeyLab"), 0}}));
        // Establishes that the first patient's values really are shown and kept; without these
        // checks, empty values after the second load would prove nothing.
        QVERIFY(openChart(QStringLiteral("A1"), QStringLiteral("H1")));
        QVERIFY(chart()->windowTitle().endsWith(QStringLiteral("( Patient is Tag As VIP PATIENT )")));
        QCOMPARE(current().RoomRate, QStringLiteral("4200"));
        QCOMPARE(current().Membership, QStringLiteral("EMPLOYED"));
        frmFinal *first = chart();

        QVERIFY(openChart(QStringLiteral("E1B"), QStringLiteral("H3"), 0, 2));
        // The registry reuses the open chart instead of making another. If it made a new one, the
        // checks that follow would pass without any clearing.
        QCOMPARE(chart(), first);
        QTRY_VERIFY(chart()->isReady());
        checkHeader({{"txtId", "E1B"}, {"txtPno", "H3"}, {"txtPatient", "Ong, Cora "}, {"txtDiagnosis", " "},
                     {"txtADMDiagnosis", ""}, {"txtImpression", ""}, {"txtAdiet", ""}, {"txtBloodType", ""},
                     {"txtDoctor2", ""}, {"txtDoctor3", ""}, {"txtHt", ""}, {"txtWt", ""}, {"txtAdmType", ""},
                     {"lblPhilhealth1", " WITH-PHIC"}});
        QCOMPARE(chart()->windowTitle(), QStringLiteral("Clinical Procedure"));
        // The session has to be cleared along with the window, since other screens take the
        // current patient from there. A visit has no room of its own and gets "OPD" as its room.
        QCOMPARE(current().RoomRate, QString());
        QCOMPARE(current().RoomID, QStringLiteral("OPD"));
        QCOMPARE(current().Membership, QString());
        QCOMPARE(current().ChartAddress, QString());
        // The self-paying emergency patient is gated as a registration, not as the admission before.
        QVERIFY(!button(1)->isEnabled());
        QVERIFY(button(9)->isEnabled());
        QCOMPARE(chart()->chartContext().IdNum, QStringLiteral("E1B"));
    }

    // The patient list's "Clinical Summary" opens the chart on tab 6: the tab lists the header's patient,
    // also when the open chart is taken for another patient, and prints that patient.
    void clinicalSummaryOpenedOnItsTabIsThePatientOfTheHeader()
    {
        // Only H1 gets a street, so the address label must show "Mabini" for the first patient and
        // be empty for the second.
        QVERIFY(update(QStringLiteral("PATIENT_DATA..tbMaster"), QStringLiteral("HospNum"), QStringLiteral("H1"),
                       {{QStringLiteral("HouseStreet"), QStringLiteral("12 Mabini St.")}}));
        QVERIFY(openChart(QStringLiteral("A1"), QStringLiteral("H1"), 6));
        QCOMPARE(tabs()->currentIndex(), 6);
        // These pointers serve both halves of the test. That holds only while the chart is reused,
        // which the comparison with `first` below confirms before they are used again.
        auto *grid = chart()->findChild<controls::FlexGrid *>(QStringLiteral("mshflexClin"));
        auto *print = chart()->findChild<QPushButton *>(QStringLiteral("cmdClinicalOption1"));
        auto *document = chart()->findChild<QTextEdit *>(QStringLiteral("rtbClinical"));
        // Column 1 of the summary grid holds the admission number. Clicking the row is what makes
        // the print button available.
        const auto clickFirstRow = [grid] {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
        };
        // Two rows are the heading and one admission.
        QCOMPARE(grid->Rows(), 2);
        QCOMPARE(grid->TextMatrix(1, 1), QStringLiteral("A1"));
        QVERIFY(text("lblClinHEad9").contains(QStringLiteral("Mabini")));
        clickFirstRow();
        QVERIFY(print->isEnabled());
        // Fills the document with the first patient's text, so that the later check for an empty
        // document has something to detect.
        chart()->findChild<QPushButton *>(QStringLiteral("cmdClinical0"))->click();
        QVERIFY(!document->toPlainText().isEmpty());
        frmFinal *first = chart();

        // Opens on tab 6 again, so the tab doesn't change and its content can't be renewed by
        // merely choosing it.
        QVERIFY(openChart(QStringLiteral("V1B"), QStringLiteral("H2"), 6, 1));
        QCOMPARE(chart(), first);
        QCOMPARE(text("txtPatient"), QStringLiteral("Diaz, Ben "));
        QCOMPARE(grid->Rows(), 2);
        QCOMPARE(grid->TextMatrix(1, 1), QStringLiteral("V1B"));
        QCOMPARE(text("lblClinHEad9"), QString());
        QVERIFY(document->toPlainText().isEmpty());
        // The row selected for the first patient must not count for the second: printing waits
        // until a row is clicked again.
        QVERIFY(!print->isEnabled());
        clickFirstRow();
        print->click();
        QVERIFY(reports::CurrentReport());
        // The report is checked in what it prints, not just in what it was asked for: the second
        // admission's number has to be in the pages and the first one's must not.
        const QString printed = reports::CurrentReport()->pages(m_db.conn())->dump();
        QVERIFY(printed.contains(u"\"V1B\""));
        QVERIFY(!printed.contains(u"A1"));
        // The area's windows go before the report is released, so that none is left showing a
        // report that no longer exists.
        qDeleteAll(m_area->subWindowList());
        reports::ReleaseCurrentReport();
    }

    // A9 is no admission on file. The chart still keeps the number asked for in txtId, so the user
    // can see what was not found.
    void admissionNotOnFileEmptiesTheHeaderAndSaysSo()
    {
        QVERIFY(openChart(QStringLiteral("A1"), QStringLiteral("H1")));
        // The script must be in place before the chart opens, because the message box comes up
        // during the load and is answered there.
        MessageScript script;
        script.expectMessage(noRecords, QStringLiteral("Notification"), ui::Icon::Information);
        QVERIFY(openChart(QStringLiteral("A9"), QStringLiteral("H1")));
        QVERIFY(script.done());
        // Some boxes are emptied to a single space and others to nothing; both are the expected
        // texts and can't be exchanged.
        checkHeader({{"txtId", "A9"}, {"txtPatient", " "}, {"txtRoom", " "}, {"txtAdiet", ""}, {"txtDiagnosis", " "},
                     {"txtBloodType", ""}, {"lblPhilhealth1", " "}});
        // Emptying alone isn't enough: the chart must also count as not loaded and keep its tabs
        // shut, so nothing can be ordered for a patient who isn't there.
        QVERIFY(!chart()->isReady());
        QVERIFY(!tabs()->isEnabled());
    }

    // A read that fails halfway shows the error box and leaves no part of the patient on the chart.
    void failedReadShowsTheErrorBoxAndNoHalfLoadedPatient()
    {
        QVERIFY(openChart(QStringLiteral("V1B"), QStringLiteral("H2")));
        // A copy, not a reference: current() would otherwise be compared with itself after the
        // failed load.
        const core::PatientContext before = current();
        MessageScript script;
        script.expectErrorBox();
        // The component's reads and the chart's own look-ups go through; the last read, of the special
        // status once the current patient is set, fails.
        m_db.conn().failStatement(7, db::Fault::FromThenOn);
        // F5 loads the same admission again in the open chart.
        QTest::keyClick(chart(), Qt::Key_F5);
        QTRY_VERIFY(script.shown().size() == 1);
        // Lifted as soon as the error box has been seen, so that the statements after this point,
        // the second F5 among them, go through.
        m_db.conn().clearFault();
        QVERIFY(script.done());
        checkHeader({{"txtId", "V1B"}, {"txtPatient", " "}, {"txtRoom", " "}, {"txtDoctor1", " "}, {"txtChiefComplaints", ""}});
        // Although the fault comes after the current patient was set, the session must hold the
        // room it held before the load.
        QCOMPARE(current().RoomID, before.RoomID);
        QVERIFY(!chart()->isReady());

        // A failed load must not lock the chart for good: the same key brings the patient back
        // once the database answers.
        QTest::keyClick(chart(), Qt::Key_F5);
        QTRY_VERIFY(chart()->isReady());
        QCOMPARE(text("txtPatient"), QStringLiteral("Diaz, Ben "));
    }

    // The opening reads the admission's records once; what changes after it is what a later look-up
    // and the next load show.
    void theOpeningsReadsEndWithIt()
    {
        QVERIFY(openChart(QStringLiteral("A1"), QStringLiteral("H1")));
        QTRY_VERIFY(chart()->isReady());
        checkHeader({{"txtAdiet", "Soft Diet"}, {"txtPxAccount", "Acme Health/PERSONAL"}});
        QCOMPARE(chart()->windowTitle(), QStringLiteral("Clinical Procedure"));

        // Another workstation changes the diet, the package and the second account.
        const std::unique_ptr<db::Connection> other = m_db.connect();
        // A second connection stands in for the other workstation, so the changes reach the
        // database without passing through the connection the chart uses.
        QVERIFY(other);
        other->execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDiet (DietID, Diet) VALUES (?, ?)"),
                       {QStringLiteral("RG"), QStringLiteral("Regular Diet")});
        other->execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoADmPackage (PackageID, Package) VALUES (?, ?)"),
                       {QStringLiteral("P1"), QStringLiteral("Delivery Package")});
        other->execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET DietID = ?, PackageID = ? WHERE IDNum = ?"),
                       {QStringLiteral("RG"), QStringLiteral("P1"), QStringLiteral("A1")});
        // Without its second account the admission's "Acme Health/PERSONAL" becomes "Acme Health".
        other->execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AccountNumII = NULL WHERE IDNum = ?"),
                       {QStringLiteral("A1")});
        // Both look-ups are made while the chart is still open on the old values. If the records
        // read at the opening were kept for longer than the load, they would give no package and
        // "Soft Diet" here.
        QCOMPARE(core::GetPatientPackage(QStringLiteral("A1"), QStringLiteral("I")), QStringLiteral("Delivery Package"));
        QCOMPARE(core::admissionDiet(m_db.conn(), QStringLiteral("A1")), QStringLiteral("Regular Diet"));

        QTest::keyClick(chart(), Qt::Key_F5);
        // Waits for the text itself, as the key press may return before the load is over. The
        // boxes compared after it come from the same load.
        QTRY_COMPARE(text("txtAdiet"), QStringLiteral("Regular Diet"));
        checkHeader({{"txtPxAccount", "Acme Health"}});
        QVERIFY(chart()->windowTitle().endsWith(QStringLiteral("Executive Package Type : Delivery Package")));
    }

    // The doctor's complaint is added to the one in the admission's history, so a load that added
    // to the box's present text would show it twice after F5.
    void consultationComplaintIsAddedOncePerLoad()
    {
        QVERIFY(setting(QStringLiteral("GetComplaintsFromDRMod")));
        QVERIFY(m_db.insert(QStringLiteral("doctors..Consultation"),
                            {{QStringLiteral("IdNum"), QStringLiteral("A1")}, {QStringLiteral("DoctorID"), QStringLiteral("D2")},
                             {QStringLiteral("ChiefComplaint"), QStringLiteral("FEVER")}}));
        QVERIFY(openChart(QStringLiteral("A1"), QStringLiteral("H1")));
        // The history's complaint stands on the first line, followed by one line for the
        // consultation with doctor and complaint in brackets. The closing line break is part of
        // the text.
        const QString expected = QStringLiteral("ABDOMINAL PAIN\n(DR. Tan, Jose-FEVER)\n");
        QCOMPARE(text("txtChiefComplaints"), expected);
        QTest::keyClick(chart(), Qt::Key_F5);
        QTRY_VERIFY(chart()->isReady());
        QCOMPARE(text("txtChiefComplaints"), expected);
    }

    // Two ways of having no flag are told apart. An invalid QVariant means that no record is filed
    // at all, and gives " WITH-PHIC"; a QVariant of type QString without a value files a record
    // whose flag is Null, and gives " NON-PHIC".
    void phicBannerOfAnOutPatient_data()
    {
        QTest::addColumn<QVariant>("flag");
        QTest::addColumn<QString>("membership");
        QTest::addColumn<bool>("sameChecking");
        QTest::addColumn<QString>("banner");
        QTest::newRow("flag 0") << QVariant(QStringLiteral("0")) << "" << false << " NON-PHIC";
        QTest::newRow("flag Null") << QVariant(QMetaType(QMetaType::QString)) << "" << false << " NON-PHIC";
        QTest::newRow("flag 1") << QVariant(QStringLiteral("1")) << "" << false << " WITH-PHIC";
        QTest::newRow("no flag, no membership") << QVariant() << "" << false << " WITH-PHIC";
        // When visits are judged as in-patients are, the membership decides and the flag doesn't:
        // flag 1 without a membership is " NON-PHIC", where the same flag gave " WITH-PHIC" above.
        QTest::newRow("judged as in-patients, no membership") << QVariant(QStringLiteral("1")) << "" << true << " NON-PHIC";
        QTest::newRow("judged as in-patients") << QVariant() << "VOLUNTARY" << true << " VOLUNTARY";
    }
    void phicBannerOfAnOutPatient()
    {
        QFETCH(QVariant, flag);
        QFETCH(QString, membership);
        QFETCH(bool, sameChecking);
        if (flag.isValid())
            QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbMaster2"),
                                {{QStringLiteral("HospNum"), QStringLiteral("H2")}, {QStringLiteral("Philhealth"), flag}}));
        if (!membership.isEmpty())
            QVERIFY(addRow(QStringLiteral("PATIENT_DATA..tbPatientMembership"), QStringLiteral("IDNum"), QStringLiteral("V1B"),
                           {{QStringLiteral("Membership"), membership}}));
        // An empty membership or a false setting files nothing, so that the case without the
        // record is tested rather than one with an empty value.
        if (sameChecking)
            QVERIFY(setting(QStringLiteral("OutInPHICSameChecking")));
        QVERIFY(openChart(QStringLiteral("V1B"), QStringLiteral("H2")));
        QTEST(text("lblPhilhealth1"), "banner");
    }

    // The department gate as the chart shows it, for the two kinds of number.
    void sideButtonsFollowTheDepartmentGate_data()
    {
        // `uncleared` names the clearance columns to set to 0, separated by commas; the last four
        // columns are what the gate must then allow.
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("uncleared");
        QTest::addColumn<bool>("allowPersonal");
        QTest::addColumn<bool>("pharmacy");
        QTest::addColumn<bool>("supply");
        QTest::addColumn<bool>("assessment");
        QTest::addColumn<bool>("laboratory");
        // A1's clearance columns are not set in init(), and an admission like that counts as
        // cleared. The assessment button works the other way round from the rest: it is off for a
        // cleared patient and comes on as soon as one department hasn't cleared, as with OkeyCT,
        // which leaves pharmacy, supply and laboratory open.
        QTest::newRow("cleared in-patient") << "A1" << "H1" << "" << false << true << true << false << true;
        QTest::newRow("in-patient not cleared by CT") << "A1" << "H1" << "OkeyCT" << false << true << true << true << true;
        QTest::newRow("in-patient not cleared by lab and pharmacy")
            << "A1" << "H1" << "OkeyLab,OkeyPH" << false << false << true << true << false;
        QTest::newRow("personal emergency patient") << "E1B" << "H3" << "" << false << false << false << true << false;
        QTest::newRow("personal emergency patient, allowed") << "E1B" << "H3" << "" << true << true << true << false << true;
        // The number in lower case must be gated like "E1B": a comparison that minds the case
        // would take it for another kind of number.
        QTest::newRow("number in lower case") << "e1b" << "H3" << "" << false << false << false << true << false;
    }
    void sideButtonsFollowTheDepartmentGate()
    {
        QFETCH(QString, uncleared);
        // SkipEmptyParts matters for the rows without a flag: an empty text would otherwise split
        // into one empty column name and make a faulty statement.
        for (const QString &flag : uncleared.split(u',', Qt::SkipEmptyParts))
            QVERIFY(update(QStringLiteral("PATIENT_DATA..tbPatient2"), QStringLiteral("IDNum"), QStringLiteral("A1"), {{flag, 0}}));
        QFETCH(bool, allowPersonal);
        if (allowPersonal)
            QVERIFY(setting(QStringLiteral("ORAllowRequestPersonalPx")));
        QFETCH(QString, idNum);
        QFETCH(QString, hospNum);
        // Each row opens with patient type 0, also the emergency visits, so the gate has to tell
        // the two kinds apart by the number and its records.
        QVERIFY(openChart(idNum, hospNum));
        QVERIFY(chart()->isReady());
        QTEST(button(1)->isEnabled(), "pharmacy");
        QTEST(button(2)->isEnabled(), "supply");
        QTEST(button(9)->isEnabled(), "assessment");
        // The laboratory is read from the gate itself, as its state isn't checked on a side button
        // here.
        QTEST(chart()->departmentGate().orders.laboratory, "laboratory");
    }

    // A right is checked when the tab is chosen, also when the chart is told to open on it.
    void tabsRefuseWithoutTheirRight_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("results") << 2 << "Sorry, you don't have access right to View Results.";
        QTest::newRow("profile") << 5 << "Sorry, you don't have access right to Update Patient Profile.";
    }
    void tabsRefuseWithoutTheirRight()
    {
        // init() has filed a single rights row, so the statement needs no condition. Taking out 10
        // and 11 leaves the user without the rights the two tabs ask for.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = '|1|19'")));
        QFETCH(int, tab);
        QFETCH(QString, refusal);
        MessageScript script;
        script.expectMessage(refusal, QStringLiteral("Notification"), ui::Icon::Information);
        QVERIFY(openChart(QStringLiteral("A1"), QStringLiteral("H1"), tab));
        QVERIFY(script.done());
        // The refusal must not leave the chart on the forbidden tab, nor keep it from opening: it
        // falls back to the first one.
        QCOMPARE(tabs()->currentIndex(), 0);
    }

    // Disabling the discharge order greys button 6 but leaves it in its place, so the list of
    // visible buttons is the same as in the plain row.
    void startUpLayoutFollowsClientAndSettings_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("disableDcrOrder");
        QTest::addColumn<QList<int>>("visible");
        QTest::addColumn<bool>("dischargeOrderEnabled");
        QTest::addColumn<int>("tab");
        QTest::newRow("plain") << "" << false << QList<int>{0, 1, 2, 3, 5, 6, 7, 9} << true << 0;
        QTest::newRow("discharge order disabled") << "" << true << QList<int>{0, 1, 2, 3, 5, 6, 7, 9} << false << 0;
        QTest::newRow("KELV") << "KELV" << false << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 9} << true << 0;
        // The chart is asked for tab 0 in each row, so landing on tab 1 shows that this client's
        // start tab overrules the one asked for.
        QTest::newRow("JOLRE") << "JOLRE" << false << QList<int>{0, 1, 2, 3, 5, 6, 7, 9} << true << 1;
    }
    void startUpLayoutFollowsClientAndSettings()
    {
        QFETCH(QString, client);
        QFETCH(bool, disableDcrOrder);
        core::session().HospitalInfo.ClientCode = client;
        if (disableDcrOrder)
            QVERIFY(setting(QStringLiteral("ORDisableDcrOrder")));
        QVERIFY(openChart(QStringLiteral("A1"), QStringLiteral("H1")));
        QTEST(visibleButtons(), "visible");
        QTEST(button(6)->isEnabled(), "dischargeOrderEnabled");
        QTEST(tabs()->currentIndex(), "tab");
    }

    // One chart is taken through three loads, so each caption must also replace the one before it.
    // An OPDStatus of a single space is what makes the visit an open record here.
    void openOutPatientRecordCaptionsTheDischargeButton()
    {
        QVERIFY(update(QStringLiteral("PATIENT_DATA..tbOutPatient"), QStringLiteral("IDNum"), QStringLiteral("V1B"),
                       {{QStringLiteral("OPDStatus"), QStringLiteral(" ")}}));
        QVERIFY(openChart(QStringLiteral("V1B"), QStringLiteral("H2")));
        QCOMPARE(button(6)->text(), QStringLiteral("Result Entry (Discharge Entry)"));
        QVERIFY(openChart(QStringLiteral("A1"), QStringLiteral("H1")));
        QCOMPARE(button(6)->text(), QStringLiteral("&Send Discharge Order"));
        // In case-rate mode the button is the case-rate entry, whatever the visit's status.
        QVERIFY(setting(QStringLiteral("CaseRateMode")));
        QVERIFY(openChart(QStringLiteral("V1B"), QStringLiteral("H2")));
        QCOMPARE(button(6)->text(), QStringLiteral("ICD/RVS"));
    }

    // Both rows show the button; the text on file decides only whether it blinks.
    void precautionsButtonBlinksOnlyWithPrecautions_data()
    {
        QTest::addColumn<QString>("precautions");
        QTest::addColumn<bool>("blinking");
        QTest::newRow("none") << "" << false;
        QTest::newRow("fall risk") << "FALL RISK" << true;
    }
    void precautionsButtonBlinksOnlyWithPrecautions()
    {
        // Must be set before the chart opens; with it on, the button is shown even when there are
        // no precautions.
        core::session().NursingSettings.ShowPrecautions = true;
        QFETCH(QString, precautions);
        QVERIFY(update(QStringLiteral("PATIENT_DATA..tbPatientHistory"), QStringLiteral("IDNum"), QStringLiteral("A1"),
                       {{QStringLiteral("Precautions"), precautions}}));
        QVERIFY(openChart(QStringLiteral("A1"), QStringLiteral("H1")));
        auto *precautionsButton = chart()->findChild<QPushButton *>(QStringLiteral("cmdPrecautions"));
        QVERIFY(precautionsButton->isVisibleTo(chart()));
        QTEST(chart()->findChild<QTimer *>(QStringLiteral("tmrBlinkPrecautions"))->isActive(), "blinking");
        // The blink colour comes with a tick of the timer, so it is waited for. Without
        // precautions the button must have the application's ordinary colour, which is compared at
        // once.
        QFETCH(bool, blinking);
        if (blinking)
            QTRY_COMPARE(precautionsButton->palette().color(QPalette::Button), QColor(0x40, 0x40, 0x00));
        else
            QCOMPARE(precautionsButton->palette().color(QPalette::Button), QPalette().color(QPalette::Button));
    }

    // The chart takes the key away before the box that has the focus receives it.
    void apostropheCannotBeTypedOnTheChart()
    {
        QVERIFY(openChart(QStringLiteral("A1"), QStringLiteral("H1")));
        auto *box = chart()->findChild<QLineEdit *>(QStringLiteral("txtId"));
        // The box is normally read-only and would refuse the key by itself; made writable, it
        // stays "A1" only if the chart stops the apostrophe.
        box->setReadOnly(false);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("'"));
        QCOMPARE(box->text(), QStringLiteral("A1"));
    }

    // The three keys ask for different rights, and each names its own in the refusal.
    void functionKeysRefuseWithoutTheirRight_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("F6") << int(Qt::Key_F6) << "Sorry, you don't have access right to request medicines.";
        QTest::newRow("F7") << int(Qt::Key_F7) << "Sorry, you don't have access right to request from Central Supplies.";
        QTest::newRow("F11") << int(Qt::Key_F11) << "Sorry, you don't have access right to View Statement Of Account.";
    }
    void functionKeysRefuseWithoutTheirRight()
    {
        QVERIFY(openChart(QStringLiteral("A1"), QStringLiteral("H1")));
        // Taken away after the chart has opened, so the keys must ask for the rights as they are
        // when pressed, not as they were at the opening.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = '|10'")));
        QFETCH(int, key);
        QFETCH(QString, refusal);
        MessageScript script;
        script.expectMessage(refusal, QStringLiteral("Notification"), ui::Icon::Information);
        // Sent to a header box and not to the chart, as the focus is usually in a child control:
        // the chart has to catch the keys from there too.
        QTest::keyClick(chart()->findChild<QLineEdit *>(QStringLiteral("txtPatient")), Qt::Key(key));
        QVERIFY(script.done());
    }

    // ZOVA's F11 hands the statement-of-account component the station's connection (never a password);
    // this version has no statement window, which the chart says, and the chart stays open.
    void statementOfAccountComponentRunsOnTheStationConnection()
    {
        QVERIFY(openChart(QStringLiteral("A1"), QStringLiteral("H1")));
        // Changed after the opening, so only the key's handling sees the client code and the
        // layout stays the plain one.
        core::session().HospitalInfo.ClientCode = QStringLiteral("ZOVA");
        MessageScript script;
        script.expectMessage(core::ScreenRegistry::notAvailableText(), QStringLiteral("Notification"), ui::Icon::Information);
        QTest::keyClick(chart()->findChild<QLineEdit *>(QStringLiteral("txtPatient")), Qt::Key_F11);
        QVERIFY(script.done());
        QVERIFY(chart());
    }

    // The list is opened first, since leaving the chart has a list to go back to.
    void exitAsksAndGoesBackToTheList()
    {
        auto *list = new shell::frmSearch;
        m_area->addSubWindow(list)->showMaximized();
        QVERIFY(openChart(QStringLiteral("A1"), QStringLiteral("H1")));
        auto *exit = chart()->findChild<QPushButton *>(QStringLiteral("cmdExit"));
        const QString question = QStringLiteral("Go back to patient list?");
        MessageScript script;
        // With "No" nothing may happen. The same script then gets the second answer, so done() at
        // the end covers both questions.
        script.expectMessage(question, QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::No);
        exit->click();
        QVERIFY(chart());
        script.expectMessage(question, QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::Yes);
        exit->click();
        QVERIFY(script.done());
        // The window may be deleted only when control is back in the event loop, so its
        // disappearance is waited for.
        QTRY_VERIFY(!chart());
        // Back on the list, its procedures label must be off.
        QVERIFY(!list->findChild<QLabel *>(QStringLiteral("lblProcedures0"))->isEnabled());
    }

    // Opening draws only the tab shown: another tab's page is built when the user first chooses it, and
    // then holds the patient the chart loaded.
    void aTabIsBuiltWhenFirstChosen()
    {
        QVERIFY(openChart(QStringLiteral("A1"), QStringLiteral("H1")));
        QVERIFY(chart()->isReady());
        // A page is looked for by name under the chart, so finding nothing means that it hasn't
        // been built, not that it is merely hidden. The name is passed on as the failure text, to
        // tell which page was there too early.
        for (const char *page : {"tabPage1Reports", "tabPage3", "tabPage4", "tabPage5", "tabPage6"})
            QVERIFY2(!chart()->findChild<QWidget *>(QLatin1String(page)), page);
        tabs()->setCurrentIndex(5);
        QWidget *profile = chart()->findChild<QWidget *>(QStringLiteral("tabPage5"));
        QVERIFY(profile);
        QVERIFY(profile->isVisible());
        // The page was built after the load, so it must fetch the patient from what the chart
        // holds rather than wait for the next load.
        QCOMPARE(profile->findChild<QPlainTextEdit *>(QStringLiteral("txtChiefComplaints"))->toPlainText(),
                 QStringLiteral("ABDOMINAL PAIN"));
        // Choosing one tab builds that tab alone.
        QVERIFY(!chart()->findChild<QWidget *>(QStringLiteral("tabPage4")));
    }

    // Opening the chart from the patient list, with every page the program wires (the order tab it opens
    // on sets itself up), reads each record once: no statement goes twice with the same values, and the
    // whole opening, the chart's own reads and the order tab's set-up, stays within a dozen round trips.
    void openingFromTheListReadsEachRecordOnce_data()
    {
        // Each patient type is read from other tables, so the count is held for all three.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("hospNum");
        QTest::newRow("in-patient") << 0 << "H1";
        QTest::newRow("out-patient") << 1 << "H2";
        QTest::newRow("emergency patient") << 2 << "H3";
    }
    void openingFromTheListReadsEachRecordOnce()
    {
        QFETCH(int, type);
        QFETCH(QString, hospNum);
        // Switched on so that the consultations are read as well, which makes the opening send
        // more than it would by default.
        QVERIFY(setting(QStringLiteral("GetComplaintsFromDRMod")));
        app::registerAllScreens();
        // The other tests see the chart alone, as the chart's own module gives it.
        const auto chartAlone = qScopeGuard([] {
            using Pages = core::ChartContentRegistry;
            for (const QString &name : {Pages::orders(), Pages::requestStatus(), Pages::results(), Pages::scheduleRequest()})
                core::chartContents().remove(name);
        });
        controls::FlexGrid *grid = listPatient(type, hospNum);
        QVERIFY(grid);

        QList<db::SentStatement> sent;
        // Set only now, so the list's own search isn't counted: the statements recorded begin with
        // the double-click.
        m_db.conn().setStatementObserver([&sent](const db::SentStatement &s) { sent.append(s); });
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, firstRow(*grid));
        QVERIFY(chart());
        QTRY_VERIFY(chart()->isReady());
        // Lets work that was queued during the load run, so that statements sent just after the
        // chart is ready are counted too.
        QTest::qWait(20);
        // Taken off before the checks, so that they add nothing to the list, and before `sent`,
        // which it refers to, goes out of scope.
        m_db.conn().setStatementObserver({});

        QCOMPARE(text("txtPno"), hospNum);
        // Compares each statement with those after it. Text and values must both agree, so the
        // same query for two different doctors is no repetition. A statement sent three times is
        // listed three times, for its pairs 1-2, 1-3 and 2-3.
        QStringList repeated;
        for (qsizetype i = 0; i < sent.size(); ++i)
            for (qsizetype j = i + 1; j < sent.size(); ++j)
                if (sent.at(i).sql == sent.at(j).sql && sent.at(i).params == sent.at(j).params)
                    repeated.append(sent.at(i).sql.simplified());
        QVERIFY2(repeated.isEmpty(), qPrintable(repeated.join(u'\n')));
        // Kept for the failure text: when the limit is passed, the whole list shows which
        // statement is new.
        QStringList all;
        for (const db::SentStatement &s : sent)
            all.append(s.sql.simplified());
        // The order tab's set-up (the configuration's three tables, reloaded at every opening so that a
        // changed setting counts from the next one, and its catalogues in one read) is within the dozen.
        QVERIFY2(sent.size() <= 12,
                 qPrintable(QStringLiteral("%1 statements:\n").arg(sent.size()) + all.join(u'\n')));
    }

    // The station reports sit under the request status of tab 1, listed when the chart opens, and
    // print for the chart's admission.
    void stationReportsPrintTheChartsAdmission()
    {
        // One report is active and the other has RecordStatus 0, so that a list ignoring the
        // status would show one row too many.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurse_ReportList (ReportType, ReportName, RecordStatus) "
                                         "VALUES ('5', 'Posted Supplies', 1), ('4', 'Posted Medicines', 0)")));
        QVERIFY(openChart(QStringLiteral("A1"), QStringLiteral("H1"), 1));
        QWidget *holder = chart()->findChild<QWidget *>(QStringLiteral("tabPage1Reports"));
        // The reports are on the chart's own part of tab 1. The request status above them isn't
        // registered in this test, so its place holds the label saying that it isn't available.
        QVERIFY(holder);
        QVERIFY(holder->findChild<QLabel *>(QStringLiteral("lblNotAvailable")));
        auto *list = holder->findChild<controls::FlexGrid *>(QStringLiteral("mshflexReports"));
        // The heading and the one active report.
        QCOMPARE(list->Rows(), 2);
        QVERIFY(list->isEnabled());
        list->setRow(1);
        {
            MessageScript script;
            emit list->doubleClicked(list->model()->index(1, 3));
            QVERIFY(script.done());
        }
        QVERIFY(reports::CurrentReport());
        // The report's file is named after the ReportName on file, so a renamed report needs a
        // file of the new name.
        QVERIFY(reports::CurrentReport()->fileName().endsWith(u"Posted Supplies.RPT"));
        QVERIFY(reports::CurrentReport()->pages(m_db.conn())->dump().contains(u"Admission #: A1"));
        qDeleteAll(m_area->subWindowList());
        reports::ReleaseCurrentReport();
    }
};

// Supplies the program's main(). The class is declared in a source file and not in a header, so
// the .moc after it has to be included for its slots to be found.
SURGIVANT_TEST_MAIN(tst_frmFinal)
#include "tst_frmFinal.moc"
