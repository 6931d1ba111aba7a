/*
 * Drives the returns screen through its own widgets and checks the cells, totals, cursor position
 * and buttons that follow. A test queues on a MessageScript the answers to coming messages and
 * dialogs, and only then performs the click or key that brings them up. The test body itself is
 * such an answer: open() queues it for the frmReturn dialog and then opens the screen, so the body
 * runs while the dialog is up and ends by closing it through leave(). The check of script.done()
 * after open() shows that what was queued was also asked. Seeded patients and issues come from a
 * database that init() opens and cleanup() closes around every test row.
 */
#include "FlexGrid.h"
#include "MessageScript.h"
#include "NumberText.h"
#include "ReturnRows.h"
#include "ReturnsFixture.h"
#include "ScreenRegistry.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "WardRequestsScreens.h"
#include "frmListPosted.h"
#include "frmReturn.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>

using namespace ward_requests;
using namespace returns_fixture;

namespace {

// Message titles and texts are compared as written, so a change of wording on the screen has to be
// made here too.
const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
const QString Medicines = QStringLiteral("List of Issued Medicines");
const QString TooMany = QStringLiteral("Quantity returned is greater than quantity issued.");

QLineEdit *editor(frmReturn &form)
{
    return grid(form).editor();
}
QString cell(frmReturn &form, int row, int col)
{
    return grid(form).TextMatrix(row, col);
}
// Gives row, column and editor state in one string, so a single comparison checks all three: "2,1"
// matches only row 2, column 1 with the editor open, while a closed editor there gives "2,1
// closed".
QString at(frmReturn &form)
{
    return QStringLiteral("%1,%2%3").arg(grid(form).Row()).arg(grid(form).Col()).arg(grid(form).isEditorOpen() ? "" : " closed");
}

} // namespace

// Qt Test runs init() and cleanup() around each data row as well as each plain test, so a row may
// delete records or rename a column without disturbing the next one.
class tst_frmReturn : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // The screen as the ward request menu opens it: for the admission, returns mode, in pharmacy or
    // central-supply mode.
    void open(MessageScript &script, std::function<void(frmReturn &)> fill, bool supplies = false,
              const QString &patientId = QStringLiteral("A1"), int mode = 1, int inOrOut = 0)
    {
        // Queued before the screen is opened, because the call below brings the dialog up and the
        // script must by then hold the body to run in it.
        script.expectDialog<frmReturn>(std::move(fill));
        core::screens().open(QStringLiteral("frmReturn"), nullptr,
                             {{QStringLiteral("isCSRMode"), supplies}, {QStringLiteral("PatientID"), patientId},
                              {QStringLiteral("ReturnOrAdjustment"), mode}, {QStringLiteral("InorOut"), inOrOut}});
    }
    // Closes the screen from inside a test body. The questions are queued in the order they come,
    // then Close is clicked. Pass unsaved as true when the grid holds a complete row: an item
    // picked without a quantity, or one whose amount is zero, brings only the first question.
    static void leave(MessageScript &script, frmReturn &form, bool unsaved = false)
    {
        script.expectMessage(QStringLiteral("Are you sure to leave this window?"), Confirmation, ui::Icon::Question, QMessageBox::Yes);
        if (unsaved)
            script.expectMessage(QStringLiteral("You have unsaved entry.  Do you wish to exit?"), Confirmation, ui::Icon::Question,
                                 QMessageBox::Yes);
        button(form, "cmdClose")->click();
    }
    // Picks the item of the slip from the issued list on an empty row's Code.
    static void pick(MessageScript &script, frmReturn &form, int row, const QString &code, const QString &slip,
                     const QString &title = Medicines)
    {
        // The order matters: the click puts the editor on the row's Code, pickIssued() queues the
        // choice, and only the Return key then brings up the list that uses it.
        click(form, row, ReturnCodeColumn);
        pickIssued(script, title, code, slip);
        QTest::keyClick(editor(form), Qt::Key_Return);
    }
    // Replaces the editor's text and commits it with Return. Without selectAll() the digits would
    // join what is there: after a refused 4 still standing in the editor, typing 2 would give 42.
    static void typeQuantity(frmReturn &form, const QString &quantity)
    {
        editor(form)->selectAll();
        QTest::keyClicks(editor(form), quantity);
        QTest::keyClick(editor(form), Qt::Key_Return);
    }

