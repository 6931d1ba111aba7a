/*
 * Drives the operating room record screen from outside: the tests set up a database with a fixed
 * clock, open the form through the operations index, fill or read its widgets by object name and
 * compare the tables afterwards. Message boxes and dialogs are answered by a MessageScript, whose
 * expectations have to be queued before the click that raises them and whose done() is asked
 * afterwards. The helpers open() and saveNew() carry that sequence for the form tests. The
 * workstation tests leave the form out and call writeRecordSave directly, and the key filter test
 * calls countKey. The signed-in user and the current operating number are shared through
 * core::session(), so init() sets the user again before each test.
 */
#include "Connection.h"
#include "CountGrids.h"
#include "CountRows.h"
#include "MemoFixture.h"
#include "RecordSave.h"
#include "ReferenceDump.h"
#include "RecordCodes.h"
#include "Report.h"
#include "ReportEngine.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "Workstations.h"
#include "frmChart_XZ.h"
#include "frmReportMedicationsheet.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTimeEdit>

using namespace operative_record;
using surgical_memo::frmChart_XZ;

namespace {

// The clock init() gives the connection. A new record's time picker is compared with this time
// including its 15 seconds, so a picker that cuts the time to minutes would not match.
const QDateTime ServerNow(QDate(2026, 12, 20), QTime(9, 30, 15));
const QString Notification = QStringLiteral("Notification");
const QString Saved = QStringLiteral("Details of operation saved.");
const QString ResetAsked = QStringLiteral("Are you sure want to reset saved information for this operation?");

// The nurses' record of the posted appendectomy with a value in every column the screen reads.
QList<std::pair<QString, QVariant>> nursesRecordColumns()
{
    // Codes, names and times of day go in as text, "08:30:00" for example, while the two operation
    // dates are real QDate values. The load test then compares the times as QTime and the dates as
    // QDate.
    const auto text = [](const char *column, const char *value) { return std::pair<QString, QVariant>(QLatin1String(column), QLatin1String(value)); };
    return {
        text("IdNum", "2612001"), text("HospNum", "100001"), text("RefNum", "REF1"), text("UserID", "RN100"),
        text("ProcedureID", "OR001"), text("ORNumber", "OR-3"), text("SurgeonID1", "D1"), text("SurgeonID2", "D2"),
        text("OtherSurgeons", "Dr. Uy"), text("AnestheID", "D2"), text("Anesth1", "D3"), text("AnesOthers", "Dr. Lim"),
        text("Anesthesia", "General anesthesia"), text("CnurseID1", "1001"), text("CNOthers", "C other"),
        text("SnurseID1", "1002"), text("SNOthers", "S other"), text("Nurse3", "1003"),
        {QStringLiteral("OperationDate"), QDate(2026, 11, 28)}, {QStringLiteral("OperationDateEnd"), QDate(2026, 11, 29)},
        text("OperationTime1", "08:30:00"), text("OperationTime2", "10:00:00"), text("AnesthesiaTime", "08:15:00"),
        text("PatientIn", "08:00:00"), text("PatientOut", "10:40:00"), text("SC", "N"), text("Category", "3"),
        text("prod", "pre dx"), text("psod", "post dx"), text("procnd", "tissue"), text("psoc", "meds eq"), text("meds", "supplies"),
        text("drains", "one drain"), text("Remarks", "stable"), text("OperationDescription", "McBurney incision"),
    };
}

// Count rows stored out of their order, with a row number the grid does not have.
bool storeCounts(TestDatabase &db, qint64 operatingNum, const QList<CountRow> &rows)
{
    // A database exception becomes false here, with its text in the test log, so that the caller's
    // QVERIFY reports the failure at its own line instead of the exception leaving the test
    // function.
    try {
        insertCountRows(db.conn(), QStringLiteral("2612001"), operatingNum, rows);
        return true;
    } catch (const std::exception &e) {
        qWarning("%s", e.what());
        return false;
    }
}

// The item goes to the first of the seven texts and `first` to the second; the other five stay
// null. On the form these are grid columns 0 and 1, in the table Column1 and Column2:
// countRow(CountKind::Sponges, 2, "4x4", "20") shows "4x4" and "20" in row 2 of the sponge grid.
CountRow countRow(CountKind kind, int number, const QString &item, const QString &first = {})
{
    return {kind, number, {item, first, QString(), QString(), QString(), QString(), QString()}};
}

// A save of the nurses' record as its screen hands it over: 49 values, the nine count rows marked.
RecordSave countedSave(const QString &mark, qint64 operatingNum)
{
    // The positions are zero-based and fixed by the save's argument order, so a value moved by one
    // place lands in another column. What is not set here stays an empty string. An operating
    // number of 0 asks for a new record, that of a stored record overwrites it.
    RecordSave save;
    save.arguments = QVariantList(49, QString());
    save.arguments[0] = QStringLiteral("100001");
    save.arguments[1] = QStringLiteral("2612001");
    save.arguments[2] = ServerNow;
    save.arguments[3] = QStringLiteral("RN100");
    save.arguments[13] = QDate(2026, 12, 20);
    save.arguments[16] = QStringLiteral("OR001");
    save.arguments[30] = operatingNum;
    save.arguments[46] = QDate(2026, 12, 20);
    // The same mark goes into the record, where it is read back as OperationDescription, and into
    // the item text of each count row below. That lets a test tell from the stored data alone
    // whose save a row came from.
    save.arguments[47] = mark;
    save.idNum = QStringLiteral("2612001");
    save.userId = QStringLiteral("RN100");
    save.station = QStringLiteral("OR");
    QList<CountRow> rows;
    // Numbers 1 to 6 are sponge rows 1 to 6, and 7 to 9 become rows 1 to 3 of the other counts: i
    // = 8 gives row 8 - 6 = 2. Row numbers start again for each kind, as they do in the two grids.
    for (int i = 1; i <= 9; ++i)
        rows << countRow(i <= 6 ? CountKind::Sponges : CountKind::Others, i <= 6 ? i : i - 6, mark);
    save.countRows = rows;
    return save;
}

// Row 0, the heading, is part of the result. Tests that care only for the rows below it cut it off
// with mid(1).
QStringList gridColumn(frmChart_XZ &form, const char *grid, int col)
{
    auto *g = child<controls::FlexGrid>(form, QLatin1String(grid));
    QStringList cells;
    for (int row = 0; row < g->Rows(); ++row)
        cells << g->TextMatrix(row, col);
    return cells;
}

void setText(QWidget &form, const char *name, const QString &value)
{
    // The caller need not know whether a field holds one line or several. A name that is not found
    // gives a null pointer, both casts then fail, and the helper only warns: the test goes on with
    // the field unset and fails later at its own comparison.
    QWidget *w = form.findChild<QWidget *>(QLatin1String(name));
    if (auto *line = qobject_cast<QLineEdit *>(w))
        line->setText(value);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        plain->setPlainText(value);
    else
        qWarning("no field %s", name);
}

// Entries that pass the seven checks.
void enterValid(QWidget &form)
{
    // Only six fields are filled although there are seven checks. The seventh value, the procedure
    // code in txtOPerformed, comes from the opener ("OR001" for REF1), so these entries are enough
    // only on a form opened with that reference.
    for (const auto &[name, value] : {std::pair{"txtSurgeon0", "D1"}, std::pair{"txtAnesthesiologist", "D2"},
                                      std::pair{"txtAnesthesia", "General anesthesia"}, std::pair{"txtCNurse0", "1001"},
                                      std::pair{"txtSNurse0", "1002"}, std::pair{"txtORNumber", "OR-3"}})
        setText(form, name, QLatin1String(value));
}

void save(QWidget &form)
{
    // click() returns only after the save has run, with its validation and message boxes. A script
    // that answers those boxes must therefore exist before this call, and the tables can be read
    // right after it.
    child<QPushButton>(form, "cmdOption0")->click();
}

// A typed key as the user types it into a widget.
void type(QWidget *w, int key, const QString &text)
{
    // sendEvent hands the key straight to the widget and returns when it is handled, so the target
    // needs no keyboard focus and the result can be checked at once. Only the press is sent,
    // without a release.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

} // namespace

// The nurses' record as client XZ's nurses meet it from the operations index: its header, load and
// count grids, the seven checks, the save with its count rows in one unit, the delete and the prints.
class tst_frmChart_XZ : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // Counts under one operating number, so rows left under another number do not hide a failure;
    // tests that want the whole table use m_db.count() instead.
    int countRows(qint64 n)
    {
        return int(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbspongecount WHERE OPERATINGNUM = ?"), {n}).toLongLong());
    }

    // Gives one comparable line for all rows of a record, with type 1 for sponges and 2 for the
    // other counts. Sponge row 1 with "8x4" and "10" reads "1.1 8x4 10"; with an empty second
    // column the blank before it stays, as in "1.1 8x4 ". The ORDER BY makes two calls comparable,
    // and a number without rows gives an empty string.
    QString countTexts(qint64 n)
    {
        QStringList rows;
        db::ResultSet rs = m_db.conn().query(
            QStringLiteral("SELECT TYPE, RowNum, Column1, Column2 FROM STATION..tbspongecount WHERE OPERATINGNUM = ? "
                           "ORDER BY TYPE, RowNum"),
            {n});
        while (rs.next())
            rows << QStringLiteral("%1.%2 %3 %4").arg(rs.text(QStringLiteral("TYPE")), rs.text(QStringLiteral("RowNum")),
                                                       rs.text(QStringLiteral("Column1")), rs.text(QStringLiteral("Column2")));
        return rows.join(u'|');
    }

    // Reads the whole log table without a filter, so comparing the result with a list of one entry
    // also proves that no second row was written.
    QStringList logs()
    {
        QStringList rows;
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT Idnum, Remarks, UserID FROM STATION..tbStationLogs"));
        while (rs.next())
            rows << rs.text(QStringLiteral("Idnum")) + u'|' + rs.text(QStringLiteral("Remarks")) + u'|' + rs.text(QStringLiteral("UserID"));
        return rows;
    }

    // The record of `refNum` (empty: "New Procedure") opened from the index.
    bool open(const QString &refNum, const std::function<void(frmChart_XZ &)> &act)
    {
        // Set only when the form's handler has run. Together with script.done() it makes open()
        // return true just when the chart appeared and every queued step was used up.
        bool opened = false;
        MessageScript script;
        openTheOperation(script, refNum, {});
        script.expectDialog<frmChart_XZ>([&](frmChart_XZ &form) {
            opened = true;
            // A QVERIFY or QCOMPARE that fails inside `act` returns from that lambda alone. The
            // failure is recorded, the form is still closed below, and open() can return true all
            // the same.
            act(form);
            // The form may have closed itself during `act`, as it does after a successful delete.
            // Otherwise it is rejected here, so that the index gets control back and showIndex can
            // return.
            if (form.isVisible())
                form.reject();
        });
        showIndex(QStringLiteral("2612001"));
        return script.done() && opened;
    }

    // Saves a new record for REF1 and returns its operating number, or 0 if the form did not open
    // or the save did not follow its script. `enter` runs after the valid entries, so it can add
    // to them or replace them; left out, the entries stay as enterValid made them.
    qint64 saveNew(const std::function<void(frmChart_XZ &)> &enter = {})
    {
        qint64 n = 0;
        const bool opened = open(QStringLiteral("REF1"), [&](frmChart_XZ &form) {
            enterValid(form);
            if (enter)
                enter(form);
            // A second script, nested in the one of open(): the outer one is still busy with the
            // chart dialog while this one answers the boxes raised by the save.
            MessageScript script;
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
            script.expectMessage(Saved, Notification, ui::Icon::Information);
            save(form);
            // The number is taken from the session only after the confirmation was seen. Without
            // this condition the number of an earlier opening could pass for that of a failed
            // save.
            if (script.done())
                n = core::session().CurrentOperatingNum.toLongLong();
        });
        return opened ? n : 0;
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // what another one stored. The database has to be open first, since the fixed time belongs to
    // its connection and everything after it writes tables.
    void init()
    {
        QVERIFY(m_db.open());
        m_db.conn().setFixedServerTime(ServerNow);
        QVERIFY(storeChartFixture(m_db));
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = 'XZ'")));
        // The master row keeps only the civil status code "M"; the row inserted next gives it the
        // text "Married", which the load test expects in the header.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET BloodType = 'O+', CivilStatusID = 'M'")));
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoCivilStatus"),
                            {{QStringLiteral("CivilStatusID"), QStringLiteral("M")}, {QStringLiteral("CivilStatus"), QStringLiteral("Married")}}));
        QVERIFY(billAppendectomy(m_db));
        QVERIFY(validation::addOperatingRoomStation(m_db));
        // The two users differ in their rights so that tests can show whether a right matters:
        // RN100 holds 36 and 37, RN200 neither.
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("|3|36|37")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN200"), QStringLiteral("other"), QStringLiteral("|3")));
        // RN200 is signed in while most saves are validated by RN100. With two different people a
        // test can tell which of them ends up in the record's UserID.
        core::session().CurrentUser.EmployeeCode = QStringLiteral("RN200");
        reports::setContext({&m_db.conn(), QStringLiteral("Northfield General"), QStringLiteral("8 Harbor Road, Northfield"), nullptr});
        QVERIFY(installMemoComponents(m_db));
    }
    void cleanup()
    {
        // The report context holds a pointer to this database's connection, so the engine is reset
        // before the database is closed.
        reports::resetEngine();
        removeMemoComponents();
        m_db.close();
    }

