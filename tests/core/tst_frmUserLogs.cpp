/*
 * Drives the user log form, the user list it opens and the report viewer, on a database with two
 * users and three logs. A test sets a period and either a transaction type or a user, queues the
 * dialogs and messages it expects, and clicks the view button. The handler for the viewer copies
 * the drawn texts into a list of the test and closes the viewer, which lets the click return. The
 * logs differ in type, user and date, so the texts show which filter let a log through.
 */
#include "FlexGrid.h"
#include "MessageScript.h"
#include "PageDocument.h"
#include "ReportPreview.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "frmReportMedicationsheet.h"
#include "frmUser.h"
#include "frmUserLogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace core;

namespace {

const QString Notification = QStringLiteral("Notification");
// Expected both before a user has been picked and after a pick has been emptied again.
const QString SelectEmployee = QStringLiteral("Please select employee.");

// Ends the run through qFatal when the name is missing or belongs to a control of another type, so
// the result can be used without a null check.
template<class W>
W *child(QWidget &form, const char *name)
{
    W *w = form.findChild<W *>(QString::fromLatin1(name));
    if (!w)
        qFatal("No control %s", name);
    return w;
}

// Works for push buttons only, which here include some named with "lbl"; the radio buttons are
// fetched through child(). A click that opens a dialog returns after that dialog closes, so
// expectations have to be queued first. Qt ignores the click if the button is disabled.
void click(QWidget &form, const char *name)
{
    child<QPushButton>(form, name)->click();
}

// Gathers the text items page by page and skips the other kinds. Tests call contains() on the
// list, which compares whole items, so a text drawn in two parts would not be found.
QStringList drawnTexts(const reports::PageDocument &pages)
{
    QStringList texts;
    for (const reports::PageDocument::Page &page : pages.pages)
        for (const reports::PageDocument::Item &item : page.items)
            if (item.kind == reports::PageDocument::Item::Kind::Text)
                texts << item.text;
    return texts;
}

// The user list as a user fills it: a search, then a double-click on the first row found.
void pickFirstUser(frmUser &list, const QString &search)
{
    // Adds to whatever the box already holds, so it counts on a freshly opened list.
    QTest::keyClicks(child<QLineEdit>(list, "txtEmployeeID"), search);
    QTest::keyClick(child<QLineEdit>(list, "txtEmployeeID"), Qt::Key_Return);
    auto *grid = child<controls::FlexGrid>(list, "grdUsers");
    // A search with no hits disables the grid, so this stops before clicking on a row that is not
    // there. The failure returns from this helper only, not from the test that called it.
    QVERIFY(grid->isEnabled());
    // The heading is not part of the model, so model row 0 is the first user. visualRect gives
    // viewport coordinates, which is why the clicks go to viewport() and not to the grid.
    const QPoint cell = grid->visualRect(grid->model()->index(0, 2)).center();
    // A double-click comes after the press of its first click.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
}

} // namespace

class tst_frmUserLogs : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // Department 29 is the one init() gives to the OR station, which ties the users to that
    // station.
    bool addUser(const QString &code, const QString &last, const QString &first)
    {
        return m_db.insert(QStringLiteral("PASSWORD..tbpasswordmain"),
                           {{QStringLiteral("EmployeeID"), code}, {QStringLiteral("LastName"), last},
                            {QStringLiteral("FirstName"), first}, {QStringLiteral("Position"), QStringLiteral("Nurse")},
                            {QStringLiteral("originaldepartment"), QStringLiteral("29")}});
    }

    // Date, remark and user vary because the reports are filtered by them; patient number, host
    // and station are the same for every log.
    bool addLog(const QString &when, const QString &remarks, const QString &user)
    {
        return m_db.insert(QStringLiteral("STATION..tbStationLogs"),
                           {{QStringLiteral("Idnum"), QStringLiteral("26000130")}, {QStringLiteral("Transdate"), when},
                            {QStringLiteral("Remarks"), remarks}, {QStringLiteral("UserID"), user},
                            {QStringLiteral("Hostname"), QStringLiteral("OR-WS02")},
                            {QStringLiteral("StationID"), QStringLiteral("OR")}});
    }

    // Expects the report in the medication-sheet viewer and hands over what it drew.
    void expectReport(MessageScript &script, QStringList &texts)
    {
        // The list is captured by reference and filled later, while the click is running, so it
        // has to live in the calling test until then. reject() closes the viewer and lets that
        // click return.
        script.expectDialog<reports::frmReportMedicationsheet>([&texts](reports::frmReportMedicationsheet &viewer) {
            QCOMPARE(viewer.windowTitle(), QStringLiteral("Nurse Log"));
            texts = drawnTexts(*viewer.CRViewer1->document());
            viewer.reject();
        });
    }

    // The two names select the date boxes of either the transaction or the user mode. The period
    // of March 2 to 6 takes in the logs of the 3rd and 4th and leaves out the one of the 9th.
    void setPeriod(frmUserLogs &form, const char *from, const char *to)
    {
        child<QDateEdit>(form, from)->setDate(QDate(2026, 3, 2));
        child<QDateEdit>(form, to)->setDate(QDate(2026, 3, 6));
    }

