/*
 * Opens the list of posted medicines or supplies for one admission and checks its heading, rows,
 * totals, tool tips, the reprint of a return's slip and the printed lists. init fills a fresh
 * database with the shared patients and issues, and a test adds its own postings before it opens
 * the screen, as the list is read on opening. As in a real session the screen is driven by clicks
 * and keys while it is up, with further dialogs queued in the MessageScript just before the click
 * that raises them. Printed pages are taken as text from the viewer and compared with stored
 * references.
 */
#include "FlexGrid.h"
#include "HospitalConfiguration.h"
#include "MessageScript.h"
#include "ReferenceDump.h"
#include "ReturnsFixture.h"
#include "ScreenRegistry.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "WardRequestsScreens.h"
#include "frmListPosted.h"
#include "frmReportMedicationsheet.h"
#include "PageDocument.h"
#include "ReportPreview.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

using namespace ward_requests;
using namespace returns_fixture;

namespace {

const QString Notification = QStringLiteral("Notification");

// Looks the grid up by object name on each call; the form must have a child of this name, since
// the result is dereferenced unchecked.
controls::FlexGrid &list(frmListPosted &form)
{
    return *form.findChild<controls::FlexGrid *>(QStringLiteral("flexMSHList"));
}
QString text(frmListPosted &form, const char *name)
{
    return form.findChild<QLabel *>(QString::fromLatin1(name))->text();
}
QPushButton *reprint(frmListPosted &form)
{
    return form.findChild<QPushButton *>(QStringLiteral("cmdPrint"));
}
QStringList header(frmListPosted &form)
{
    QStringList values;
    // The labels are numbered 0 to 7. The temporary byte array lives until the call to text() has
    // ended, so the pointer passed to it stays valid.
    for (int i = 0; i < 8; ++i)
        values << text(form, QStringLiteral("lblPatInfo_%1").arg(i).toLatin1().constData());
    return values;
}
// In order: posted, returned, adjusted, discount, total. The tests compare all five at once, so
// this order is part of their expected lists.
QStringList totals(frmListPosted &form)
{
    return {text(form, "lblTotalPosted"), text(form, "lblTotalReturn"), text(form, "lblAdjusted"), text(form, "lblDiscount"),
            text(form, "lblTotal")};
}
// The row whose kind and amount read so; 0 when none.
int rowOf(frmListPosted &form, const QString &kind, const QString &amount)
{
    // Starts below the heading, which leaves 0 free to mean "not found". The kind is in column 5
    // and the amount in column 7, compared as shown: 1234.5 has to be asked for as "1,234.50". Of
    // several matching rows the first is returned.
    for (int row = 1; row < list(form).Rows(); ++row)
        if (list(form).TextMatrix(row, 5) == kind && list(form).TextMatrix(row, 7) == amount)
            return row;
    return 0;
}
// The row counts the heading, the model does not, hence row - 1. The row is scrolled into view
// first, because a cell outside the viewport has no point that a click could hit.
void click(frmListPosted &form, int row, int col = 1)
{
    controls::FlexGrid &g = list(form);
    const QModelIndex index = g.model()->index(row - 1, col);
    g.scrollTo(index);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(index).center());
}
// Delivers a mouse move without a button directly to the widget, so the real pointer plays no
// part. sendEvent returns after the widget has handled it, which lets the caller read the tool tip
// at once.
void hover(QWidget *widget, const QPoint &at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

// Each test works on its own database, opened in init and closed in cleanup. The rows added there
// are the base of the expected counts: admission A1 starts with five pharmacy postings.
class tst_frmListPosted : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // The list as the returns screen opens it.
    void open(MessageScript &script, std::function<void(frmListPosted &)> fill, const QString &idNum = QStringLiteral("A1"),
              bool supplies = false)
    {
        script.expectDialog<frmListPosted>(std::move(fill));
        core::screens().open(QStringLiteral("frmListPosted"), nullptr,
                             {{QStringLiteral("isCSRMode"), supplies}, {QStringLiteral("IdNum"), idNum}});
    }

private Q_SLOTS:
    // The order counts: the database first, then patients, then their issues, then the components
    // and settings that read from it. The screens must be registered before one can be opened by
    // name.
    void init()
    {
        QVERIFY(m_db.open());
        registerWardRequestScreens();
        QVERIFY(addPatients(m_db));
        QVERIFY(addIssues(m_db));
        QVERIFY(startComponents(m_db));
        core::LoadHospitalSettings();
        // A fixed server time keeps results that depend on the clock the same from run to run,
        // which the comparison with stored prints relies on.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
    }
    void cleanup() { m_db.close(); }

    void anEmptyAdmissionShowsTheHeadingsOnly_data()
    {
        QTest::addColumn<bool>("supplies");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        QTest::newRow("pharmacy") << false << "List of Posted Medicines" << "Drug Name ";
        QTest::newRow("central supply") << true << "List of Posted Supplies" << "Supply Name ";
    }
    // Opened without an admission number: no patient is looked up and no message is expected, so
    // headings and captions can be checked alone.
    void anEmptyAdmissionShowsTheHeadingsOnly()
    {
        QFETCH(bool, supplies);
        MessageScript script;
        open(script, [&](frmListPosted &form) {
            QTEST(form.windowTitle(), "caption");
            QTEST(form.findChild<QGroupBox *>(QStringLiteral("fraList"))->title(), "caption");
            // The grid keeps one blank line under its heading, so 2 rows mean an empty list here.
            QCOMPARE(list(form).Rows(), 2);
            QCOMPARE(list(form).Cols(), 14);
            QTEST(list(form).TextMatrix(0, 3), "name");
            QCOMPARE(list(form).TextMatrix(0, 7), QStringLiteral("Encoder"));
            QCOMPARE(list(form).TextMatrix(0, 8), QString());
            QCOMPARE(header(form), QStringList(8, QString()));
            QCOMPARE(totals(form), QStringList(5, QString()));
            QList<int> widths;
            for (int col = 0; col < 14; ++col)
                widths << list(form).ColWidth(col);
            // The last two columns have width 0 and are hidden, but they still hold data: column
            // 13 supplies the tool tip.
            QCOMPARE(widths, (QList<int>{1223, 1123, 2969, 2969, 1023, 1123, 1023, 1023, 1023, 2969, 2969, 1023, 0, 0}));
            QVERIFY(!reprint(form)->isEnabled());
            // These controls exist and are kept hidden. A missing one would crash here, so
            // removing it from the form means removing it from this list.
            for (const char *hidden : {"txtFind", "cmdFind", "cdmPrintPosted", "cmdDrugProfile"})
                QVERIFY2(!form.findChild<QWidget *>(QString::fromLatin1(hidden))->isVisible(), hidden);
            // Escape closes the screen, as the Close button does in other tests.
            QTest::keyClick(&form, Qt::Key_Escape);
        }, QString(), supplies);
        QVERIFY(script.done());
    }

    // The header fills for any admission found; the flag shows the pharmacy's senior discount but is
    // never for changing.
    void theHeaderAndTheSeniorFlag_data()
    {
        // senior goes into the database as it stands: 1, 0 or an invalid QVariant for a value that
        // is not set, which must read as not senior. rows counts the lines under the heading, so 1
        // stands for the blank line of an empty list.
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QVariant>("senior");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("rows");
        QTest::newRow("senior with postings") << "A1" << QVariant(1) << true << 5;
        QTest::newRow("not senior") << "A1" << QVariant(0) << false << 5;
        QTest::newRow("not said") << "A1" << QVariant() << false << 5;
        QTest::newRow("senior without postings") << "A3" << QVariant(1) << true << 1;
        // The flag is written to the in-patient table, so the out-patient stays unchecked although
        // the value is 1.
        QTest::newRow("out-patient") << "A2B" << QVariant(1) << false << 1;
    }
    void theHeaderAndTheSeniorFlag()
    {
        QFETCH(QString, idNum);
        QFETCH(QVariant, senior);
        // A3 is an admission without postings. It has to be inserted before the update below,
        // which has no condition and sets the flag on each in-patient present.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID, AttendingDoctorID1) "
                                         "VALUES ('A3', 'H1', '2026-12-20 07:00:00', '201', 'D1')")));
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET PharmaSeniorDiscounted = ?"), {senior}));
        MessageScript script;
        open(script, [&](frmListPosted &form) {
            // The values are shown with a blank in front, and the comparison includes it.
            QCOMPARE(header(form).at(7), u' ' + idNum);
            QCOMPARE(header(form).at(1), QStringLiteral(" CRUZ, ANA MARIA"));
            if (idNum == u"A1")
                QCOMPARE(header(form).mid(2, 5), (QStringList{" REYES, JOSE", " 2F - Second Floor", " 201 - Private", " 45", " F"}));
            auto *flag = form.findChild<QCheckBox *>(QStringLiteral("chkSenior"));
            QTEST(flag->isChecked(), "checked");
            QVERIFY(!flag->isEnabled());
            QTEST(list(form).Rows() - 1, "rows");
            // Two rows can mean one posting or none; the empty first cell tells them apart.
            // Without postings the totals stay blank and do not read 0.00.
            if (list(form).Rows() == 2 && list(form).TextMatrix(1, 0).isEmpty())
                QCOMPARE(totals(form), QStringList(5, QString()));
            form.findChild<QPushButton *>(QStringLiteral("cmdClose"))->click();
        }, idNum);
        QVERIFY(script.done());
    }

    // Issues count as posted, reversals as adjusted, returns (and anything else) as returned, their
    // amounts read with their thousands commas; the total may go below zero.
    void totalsByKind()
    {
        QVERIFY(addIssue(m_db, {"PH-4", "10002", 12, 1234.5, "PH", "20"}));
        // Stored as -1 and -100, this reversal is listed as ADJUSTED with the amount shown without
        // its sign, "100.00".
        QVERIFY(addIssue(m_db, {"PH-1", "10002", -1, -100, "PH", "20"}));
        QVERIFY(addIssue(m_db, {"PH-3", "10004", 5, 2000, "PC", "20", 2, "57", "2026-12-20 10:00:00"}));
        // Neither this central-supply issue nor the next one, which belongs to another admission,
        // may appear. The pharmacy list then has the five postings of the fixture and the three
        // above, 9 rows with the heading.
        QVERIFY(addIssue(m_db, {"CS-2", "50001", 1, 45.5, "CS", "21"}));
        QVERIFY(addIssue(m_db, {"PH-9", "10001", 1, 99, "PH", "20"}, QStringLiteral("A2B")));
        MessageScript script;
        open(script, [&](frmListPosted &form) {
            QCOMPARE(list(form).Rows(), 9);
            QVERIFY(rowOf(form, QStringLiteral("ISSUED"), QStringLiteral("1,234.50")) > 0);
            QVERIFY(rowOf(form, QStringLiteral("ADJUSTED"), QStringLiteral("100.00")) > 0);
            const int returned = rowOf(form, QStringLiteral("Returned"), QStringLiteral("2,000.00"));
            QVERIFY(returned > 0);
            // For a return, column 1 shows the memo number 57 in place of the slip number PH-3.
            QCOMPARE(list(form).TextMatrix(returned, 1), QStringLiteral("57"));
            QCOMPARE(list(form).TextMatrix(returned, 13), QStringLiteral("TRAMADOL 50MG BRAND"));
            // Posted is 400.00 from the fixture plus 1,234.50. The total takes off returns and
            // adjustments: 1,634.50 - 2,000.00 - 100.00 = -465.50. The discount stays blank.
            QCOMPARE(totals(form), (QStringList{"1,634.50", "2,000.00", "100.00", "", "-465.50"}));
            // The first row is current as soon as the list is filled, and its colour comes from
            // the palette, so the check holds under any colour scheme.
            QCOMPARE(list(form).Row(), 1);
            QCOMPARE(list(form).CellBackColor(1, 0), form.palette().color(QPalette::ToolTipBase));
            form.findChild<QPushButton *>(QStringLiteral("cmdClose"))->click();
        });
        QVERIFY(script.done());
    }

    // Reprint follows the row clicked: only one whose kind reads exactly "Returned"; the button then
    // ends enabled, and reprints nothing from a row that is not a return.
    void reprintFollowsTheClickedRow()
    {
        core::session().CurrentUser.EmployeeCode = QStringLiteral("RN200");
        QVERIFY(addIssue(m_db, {"PH-3", "10004", 5, 50, "PC", "20", 2, "57", "2026-12-20 10:00:00"}));
        MessageScript script;
        open(script, [&](frmListPosted &form) {
            const int returned = rowOf(form, QStringLiteral("Returned"), QStringLiteral("50.00"));
            const int issued = rowOf(form, QStringLiteral("ISSUED"), QStringLiteral("37.50"));
            click(form, returned);
            QVERIFY(reprint(form)->isEnabled());
            click(form, issued);
            QVERIFY(!reprint(form)->isEnabled());
            // The kind is changed in the grid itself to show that the comparison minds capitals:
            // "RETURNED" does not enable the button.
            list(form).setTextMatrix(issued, 5, QStringLiteral("RETURNED"));
            click(form, issued);
            QVERIFY(!reprint(form)->isEnabled());

            click(form, returned);
            // Moving by key changes the current row without a click, so the button stays enabled
            // from the return while the cursor stands on another row. This is the one way to press
            // it on a row that is no return.
            QTest::keyClick(&list(form), Qt::Key_Up);
            QVERIFY(list(form).Row() != returned);
            // No dialog is queued, so the click must open nothing; the script is checked right
            // after it and before the next expectation is added.
            reprint(form)->click();
            QVERIFY(reprint(form)->isEnabled());
            QVERIFY(script.done());

            click(form, returned);
            script.expectDialog<reports::frmReportMedicationsheet>([](reports::frmReportMedicationsheet &viewer) {
                QCOMPARE(viewer.windowTitle(), QStringLiteral("Reprint Credit Memo Slip"));
                viewer.reject();
            });
            reprint(form)->click();
            QVERIFY(reprint(form)->isEnabled());
            QTest::keyClick(&form, Qt::Key_Escape);
        });
        QVERIFY(script.done());
    }

    // The reprint stages the memo's lines again for the signed-in user, whoever posted it: generic and
    // item names, the class of an "I" generic, quantities without their sign, descriptions cut to 90
    // characters, an item since taken off the catalogue under its code; then the slip, without a reason
    // where the adjustment has none. A failure shows the common error box and leaves the button enabled.
    void reprintStagesTheMemoForTheSignedInUser()
    {
        // A generic with code "I" adds its class in brackets to the staged description. The next
        // statement ties item 10002 to it; 10004 has no such addition in the result.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO INVENTORY..tbInvGeneric (GenericID, GenericName, ClassificationName, "
                                         "ClassificationCode) VALUES ('G1', 'CEFAZOLIN SODIUM', 'ANTIBIOTIC', 'I')")));
        QVERIFY(m_db.exec(QStringLiteral("UPDATE INVENTORY..tbInvMaster SET GenericID = 'G1' WHERE ItemID = '10002'")));
        // "TRAMADOL 50MG " is 14 characters, so 77 more make 91, one over the limit. The staged
        // text must end after 76 of them, at 90.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE INVENTORY..tbInvMaster SET Description = ? WHERE ItemID = '10004'"),
                          {QString(91 - 14, u'X')}));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PASSWORD..tbpasswordmain (EmployeeID, LastName, FirstName) VALUES ('1001', 'SANTOS', 'LEA')")));
        // Returned with a quantity of -2; the staged line shows 2.
        QVERIFY(addIssue(m_db, {"PH-1", "10002", -2, 200, "PC", "20", 2, "57", "2026-12-20 10:00:00"}));
        QVERIFY(addIssue(m_db, {"PH-3", "10004", 1, 10, "PC", "20", 2, "57", "2026-12-20 10:00:00"}));
        // GONE1 has no catalogue entry, so its code takes the place of the description and the
        // line is not lost.
        QVERIFY(addIssue(m_db, {"PH-9", "GONE1", 1, 5, "PC", "20", 2, "57", "2026-12-20 10:00:00"}));
        // A line left over for the same user and memo. It is absent from the staged lines at the
        // end, so a reprint has to clear the old ones before it adds its own.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO INVENTORY..tbInvCreditMemoWork (UserID, RefNum, IdNum, Description) "
                                         "VALUES ('RN200', '57', 'A1', 'STAGED BEFORE')")));
        core::session().CurrentUser.EmployeeCode = QStringLiteral("RN200");
        MessageScript script;
        QString dump;
        QString adjustment;
        open(script, [&](frmListPosted &form) {
            click(form, rowOf(form, QStringLiteral("Returned"), QStringLiteral("10.00")));
            // Twice, because a second reprint must replace the lines of the first: three staged
            // lines are expected at the end, not six.
            for (int time = 0; time < 2; ++time) {
                script.expectDialog<reports::frmReportMedicationsheet>([&](reports::frmReportMedicationsheet &viewer) {
                    QCOMPARE(viewer.windowTitle(), QStringLiteral("Reprint Credit Memo Slip"));
                    // The page is copied as text while the viewer is open, since the document
                    // belongs to the viewer and may not outlive it.
                    dump = viewer.CRViewer1->document()->dump();
                    viewer.reject();
                });
                reprint(form)->click();
                QVERIFY(script.done());
                QVERIFY(reprint(form)->isEnabled());
            }
            // The adjustment slip, which nothing asks for, lies in the program's own folder.
            script.expectDialog<reports::frmReportMedicationsheet>([&](reports::frmReportMedicationsheet &viewer) {
                QCOMPARE(viewer.windowTitle(), QStringLiteral("Reprint Adjustment Slip"));
                adjustment = viewer.CRViewer1->document()->dump();
                viewer.reject();
            });
            // Called directly with the admission, the memo number and 2, which brings up the
            // adjustment slip; the button gives the credit memo slip.
            form.GetChargeRecords(QStringLiteral("A1"), QStringLiteral("57"), 2);
            QVERIFY(script.done());
            // Armed last, so the very next statement, the first of the reprint, fails. The lines
            // staged before remain for the check below.
            m_db.conn().failStatement(1);
            script.expectErrorBox();
            reprint(form)->click();
            QVERIFY(script.done());
            QVERIFY(reprint(form)->isEnabled());
            QTest::keyClick(&form, Qt::Key_Escape);
        });
        QVERIFY(script.done());
        QVERIFY(matchesReference(dump, QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), QStringLiteral("cm_slip_reprint")));
        QVERIFY(matchesReference(adjustment, QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), QStringLiteral("adjust_slip_reprint")));
        QStringList staged;
        // Read in the order of staging, which also checks that the memo's lines keep their
        // sequence.
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT UserID, Description, Quantity, Amount, ChargeSlip FROM "
                                                            "INVENTORY..tbInvCreditMemoWork ORDER BY LineID"));
        while (rs.next())
            staged << QStringLiteral("%1|%2|%3|%4|%5").arg(rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4));
        QCOMPARE(staged, (QStringList{"RN200|CEFAZOLIN SODIUM BRAND (CEFAZOLIN 1G) (ANTIBIOTIC)|2|200|PH-1",
                                      "RN200|TRAMADOL 50MG " + QString(76, u'X') + "|1|10|PH-3", "RN200|GONE1|1|5|PH-9"}));
    }

    // The tip describes the whole row: hovering over column 0 shows the text of hidden column 13,
    // and over the heading it shows that column's title.
    void theToolTipIsColumn13()
    {
        MessageScript script;
        open(script, [&](frmListPosted &form) {
            controls::FlexGrid &g = list(form);
            hover(g.horizontalHeader(), QPoint(5, 5));
            QCOMPARE(g.toolTip(), QStringLiteral("Details"));
            // Model row 1 is grid row 2, because the grid counts its heading; hence the 2 in the
            // next check.
            hover(g.viewport(), g.visualRect(g.model()->index(1, 0)).center());
            QCOMPARE(g.toolTip(), g.TextMatrix(2, 13));
            // Two empty strings would also be equal, so the tip must be shown to have text.
            QVERIFY(!g.toolTip().isEmpty());
            QTest::keyClick(&form, Qt::Key_Escape);
        });
        QVERIFY(script.done());
    }

    // The two prints of the list, which nothing in the system reaches: the list with its totals (the
    // discount always 0, the caption the medicines' in both modes) and the drug profile.
    void theListAndTheDrugProfilePrint_data()
    {
        // profile chooses which of the two prints is called; caption is the viewer's title and
        // reference the name of the stored page to compare with.
        QTest::addColumn<bool>("profile");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("reference");
        QTest::newRow("list") << false << "List of Posted Medicines" << "posted_by_individual";
        QTest::newRow("drug profile") << true << "Drug Profile" << "drug_profile";
    }
    void theListAndTheDrugProfilePrint()
    {
        QFETCH(bool, profile);
        QFETCH(QString, caption);
        QFETCH(QString, reference);
        QVERIFY(addIssue(m_db, {"PH-4", "10002", 12, 1234.5, "PH", "20"}));
        QVERIFY(addIssue(m_db, {"PH-1", "10002", -1, -100, "PH", "20"}));
        QVERIFY(addIssue(m_db, {"PH-3", "10004", 2, 20, "PC", "20", 2, "57", "2026-12-20 10:00:00"}));
        MessageScript script;
        QString dump;
        open(script, [&](frmListPosted &form) {
            script.expectDialog<reports::frmReportMedicationsheet>([&](reports::frmReportMedicationsheet &viewer) {
                QCOMPARE(viewer.windowTitle(), caption);
                dump = viewer.CRViewer1->document()->dump();
                viewer.reject();
            });
            // The buttons for both prints are hidden, so their handlers are called directly.
            if (profile)
                form.cmdDrugProfile_Click();
            else
                form.cdmPrintPosted_Click();
            QTest::keyClick(&form, Qt::Key_Escape);
        }, QStringLiteral("A1"), true);
        QVERIFY(script.done());
        QVERIFY(matchesReference(dump, QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), reference));
    }

    // The demo admission's issues on two slips, the reversal and the returns (one of an item since taken off
    // the catalogue), and its senior discount.
    void theDemoAdmissionListsItsPostings()
    {
        // Starts over with an empty database so that the rows from init do not mix with the demo
        // data. The registration and the components are then set up again for the newly opened
        // one.
        m_db.close();
        QVERIFY(m_db.open());
        registerWardRequestScreens();
        QVERIFY(m_db.loadDemo());
        QVERIFY(startComponents(m_db));
        MessageScript script;
        open(script, [&](frmListPosted &form) {
            QStringList kinds;
            for (int row = 1; row < list(form).Rows(); ++row)
                kinds << list(form).TextMatrix(row, 1) + u' ' + list(form).TextMatrix(row, 5);
            QCOMPARE(kinds, (QStringList{"PH2010-1 ISSUED", "PH2010-1 ISSUED", "PH2010-1 ISSUED", "PH2010-2 ISSUED",
                                         "PH2010-2 ISSUED", "PH2010-2 ADJUSTED", "1 Returned", "1 Returned"}));
            // 936.50 posted - 81.50 returned - 123.50 adjusted = 731.50. The demo admission is
            // flagged as senior, yet the discount label stays blank.
            QCOMPARE(totals(form), (QStringList{"936.50", "81.50", "123.50", "", "731.50"}));
            QVERIFY(form.findChild<QCheckBox *>(QStringLiteral("chkSenior"))->isChecked());
            QTest::keyClick(&form, Qt::Key_Escape);
        }, QStringLiteral("2612010"));
        QVERIFY(script.done());
    }

    // An admission not found says so; a failing read shows the common error box; the screen stays.
    void aFindThatFailsKeepsTheScreen_data()
    {
        QTest::addColumn<bool>("fault");
        QTest::newRow("not found") << false;
        QTest::newRow("database failure") << true;
    }
    // Queues the dialog itself and does not use open(), because the box or the fault has to be set
    // up between the dialog and the opening of the screen.
    void aFindThatFailsKeepsTheScreen()
    {
        QFETCH(bool, fault);
        MessageScript script;
        script.expectDialog<frmListPosted>([&](frmListPosted &form) {
            QVERIFY(form.isVisible());
            QCOMPARE(header(form), QStringList(8, QString()));
            QCOMPARE(list(form).Rows(), 2);
            QTest::keyClick(&form, Qt::Key_Escape);
        });
        if (fault) {
            script.expectErrorBox();
            // Armed immediately before the screen opens, so its first read is the one that fails.
            // A1 is used for this case: it exists, which leaves the fault as the cause of the
            // error box.
            m_db.conn().failStatement(1);
        } else {
            script.expectMessage(QStringLiteral("Patient number not found."), Notification, ui::Icon::Information);
        }
        core::screens().open(QStringLiteral("frmListPosted"), nullptr,
                             {{QStringLiteral("isCSRMode"), false}, {QStringLiteral("IdNum"), fault ? QStringLiteral("A1") : QStringLiteral("A9")}});
        QVERIFY(script.done());
    }
};

SURGIVANT_TEST_MAIN(tst_frmListPosted)
#include "tst_frmListPosted.moc"