private Q_SLOTS:
    // The database has to be open before the seeding calls that take it. A failed check here makes
    // Qt Test skip the test body, so no test runs on half-seeded tables.
    void init()
    {
        QVERIFY(m_db.open());
        registerWardRequestScreens();
        QVERIFY(addPatients(m_db));
        QVERIFY(addIssues(m_db));
        QVERIFY(startComponents(m_db));
        // The server clock is pinned so that what the screen reads from it does not change with
        // the day of the run.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
    }
    void cleanup() { m_db.close(); }

    // The ten values stand in the order in which the test reads them from the patient record, from
    // admission number to sex.
    void loadInfoFindsAnAdmissionAVisitOrNothing_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("admission") << "A1" << true
                                   << QStringList{"A1", "H1", "2F", "Second Floor", "CRUZ, ANA MARIA", "REYES, JOSE", "201",
                                                  "Private", "45", "Female"};
        // A visit has the same person's hospital number, name, age and sex as admission A1, but no
        // station and no room, so those four places must come back empty.
        QTest::newRow("out-patient visit") << "A2B" << true
                                           << QStringList{"A2B", "H1", "", "", "CRUZ, ANA MARIA", "LIM", "", "", "45", "Female"};
        QTest::newRow("none") << "A9" << false << QStringList(10, QString());
    }
    void loadInfoFindsAnAdmissionAVisitOrNothing()
    {
        QFETCH(QString, idNum);
        components::Patient &p = *core::sharedComponents().PatientRecord;
        // A1 is loaded first so that the shared record is full. The visit row then shows that A1's
        // station and room do not linger, and the row for A9 that a failed load blanks all ten
        // values instead of leaving the previous patient's.
        QVERIFY(p.LoadInfo(QStringLiteral("A1")));
        QTEST(p.LoadInfo(idNum), "found");
        QTEST((QStringList{p.AdmissionNumber(), p.HospitalNumber(), p.StationID(), p.Station(), p.PatientName(), p.Doctor(),
                           p.RoomNumber(), p.Room(), p.Age(), p.Sex()}),
              "values");
    }

    // Captions are the window title, the text of the posted-items button and the caption beside
    // the admission number, in that order. The access key "&" appears with InorOut 0 only; 1 gives
    // the plain caption and 2 gives "OPD No.".
    void theScreenFollowsItsModes_data()
    {
        QTest::addColumn<bool>("supplies");
        QTest::addColumn<QString>("patientId");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("inOrOut");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<bool>("enabled");
        // The ten header labels, each value led by a space. Sex is cut to its first letter here,
        // while the patient record gives the whole word. Label 6 is the running total and starts
        // empty; label 5 is filled in per row below.
        const QStringList a1{" H1", " 2F - Second Floor", " CRUZ, ANA MARIA", " REYES, JOSE", " 201", "", "", " 45", " F", " A1"};
        // Label 5 follows the mode and not the kind of item: both rows with mode 1 expect 57, for
        // medicines and supplies alike, and the rows with mode 2 and mode 0 expect 9.
        const auto withNumber = [&a1](const char *number) {
            QStringList h = a1;
            h[5] = QString::fromLatin1(number);
            return h;
        };
        QTest::newRow("pharmacy returns") << false << "A1" << 1 << 0
                                          << QStringList{"Post Returned Medicines", "List of Posted Medicines", "&Admission No."}
                                          << withNumber(" 57") << true;
        QTest::newRow("supplies, in-patient") << true << "A1" << 1 << 1
                                              << QStringList{"Post Returned Supplies", "List of Posted Supplies", "Admission No."}
                                              << withNumber(" 57") << true;
        QTest::newRow("adjustment, out-patient") << false << "A1" << 2 << 2
                                                 << QStringList{"Adjust Posted Medicines", "List of Posted Medicines", "OPD No."}
                                                 << withNumber(" 9") << true;
        // Supplies are switched on here, yet only the button's text says so. The title takes the
        // kind of item from the mode's branch and keeps its medicine wording when the mode is 0.
        QTest::newRow("no mode") << true << "A1" << 0 << 0
                                 << QStringList{"Post Returned Medicines", "List of Posted Supplies", "&Admission No."}
                                 << withNumber(" 9") << true;
        // Without a patient the captions still follow the modes, but the labels stay wholly empty,
        // without even the leading space, and the grid is disabled. An unknown admission number,
        // in the next row, must end the same way.
        QTest::newRow("no patient") << false << "" << 1 << 0
                                    << QStringList{"Post Returned Medicines", "List of Posted Medicines", "&Admission No."}
                                    << QStringList(10, QString()) << false;
        QTest::newRow("unknown patient") << false << "A9" << 1 << 0
                                         << QStringList{"Post Returned Medicines", "List of Posted Medicines", "&Admission No."}
                                         << QStringList(10, QString()) << false;
    }
    void theScreenFollowsItsModes()
    {
        QFETCH(bool, supplies);
        QFETCH(QString, patientId);
        QFETCH(int, mode);
        QFETCH(int, inOrOut);
        MessageScript script;
        open(script, [&](frmReturn &form) {
            QTEST((QStringList{form.windowTitle(), button(form, "cmdPosted")->text(),
                               form.findChild<QLabel *>(QStringLiteral("Label1_0"))->text()}),
                  "captions");
            QStringList header;
            for (int i = 0; i < 10; ++i)
                header << label(form, i);
            QTEST(header, "header");
            QTEST(grid(form).isEnabled(), "enabled");
            // Row 0 holds the headings, which leaves 30 rows for entries; row 30 is therefore the
            // last one, which the cursor tests rely on.
            QCOMPARE(grid(form).Rows(), 31);
            QCOMPARE(grid(form).Cols(), 12);
            QCOMPARE(grid(form).TextMatrix(0, ReasonColumn), QStringLiteral("Remarks/Reason"));
            // Nothing has been entered yet, so there is nothing to save and no row to clear. Clear
            // Row becomes available once a row holds an item, Print/Save only once a row is
            // complete.
            for (const char *name : {"cmdPrintSave", "cmdSave", "cmdClearRow"})
                QVERIFY2(!button(form, name)->isEnabled(), name);
            QVERIFY(!button(form, "cmdSave")->isVisible());
            leave(script, form);
        }, supplies, patientId, mode, inOrOut);
        QVERIFY(script.done());
    }

    // On the workstation's screen the fixed window shows its grid and buttons whole, the grid inside its
    // frame; the admission number's caption is an access key, here and on the list of posted items, so
    // Alt+A puts the cursor in the grid and in the list.
    void theGridShowsWholeAndTheAdmissionCaptionLeadsToIt()
    {
        MessageScript script;
        open(script, [&](frmReturn &form) {
            // Keyboard focus and access keys work only in an active window, so the test waits for
            // that before it sends any key.
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QVERIFY(form.screen()->availableGeometry().contains(form.frameGeometry()));
            auto *frame = form.findChild<QGroupBox *>(QStringLiteral("Frame1"));
            // The grid's own geometry is relative to its parent, so its corner is mapped into the
            // frame's coordinates before the two rectangles are compared.
            QVERIFY(frame->contentsRect().contains(QRect(grid(form).mapTo(frame, QPoint(0, 0)), grid(form).size())));
            for (QWidget *w : std::initializer_list<QWidget *>{frame, button(form, "cmdPosted"), button(form, "cmdClose")})
                QVERIFY2(form.rect().contains(w->geometry()), qPrintable(w->objectName()));
            // Columns 1 and 4, Code and quantity returned, are the ones the entry moves between,
            // so their right edges must lie inside the viewport without sideways scrolling. The
            // later columns are not checked, as the widths together exceed the grid.
            for (int i : {1, 4})
                QVERIFY(grid(form).columnViewportPosition(i) + grid(form).columnWidth(i) <= grid(form).viewport()->width());
            QVERIFY(form.findChild<QLabel *>(QStringLiteral("lblPatInfo_1"))->width()
                    >= form.findChild<QLabel *>(QStringLiteral("lblPatInfo_1"))->sizeHint().width());

            // Focus is moved away first; otherwise the cursor might already be in the grid and
            // Alt+A would prove nothing.
            button(form, "cmdClose")->setFocus();
            QTest::keyClick(&form, Qt::Key_A, Qt::AltModifier);
            // Focus may land on the grid itself or on the cell editor inside it, and both count as
            // the cursor being in the grid.
            QVERIFY(grid(form).isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == &grid(form));
            // Queued before the button that opens the list is clicked. The list needs its own
            // activation, since the focus widget is read for the active window.
            script.expectDialog<frmListPosted>([](frmListPosted &list) {
                list.activateWindow();
                QTRY_VERIFY(list.isActiveWindow());
                auto *posted = list.findChild<controls::FlexGrid *>(QStringLiteral("flexMSHList"));
                list.findChild<QPushButton *>(QStringLiteral("cmdClose"))->setFocus();
                QTest::keyClick(&list, Qt::Key_A, Qt::AltModifier);
                QCOMPARE(QApplication::focusWidget(), posted);
                list.cmdClose_Click();
            });
            button(form, "cmdPosted")->click();
            leave(script, form);
        });
        QVERIFY(script.done());
    }

    void columnWidthsFollowTheGridWidth()
    {
        // For a width of 9600 the first eight columns add up to 13400, so the remarks run past the
        // right edge, while Code and quantity returned end by 7400. The last four columns have
        // width 0: they carry data of the row without showing it.
        const std::array<int, ReturnColumnCount> expected{1050, 1000, 3000, 1050, 1300, 700, 1200, 4100, 0, 0, 0, 0};
        QCOMPARE(returnColumnWidths(9600), expected);
    }

    // In a pattern "#" shows a digit only when it is significant and "0" shows one regardless,
    // while the decimal point is kept in both cases. Zero under "####.##" is therefore a lone ".",
    // which is how an amount not yet worked out reads in the grid tests below.
    void patternsFollowTheNotation_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero, digits when significant") << 0.0 << "####.##" << ".";
        QTest::newRow("whole, point kept") << 12.0 << "####.##" << "12.";
        QTest::newRow("one decimal") << 12.5 << "####.##" << "12.5";
        // 0.004 rounds to zero at two places and so reads like zero itself.
        QTest::newRow("small unit amount") << 0.004 << "##########.##" << ".";
        QTest::newRow("zero, two decimals") << 0.0 << "####.00" << ".00";
        QTest::newRow("two decimals") << 12.5 << "####.00" << "12.50";
        // The double nearest to 2.675 lies slightly below it, so rounding the binary value would
        // give 2.67. The expected 2.68 requires rounding the number as it is written in decimal.
        QTest::newRow("rounded half up") << 2.675 << "####.00" << "2.68";
        QTest::newRow("zero with an integer digit") << 0.0 << "###0.00" << "0.00";
        QTest::newRow("total") << 12.5 << "###0.00" << "12.50";
        // A pattern sets the least number of integer digits and not a limit: six digits pass whole
        // through four places.
        QTest::newRow("longer than the pattern") << 123456.0 << "###0.00" << "123456.00";
        QTest::newRow("thousands") << 1234.5 << "###,###,##0.00" << "1,234.50";
        QTest::newRow("millions") << 1234567.891 << "###,###,##0.00" << "1,234,567.89";
        QTest::newRow("negative") << -265.5 << "###,###,##0.00" << "-265.50";
        // A value that rounds to zero loses its sign, so "-0.00" must not appear.
        QTest::newRow("negative rounding to zero") << -0.001 << "###0.00" << "0.00";
    }
    void patternsFollowTheNotation()
    {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QTEST(core::PatternNumber(value, pattern), "text");
    }

    // The list shows what the admission was issued of the kind; the row takes the slip, the item, the
    // quantity issued and the stock, and the unit amount charged on that slip.
    void pickingAnIssuedItemFillsTheRow_data()
    {
        QTest::addColumn<bool>("supplies");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QStringList>("row");
        // The expected row lists the twelve columns from the left. Place 4, the quantity returned,
        // is still empty, and place 6, the amount returned, is the "." of a zero. The price stands
        // twice, plain as "100" and through the pattern as "100.".
        QTest::newRow("medicine") << false << "List of Issued Medicines" << "10002" << "PH-1"
                                  << QStringList{"PH-1", "10002", "CEFAZOLIN 1G BRAND", "2", "", "10", ".", "", "100", "", "100.", ""};
        QTest::newRow("supply") << true << "List of Issued Supplies" << "50001" << "CS-1"
                                << QStringList{"CS-1", "50001", "SURGICAL GLOVES BRAND", "4", "", "75", ".", "", "45.5", "", "45.5", ""};
    }
    void pickingAnIssuedItemFillsTheRow()
    {
        QFETCH(bool, supplies);
        QFETCH(QString, title);
        QFETCH(QString, code);
        QFETCH(QString, slip);
        MessageScript script;
        open(script, [&](frmReturn &form) {
            pick(script, form, 1, code, slip, title);
            QStringList row;
            for (int col = 0; col < ReturnColumnCount; ++col)
                row << cell(form, 1, col);
            QTEST(row, "row");
            // Picking jumps from Code over the description and the quantity issued, which are
            // filled by the choice, to the quantity returned, where the up and down buttons
            // appear.
            QCOMPARE(at(form), QStringLiteral("1,4"));
            QVERIFY(form.findChild<QWidget *>(QStringLiteral("UpDown"))->isVisible());
            QVERIFY(!button(form, "cmdPrintSave")->isEnabled());
            QVERIFY(button(form, "cmdClearRow")->isEnabled());
            leave(script, form);
        }, supplies);
        QVERIFY(script.done());
    }

    // A quantity above the quantity issued is refused and keeps the cell; one within it prices the row
    // at the slip's unit amount and totals the screen; the same item of one slip stands once, of two
    // slips twice; Enter on a held item changes nothing.
    void quantitiesDuplicatesAndHeldItems()
    {
        MessageScript script;
        open(script, [&](frmReturn &form) {
            pick(script, form, 1, QStringLiteral("10001"), QStringLiteral("PH-1"));
            QCOMPARE(cell(form, 1, UnitAmountColumn), QStringLiteral("12.5"));
            // The box is queued before the quantity is typed, since the Return inside
            // typeQuantity() raises it.
            script.expectMessage(TooMany, Notification, ui::Icon::Warning);
            typeQuantity(form, QStringLiteral("4"));
            // A refused quantity is not stored: the cell stays empty while the editor keeps the 4
            // for correction, on the same cell.
            QCOMPARE(cell(form, 1, ReturnedColumn), QString());
            QCOMPARE(editor(form)->text(), QStringLiteral("4"));
            QCOMPARE(at(form), QStringLiteral("1,4"));
            typeQuantity(form, QStringLiteral("2"));
            QCOMPARE(cell(form, 1, ReturnedColumn), QStringLiteral("2"));
            // 2 at 12.5 each gives 25.00. An accepted quantity also moves the cursor to the next
            // row's Code, and this first complete row enables Print/Save.
            QCOMPARE(cell(form, 1, ReturnAmountColumn), QStringLiteral("25.00"));
            QCOMPARE(label(form, 6), QStringLiteral(" 25.00"));
            QCOMPARE(at(form), QStringLiteral("2,1"));
            QVERIFY(button(form, "cmdPrintSave")->isEnabled());

            // The same item comes from another slip, so it is no duplicate. One more at 12.5
            // brings the total from 25.00 to 37.50.
            pick(script, form, 2, QStringLiteral("10001"), QStringLiteral("PH-2"));
            QCOMPARE(cell(form, 2, SlipColumn), QStringLiteral("PH-2"));
            typeQuantity(form, QStringLiteral("1"));
            QCOMPARE(label(form, 6), QStringLiteral(" 37.50"));

            click(form, 5, ReturnCodeColumn);
            pickIssued(script, Medicines, QStringLiteral("10001"), QStringLiteral("PH-1"));
            script.expectMessage(QStringLiteral("Drug code is already in line 1."), Notification, ui::Icon::Information);
            QTest::keyClick(editor(form), Qt::Key_Return);
            QStringList row5;
            for (int col = 0; col < ReturnColumnCount; ++col)
                row5 << cell(form, 5, col);
            // The refused duplicate leaves its code in the cell but no slip or any other value,
            // and the cursor stays. The last step of this test starts from exactly this state.
            QCOMPARE(row5, (QStringList{"", "10001", "", "", "", "", "", "", "", "", "", ""}));
            QCOMPARE(at(form), QStringLiteral("5,1"));

            // No list is queued here: Enter on a row that holds its slip and item goes straight to
            // the quantity, and the editor opens with the stored 2.
            click(form, 1, ReturnCodeColumn);
            QTest::keyClick(editor(form), Qt::Key_Return);
            QCOMPARE(at(form), QStringLiteral("1,4"));
            QCOMPARE(cell(form, 1, ReturnAmountColumn), QStringLiteral("25.00"));
            QCOMPARE(editor(form)->text(), QStringLiteral("2"));

            // A code standing without its slip shows the list again, rather than taking another slip's
            // quantity for it.
            click(form, 5, ReturnCodeColumn);
            pickIssued(script, Medicines, QStringLiteral("10004"), QStringLiteral("PH-3"));
            QTest::keyClick(editor(form), Qt::Key_Return);
            QCOMPARE(cell(form, 5, SlipColumn), QStringLiteral("PH-3"));
            QCOMPARE(cell(form, 5, IssuedColumn), QStringLiteral("5"));
            leave(script, form, true);
        });
        QVERIFY(script.done());
    }

    // Nothing chosen leaves the Code blank and the editor on it; a code that was not issued says so and
    // lists the slip's items.
    void anEmptyChoiceAndACodeNotIssued()
    {
        MessageScript script;
        open(script, [&](frmReturn &form) {
            click(form, 3, ReturnCodeColumn);
            // An empty code and slip stand for closing the list without a choice.
            pickIssued(script, Medicines, QString(), QString());
            QTest::keyClick(editor(form), Qt::Key_Return);
            QCOMPARE(at(form), QStringLiteral("3,1"));
            QCOMPARE(cell(form, 3, ReturnCodeColumn), QString());
            // Checked in the middle so that a list that failed to appear is caught here and not
            // mixed up with the answers queued below.
            QVERIFY(script.done());

            pick(script, form, 1, QStringLiteral("10001"), QStringLiteral("PH-1"));
            // The item's issue records are removed while row 1 already holds it. Enter on a held
            // item looks the issue up again, so the screen notices that the record is gone.
            QVERIFY(m_db.exec(QStringLiteral("DELETE FROM INVENTORY..tbInvStockcard WHERE ItemId = '10001'")));
            click(form, 1, ReturnCodeColumn);
            script.expectMessage(QStringLiteral("That medicine was not posted to the patient."), Notification, ui::Icon::Information);
            script.expectDialog<components::frmPickList>([](components::frmPickList &list) {
                QCOMPARE(list.windowTitle(), QStringLiteral("CRUZ, ANA MARIA"));
                // Slip PH-1 was seeded with 10001 and 10002, and only the second is left.
                // Rejecting the list blanks the Code, so the row no longer counts as an entry when
                // the screen is left.
                QCOMPARE(list.rowCount(), 1);
                list.reject();
            });
            QTest::keyClick(editor(form), Qt::Key_Return);
            QCOMPARE(cell(form, 1, ReturnCodeColumn), QString());
            QCOMPARE(at(form), QStringLiteral("1,1"));
            leave(script, form);
        });
        QVERIFY(script.done());
    }

    // Each row puts start into the editor, sends the typed keys, clicks up or down if asked, and
    // compares the text. Nothing is committed with Enter, so only the editor's own rules are seen.
    void keysAndUpDownChangeTheEditor_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("upDown"); // 1 up, -1 down, 0 none
        QTest::addColumn<QString>("text");
        QTest::newRow("quantity takes digits and the point") << 4 << "" << "1a-.5" << 0 << "1.5";
        QTest::newRow("quantity at most five characters") << 4 << "" << "123456" << 0 << "12345";
        // Code ignores typing altogether: an item can be entered only by choosing it from the
        // issued list.
        QTest::newRow("code takes nothing typed") << 1 << "" << "10a1" << 0 << "";
        QTest::newRow("remarks upper-cased") << 7 << "" << "wet Pack" << 0 << "WET PACK";
        // Up rounds to a whole number first, with halves going to the even neighbour, then adds 1:
        // 2.5 becomes 2 and then 3, while 3.5 becomes 4 and then 5.
        QTest::newRow("up from 2.5 to the even 2, plus 1") << 4 << "2.5" << "" << 1 << "3";
        QTest::newRow("up from 3.5") << 4 << "3.5" << "" << 1 << "5";
        // Down subtracts 1 without rounding and is ignored when the result would be below zero, so
        // 0.4 stays and 2.5 becomes 1.5. An empty editor counts as 0.
        QTest::newRow("down from 0.4 does nothing") << 4 << "0.4" << "" << -1 << "0.4";
        QTest::newRow("down from 2.5 keeps the fraction") << 4 << "2.5" << "" << -1 << "1.5";
        QTest::newRow("down from 0 does nothing") << 4 << "" << "" << -1 << "";
    }
    void keysAndUpDownChangeTheEditor()
    {
        QFETCH(int, col);
        QFETCH(QString, start);
        QFETCH(QString, typed);
        QFETCH(int, upDown);
        MessageScript script;
        open(script, [&](frmReturn &form) {
            click(form, 2, col);
            QVERIFY(grid(form).isEditorOpen());
            // Set directly and not typed, so the starting text does not pass through the key
            // filter that the typed part is there to test.
            editor(form)->setText(start);
            QTest::keyClicks(editor(form), typed);
            if (upDown)
                form.findChild<QToolButton *>(upDown > 0 ? QStringLiteral("UpDownUp") : QStringLiteral("UpDownDown"))->click();
            QTEST(editor(form)->text(), "text");
            leave(script, form);
        });
        QVERIFY(script.done());
    }

    // End from the last row's quantity goes to its Code; Home from Code stays, the charge slip being
    // locked; scrolling stores a typed quantity unchecked, which no button takes for complete; Esc asks
    // both questions and No keeps the screen.
    void editorMovesScrollingAndEsc()
    {
        MessageScript script;
        open(script, [&](frmReturn &form) {
            click(form, 30, ReturnedColumn);
            QTest::keyClick(editor(form), Qt::Key_End);
            QCOMPARE(at(form), QStringLiteral("30,1"));
            QTest::keyClick(editor(form), Qt::Key_Home);
            QCOMPARE(at(form), QStringLiteral("30,1"));
            click(form, 30, ReasonColumn);
            // Home goes back from the remarks to the quantity returned, passing the two columns
            // between them, which take no entry.
            QTest::keyClick(editor(form), Qt::Key_Home);
            QCOMPARE(at(form), QStringLiteral("30,4"));
            // Row 30 is the last row, so Down has nowhere to go; Up then keeps the column and
            // changes only the row.
            QTest::keyClick(editor(form), Qt::Key_Down);
            QCOMPARE(at(form), QStringLiteral("30,4"));
            QTest::keyClick(editor(form), Qt::Key_Up);
            QCOMPARE(at(form), QStringLiteral("29,4"));

            pick(script, form, 1, QStringLiteral("10001"), QStringLiteral("PH-1"));
            typeQuantity(form, QStringLiteral("1"));
            pick(script, form, 2, QStringLiteral("10002"), QStringLiteral("PH-1"));
            // Typed without Return. Slip PH-1 holds only 2 of this item, so Enter would refuse the
            // 7; scrolling closes the editor and stores it without that check.
            QTest::keyClicks(editor(form), QStringLiteral("7"));
            grid(form).verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            QVERIFY(!grid(form).isEditorOpen());
            QCOMPARE(cell(form, 2, ReturnedColumn), QStringLiteral("7"));
            // The amount is worked out only when a quantity is accepted. It is still ".", and that
            // keeps row 2 from counting as complete while row 1 does.
            QCOMPARE(cell(form, 2, ReturnAmountColumn), QStringLiteral("."));
            QVERIFY(!IsReturnRowComplete(grid(form), 2));
            QVERIFY(IsReturnRowComplete(grid(form), 1));

            // The editor is opened again because scrolling closed it and Esc has to be sent to it.
            click(form, 3, ReturnCodeColumn);
            script.expectMessage(QStringLiteral("Are you sure to leave this window?"), Confirmation, ui::Icon::Question, QMessageBox::Yes);
            script.expectMessage(QStringLiteral("You have unsaved entry.  Do you wish to exit?"), Confirmation, ui::Icon::Question,
                                 QMessageBox::No);
            QTest::keyClick(editor(form), Qt::Key_Escape);
            // Both questions must have been asked by now, before leave() queues its own pair.
            // After No the screen stays up with the focus on Close.
            QVERIFY(script.done());
            QVERIFY(form.isVisible());
            QCOMPARE(form.focusWidget(), button(form, "cmdClose"));
            leave(script, form, true);
        });
        QVERIFY(script.done());
    }

    // Clear Row asks, then blanks the row among the others and takes its amount off the total.
    void clearRowBlanksOnlyItsRow()
    {
        MessageScript script;
        open(script, [&](frmReturn &form) {
            const std::pair<const char *, const char *> items[] = {
                {"10001", "PH-1"}, {"10002", "PH-1"}, {"10001", "PH-2"}, {"10003", "PH-2"}, {"10004", "PH-3"}};
            int row = 1;
            for (const auto &[code, slip] : items) {
                pick(script, form, row++, QString::fromLatin1(code), QString::fromLatin1(slip));
                typeQuantity(form, QStringLiteral("1"));
            }
            // The amounts are 12.5, 100 and 12.5 for the first three rows and 35 for the last two
            // together, 160.00 in all. Clearing row 3 takes off 12.50 and leaves 147.50.
            QCOMPARE(label(form, 6), QStringLiteral(" 160.00"));
            // Clear Row works on the current row, so the click selects row 3 first; any of its
            // cells would do.
            click(form, 3, ReasonColumn);
            script.expectMessage(QStringLiteral("Are you sure to delete the item?"), Confirmation, ui::Icon::Question, QMessageBox::No);
            button(form, "cmdClearRow")->click();
            QCOMPARE(cell(form, 3, ReturnCodeColumn), QStringLiteral("10001"));
            script.expectMessage(QStringLiteral("Are you sure to delete the item?"), Confirmation, ui::Icon::Question, QMessageBox::Yes);
            button(form, "cmdClearRow")->click();
            QCOMPARE(label(form, 6), QStringLiteral(" 147.50"));
            QStringList codes;
            for (int r = 1; r <= 5; ++r)
                codes << cell(form, r, SlipColumn) + u'/' + cell(form, r, ReturnCodeColumn);
            // Row 3 is blanked where it stands and the rows below do not move up. With the row
            // empty, Clear Row is disabled again and the editor is closed.
            QCOMPARE(codes, (QStringList{"PH-1/10001", "PH-1/10002", "/", "PH-2/10003", "PH-3/10004"}));
            QVERIFY(!button(form, "cmdClearRow")->isEnabled());
            QVERIFY(!grid(form).isEditorOpen());
            // A second grid takes the complete rows without the gap: four items and the heading
            // row make 5, and 10003, which stands in row 4 on the screen, is in row 3 here.
            auto *posting = form.findChild<controls::FlexGrid *>(QStringLiteral("mshflexReturnDrugs"));
            QCOMPARE(posting->Rows(), 5);
            QCOMPARE(posting->TextMatrix(3, ReturnCodeColumn), QStringLiteral("10003"));
            leave(script, form, true);
        });
        QVERIFY(script.done());
    }

    // A unit amount that cannot be read shows the error box and leaves the row at 0, never complete.
    void aFailingUnitAmountLeavesTheRowIncomplete()
    {
        // Renaming the column makes reading the unit amount fail, while the issued list still
        // opens, so the error strikes only after the item has been chosen.
        QVERIFY_THROWS_NO_EXCEPTION(m_db.conn().executeScript(
            QStringLiteral("ALTER TABLE INVENTORY..tbInvStockcard RENAME COLUMN Amount TO Charged;"), true));
        MessageScript script;
        open(script, [&](frmReturn &form) {
            click(form, 1, ReturnCodeColumn);
            pickIssued(script, Medicines, QStringLiteral("10002"), QStringLiteral("PH-1"));
            script.expectErrorBox();
            QTest::keyClick(editor(form), Qt::Key_Return);
            // The error does not hold up the entry: the price becomes 0 and the cursor moves on to
            // the quantity. One at 0 gives ".00", and a zero amount keeps the row incomplete, so
            // there is nothing to save and no question about unsaved entries.
            QCOMPARE(cell(form, 1, UnitAmountColumn), QStringLiteral("0"));
            QCOMPARE(at(form), QStringLiteral("1,4"));
            typeQuantity(form, QStringLiteral("1"));
            QCOMPARE(cell(form, 1, ReturnAmountColumn), QStringLiteral(".00"));
            QVERIFY(!button(form, "cmdPrintSave")->isEnabled());
            leave(script, form);
        });
        QVERIFY(script.done());
    }

    // The posted-items button opens the list for the admission and mode.
    void postAndThePostedList()
    {
        // The screen is opened with " A1", a leading space included, and must hand the list the
        // trimmed "A1". The supply's single unit at 45.5 gives 45.50.
        MessageScript script;
        open(script, [&](frmReturn &form) {
            pick(script, form, 1, QStringLiteral("50001"), QStringLiteral("CS-1"), QStringLiteral("List of Issued Supplies"));
            typeQuantity(form, QStringLiteral("1"));
            QCOMPARE(cell(form, 1, ReturnAmountColumn), QStringLiteral("45.50"));
            script.expectDialog<frmListPosted>([](frmListPosted &list) {
                QCOMPARE(list.IdNum(), QStringLiteral("A1"));
                QCOMPARE(list.windowTitle(), QStringLiteral("List of Posted Supplies"));
                list.cmdClose_Click();
            });
            button(form, "cmdPosted")->click();
            leave(script, form, true);
        }, true, QStringLiteral(" A1"));
        QVERIFY(script.done());
    }
};

// The macro supplies the program's entry point. The test class is declared in a .cpp file, so the
// moc output for its Q_OBJECT has to be included after it.
SURGIVANT_TEST_MAIN(tst_frmReturn)
#include "tst_frmReturn.moc"