    // A stored record loads into its controls, the patient-in and -out times and the stored category
    // included, an operation date before the admission's as stored; the counts by their row number.
    void theStoredRecordLoadsWithItsCounts()
    {
        const qint64 n = storeMemorandum(m_db, nursesRecordColumns());
        QVERIFY(n > 0);
        // Row 2 is stored before row 1 so that loading in insertion order would show. The grid
        // must place "8x4" in row 1 and "4x4" in row 2 by their row numbers.
        QVERIFY(storeCounts(m_db, n, {countRow(CountKind::Sponges, 2, "4x4", "20"), countRow(CountKind::Sponges, 1, "8x4", "10"),
                                      countRow(CountKind::Others, 1, "INSTRUMENT COUNT", "36")}));
        QVERIFY(open(QStringLiteral("REF1"), [&](frmChart_XZ &form) {
            QCOMPARE(form.windowTitle(), QStringLiteral("Operation Room Nurses Record"));
            QCOMPARE(child<QLineEdit>(form, "txtStatus")->text(), QStringLiteral("Married"));
            QCOMPARE(child<QLineEdit>(form, "txtBloodType")->text(), QStringLiteral("O+"));
            // No two of these values are alike, so a column read into the wrong control shows up.
            // The control numbers start at 0 and the columns at 1: txtAnesth0 shows Anesth1, and
            // txtSNurse2 shows Nurse3.
            const std::pair<const char *, const char *> texts[] = {
                {"txtSurgeon0", "D1"}, {"txtOtherSurgeons", "Dr. Uy"}, {"txtAnesth0", "D3"}, {"txtAnesOthers", "Dr. Lim"},
                {"txtORNumber", "OR-3"}, {"txtCOthers", "C other"}, {"txtSNurse2", "1003"}, {"txtOPerformed", "OR001"}};
            for (const auto &[name, value] : texts)
                QCOMPARE(child<QLineEdit>(form, QLatin1String(name))->text(), QLatin1String(value));
            QCOMPARE(child<QLabel>(form, "lblInfo0")->text(), QStringLiteral("Castillo, Roberto"));
            QCOMPARE(child<QPlainTextEdit>(form, "txtEntry3")->toPlainText(), QStringLiteral("meds eq"));
            QCOMPARE(child<QPlainTextEdit>(form, "txtEntry6")->toPlainText(), QStringLiteral("stable"));
            QCOMPARE(child<QPlainTextEdit>(form, "txtDescription")->toPlainText(), QStringLiteral("McBurney incision"));
            QCOMPARE(child<QDateEdit>(form, "dtpOperation0")->date(), QDate(2026, 11, 28));
            QCOMPARE(child<QDateEdit>(form, "dtpOperation4")->date(), QDate(2026, 11, 29));
            QCOMPARE(child<QTimeEdit>(form, "dtpOperation7")->time(), QTime(8, 0));
            QCOMPARE(child<QTimeEdit>(form, "dtpOperation8")->time(), QTime(10, 40));
            QCOMPARE(child<QTimeEdit>(form, "dtpOperation5")->time(), QTime(8, 15));
            // The stored code "3" stands for Major; the stored "N" for the sponge count selects
            // optSponge1, the opposite of a new record's preset.
            QCOMPARE(child<QComboBox>(form, "cboCategory")->currentText(), QStringLiteral("Major"));
            QVERIFY(child<QRadioButton>(form, "optSponge1")->isChecked());
            // The first entry is the heading, then come the six sponge rows. Rows without a stored
            // count stay empty: a loaded record does not get the presets of a new one, such as
            // "CHERRIES" in row 5.
            QCOMPARE(gridColumn(form, "mshSponge", 0), (QStringList{"SPONGE COUNT", "8x4", "4x4", "", "", "", ""}));
            QCOMPARE(gridColumn(form, "mshSponge", 1), (QStringList{"ON TABLE", "10", "20", "", "", "", ""}));
            QCOMPARE(gridColumn(form, "mshOtherCount", 1), (QStringList{"BEFORE", "36", "", ""}));
        }));
    }

