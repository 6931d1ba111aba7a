/*
 * Drives the CVOR patient list as a user would: pick a search type, type a key, search, then edit
 * or print the current row. Tests read the result back from the grid, while a MessageScript set up
 * beforehand answers the message boxes and dialogs that open during the call. Most tests store the
 * small CVOR fixture, and the census test loads the demo data instead. The form finds its data
 * through the database opened in init, so data must be stored before a search runs.
 */
#include "CVORFixture.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "OperativeRecordScreens.h"
#include "PageDocument.h"
#include "ReferenceDump.h"
#include "ReportEngine.h"
#include "ReportPreview.h"
#include "ScreenRegistry.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "frmCVORPatients.h"
#include "frmReportMedicationsheet.h"
#include "frmUpdateCVOR.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using operative_record::frmCVORPatients;
using operative_record::frmUpdateCVOR;

namespace {

const QString Notification = QStringLiteral("Notification");

// Looks a widget up by type and object name. A miss ends the whole test program through qFatal, so
// callers may use the result without a null check; a widget of another type under that name counts
// as a miss.
template<class W>
W *control(QWidget &form, const char *name)
{
    W *w = form.findChild<W *>(QLatin1String(name));
    if (!w)
        qFatal("No control %s", name);
    return w;
}

controls::FlexGrid &grid(frmCVORPatients &form) { return *control<controls::FlexGrid>(form, "mshRequests"); }

// The cases listed, as admission|reference|item per row.
QStringList listed(frmCVORPatients &form)
{
    QStringList rows;
    controls::FlexGrid &g = grid(form);
    // Row 0 holds the headings, and an empty list still has a blank row 1, which the check on
    // column 3 leaves out.
    for (int row = 1; row < g.Rows(); ++row)
        if (!g.TextMatrix(row, 3).isEmpty())
            rows << g.TextMatrix(row, 3) + u'|' + g.TextMatrix(row, 6) + u'|' + g.TextMatrix(row, 7);
    return rows;
}

// Calls the label's click handler directly, with no mouse event. A type missing from the box makes
// findText return -1, which clears the choice, and the search is then refused for want of a type.
void search(frmCVORPatients &form, const QString &type, const QString &key)
{
    QComboBox *types = control<QComboBox>(form, "cboSearchType");
    types->setCurrentIndex(types->findText(type));
    control<QLineEdit>(form, "txtKey")->setText(key);
    form.lblRegister_Click();
}

} // namespace

class tst_frmCVORPatients : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