private Q_SLOTS:
    // Runs before every test and data row, so a test may drop a table without harming the next
    // one.
    void init()
    {
        core::resetProcessState();
        QVERIFY(m_db.open());
        QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseStations"),
                            {{QStringLiteral("StationCode"), QStringLiteral("OR")},
                             {QStringLiteral("StationName"), QStringLiteral("Operating Room")},
                             {QStringLiteral("DepartmentCode"), QStringLiteral("29")}}));
        QVERIFY(addUser(QStringLiteral("1001"), QStringLiteral("Santos"), QStringLiteral("Maria")));
        QVERIFY(addUser(QStringLiteral("1002"), QStringLiteral("Reyes"), QStringLiteral("Juan")));
        // The first log is a request by 1001 inside the period, the second a cancellation by 1002
        // inside it, and the third a request by 1001 after it. Dropping any of them would leave
        // one filter untested.
        QVERIFY(addLog(QStringLiteral("2026-03-03 09:15:00"), QStringLiteral("SEND REQUEST: CBC"), QStringLiteral("1001")));
        QVERIFY(addLog(QStringLiteral("2026-03-04 10:00:00"), QStringLiteral("CANCEL REQUEST: XRAY"), QStringLiteral("1002")));
        QVERIFY(addLog(QStringLiteral("2026-03-09 08:00:00"), QStringLiteral("SEND REQUEST: LATER"), QStringLiteral("1001")));
        // Set after the reset so that it is kept; the report has to print it.
        session().HospitalInfo.Address1 = QStringLiteral("1200 Riverside Avenue, Northfield");
    }
    void cleanup() { m_db.close(); }

    void transactionTypesGiveTheirCodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        // The first column is both the row name and the input. Nine types have a code. Letter case
        // is ignored, as "send REQUEST" gives F, but blanks are not trimmed: "Send Request " with
        // a blank at the end gives no code.
        const char *const table[][2] = {
            {"Build File OR Room", "I"}, {"Cancel Request", "A"}, {"Change Diet", "B"},
            {"Change Height and Weight", "C"}, {"Clinical Operation", "J"}, {"Edit Patient Profile", "D"},
            {"OR Schedule Operation", "K"}, {"Revoke Discharge Order", "E"}, {"Send Request", "F"},
            {"send REQUEST", "F"}, {"Send Request ", ""}, {"Search by user", ""},
        };
        for (const auto &row : table)
            QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
    }
    void transactionTypesGiveTheirCodes()
    {
        QFETCH(QString, text);
        QFETCH(QString, code);
        QCOMPARE(frmUserLogs::transactionCode(text), code);
    }

    void opensInTheTransactionModeOnTheServersDate()
    {
        frmUserLogs form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Checked first, because comparing the date boxes with an invalid server date would say
        // nothing about them.
        QVERIFY(session().ServerDate.isValid());
        for (const char *name : {"dtpTransactionFrom", "dtpTransactionTo", "dtpUserFrom", "dtpUserTo"})
            QCOMPARE(child<QDateEdit>(form, name)->date(), session().ServerDate.date());
        // One entry for each of the nine types that have a code.
        QCOMPARE(child<QComboBox>(form, "cboTransactions")->count(), 9);
        QVERIFY(child<QGroupBox>(form, "fraTransaction")->isVisible());
        // The two frames are switched differently: the transaction frame is hidden when it is not
        // in use, while the user frame is disabled.
        QVERIFY(!child<QGroupBox>(form, "fraUser")->isEnabled());
        child<QRadioButton>(form, "optUser")->click();
        QVERIFY(!child<QGroupBox>(form, "fraTransaction")->isVisible());
        QVERIFY(child<QGroupBox>(form, "fraUser")->isEnabled());
    }

    void viewRefusesWhatIsNoTransactionType_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::newRow("empty") << QString() << true;
        // Text that is not a known type is not treated like an empty box: no message is expected,
        // and no report either.
        QTest::newRow("none of the nine") << QStringLiteral("Lost Items") << false;
    }
    void viewRefusesWhatIsNoTransactionType()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        frmUserLogs form;
        // Sets the edit text directly, as if typed, so it need not match an entry of the list.
        child<QComboBox>(form, "cboTransactions")->setEditText(typed);
        MessageScript script;
        if (refused)
            script.expectMessage(QStringLiteral("Please select transaction type."), Notification, ui::Icon::Information);
        click(form, "lblSearch");
        QVERIFY(script.done());
    }

    void aTransactionTypeShowsItsLogsForThePeriod()
    {
        frmUserLogs form;
        setPeriod(form, "dtpTransactionFrom", "dtpTransactionTo");
        // Mixed case on purpose: the typed text must lead to the same logs as "Send Request".
        child<QComboBox>(form, "cboTransactions")->setEditText(QStringLiteral("SEND request"));
        MessageScript script;
        QStringList texts;
        expectReport(script, texts);
        click(form, "lblSearch");
        QVERIFY(script.done());
        QVERIFY(texts.contains(QStringLiteral("1200 Riverside Avenue, Northfield")));
        QVERIFY(texts.contains(QStringLiteral("03/02/2026 to 03/06/2026")));
        QVERIFY(texts.contains(QStringLiteral("SEND REQUEST: CBC")));
        // This log has the right type but the wrong date, and the next one the right date but the
        // wrong type, so each line tests one filter by itself.
        QVERIFY(!texts.contains(QStringLiteral("SEND REQUEST: LATER")));
        QVERIFY(!texts.contains(QStringLiteral("CANCEL REQUEST: XRAY")));
        QVERIFY(child<QRadioButton>(form, "optTransaction")->isChecked());
    }

    void aPickedUserShowsTheUsersLogs()
    {
        frmUserLogs form;
        child<QRadioButton>(form, "optUser")->click();
        setPeriod(form, "dtpUserFrom", "dtpUserTo");
        MessageScript script;
        // With no user picked yet, the view button has to ask for one and show no report.
        script.expectMessage(SelectEmployee, Notification, ui::Icon::Information);
        click(form, "lblViewUser");
        // "REY" matches the last name Reyes, so the first row found is user 1002.
        script.expectDialog<frmUser>([](frmUser &list) { pickFirstUser(list, QStringLiteral("REY")); });
        click(form, "cmdSearch");
        QCOMPARE(session().SelectedUserCode, QStringLiteral("1002"));
        QCOMPARE(child<QLineEdit>(form, "txtEmployee")->text(), QStringLiteral("Reyes, Juan"));
        QStringList texts;
        expectReport(script, texts);
        click(form, "lblViewUser");
        QVERIFY(script.done());
        QVERIFY(texts.contains(QStringLiteral("CANCEL REQUEST: XRAY")));
        // This log lies inside the period but belongs to 1001, so only the user filter can keep it
        // out.
        QVERIFY(!texts.contains(QStringLiteral("SEND REQUEST: CBC")));
        QVERIFY(child<QRadioButton>(form, "optUser")->isChecked());
    }

    void closingTheUserListWithoutAPickEmptiesTheUser()
    {
        frmUserLogs form;
        child<QRadioButton>(form, "optUser")->click();
        MessageScript script;
        // The first visit picks Santos, so there is a choice for the second visit to lose.
        script.expectDialog<frmUser>([](frmUser &list) { pickFirstUser(list, QStringLiteral("SAN")); });
        click(form, "cmdSearch");
        // A search that finds nobody leaves an empty, disabled grid and no pick.
        script.expectDialog<frmUser>([](frmUser &list) {
            // The earlier choice is already gone when the list opens again, before any search, so
            // closing without a pick cannot bring it back.
            QVERIFY(session().SelectedUserCode.isEmpty());
            QTest::keyClicks(child<QLineEdit>(list, "txtEmployeeID"), QStringLiteral("NOBODY"));
            click(list, "cmdSearch");
            auto *grid = child<controls::FlexGrid>(list, "grdUsers");
            // Only the heading is left, unlike the remarks picker, whose empty grid still counts
            // two rows.
            QCOMPARE(grid->Rows(), 1);
            QVERIFY(!grid->isEnabled());
            click(list, "cmdClose");
        });
        click(form, "cmdSearch");
        QCOMPARE(session().SelectedUserCode, QString());
        QCOMPARE(child<QLineEdit>(form, "txtEmployee")->text(), QString());
        QCOMPARE(child<QLineEdit>(form, "txtCode")->text(), QString());
        // The same message as before any pick shows that the form holds no user from the first
        // visit.
        script.expectMessage(SelectEmployee, Notification, ui::Icon::Information);
        click(form, "lblViewUser");
        QVERIFY(script.done());
    }

    void aFailedUserSearchKeepsTheList()
    {
        frmUser list;
        QTest::keyClicks(child<QLineEdit>(list, "txtEmployeeID"), QStringLiteral("SAN"));
        // Fills the grid while the table is still there; the search text stays in the box for the
        // second search.
        click(list, "cmdSearch");
        // The user search needs this table, so the next search fails.
        m_db.conn().executeScript(QStringLiteral("DROP TABLE STATION..tbNurseStations"));
        MessageScript script;
        script.expectErrorBox();
        click(list, "cmdSearch");
        QVERIFY(script.done());
        // Row 0 is the heading, so row 1 is the first user found. Code 1001 from the first search
        // must still be there after the error.
        QCOMPARE(child<controls::FlexGrid>(list, "grdUsers")->TextMatrix(1, 1), QStringLiteral("1001"));
    }
};

SURGIVANT_TEST_MAIN(tst_frmUserLogs)
#include "tst_frmUserLogs.moc"