    // A new record: the presets, the sponge count YES, the pickers at the server's clock, the opener's
    // procedure; "New Procedure" brings none of an earlier opening.
    void aNewRecordShowsThePresets()
    {
        QVERIFY(open(QStringLiteral("REF1"), [&](frmChart_XZ &form) {
            // Rows 2 and 3 have no preset item and are left for the nurse to fill, yet they keep
            // their places, so "ABDOMINAL PACK" is row 4.
            QCOMPARE(gridColumn(form, "mshSponge", 0).mid(1),
                     (QStringList{"8x4", "", "", "ABDOMINAL PACK", "CHERRIES", "PEANUTS"}));
            QCOMPARE(gridColumn(form, "mshOtherCount", 0).mid(1), (QStringList{"INSTRUMENT COUNT", "NEEDLE COUNT", "SUTURES"}));
            QVERIFY(child<QRadioButton>(form, "optSponge0")->isChecked());
            QCOMPARE(child<QTimeEdit>(form, "dtpOperation7")->time(), ServerNow.time());
            // Index -1 is Qt's value for no selection: the category starts open even though the
            // opener has already brought a procedure.
            QCOMPARE(child<QComboBox>(form, "cboCategory")->currentIndex(), -1);
            QCOMPARE(child<QLineEdit>(form, "txtOPerformed")->text(), QStringLiteral("OR001"));
        }));
        // The second opening follows in the same test, with the session as REF1 left it. In a test
        // of its own it could not show that the earlier procedure is forgotten.
        QVERIFY(open(QString(), [&](frmChart_XZ &form) {
            QVERIFY(child<QLineEdit>(form, "txtOPerformed")->text().isEmpty());
            QVERIFY(child<QLabel>(form, "lblInfo9")->text().isEmpty());
        }));
    }