private Q_SLOTS:
    // Only opens the database; each test stores the data it needs, since the census test uses the
    // demo and not the fixture.
    void init()
    {
        QVERIFY(m_db.open());
    }
    void cleanup()
    {
        // Releasing the report here keeps a printed one from reaching the tests that expect
        // CurrentReport() to be null, and does so while the database is still open.
        reports::ReleaseCurrentReport();
        m_db.close();
    }

    void opensEmptyWithItsColumnsAndLastnameChosen()
    {
        QVERIFY(storeCVORFixture(m_db));
        frmCVORPatients form;
        QCOMPARE(form.windowTitle(), QStringLiteral("CVOR Patients"));
        QCOMPARE(control<QComboBox>(form, "cboSearchType")->currentText(), QStringLiteral("Lastname"));
        controls::FlexGrid &g = grid(form);
        QCOMPARE(g.Cols(), 8);
        // An empty list is one heading row and one blank row, which is why other tests also expect
        // 2 here.
        QCOMPARE(g.Rows(), 2);
        QStringList headers;
        for (int c = 1; c < 8; ++c)
            headers << g.TextMatrix(0, c).trimmed();
        QCOMPARE(headers, (QStringList{"Patient Name", "Hospital No.", "ID. No", "Transaction Date", "Procedure", "Ref. No.", "Item Code"}));
        // Column 0 has no width, so the checks of headings and cells start at column 1.
        QCOMPARE(g.ColWidth(0), 0);
        QCOMPARE(g.ColWidth(5), 7000);
        QVERIFY(listed(form).isEmpty());
    }

    void eachSearchTypeFindsTheTaggedCasesByItsKey_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("cases");
        QTest::newRow("lastname: tagged only, no lab line or cancelled charge")
            << "Lastname" << "DELA" << QStringList{"2612001|OR-1|OR011"};
        QTest::newRow("lastname with an apostrophe") << "Lastname" << "O'NEIL" << QStringList{"2612002|OR-2|OR012", "2615001B|OR-4|OR011"};
        // If the percent sign reached the query as a wildcard, D% would find Dela Cruz; no result
        // shows that it is matched literally.
        QTest::newRow("lastname: a typed wildcard is a letter") << "Lastname" << "D%" << QStringList{};
        // One hospital number finds both cases of the patient, although they belong to different
        // admissions, 2612002 and 2615001B.
        QTest::newRow("hospital number: admission and visit") << "Hospital No." << "100002"
                                                              << QStringList{"2612002|OR-2|OR012", "2615001B|OR-4|OR011"};
        // The key is not trimmed before matching, so two leading spaces are enough to find
        // nothing.
        QTest::newRow("hospital number with leading spaces, as typed") << "Hospital No." << "  100002" << QStringList{};
        QTest::newRow("admission number") << "ID No." << "2615001B" << QStringList{"2615001B|OR-4|OR011"};
        QTest::newRow("an untagged admission") << "ID No." << "2612003" << QStringList{};
        QTest::newRow("a hospital number is no admission number") << "ID No." << "100002" << QStringList{};
        QTest::newRow("a last name is no hospital number") << "Hospital No." << "DELA" << QStringList{};
    }
    void eachSearchTypeFindsTheTaggedCasesByItsKey()
    {
        QFETCH(QString, type);
        QFETCH(QString, key);
        QFETCH(QStringList, cases);
        QVERIFY(storeCVORFixture(m_db));
        frmCVORPatients form;
        MessageScript script;
        // The box opens inside the search call, so it has to be expected before the search starts.
        if (cases.isEmpty())
            script.expectMessage(QStringLiteral("No record found."), Notification, ui::Icon::Information);
        search(form, type, key);
        QVERIFY(script.done());
        QCOMPARE(listed(form), cases);
        // Two cases need 3 rows with the heading, one needs 2, and none also gives 2 because the
        // blank row stays.
        QCOMPARE(grid(form).Rows(), qMax(2, int(cases.size()) + 1));
    }

    void aCaseRowShowsTheColumnsTheScreensRead()
    {
        QVERIFY(storeCVORFixture(m_db));
        frmCVORPatients form;
        search(form, QStringLiteral("ID No."), QStringLiteral("2612001"));
        QStringList cells;
        // These positions matter beyond display: the listed helper takes the admission from column
        // 3, the reference from 6 and the item from 7.
        for (int c = 1; c < 8; ++c)
            cells << grid(form).TextMatrix(1, c);
        QCOMPARE(cells, (QStringList{"Dela Cruz, Juan Cruz", "100001", "2612001", "12/16/2026 07:40:00 AM",
                                     "Coronary artery bypass graft", "OR-1", "OR011"}));
    }

    void aSearchWithoutTypeOrKeyIsRefusedAndKeepsTheList_data()
    {
        QTest::addColumn<int>("typeIndex");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        // Index -1 means that nothing is chosen in the combo box. The key is a good one, so only
        // the missing type can cause the refusal.
        QTest::newRow("no type") << -1 << "DELA" << "Please select search type.";
        // A key made up only of spaces counts as no key, although spaces in front of other text
        // are kept and searched for.
        QTest::newRow("key of spaces") << 0 << "   " << "Please enter search key.";
        QTest::newRow("no key") << 0 << "" << "Please enter search key.";
    }
    void aSearchWithoutTypeOrKeyIsRefusedAndKeepsTheList()
    {
        QFETCH(int, typeIndex);
        QFETCH(QString, key);
        QFETCH(QString, message);
        QVERIFY(storeCVORFixture(m_db));
        frmCVORPatients form;
        // Fills the list first, so that the refused search has a row it could wrongly clear.
        search(form, QStringLiteral("Lastname"), QStringLiteral("DELA"));
        control<QComboBox>(form, "cboSearchType")->setCurrentIndex(typeIndex);
        control<QLineEdit>(form, "txtKey")->setText(key);
        MessageScript script;
        script.expectMessage(message, Notification, ui::Icon::Information);
        form.lblRegister_Click();
        QVERIFY(script.done());
        QCOMPARE(listed(form), QStringList{"2612001|OR-1|OR011"});
    }

    void typedKeysAreUpperCasedEnterSearchesAndTheTypeTakesNoTyping()
    {
        QVERIFY(storeCVORFixture(m_db));
        frmCVORPatients form;
        QComboBox *types = control<QComboBox>(form, "cboSearchType");
        // A plain combo box jumps to an entry by its first letter, so the h could select Hospital
        // No.; staying on Lastname shows that the keys are swallowed.
        QTest::keyClicks(types, "hi");
        QCOMPARE(types->currentText(), QStringLiteral("Lastname"));
        QLineEdit *key = control<QLineEdit>(form, "txtKey");
        QTest::keyClicks(key, "dela c");
        QCOMPARE(key->text(), QStringLiteral("DELA C"));
        // Return runs the same search as the label, and the upper-cased DELA C still finds the
        // name stored as Dela Cruz.
        QTest::keyClick(key, Qt::Key_Return);
        QCOMPARE(listed(form), QStringList{"2612001|OR-1|OR011"});
    }

    void theSearchLabelLightsUpAndGrowsWhilePressed()
    {
        QVERIFY(storeCVORFixture(m_db));
        frmCVORPatients form;
        form.show();
        // Hover and press need a window that is really on screen, unlike the other tests, which
        // call the form without showing it.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QLabel *label = control<QLabel>(form, "lblRegister");
        QWidget *shape = control<QWidget>(form, "Shape6");
        const qreal size = label->font().pointSizeF();
        QTest::mouseMove(label);
        // The colour changes only once the mouse event has been handled, so the check is retried
        // until it matches or times out.
        QTRY_COMPARE(shape->palette().color(QPalette::Window), QColor(0, 0, 255));
        // Moving onto the frame makes the pointer leave the label, which brings the resting colour
        // back.
        QTest::mouseMove(control<QWidget>(form, "Frame1_0"), QPoint(2, 2));
        QTRY_COMPARE(shape->palette().color(QPalette::Window), QColor(0, 114, 188));

        // The release below runs the search, and without a key it would open a message box that
        // nothing here answers.
        control<QLineEdit>(form, "txtKey")->setText(QStringLiteral("DELA"));
        QTest::mousePress(label, Qt::LeftButton);
        // Pressing adds one point and an underline; the release has to undo both exactly, or the
        // label would grow with each click.
        QCOMPARE(label->font().pointSizeF(), size + 1);
        QVERIFY(label->font().underline());
        QTest::mouseRelease(label, Qt::LeftButton);
        QCOMPARE(label->font().pointSizeF(), size);
        QVERIFY(!label->font().underline());
        QCOMPARE(listed(form), QStringList{"2612001|OR-1|OR011"});
    }

    void aSearchWithoutResultLeavesTheListCleared()
    {
        QVERIFY(storeCVORFixture(m_db));
        frmCVORPatients form;
        // The first search puts a row in the list, so an empty list afterwards proves that the
        // second one cleared it.
        search(form, QStringLiteral("Lastname"), QStringLiteral("DELA"));
        MessageScript script;
        script.expectMessage(QStringLiteral("No record found."), Notification, ui::Icon::Information);
        search(form, QStringLiteral("Lastname"), QStringLiteral("ZZZ"));
        QVERIFY(script.done());
        QVERIFY(listed(form).isEmpty());
        QCOMPARE(grid(form).Rows(), 2);
    }

    void aFailedSearchShowsTheErrorBoxAndLeavesTheListCleared()
    {
        QVERIFY(storeCVORFixture(m_db));
        frmCVORPatients form;
        search(form, QStringLiteral("Lastname"), QStringLiteral("DELA"));
        MessageScript script;
        script.expectErrorBox();
        // The fault is set after the good search, so it hits the second one, and is cleared at
        // once to keep it from any later statement.
        m_db.conn().failStatement(1);
        search(form, QStringLiteral("Lastname"), QStringLiteral("DELA"));
        m_db.conn().clearFault();
        QVERIFY(script.done());
        QVERIFY(listed(form).isEmpty());
    }

    // Without a case there are no keys to keep a team under.
    void editAndPrintWithoutACaseAreRefused_data()
    {
        QTest::addColumn<bool>("searched");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("edit after opening") << false << "cmdEdit" << "Please select patient case to edit.";
        QTest::newRow("edit after finding nothing") << true << "cmdEdit" << "Please select patient case to edit.";
        QTest::newRow("print after opening") << false << "cmdPrint" << "Please select patient case to print.";
        QTest::newRow("print after finding nothing") << true << "cmdPrint" << "Please select patient case to print.";
    }
    void editAndPrintWithoutACaseAreRefused()
    {
        QFETCH(bool, searched);
        QFETCH(QString, button);
        QFETCH(QString, message);
        QVERIFY(storeCVORFixture(m_db));
        frmCVORPatients form;
        // Expected messages are queued in the order they appear: after a search that finds
        // nothing, its own message comes before the button's.
        MessageScript script;
        if (searched) {
            script.expectMessage(QStringLiteral("No record found."), Notification, ui::Icon::Information);
            search(form, QStringLiteral("Lastname"), QStringLiteral("ZZZ"));
        }
        script.expectMessage(message, Notification, ui::Icon::Information);
        control<QPushButton>(form, qPrintable(button))->click();
        QVERIFY(script.done());
        // A refused print must stop before a report is loaded; for the edit rows this simply
        // holds.
        QVERIFY(!reports::CurrentReport());
    }

    void printingARowWithoutAReferenceNumberIsRefused()
    {
        QVERIFY(storeCVORFixture(m_db));
        // The charge itself stays, so the case is still found and listed, with an empty reference
        // between the bars.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE BILLING..tbBillDailyBill SET Refnum = NULL WHERE Refnum = 'OR-1'")));
        frmCVORPatients form;
        search(form, QStringLiteral("ID No."), QStringLiteral("2612001"));
        QCOMPARE(listed(form), QStringList{"2612001||OR011"});
        MessageScript script;
        // A listed row without a reference gets the same refusal as no row at all, since the
        // reference is part of the case's key.
        script.expectMessage(QStringLiteral("Please select patient case to print."), Notification, ui::Icon::Information);
        control<QPushButton>(form, "cmdPrint")->click();
        QVERIFY(script.done());
        QVERIFY(!reports::CurrentReport());
    }

    void editOpensTheTeamRecordOfTheCurrentRow()
    {
        QVERIFY(storeCVORFixture(m_db));
        // The team is stored under the admission, reference and item of the second row, so the
        // surgeon appears in the dialog only if that row's keys were passed on.
        QVERIFY(m_db.insert(QStringLiteral("STATION..tbCVORInfo"),
                            {{QStringLiteral("IDNum"), QStringLiteral("2615001B")}, {QStringLiteral("RefNum"), QStringLiteral("OR-4")},
                             {QStringLiteral("ItemID"), QStringLiteral("OR011")}, {QStringLiteral("Surgeon"), QStringLiteral("Castillo, Roberto")}}));
        frmCVORPatients form;
        search(form, QStringLiteral("Hospital No."), QStringLiteral("100002"));
        // Row 1 is OR-2 and row 2 is OR-4 of the same patient, so this tells the current row from
        // the first one.
        grid(form).setRow(2);
        MessageScript script;
        QStringList shown;
        // The handler runs while the dialog is open, inside the click below; it copies the texts
        // out and closes the dialog so that the click can return.
        script.expectDialog<frmUpdateCVOR>([&shown](frmUpdateCVOR &team) {
            for (const char *box : {"txtPatient", "txtPno", "txtId", "txtTransdate", "txtProc", "txtRefNo", "txtSurgeon"})
                shown << control<QLineEdit>(team, box)->text();
            team.done(QDialog::Rejected);
        });
        control<QPushButton>(form, "cmdEdit")->click();
        QVERIFY(script.done());
        QCOMPARE(shown, (QStringList{"O'Neil, Maria", "100002", "2615001B", "12/02/2026 01:05:00 PM",
                                     "Coronary artery bypass graft", "OR-4", "Castillo, Roberto"}));
    }

    void theMenuOpensTheListThroughTheRegistry()
    {
        QVERIFY(storeCVORFixture(m_db));
        // Screens are opened by name, so they have to be registered before the registry is asked
        // for one.
        operative_record::registerOperativeRecordScreens();
        MessageScript script;
        script.expectDialog<frmCVORPatients>([](frmCVORPatients &list) { list.reject(); });
        core::screens().open(QStringLiteral("frmCVORPatients"), nullptr, {});
        QVERIFY(script.done());
    }

    // The census of the demo's bypass: patient and case, its team, its operation, the stay and the
    // admission's other procedure, in the modal viewer.
    void theCensusOfADemoCaseMatchesItsDump()
    {
        QVERIFY(m_db.loadDemo());
        // The clock and the report context are set before printing, so that the dump does not vary
        // with the day of the run.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 20), QTime(9, 30)));
        reports::setContext({&m_db.conn(), QStringLiteral("Mercy Valley General Hospital"),
                             QStringLiteral("1200 Riverside Avenue, Northfield"), nullptr});
        frmCVORPatients form;
        search(form, QStringLiteral("ID No."), QStringLiteral("2612019"));
        QCOMPARE(listed(form), (QStringList{"2612019|OR-0000135|OR008", "2612019|OR-0000131|OR011"}));
        // The admission has two cases, and the bypass, OR-0000131, is the second.
        grid(form).setRow(2);
        MessageScript script;
        QString dump;
        // The dump is taken before the viewer closes, as its document may not outlast it; the
        // comparison can wait until the click has returned.
        script.expectDialog<reports::frmReportMedicationsheet>([&dump](reports::frmReportMedicationsheet &viewer) {
            QCOMPARE(viewer.windowTitle(), QStringLiteral("CVOR Census"));
            dump = viewer.CRViewer1->document()->dump();
            viewer.reject();
        });
        control<QPushButton>(form, "cmdPrint")->click();
        QVERIFY(script.done());
        QVERIFY(matchesReference(dump, QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), QStringLiteral("cvor_census_2612019")));
    }
};

SURGIVANT_TEST_MAIN(tst_frmCVORPatients)
#include "tst_frmCVORPatients.moc"