    // The category: a stored code first, else the units.
    void theCategoryComesFromItsCodeOrUnits_data()
    {
        // `code` is the stored category and `phic` the procedure code whose units decide when no
        // category is stored: 25 units give Minor, 90 give Major. With neither, the box stays
        // blank. Code 3, Major, is covered by the load test.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("phic");
        QTest::addColumn<QString>("shown");
        QTest::newRow("code 2") << "2" << "" << "Minor";
        QTest::newRow("unit 25, no code") << "" << "OR001" << "Minor";
        QTest::newRow("unit 90, no code") << "" << "44950" << "Major";
        QTest::newRow("neither") << "" << "" << "";
    }
    void theCategoryComesFromItsCodeOrUnits()
    {
        QFETCH(QString, code);
        QFETCH(QString, phic);
        QFETCH(QString, shown);
        QList<std::pair<QString, QVariant>> columns = nursesRecordColumns();
        // The shared columns already hold Category "3". It is taken out first so that the column
        // is named once in the insert, with the code of this data row.
        columns.removeIf([](const auto &c) { return c.first == QLatin1String("Category"); });
        columns << std::pair<QString, QVariant>(QStringLiteral("Category"), code)
                << std::pair<QString, QVariant>(QStringLiteral("PHICCode"), phic);
        QVERIFY(storeMemorandum(m_db, columns) > 0);
        QVERIFY(open(QStringLiteral("REF1"), [&](frmChart_XZ &form) {
            QCOMPARE(child<QComboBox>(form, "cboCategory")->currentText(), shown);
        }));
    }

    // An admission the header cannot find: the error box, and the screen does not show.
    void anAdmissionNotFoundClosesTheScreen()
    {
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatient")));
        // open() cannot serve here, because it expects the chart dialog. This script expects an
        // error box in its place, so a chart that did appear would not match it.
        MessageScript script;
        openTheOperation(script, QString(), {});
        script.expectErrorBox();
        showIndex(QStringLiteral("2612001"));
        QVERIFY(script.done());
    }

    // The editors' key filter by column.
    void theCountEditorsFilterKeys_data()
    {
        // Column 0 is the item text, the columns from 1 on are counts. `reaching` is what is left
        // of the typed text after each key has passed the filter on its own.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("reaching");
        QTest::newRow("digits and a letter in a count") << "12a" << 1 << "12";
        QTest::newRow("full stop and slash in a count") << "1.2/3" << 6 << "1.2/3";
        QTest::newRow("blank nowhere") << "A B" << 0 << "AB";
        QTest::newRow("letters as capitals in the item") << "gauze" << 0 << "GAUZE";
        QTest::newRow("hyphen and plus dropped") << "4-4+" << 0 << "44";
        QTest::newRow("backquote kept in the item") << "x`s" << 0 << "X`S";
        QTest::newRow("backquote dropped in a count") << "1`" << 2 << "1";
    }
    void theCountEditorsFilterKeys()
    {
        QFETCH(QString, typed);
        QFETCH(int, column);
        QFETCH(QString, reaching);
        QString cell;
        // countKey returns the character to enter, perhaps changed, or nothing if the key is
        // dropped. "12a" in column 1 gives 1, 2 and nothing, so "12"; "gauze" in column 0 comes
        // back letter by letter as "GAUZE".
        for (QChar c : typed)
            if (const std::optional<QChar> r = surgical_memo::countKey(c, column))
                cell += *r;
        QCOMPARE(cell, reaching);
    }

    // Typed into a cell and left by a click elsewhere, the count stays; Enter hides the editor.
    void aTypedCountStaysWithoutEnter()
    {
        QVERIFY(open(QStringLiteral("REF1"), [&](frmChart_XZ &form) {
            form.show();
            // Both tab widgets are turned to the page with the sponge grid, since the click below
            // needs a grid that is laid out and shown to have a cell rectangle to aim at.
            child<QTabWidget>(form, "SSTab2")->setCurrentIndex(1);
            child<QTabWidget>(form, "SSTab1")->setCurrentIndex(2);
            auto *grid = child<controls::FlexGrid>(form, "mshSponge");
            QVERIFY(grid->openEditor(1, 1));
            // The one line edit txtxt serves as the editor of whichever cell is open. The "a" sent
            // after the "1" is dropped by the key filter, so the cell must hold just "1".
            type(child<QLineEdit>(form, "txtxt"), Qt::Key_1, QStringLiteral("1"));
            type(child<QLineEdit>(form, "txtxt"), Qt::Key_A, QStringLiteral("a"));
            // The click goes to the viewport, which is where an item view takes its mouse events.
            // The model's rows do not count the heading but TextMatrix does, so model row 2 is
            // grid row 3, the cell checked after the "7" is typed.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 2)).center());
            QCOMPARE(grid->TextMatrix(1, 1), QStringLiteral("1"));
            // No openEditor call comes before this key: the click alone must have moved the editor
            // to the new cell, after the first cell had kept its count.
            type(child<QLineEdit>(form, "txtxt"), Qt::Key_7, QStringLiteral("7"));
            type(child<QLineEdit>(form, "txtxt"), Qt::Key_Return, QStringLiteral("\r"));
            QVERIFY(!grid->isEditorOpen());
            QCOMPARE(grid->TextMatrix(3, 2), QStringLiteral("7"));
        }));
    }

    // The seven checks in their order, each with its message, title and field; nothing written.
    void eachCheckRefusesWithItsMessage_data()
    {
        // Each row spoils one field of an otherwise valid form. Entries of blanks are refused like
        // empty ones. An empty `focus` means that the test makes no statement about where the
        // cursor goes, which holds for the first four checks.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");
        QTest::newRow("1 surgeon") << "txtSurgeon0" << "D9" << "Please enter correct Doctor/Surgeon Code." << "Notification" << "";
        QTest::newRow("2 anesthesiologist") << "txtAnesthesiologist" << "" << "Please enter correct Anesthesiologist Code." << "Notification" << "";
        QTest::newRow("3 anesthesia type") << "txtAnesthesia" << " " << "Please enter correct Type of Anesthesia." << "Notification" << "";
        QTest::newRow("4 procedure") << "txtOPerformed" << "XX" << "Please enter correct Procedure Code." << "Information" << "";
        QTest::newRow("5 circulating nurse") << "txtCNurse0" << " " << "Please enter Circulating Nurse." << "Information" << "txtCNurse0";
        QTest::newRow("6 scrub nurse") << "txtSNurse0" << "" << "Please enter Scrub Nurse." << "Information" << "txtSNurse0";
        QTest::newRow("7 room of blanks") << "txtORNumber" << "   " << "Please enter Operating Room Number." << "Information" << "txtORNumber";
    }
    void eachCheckRefusesWithItsMessage()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        QVERIFY(open(QStringLiteral("REF1"), [&](frmChart_XZ &form) {
            enterValid(form);
            // Written after enterValid, so that the other entries are good and the message can
            // come only from this field.
            setText(form, qPrintable(field), value);
            // The form is turned away from the first page on purpose. The later check for index 0
            // then shows that the refusal itself brings the user back to the page with the field.
            child<QTabWidget>(form, "SSTab2")->setCurrentIndex(1);
            // Only the message is queued, with no user validation: the checks have to refuse
            // before anyone is asked for a password.
            MessageScript script;
            script.expectMessage(message, title, ui::Icon::Critical);
            save(form);
            QVERIFY(script.done());
            QCOMPARE(child<QTabWidget>(form, "SSTab2")->currentIndex(), 0);
            if (!focus.isEmpty())
                QCOMPARE(form.focusWidget() ? form.focusWidget()->objectName() : QString(), focus);
        }));
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbORMasterFile")), 0);
    }

    // The 49 values reach their columns, the user the signed-in RN200 though RN100 validated; the count
    // rows are the grids' nine; a second save replaces them.
    void theSaveWritesTheRecordAndNineCountRows()
    {
        // Most entries differ from the presets so that the stored values can come only from the
        // form. The two with an apostrophe show how it is stored: "Dr. O'Hara" is kept as "Dr.
        // O`Hara".
        const qint64 n = saveNew([](frmChart_XZ &form) {
            setText(form, "txtOtherSurgeons", QStringLiteral("Dr. O'Hara"));
            setText(form, "txtAnesOthers", QStringLiteral("Dr. Lim"));
            setText(form, "txtDescription", QStringLiteral("Patient's appendix"));
            setText(form, "txtEntry6", QStringLiteral("stable"));
            child<QComboBox>(form, "cboCategory")->setCurrentText(QStringLiteral("Minor"));
            child<QDateEdit>(form, "dtpOperation4")->setDate(QDate(2026, 12, 21));
            child<QTimeEdit>(form, "dtpOperation7")->setTime(QTime(7, 45));
            // Row 2 has no preset item, so "4X4" in the stored rows proves that the save reads the
            // grid and not the list of presets.
            child<controls::FlexGrid>(form, "mshSponge")->setTextMatrix(2, 0, QStringLiteral("4X4"));
        });
        QVERIFY(n > 0);
        const std::pair<const char *, QVariant> stored[] = {
            {"UserID", QStringLiteral("RN200")}, {"Category", QStringLiteral("2")}, {"SC", QStringLiteral("Y")},
            {"RefNum", QStringLiteral("REF1")}, {"ORNumber", QStringLiteral("OR-3")}, {"OtherSurgeons", QStringLiteral("Dr. O`Hara")},
            {"AnesOthers", QStringLiteral("Dr. Lim")}, {"OperationDescription", QStringLiteral("Patient`s appendix")},
            {"Remarks", QStringLiteral("stable")}, {"PatientIn", QStringLiteral("07:45:00")}, {"PatientType", QStringLiteral("I")},
            {"RVSPoints", QString()}};
        // A column name cannot be bound as a parameter, so it is put into the statement text while
        // the number is bound. COALESCE makes NULL and an empty string compare alike, and both
        // sides are compared as text.
        for (const auto &[column, value] : stored)
            QCOMPARE(m_db.scalar(QStringLiteral("SELECT COALESCE(%1, '') FROM STATION..tbORMasterFile WHERE OperatingNum = ?")
                                     .arg(QLatin1String(column)), {n}).toString(), value.toString());
        QCOMPARE(recordDate(m_db.scalar(QStringLiteral("SELECT OperationDateEnd FROM STATION..tbORMasterFile"))), QDate(2026, 12, 21));
        // Rows without any text are saved too: sponge row 3 appears as "1.3" followed by two
        // blanks. The number of rows therefore does not depend on what was entered.
        QCOMPARE(countTexts(n), QStringLiteral("1.1 8x4 |1.2 4X4 |1.3  |1.4 ABDOMINAL PACK |1.5 CHERRIES |1.6 PEANUTS |"
                                               "2.1 INSTRUMENT COUNT |2.2 NEEDLE COUNT |2.3 SUTURES "));
        QVERIFY(open(QStringLiteral("REF1"), [&](frmChart_XZ &form) {
            // The reopened form must have found the stored record. With another number here, the
            // saves below would go to a different record.
            QCOMPARE(core::session().CurrentOperatingNum, QString::number(n));
            // Two more saves of the same record, on one open form. If the count rows were added
            // instead of replaced, 9 + 2 * 9 = 27 would be stored in place of 9, and a new master
            // record per save would raise the other count above 1.
            for (int i = 0; i < 2; ++i) {
                MessageScript script;
                validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
                script.expectMessage(Saved, Notification, ui::Icon::Information);
                save(form);
                QVERIFY(script.done());
            }
        }));
        QCOMPARE(countRows(n), 9);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbORMasterFile")), 1);
    }

    // A validator without right "36" saves; the record names the signed-in user (RN200, who lacks it too;
    // the save above, validated by RN100, names RN200 as well).
    void theSaveTestsNoRight()
    {
        QVERIFY(open(QStringLiteral("REF1"), [&](frmChart_XZ &form) {
            enterValid(form);
            MessageScript script;
            validation::expectValidation(script, QStringLiteral("RN200"), QStringLiteral("other"));
            script.expectMessage(Saved, Notification, ui::Icon::Information);
            save(form);
            QVERIFY(script.done());
        }));
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT UserID FROM STATION..tbORMasterFile")).toString(), QStringLiteral("RN200"));
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbspongecount")), 9);
    }

    // A fault at any statement of the save, new or stored: nothing of it stays, the old counts intact.
    void aFailingStatementLeavesNothingOfTheSave_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("new record") << false;
        QTest::newRow("stored record") << true;
    }
    void aFailingStatementLeavesNothingOfTheSave()
    {
        QFETCH(bool, stored);
        // Sets up the state before the save and returns the operating number: that of a stored
        // record with one old count row, 0 when the save is to create the record, or -1 if the
        // count row could not be stored.
        const auto storeRecord = [&] {
            const qint64 n = stored ? storeMemorandum(m_db, nursesRecordColumns()) : 0;
            if (stored && !storeCounts(m_db, n, {countRow(CountKind::Sponges, 1, "OLD", "1")}))
                return qint64(-1);
            return n;
        };
        // The statements of a save after its user validated, counted on one that goes through.
        int statements = 0;
        QVERIFY(storeRecord() >= 0);
        QVERIFY(open(QStringLiteral("REF1"), [&](frmChart_XZ &form) {
            enterValid(form);
            MessageScript script;
            int start = 0;
            // The counter is read at the moment the user has validated, so the statements of
            // opening the form and checking the password stay out of the number.
            validation::expectValidationThen(script, QStringLiteral("RN100"), QStringLiteral("secret"),
                                             [&] { start = m_db.conn().statementCount(); });
            script.expectMessage(Saved, Notification, ui::Icon::Information);
            save(form);
            QVERIFY(script.done());
            statements = m_db.conn().statementCount() - start;
        }));
        // Guards the loop below: with a count of 0 it would run no round at all and the test would
        // pass without having tried a single fault.
        QVERIFY2(statements > 10, qPrintable(QString::number(statements)));
        // Clears what the successful save wrote, so that the second part starts from the same
        // state as the first and the statement numbers counted there still apply.
        for (const char *table : {"STATION..tbORMasterFile", "STATION..tbspongecount", "STATION..tbStationLogs"})
            QVERIFY(m_db.exec(QStringLiteral("DELETE FROM ") + QLatin1String(table)));

        const qint64 n = storeRecord();
        QVERIFY(n >= 0);
        const QString before = countTexts(n);
        QVERIFY(open(QStringLiteral("REF1"), [&](frmChart_XZ &form) {
            enterValid(form);
            // Each round lets statement k of the save fail, from the first to the last, on the
            // same open form. A round therefore also shows that the form can be saved again after
            // the failure before it.
            for (int k = 1; k <= statements; ++k) {
                MessageScript script;
                // The fault is set only after validation, so that k counts from the save's first
                // statement, just as `statements` was counted.
                validation::expectValidationThen(script, QStringLiteral("RN100"), QStringLiteral("secret"),
                                                 [&] { m_db.conn().failStatement(k); });
                script.expectErrorBox();
                save(form);
                const QString at = QStringLiteral("statement %1").arg(k);
                QVERIFY2(script.done(), qPrintable(at));
                // The session must not keep a number drawn by the save that failed: for a new
                // record it still reads "0", for a stored one its old number.
                QCOMPARE(core::session().CurrentOperatingNum, QString::number(n));
                QCOMPARE(m_db.count(QStringLiteral("STATION..tbORMasterFile")), stored ? 1 : 0);
                QCOMPARE(m_db.count(QStringLiteral("STATION..tbspongecount")), stored ? 1 : 0);
                // Numbers of rows alone could hide a changed row, so the texts are compared as
                // well: the stored case must still read "1.1 OLD 1", the new one an empty string.
                QVERIFY2(countTexts(n) == before, qPrintable(at));
            }
        }));
    }

    // Twenty workstations save new records of one admission and procedure at once: each its own nine
    // rows under its own number.
    void workstationsSavingAtOnceGetTheirOwnCounts()
    {
        const int count = 20;
        // Each workstation writes over the connection handed to it, with 0 as operating number so
        // that the save draws a new one, and with a mark of its own.
        const QStringList errors = runWorkstations(m_db, count, [](db::Connection &c, int workstation) {
            writeRecordSave(c, countedSave(QStringLiteral("WS%1").arg(workstation), 0));
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbORMasterFile")), count);
        // The LEFT JOIN keeps a record without count rows in the result, with n = 0, instead of
        // losing it. `own` counts the rows whose item bears the record's own mark: if one save's
        // nine rows went under another's number, that record would show n = 18 with own = 9, and
        // the first n = 0.
        db::ResultSet rs = m_db.conn().query(QStringLiteral(
            "SELECT m.OperatingNum, m.OperationDescription, COUNT(c.SpongeCountID) AS n, "
            "SUM(CASE WHEN c.Column1 = m.OperationDescription THEN 1 ELSE 0 END) AS own "
            "FROM STATION..tbORMasterFile m LEFT JOIN STATION..tbspongecount c ON c.OPERATINGNUM = m.OperatingNum "
            "GROUP BY m.OperatingNum, m.OperationDescription"));
        QSet<QString> marks;
        while (rs.next()) {
            marks << rs.text(QStringLiteral("OperationDescription"));
            QCOMPARE(rs.integer(QStringLiteral("n")), 9);
            QCOMPARE(rs.integer(QStringLiteral("own")), 9);
        }
        // Twenty different marks in the set show that each workstation's record is there once; the
        // row checks alone would not notice a missing one.
        QCOMPARE(marks.size(), count);
    }

    // Two workstations saving one stored record at once: nine rows, all of one save.
    void twoSavesOfOneRecordLeaveOneSavesRows()
    {
        const qint64 n = storeMemorandum(m_db, nursesRecordColumns());
        QVERIFY(n > 0);
        // Both workstations are given the same stored number, so they replace the same count rows.
        const QStringList errors = runWorkstations(m_db, 2, [n](db::Connection &c, int workstation) {
            writeRecordSave(c, countedSave(QStringLiteral("WS%1").arg(workstation), n));
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(countRows(n), 9);
        // The number of rows alone is not enough. Both saves inserting after both had deleted
        // would leave 18 rows, but a mixture of the two, say five of one and four of the other,
        // would still make nine. One distinct item text rules that out.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(DISTINCT Column1) FROM STATION..tbspongecount")).toInt(), 1);
    }

    // "&Delete": No and giving up change nothing; a user without right "37" deletes, and the record, its
    // counts and the log row in that user's name go as one.
    void theDeleteAsksValidatesAndRemovesTheRecordWithItsCounts()
    {
        const qint64 n = storeMemorandum(m_db, nursesRecordColumns());
        QVERIFY(storeCounts(m_db, n, {countRow(CountKind::Sponges, 1, "8x4", "10")}));
        QVERIFY(open(QStringLiteral("REF1"), [&](frmChart_XZ &form) {
            // Three scripts in turn on one open form: refuse at the first question, give up at the
            // password, then carry it through. "No" must end the matter at once, since no
            // validation is queued here.
            MessageScript no;
            no.expectMessage(ResetAsked, QCoreApplication::applicationName(), ui::Icon::Warning, QMessageBox::No);
            child<QPushButton>(form, "cmdReset")->click();
            QVERIFY(no.done());
            // Giving up the validation leads to a second question, where Yes asks for the password
            // again and No ends it. The script goes round twice to show that the question returns
            // each time, not only once.
            MessageScript givesUp;
            givesUp.expectMessage(ResetAsked, QCoreApplication::applicationName(), ui::Icon::Warning, QMessageBox::Yes);
            validation::expectValidationCancelled(givesUp);
            givesUp.expectMessage(QStringLiteral("No records changed.\r\n") + QStringLiteral("Are you sure you want to reset saved "
                                                                                            "information for this operation?"),
                                  Notification, ui::Icon::Information, QMessageBox::Yes);
            validation::expectValidationCancelled(givesUp);
            givesUp.expectMessage(QStringLiteral("No records changed.\r\nAre you sure you want to reset saved information for this operation?"),
                                  Notification, ui::Icon::Information, QMessageBox::No);
            child<QPushButton>(form, "cmdReset")->click();
            QVERIFY(givesUp.done());
            QCOMPARE(countRows(n), 1);
            MessageScript done;
            done.expectMessage(ResetAsked, QCoreApplication::applicationName(), ui::Icon::Warning, QMessageBox::Yes);
            // The last argument is the reason entered with the password. It comes back in the log
            // row below as "RESET OR CHART: Wrong patient".
            validation::expectValidation(done, QStringLiteral("RN200"), QStringLiteral("other"), QStringLiteral("Wrong patient"));
            done.expectMessage(QStringLiteral("Information successfully reset."), Notification, ui::Icon::Information);
            child<QPushButton>(form, "cmdReset")->click();
            QVERIFY(done.done());
            // After the delete the form closes by itself, which is why open() looks at isVisible()
            // before it rejects the form.
            QVERIFY(!form.isVisible());
        }));
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbORMasterFile")), 0);
        QCOMPARE(countRows(n), 0);
        QCOMPARE(logs(), QStringList{QStringLiteral("2612001|RESET OR CHART: Wrong patient|RN200")});
    }

    // Both prints take the operating number alone and show what is stored under it.
    void bothPrintsShowTheStoredRecord_data()
    {
        // `button` is the object name of the print button, `reference` the name of the stored dump
        // that its report is compared with.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("reference");
        QTest::newRow("OR nurse record") << "cmdOption2" << "nurses_record";
        QTest::newRow("record of operation") << "cmdOption3" << "record_of_operation";
    }
    void bothPrintsShowTheStoredRecord()
    {
        QFETCH(QString, button);
        QFETCH(QString, reference);
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET isORTechPrint = 1")));
        const qint64 n = storeMemorandum(m_db, nursesRecordColumns());
        QVERIFY(storeCounts(m_db, n, {countRow(CountKind::Sponges, 1, "8x4", "10"), countRow(CountKind::Others, 1, "SUTURES", "4")}));
        QString dump;
        QVERIFY(open(QStringLiteral("REF1"), [&](frmChart_XZ &form) {
            MessageScript script;
            // The report is current while its viewer is open, so its pages are dumped there into a
            // string that outlives the dialog. The viewer must then be rejected, or the click on
            // the print button would not return.
            script.expectDialog<reports::frmReportMedicationsheet>([&](reports::frmReportMedicationsheet &viewer) {
                dump = reports::CurrentReport()->pages(m_db.conn())->dump();
                viewer.reject();
            });
            child<QPushButton>(form, button)->click();
            QVERIFY(script.done());
        }));
        // The database draws the number; the reference names it N.
        dump.replace(QStringLiteral("Operating No. %1 ").arg(n), QStringLiteral("Operating No. N "));
        // Only the operating number is made neutral before this comparison; the rest of the dump,
        // dates and times included, has to repeat from run to run, which the fixed data and clock
        // provide.
        QVERIFY(matchesReference(dump, QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), reference));
    }
};

// The class with Q_OBJECT is declared in a source file, so moc's output for it has to be included
// here, below the class. Without it the test would lack its meta-object and fail to link.
SURGIVANT_TEST_MAIN(tst_frmChart_XZ)
#include "tst_frmChart_XZ.moc"
