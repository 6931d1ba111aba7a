/*
 * Drives the cash assessment entry screen as a user would and checks what it shows, asks, writes
 * and prints. A case opens the screen through the screen registry inside a main window with an MDI
 * area, fills or types grid lines, clicks buttons, and compares widgets, message boxes and
 * database rows. Boxes and dialogs are answered by a MessageScript, which has to be filled in the
 * order they will come, before the click that raises them; done() is checked afterwards. The
 * database, the signed-in user, the window and the report context are shared state: init() sets
 * them up before a case or data row and cleanup() takes them down after it. Functions ending in
 * _data() supply the rows that the test of the same name fetches.
 */
#include "AssessmentsScreens.h"
#include "CashAssessmentList.h"
#include "CashAssessmentFixture.h"
#include "ChargeEntryGrid.h"
#include "DbError.h"
#include "EntryLines.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "ReferenceDump.h"
#include "Report.h"
#include "ReportEngine.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "SettingRows.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "PageDocument.h"
#include "frmCashAssessment.h"
#include "frmReportViewer.h"
#include "frmRequestingDoctor.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>

using assessments::frmCashAssessment;
using charges::ChargeLine;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
// The break inside this text is a line feed followed by a carriage return, in that order. The
// expected text has to carry it the same way as the box does.
const QString Verify = QStringLiteral("Please verify that the item(s) entered are true and correct. Especially the Department "
                                      "Code and the Item Code of the Procedure/Item.")
                       + QStringLiteral("\n\r") + QStringLiteral("Do you want to proceed in saving these charge(s)?");
const QString ClearEntries = QStringLiteral("Entered data will be cleared. Do you want to continue?");

// What the chart hands the screen for an admission.
core::ScreenProperties admission(const QString &idNum = QStringLiteral("2612001"))
{
    // The hospital number is the admission number with "H" in front, so "2612001" goes with
    // "H2612001", the pair that addListedLines() writes. The age comes with blanks on both sides.
    return {{QStringLiteral("txtId"), idNum},
            {QStringLiteral("txtPno"), QStringLiteral("H") + idNum},
            {QStringLiteral("txtPatient"), QStringLiteral("DELA CRUZ, JUAN")},
            {QStringLiteral("txtRoom"), QStringLiteral("301")},
            {QStringLiteral("txtAge"), QStringLiteral(" 45 ")},
            {QStringLiteral("txtSex"), QStringLiteral("M")},
            {QStringLiteral("txtDoctor2"), QStringLiteral("DR. REYES")},
            {QStringLiteral("IdNum"), idNum},
            {QStringLiteral("HospNum"), QStringLiteral("H") + idNum},
            {QStringLiteral("InOut"), QStringLiteral("I")},
            {QStringLiteral("Membership"), QStringLiteral("PHIC MEMBER")},
            {QStringLiteral("AccountHolder"), QStringLiteral("PERSONAL")},
            {QStringLiteral("ADMType"), QStringLiteral("ELECTIVE")},
            {QStringLiteral("RoomClassID"), QStringLiteral("B")},
            {QStringLiteral("lblDeptCode"), QStringLiteral("OR")},
            {QStringLiteral("Caption"), QStringLiteral("Cash Assessment Entry")}};
}

// The amount is passed on as given and not worked out from quantity and price. The defaults agree
// (1 x 100 = 100), while a case can hand in a line that does not add up, such as a price with an
// empty amount.
ChargeLine line(const QString &dept, const QString &item, const QString &quantity = QStringLiteral("1"),
                const QString &price = QStringLiteral("100"), const QString &amount = QStringLiteral("100"))
{
    return assessmentLine(dept, item, quantity, price, amount);
}

// Calls `shown` with each widget of the application as it shows, while it lives.
class ShowWatch : public QObject
{
public:
    // A filter on the application object sees events before the object they are meant for does. Qt
    // drops the filter when this object is destroyed, so no explicit removal is needed.
    explicit ShowWatch(std::function<void(QObject *)> shown) : m_shown(std::move(shown)) { qApp->installEventFilter(this); }

protected:
    // The watched object may be something other than a widget, for instance the window behind one,
    // so the callback gets a plain QObject and has to test the type itself.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_shown(watched);
        // False lets the event travel on to its receiver; true would swallow it and the widget
        // would miss its own Show.
        return false;
    }

private:
    // A callback that captures locals by reference needs those locals to outlive the watch, so
    // they are declared before it.
    std::function<void(QObject *)> m_shown;
};

} // namespace

class tst_frmCashAssessment : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Owns the main window and, through Qt's parent chain, the MDI area and the screen inside it.
    // The lookups below start from here, so they work only between init() and cleanup().
    std::unique_ptr<QMainWindow> m_main;

    // Looked up afresh on each call instead of kept, so it follows a screen that closes or is
    // opened again. It is null when there is none, and entry(), grid() and the other helpers built
    // on it do not test for that: open() has to have succeeded first.
    frmCashAssessment *screen() const { return m_main->findChild<frmCashAssessment *>(); }
    charges::ChargeEntryGrid &entry() const { return screen()->entryGrid(); }
    controls::FlexGrid &grid() const { return entry().grid(); }
    // Row 0 holds the column titles, so the first entry line is row 1.
    QString cell(int row, int col) const { return grid().TextMatrix(row, col); }
    // The entry buttons are told apart by the number at the end of their object name: in the cases
    // below 0 saves, 1 ignores the entries, 2 leaves the screen and 4 deletes a line.
    QPushButton *button(int index) const { return screen()->findChild<QPushButton *>(QStringLiteral("Command1%1").arg(index)); }
    QString prompt() const { return screen()->findChild<QLabel *>(QStringLiteral("lblMessage"))->text(); }
    // A blank line follows the given ones: four lines leave a LineCounter() of 5, and after two
    // the third is there to be filled.
    void lines(std::initializer_list<ChargeLine> given) { fillEntryLines(entry(), given); }
    // Row and column are both set before EnterCell() runs, so the decision to open the editor or
    // keep it shut is made for the final cell and not for one passed on the way.
    void goTo(int row, int col)
    {
        grid().setRow(row);
        grid().setCol(col);
        entry().EnterCell();
    }
    // True says only that a screen exists afterwards. When one was open already, the result is
    // true even if the new properties were turned down, so a case that opens twice has to check
    // the admission itself.
    bool open(const core::ScreenProperties &properties = admission())
    {
        core::screens().open(QStringLiteral("frmCashAssessment"), m_main.get(), properties);
        return screen() != nullptr;
    }
    // Column 0 from row 1 down, as text. Padding is kept, so " 1" and "1" are different results to
    // the cases that compare this list.
    QStringList numbers() const
    {
        QStringList n;
        for (int row = 1; row < grid().Rows(); ++row)
            n << cell(row, 0);
        return n;
    }
    // The counter holds the next number to use, not the last one used: a save that starts at 800
    // writes its lines under "OR800" and leaves 801 here.
    qint64 assessNum() { return m_db.scalar(QStringLiteral("SELECT AssessNum FROM STATION..tbORChargeSlip")).toLongLong(); }
    // Counts the whole table, rows from addListedLines() included, so an expected 0 makes sense
    // only in cases that have not called that.
    int written() { return m_db.count(QStringLiteral("BILLING..tbCashAssessment")); }
    // Report windows are searched for under the main window, where the report context's MDI area
    // lives. Null means no slip was shown, which several cases rely on.
    reports::frmReportViewer *viewer() const
    {
        const auto viewers = m_main->findChildren<reports::frmReportViewer *>();
        return viewers.isEmpty() ? nullptr : viewers.last();
    }
    // Queues the two steps a save goes through before it writes: Yes to the verification text,
    // then the sign-in of RN100. Expectations for what follows, such as the requesting doctor or
    // an error box, are added after this call.
    void expectSigning(MessageScript &script)
    {
        script.expectMessage(Verify, QStringLiteral("Important Message"), ui::Icon::Information, QMessageBox::Yes);
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
    }
    controls::FlexGrid *list() const { return screen()->findChild<controls::FlexGrid *>(QStringLiteral("mshflexList")); }
    QPushButton *named(const char *name) const { return screen()->findChild<QPushButton *>(QString::fromLatin1(name)); }
    // The admission's assessment lines as the cashier's side leaves them: one pending line of each of
    // two assessments (the second a package line), one revoked, one "Given", one with a receipt, and
    // another admission's.
    bool addListedLines()
    {
        // Five of the six rows belong to 2612001, so its list has 6 rows with the title row. OR701
        // stands on two lines and CBC on three numbers, so it takes the number and the item
        // together to pick out one line. The dates do not follow the insert order.
        return m_db.exec(QStringLiteral(
                   "INSERT INTO BILLING..tbCashAssessment (IDNum, HospNum, PatientName, TransDate, RevenueID, ItemID, Refnum, "
                   "Quantity, Amount, UserID, Description, ORNumber, RevokeDate) VALUES "
                   "('2612001', 'H2612001', 'DELA CRUZ, JUAN', '2026-12-20 09:05:00', 'LB', 'CBC', 'OR700', 1, 350, 'RN100', 'Complete blood count', NULL, NULL), "
                   "('2612001', 'H2612001', 'DELA CRUZ, JUAN', '2026-12-21 10:00:00', 'PK', 'PKG1', 'OR701', 1, 30000, 'RN100', 'Appendectomy package', NULL, NULL), "
                   "('2612001', 'H2612001', 'DELA CRUZ, JUAN', '2026-12-21 10:00:00', 'LB', 'UA', 'OR701', 1, 80, 'RN100', 'Urinalysis', NULL, '2026-12-22 08:00:00'), "
                   "('2612001', 'H2612001', 'DELA CRUZ, JUAN', '2026-12-19 15:30:00', 'OR', 'P100', 'OR699', 1, 15000, 'RN100', 'Appendectomy', 'Given', NULL), "
                   "('2612001', 'H2612001', 'DELA CRUZ, JUAN', '2026-12-19 15:30:00', 'LB', 'CBC', 'OR698', 1, 350, 'RN100', 'Complete blood count', 'OR-558812', NULL), "
                   "('2612099', 'H2612099', 'SANTOS, ANA', '2026-12-20 09:05:00', 'LB', 'CBC', 'OR702', 1, 350, 'RN100', 'Complete blood count', NULL, NULL)"));
    }
    // The list's row of the assessment line with that number and item.
    int listRow(const QString &number, const QString &item) const
    {
        // Column 6 holds the number and column 4 the item. The search starts below the titles, so
        // a match is at least 1.
        for (int row = 1; row < list()->Rows(); ++row)
            if (list()->TextMatrix(row, 6) == number && list()->TextMatrix(row, 4) == item)
                return row;
        // Callers that go on to read or click the row have to be sure the line is listed; those
        // that test for > 0 catch this value.
        return -1;
    }
    // The titles are not part of the model, so grid row 1 is model row 0. visualRect() answers in
    // viewport coordinates, which is why the mouse events are sent to the viewport and not to the
    // grid itself.
    void clickRow(int row, bool twice = false)
    {
        const QRect cell = list()->visualRect(list()->model()->index(row - 1, 1));
        if (twice)
            QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, cell.center());
        else
            QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Looks at RevokeDate alone. A line marked "Given" or carrying a receipt therefore reads
    // 'open' here as well, although the screen treats it as processed.
    QString status(const QString &number, const QString &item)
    {
        return m_db.scalar(QStringLiteral("SELECT CASE WHEN RevokeDate IS NOT NULL THEN 'REVOKED' ELSE 'open' END "
                                          "FROM BILLING..tbCashAssessment WHERE Refnum = ? AND ItemID = ?"),
                           {number, item}).toString();
    }
    // The chosen doctor travels through the session and not through the form's fields, so both
    // values are set before done() ends the dialog and hands control back to the save.
    void expectRequestingDoctor(MessageScript &script)
    {
        script.expectDialog<core::frmRequestingDoctor>([](core::frmRequestingDoctor &form) {
            core::session().RequestingDoctorCode = QStringLiteral("D100");
            core::session().RequestingDoctorName = QStringLiteral("Dela Cruz, Jose");
            form.done(QDialog::Accepted);
        });
    }

private Q_SLOTS:
    // Qt Test runs this before each test function, and before each row of one with data. The
    // database comes first because the station, counter, user and settings rows are written into
    // it, and the window and report context last.
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(addChargingStation(m_db));
        QVERIFY(setAssessmentCounters(m_db));
        // The password table is emptied first, so the users a case can sign in with are the ones
        // added here or by the case itself.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM PASSWORD..tbpasswordmain")));
        // The rights are numbers between bars. RN100 has 3 and 9 but not 22, which the case of a
        // refused revoke depends on; cases that need a revoke to succeed add RN200 with "|22|".
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("|3|9|")));
        QVERIFY(validation::addOperatingRoomStation(m_db));
        // Signed in with the right "9" that opened the screen.
        core::session().CurrentUser.EmployeeCode = QStringLiteral("RN100");
        // The one hospital row, starting with amounts shown and slips printed. Cases switch its
        // settings with an UPDATE that has no WHERE, which is enough as long as there is a single
        // row.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, clientname, IsShowAmount, IsPrintChargeSlip) "
                                         "VALUES ('H', 'H', 1, 1)")));
        // P100 is the only one of the three items with a SectionID. The cases use it as the
        // procedure, under department "OR".
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, SectionID) "
                                         "VALUES ('P100', 'Appendectomy', 'OR', 'PRC'), ('OX01', 'Oxygen per 100 PSI', 'OX', NULL), "
                                         "('CBC', 'Complete blood count', 'LB', NULL)")));
        // The printed slips are compared with stored references, so the server's time has to be
        // the same on each run. It also lies after the dates that addListedLines() writes.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 26), QTime(14, 30, 5)));
        // open() asks the registry for the screen by name, so the names have to be registered
        // before the first open().
        assessments::registerAssessmentsScreens();
        m_main = std::make_unique<QMainWindow>();
        // Not deleted here: setCentralWidget() makes the main window its owner.
        auto *area = new QMdiArea;
        m_main->setCentralWidget(area);
        m_main->resize(1366, 768);
        // A child widget counts as visible only when its ancestors are shown, so without this the
        // isVisible() checks of the cases would be false throughout.
        m_main->show();
        // The context keeps the address of the connection and the MDI area itself, both of which
        // end in cleanup().
        reports::setContext({&m_db.conn(), QStringLiteral("Mercy Valley General Hospital"),
                             QStringLiteral("12 Rizal Avenue, Pasig"), area});
    }
    // The reverse of init(): the windows go first, while the connection they work with is still
    // open, then the report engine, and the database last.
    void cleanup()
    {
        m_main.reset();
        reports::resetEngine();
        m_db.close();
    }

    // The state right after opening, before a key is typed: two rows, the titles and one blank
    // line, with the editor already open on the department.
    void opensOnOneNumberedLineWithTheDepartmentPrompt()
    {
        QVERIFY(open());
        QCOMPARE(screen()->windowTitle(), QStringLiteral("Cash Assessment Entry"));
        QCOMPARE(screen()->findChild<QLineEdit *>(QStringLiteral("txtPatient"))->text(), QStringLiteral("DELA CRUZ, JUAN"));
        QCOMPARE(grid().Rows(), 2);
        QCOMPARE(grid().Cols(), 15);
        // The number is padded with a blank here. Deleting a line numbers the lines anew without
        // the blank, so other cases expect "1".
        QCOMPARE(cell(1, 0), QStringLiteral(" 1"));
        QCOMPARE(grid().ColWidth(3), 4000);
        QCOMPARE(grid().ColWidth(5), 1000);
        QCOMPARE(grid().ColWidth(10), 1);
        QCOMPARE(grid().ColWidth(14), 0);
        QVERIFY(grid().isEditorOpen());
        QCOMPARE(grid().Col(), 1);
        QCOMPARE(prompt(), QStringLiteral("Enter Department Code."));
        // The database holds no assessment lines yet, so the list of earlier ones stays switched
        // off.
        QVERIFY(!screen()->findChild<QPushButton *>(QStringLiteral("cmdCDF"))->isVisible());
        QVERIFY(!screen()->findChild<controls::FlexGrid *>(QStringLiteral("mshflexList"))->isEnabled());
    }

    // Which cells of a line take the editor, and the prompt it shows there.
    void theUnitPriceOpensByDepartmentAndSetting_data()
    {
        // Traced by department: "LB" opens only when editing amounts is allowed, "MD" opens with
        // neither setting, and "OR" opens through EditORAmount. That last setting does nothing for
        // "OX", which still needs the general one.
        QTest::addColumn<QString>("dept");
        QTest::addColumn<bool>("allowEditAmount");
        QTest::addColumn<bool>("editORAmount");
        QTest::addColumn<bool>("open");
        QTest::newRow("LB") << "LB" << false << false << false;
        QTest::newRow("LB, edit amount") << "LB" << true << false << true;
        QTest::newRow("MD") << "MD" << false << false << true;
        QTest::newRow("OR") << "OR" << false << false << false;
        QTest::newRow("OR, EditORAmount") << "OR" << false << true << true;
        QTest::newRow("OX, EditORAmount") << "OX" << false << true << false;
        QTest::newRow("OX, edit amount") << "OX" << true << false << true;
    }
    void theUnitPriceOpensByDepartmentAndSetting()
    {
        QFETCH(QString, dept);
        QFETCH(bool, allowEditAmount);
        QFETCH(bool, editORAmount);
        // Both settings are stored before open(), so the result does not hang on when the screen
        // reads them.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowEditAmount = ?"), {allowEditAmount}));
        QVERIFY(addSetting(m_db, QStringLiteral("EditORAmount"), editORAmount ? QStringLiteral("1") : QStringLiteral("0")));
        QVERIFY(open());
        lines({line(dept, QStringLiteral("X1"))});
        goTo(1, 5);
        // QTEST compares with the column "open" of the current data row, which is why that column
        // is not fetched with QFETCH above.
        QTEST(grid().isEditorOpen(), "open");
        if (grid().isEditorOpen())
            QCOMPARE(prompt(), QStringLiteral("Enter unit price."));
        goTo(1, 4);
        QVERIFY(grid().isEditorOpen());
        QCOMPARE(prompt(), QStringLiteral("Enter quantity to charge."));
        // The number, the description and columns 6 and 7 never take the editor, whatever the
        // settings of the row.
        for (int col : {0, 3, 6, 7}) {
            goTo(1, col);
            QVERIFY2(!grid().isEditorOpen(), qPrintable(QString::number(col)));
        }
        // A line is typed from the left: no item without a department, nothing right of the description
        // without one.
        goTo(2, 2);
        // Row 2 is the blank line that follows the filled one; its department is still empty.
        QVERIFY(!grid().isEditorOpen());
        grid().setTextMatrix(2, 1, QStringLiteral("LB"));
        // Writing the cell's text does not by itself enter a cell, so the item is entered again
        // for the new department to count.
        goTo(2, 2);
        QVERIFY(grid().isEditorOpen());
        QCOMPARE(prompt(), QStringLiteral("Enter the Service Code or First letters of Service Name then Press the <Enter> Key"));
        // Row 2 has a department by now but no item or description, so the quantity stays shut.
        goTo(2, 4);
        QVERIFY(!grid().isEditorOpen());
    }

    // With amounts shown, a line needs a price and an amount above 0: "100" with "" fails, and so
    // does "" with "100". With amounts hidden, price "0" and no amount are enough. The zero
    // setting lets the same values pass for procedure P100 only; CBC under "LB" is still
    // incomplete.
    void aLineIsCompleteByItsCellsAndAmount_data()
    {
        QTest::addColumn<bool>("showAmount");
        QTest::addColumn<bool>("zeroForProcedures");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("complete");
        QTest::newRow("amount above 0") << true << false << "LB" << "CBC" << "100" << "100" << true;
        QTest::newRow("amount 0") << true << false << "LB" << "CBC" << "0" << "0" << false;
        QTest::newRow("amount empty") << true << false << "LB" << "CBC" << "100" << "" << false;
        QTest::newRow("no price") << true << false << "LB" << "CBC" << "" << "100" << false;
        QTest::newRow("amounts hidden, none") << false << false << "LB" << "CBC" << "0" << "" << true;
        QTest::newRow("procedure, zero allowed") << true << true << "OR" << "P100" << "0" << "" << true;
        QTest::newRow("procedure, zero not allowed") << true << false << "OR" << "P100" << "0" << "" << false;
        QTest::newRow("other item, zero allowed") << true << true << "LB" << "CBC" << "0" << "" << false;
    }
    void aLineIsCompleteByItsCellsAndAmount()
    {
        QFETCH(bool, showAmount);
        QFETCH(bool, zeroForProcedures);
        QFETCH(QString, dept);
        QFETCH(QString, item);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        // No WHERE is needed, as init() inserts a single hospital row.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsShowAmount = ?, IsAllowZeroAmountForORProcedures = ?"),
                          {showAmount, zeroForProcedures}));
        QVERIFY(open());
        lines({line(dept, item, QStringLiteral("1"), price, amount)});
        QTEST(entry().IsLineComplete(1), "complete");
    }

    // Completing the last line appends one while the grid holds fewer than AssessmentMaxItems.
    void theGridHoldsAtMostAssessmentMaxItemsLines_data()
    {
        // The rows include the titles. Without a limit, three filled lines and the appended blank
        // one make 3 + 1 + 1 = 5; with a limit of 3 nothing is appended and 3 + 1 = 4 remain. A
        // limit of 0 means none.
        QTest::addColumn<int>("most");
        QTest::addColumn<int>("rowsAfterThird");
        QTest::newRow("no limit") << 0 << 5;
        QTest::newRow("three") << 3 << 4;
    }
    void theGridHoldsAtMostAssessmentMaxItemsLines()
    {
        QFETCH(int, most);
        // Written before open(), so the limit is there from the moment the screen starts.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNursing_Settings (AssessmentMaxItems) VALUES (?)"), {most}));
        QVERIFY(open());
        lines({line(QStringLiteral("LB"), QStringLiteral("A")), line(QStringLiteral("LB"), QStringLiteral("B"))});
        // The blank third line gets its item and quantity, and Enter on the quantity ends it.
        entry().setLine(3, line(QStringLiteral("LB"), QStringLiteral("C")));
        grid().setTextMatrix(3, 0, QStringLiteral(" 3"));
        goTo(3, 4);
        // Called directly with the quantity's column in place of the key press, so the step at the
        // end of a line is tested without going through the editor.
        entry().AdvanceAfterEntry(4);
        QTEST(grid().Rows(), "rowsAfterThird");
        if (grid().Rows() == 5)
            QCOMPARE(cell(4, 0), QStringLiteral(" 4"));
        // At the end of the last line the editor goes to its department, or the new line's.
        QCOMPARE(grid().Row(), most == 3 ? 3 : 4);
        QCOMPARE(grid().Col(), 1);
    }

    // Follows one grid through its removals in turn, each step starting from what the last one
    // left, so the order of the blocks matters. LineCounter() includes the blank line at the end:
    // four filled lines give 5.
    void f3IgnoreAndDeleteNumberTheLines()
    {
        QVERIFY(open());
        lines({line(QStringLiteral("LB"), QStringLiteral("A")), line(QStringLiteral("LB"), QStringLiteral("B")),
               line(QStringLiteral("LB"), QStringLiteral("C")), line(QStringLiteral("LB"), QStringLiteral("D"))});
        QCOMPARE(entry().LineCounter(), 5);
        // F3 on line 4 of five.
        goTo(4, 1);
        // The key goes to the editor and not to the grid, so goTo() has to have opened it on that
        // line.
        QTest::keyClick(grid().editor(), Qt::Key_F3);
        // F3 takes the line out without numbering the rest: the blank last line is still " 5"
        // while the counter has dropped to 4.
        QCOMPARE(numbers(), (QStringList{" 1", " 2", " 3", " 5"}));
        QCOMPARE(entry().LineCounter(), 4);
        // F3 on line 1 empties it but for its number.
        goTo(1, 1);
        QTest::keyClick(grid().editor(), Qt::Key_F3);
        QVERIFY(!entry().HasLineEntries(1));
        QCOMPARE(cell(2, 2), QStringLiteral("B"));
        // Delete on one of several removes it and numbers the rest from 1.
        goTo(2, 1);
        MessageScript script;
        script.expectMessage(QStringLiteral("Are you sure to delete this entry?"), Confirmation, ui::Icon::Question, QMessageBox::Yes);
        // Removes B from row 2. What is left is the emptied line, C and the blank one, now
        // numbered 1 to 3 with C moved up to row 2.
        button(4)->click();
        QVERIFY(script.done());
        QCOMPARE(numbers(), (QStringList{"1", "2", "3"}));
        QCOMPARE(cell(2, 2), QStringLiteral("C"));
        // Ignore leaves one empty line that keeps its number.
        button(1)->click();
        QCOMPARE(grid().Rows(), 2);
        QCOMPARE(cell(1, 0), QStringLiteral("1"));
        QVERIFY(!entry().HasLineEntries(1));
        QCOMPARE(entry().LineCounter(), 1);
        // Delete on a line without entries says so; on the only line it empties it and keeps its number.
        script.expectMessage(QStringLiteral("Row cannot be deleted because there are no entries yet."), Notification,
                             ui::Icon::Information);
        goTo(1, 1);
        button(4)->click();
        lines({line(QStringLiteral("LB"), QStringLiteral("A"))});
        // Cuts off the blank line that lines() leaves at the end, so that A really is the only
        // line when Delete is pressed.
        grid().setRows(2);
        script.expectMessage(QStringLiteral("Are you sure to delete this entry?"), Confirmation, ui::Icon::Question, QMessageBox::Yes);
        goTo(1, 1);
        button(4)->click();
        QVERIFY(script.done());
        QCOMPARE(grid().Rows(), 2);
        QCOMPARE(cell(1, 0), QStringLiteral("1"));
        QVERIFY(!entry().HasLineEntries(1));
    }

    // In the department "l'b" becomes "LB": capitals, and the apostrophe dropped. In the quantity
    // the letter, minus, comma and apostrophe are dropped, while digits, point and slash stay,
    // which turns "1a-2,.5/3'" into "12.5/3".
    void typedKeysAreFilteredByColumn()
    {
        QVERIFY(open());
        // Fetched once and used for both columns: the grid moves one editor from cell to cell.
        QLineEdit *editor = grid().editor();
        QTest::keyClicks(editor, QStringLiteral("l'b"));
        QCOMPARE(editor->text(), QStringLiteral("LB"));
        lines({line(QStringLiteral("LB"), QStringLiteral("CBC"))});
        goTo(1, 4);
        // The cell already holds the quantity 1 from line(), which would otherwise stand in front
        // of the typed keys.
        editor->clear();
        QTest::keyClicks(editor, QStringLiteral("1a-2,.5/3'"));
        QCOMPARE(editor->text(), QStringLiteral("12.5/3"));
    }

    // Opened again for another admission while lines are typed, it asks; No keeps the old admission.
    void reopenedForAnotherAdmissionAsksBeforeClearing_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    // The question comes up inside the second open(), so its answer is queued before that call and
    // not before a click.
    void reopenedForAnotherAdmissionAsksBeforeClearing()
    {
        QFETCH(bool, yes);
        QVERIFY(open());
        lines({line(QStringLiteral("LB"), QStringLiteral("CBC"))});
        MessageScript script;
        script.expectMessage(ClearEntries, Confirmation, ui::Icon::Question, yes ? QMessageBox::Yes : QMessageBox::No);
        QVERIFY(open(admission(QStringLiteral("2612002"))));
        QVERIFY(script.done());
        // The second open() goes to the existing screen and does not add another beside it.
        QCOMPARE(m_main->findChildren<frmCashAssessment *>().size(), 1);
        // The context and the field on the screen have to change together or not at all; if they
        // parted, lines could be saved under an admission other than the one shown.
        QCOMPARE(screen()->context().IdNum, yes ? QStringLiteral("2612002") : QStringLiteral("2612001"));
        QCOMPARE(screen()->findChild<QLineEdit *>(QStringLiteral("txtId"))->text(), screen()->context().IdNum);
        QCOMPARE(entry().HasLineEntries(1), !yes);
    }

    // Each row names the one message its grid leads to. A line with an item is refused by a
    // message naming that item, a line with only a department by the general one.
    void theChecksRefuseBeforeAnythingIsWritten_data()
    {
        QTest::addColumn<QList<ChargeLine>>("rows");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        ChargeLine noQuantity = line(QStringLiteral("LB"), QStringLiteral("CBC"));
        noQuantity.Quantity.clear();
        ChargeLine departmentOnly;
        departmentOnly.DeptCode = QStringLiteral("LB");
        // Price 0 and an empty amount leave a procedure incomplete here, since the setting that
        // allows zero for procedures is not switched on.
        ChargeLine noAmount = line(QStringLiteral("OR"), QStringLiteral("P100"), QStringLiteral("1"), QStringLiteral("0"), QString());
        QTest::newRow("blank grid") << QList<ChargeLine>{} << "Can't save a blank charge! Please enter a charge first."
                                    << int(ui::Icon::Warning);
        QTest::newRow("no quantity, other lines complete")
            << QList<ChargeLine>{line(QStringLiteral("LB"), QStringLiteral("A")), noQuantity}
            << "Please enter quantity to request for Item CBC." << int(ui::Icon::Information);
        QTest::newRow("no description") << QList<ChargeLine>{departmentOnly} << "Can't save a blank data! Please enter assessment first."
                                        << int(ui::Icon::Warning);
        // The incomplete line stands between two complete ones, so looking at just the first or
        // last line would let it through.
        QTest::newRow("incomplete line with an item")
            << QList<ChargeLine>{line(QStringLiteral("LB"), QStringLiteral("A")), noAmount, line(QStringLiteral("LB"), QStringLiteral("B"))}
            << "Please complete the entry of Item P100." << int(ui::Icon::Information);
    }
    void theChecksRefuseBeforeAnythingIsWritten()
    {
        QFETCH(QList<ChargeLine>, rows);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QVERIFY(open());
        if (!rows.isEmpty()) {
            // Filled by hand instead of with lines(), so no blank line follows the given ones and
            // the grid holds exactly the rows under test, plus the titles.
            grid().setRows(int(rows.size()) + 1);
            for (int i = 0; i < rows.size(); ++i)
                entry().setLine(i + 1, rows.at(i));
        }
        MessageScript script;
        // The icon went through the data table as an int and is turned back into the enum here.
        script.expectMessage(message, Notification, ui::Icon(icon));
        button(0)->click();
        QVERIFY(script.done());
        QCOMPARE(written(), 0);
        // An unchanged counter shows that the refusal came before a number was taken.
        QCOMPARE(assessNum(), 800);
        // The entries are still in the grid after a refusal, so the user can complete them.
        QCOMPARE(grid().Rows(), rows.isEmpty() ? 2 : int(rows.size()) + 1);
    }

    // Two lines, one of them "OR": the requesting doctor on each, one number, the grid reset, the slip
    // printed from this assessment's rows only (another workstation's stay in the buffer).
    void aSaveWritesTheLinesAndPrintsTheSlip()
    {
        // A row left under another number, OR799, in the table the slip is printed from. It must
        // neither show on the slip nor be deleted by the save.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbORAssessPrint (AssessNum, RevenueID, ItemID, Description, Quantity, Amount) "
                                         "VALUES ('OR799', 'LB', 'X9', 'Another slip', 9, 99)")));
        QVERIFY(open());
        lines({line(QStringLiteral("OR"), QStringLiteral("P100"), QStringLiteral("1"), QStringLiteral("15000"), QStringLiteral("15000")),
               line(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("2"), QStringLiteral("350"), QStringLiteral("700"))});
        MessageScript script;
        expectSigning(script);
        // Queued after the signing, as the doctor is asked for once the user has signed. One
        // dialog serves both lines.
        expectRequestingDoctor(script);
        button(0)->click();
        QVERIFY(script.done());
        QCOMPARE(assessNum(), 801);
        // rowsOf() joins columns with a bar and rows with a line break. The "LB" line carries D100
        // too, although only the "OR" line makes the screen ask for a doctor.
        QCOMPARE(::rowsOf(m_db, QStringLiteral("SELECT Refnum, RevenueID, ItemID, RequestDocID, UserID FROM BILLING..tbCashAssessment "
                                               "ORDER BY AssessmentID")),
                 QStringLiteral("OR800|OR|P100|D100|RN100\nOR800|LB|CBC|D100|RN100"));
        QCOMPARE(grid().Rows(), 2);
        QVERIFY(!entry().HasLineEntries(1));
        // The session outlives the save, so a code left there could be picked up by the next
        // assessment.
        QVERIFY(core::session().RequestingDoctorCode.isEmpty());
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbORAssessPrint WHERE AssessNum = 'OR799'")).toInt(), 1);
        QVERIFY(viewer());
        QCOMPARE(viewer()->windowTitle(), QStringLiteral("Print Assessment Slip"));
        // The report's pages are turned into text and compared with the named reference under the
        // test source directory.
        QVERIFY(matchesReference(reports::CurrentReport()->pages(m_db.conn())->dump(), QStringLiteral(SURGIVANT_TEST_SOURCE_DIR),
                                 QStringLiteral("assessment_slip_blank_form")));
    }

    // The slip comes first: when its viewer shows, the list stands as before the save; it then lists
    // the new line.
    void theSlipShowsBeforeTheListIsReadAgain()
    {
        QVERIFY(addListedLines());
        QVERIFY(open());
        // The list is filled some time after open() returns, so the count is waited for: five
        // lines and the titles.
        QTRY_COMPARE(list()->Rows(), 6);
        lines({line(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("2"), QStringLiteral("350"), QStringLiteral("700"))});
        // -1 stands for "no viewer seen yet". It also makes the watch keep the count from the
        // first Show, in case the viewer gets another one later.
        int listedAtTheSlip = -1;
        const ShowWatch watch([&](QObject *shown) {
            if (qobject_cast<reports::frmReportViewer *>(shown) && listedAtTheSlip < 0)
                listedAtTheSlip = list()->Rows();
        });
        MessageScript script;
        expectSigning(script);
        button(0)->click();
        QVERIFY(script.done());
        QVERIFY(viewer());
        QCOMPARE(listedAtTheSlip, 6);
        // One more than before, for the new line. Read without waiting: the reload has finished by
        // the time the click returns.
        QCOMPARE(list()->Rows(), 7);
        QVERIFY(listRow(QStringLiteral("OR800"), QStringLiteral("CBC")) > 0);
    }

    // Without an "OR" line the doctor is not asked and both arguments are empty; with printing off no
    // slip shows.
    void withoutAnORLineNoDoctorIsAskedAndNothingPrintsWhenOff()
    {
        // Only the printing is switched off; the save itself has to go through as usual.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsPrintChargeSlip = 0")));
        QVERIFY(open());
        lines({line(QStringLiteral("LB"), QStringLiteral("CBC"))});
        MessageScript script;
        expectSigning(script);
        button(0)->click();
        QVERIFY(script.done());
        // COALESCE makes a null and an empty text look alike, so the case accepts either for the
        // doctor's code and name.
        QCOMPARE(::rowsOf(m_db, QStringLiteral("SELECT Refnum, COALESCE(RequestDocID, '') || '/' || COALESCE(RequestDocName, '') "
                                               "FROM BILLING..tbCashAssessment")),
                 QStringLiteral("OR800|/"));
        QVERIFY(!viewer());
        // With printing off, the table the slip is printed from is not filled either.
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbORAssessPrint")), 0);
    }

    // A statement of the save fails: nothing is written, no number is used, the grid stays for another
    // try, and the error box tells why.
    void aFailedSaveKeepsTheGridAndWritesNothing()
    {
        QVERIFY(open());
        // The oxygen reading, written after the first line, cannot be stored.
        m_db.conn().executeScript(QStringLiteral("DROP TABLE STATION..tbNurseOxygenMonitoring"));
        lines({line(QStringLiteral("LB"), QStringLiteral("A")), oxygenLine(), line(QStringLiteral("LB"), QStringLiteral("B"))});
        MessageScript script;
        expectSigning(script);
        // Queued after the signing, since the failure shows only once the writing has begun.
        script.expectErrorBox();
        button(0)->click();
        QVERIFY(script.done());
        QCOMPARE(written(), 0);
        QCOMPARE(assessNum(), 800);
        QCOMPARE(cell(3, 2), QStringLiteral("B"));
        // The oxygen line keeps its reading too, so it does not have to be entered again.
        QCOMPARE(cell(2, 12), QStringLiteral("2000"));
        // The save button has to be usable after a failure, or there would be no way to try again.
        QVERIFY(button(0)->isEnabled());
        QVERIFY(!viewer());
    }

    // Without the counter row nothing can be numbered: the save says so, writes nothing and keeps the grid.
    void withoutACounterRowTheSaveSaysSoAndWritesNothing()
    {
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbORChargeSlip")));
        QVERIFY(open());
        lines({line(QStringLiteral("LB"), QStringLiteral("CBC"))});
        MessageScript script;
        expectSigning(script);
        // Comes after the signing: the number is not looked for until the user has confirmed and
        // signed.
        script.expectMessage(QStringLiteral("No chargeslip sequence number set for Station OR."), Notification, ui::Icon::Information);
        button(0)->click();
        QVERIFY(script.done());
        QCOMPARE(written(), 0);
        QCOMPARE(cell(1, 2), QStringLiteral("CBC"));
        QVERIFY(!viewer());
    }

    // The list of the admission's lines, read when the screen opens: eleven columns from column 1 and
    // the status last; without lines the list is off and says so.
    void theListShowsTheAdmissionsLines()
    {
        // An admission without lines, to start with the empty list. The lines inserted further
        // down belong to the default admission.
        QVERIFY(open(admission(QStringLiteral("2612050"))));
        QTRY_VERIFY(screen()->findChild<QLineEdit *>(QStringLiteral("txtMessage"))->isVisible());
        QVERIFY(!list()->isEnabled());
        QVERIFY(!named("cmdOption0")->isEnabled());
        QVERIFY(!named("cmdOption1")->isEnabled());
        // The titles of the shown columns stand over the empty list as over a filled one.
        const auto titles = [this] {
            // Columns of width 0 are hidden and skipped, and column 0 is left out, so the result
            // is the titles a user sees, from left to right.
            QStringList shown;
            for (int col = 1; col < list()->Cols(); ++col)
                if (list()->ColWidth(col) > 0)
                    shown << list()->TextMatrix(0, col);
            return shown;
        };
        QTRY_COMPARE(list()->Cols(), 12);
        const QStringList empty = titles();
        QVERIFY(addListedLines());
        // The same screen is opened for the other admission. No entry lines have been typed, so it
        // asks nothing and no script is needed.
        QVERIFY(open());
        QTRY_VERIFY(list()->isEnabled());
        QCOMPARE(empty, titles());
        QCOMPARE(empty.first(), QStringLiteral("RefNo"));
        QCOMPARE(empty.last(), QStringLiteral("Status"));
        QVERIFY(!screen()->findChild<QLineEdit *>(QStringLiteral("txtMessage"))->isVisible());
        // Five lines and the titles: the line of admission 2612099 is not among them.
        QCOMPARE(list()->Rows(), 6);
        QCOMPARE(list()->Cols(), 12);
        const int row = listRow(QStringLiteral("OR701"), QStringLiteral("UA"));
        QVERIFY(row > 0);
        QCOMPARE(list()->TextMatrix(row, 3), QStringLiteral("LB"));
        QCOMPARE(list()->TextMatrix(row, 5), QStringLiteral("Urinalysis"));
        QCOMPARE(list()->TextMatrix(row, 11), QStringLiteral("REVOKED"));
        // A receipt number takes the place of a status word in the last column, while a line with
        // neither receipt nor revoke date reads "PENDING".
        QCOMPARE(list()->TextMatrix(listRow(QStringLiteral("OR698"), QStringLiteral("CBC")), 11), QStringLiteral("OR-558812"));
        QCOMPARE(list()->TextMatrix(listRow(QStringLiteral("OR700"), QStringLiteral("CBC")), 11), QStringLiteral("PENDING"));
        QVERIFY(named("cmdOption1")->isVisible());
    }

    // A click sets the buttons by the line's status, whatever its letter case.
    void aClickSetsTheButtonsByTheStatus_data()
    {
        // "Revoke" is offered for pending and revoked lines, the credit memo for processed ones.
        // "Reprint" follows the setting for printing slips and not the status: it is on even for a
        // revoked line, where the refusal comes on the click.
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("printSlip");
        QTest::addColumn<bool>("revoke");
        QTest::addColumn<bool>("creditMemo");
        QTest::addColumn<bool>("reprint");
        QTest::newRow("PENDING") << "OR700" << "CBC" << true << true << false << true;
        QTest::newRow("REVOKED") << "OR701" << "UA" << true << true << false << true;
        QTest::newRow("Given") << "OR699" << "P100" << true << false << true << true;
        QTest::newRow("receipt") << "OR698" << "CBC" << true << false << true << true;
        QTest::newRow("no slips printed") << "OR700" << "CBC" << false << true << false << false;
    }
    void aClickSetsTheButtonsByTheStatus()
    {
        QFETCH(QString, number);
        QFETCH(QString, item);
        QFETCH(bool, printSlip);
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsPrintChargeSlip = ?"), {printSlip ? 1 : 0}));
        QVERIFY(addListedLines());
        QVERIFY(open());
        QTRY_VERIFY(list()->isEnabled());
        clickRow(listRow(number, item));
        // Visible and enabled are both held against the same column: a button that does not apply
        // is hidden and switched off too.
        QTEST(named("cmdOption1")->isVisible(), "revoke");
        QTEST(named("cmdOption1")->isEnabled(), "revoke");
        QTEST(named("cmdCashCM")->isVisible(), "creditMemo");
        QTEST(named("cmdCashCM")->isEnabled(), "creditMemo");
        QTEST(named("cmdOption0")->isEnabled(), "reprint");
    }

    // The refusals of a reprint and a revoke, the validation's questions, the right: each path writes
    // nothing but the revoke that passes them all.
    void reprintAndRevokeRefuseByStatus_data()
    {
        // The answers are a comma-separated list in the order the boxes appear, and "shown" is
        // either a keyword for a closing message or its full text. "after" is what status() gives,
        // so processed lines end as "open".
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("after");
        const QString revokedReprint = QStringLiteral("You can't print this assessment. This assessment is already REVOKED.");
        // The line is refused before a sign-in is asked for, so there are no answers to give.
        QTest::newRow("reprint REVOKED") << "reprint" << "OR701" << "UA" << "" << revokedReprint << "REVOKED";
        QTest::newRow("reprint, validation cancelled, No") << "reprint" << "OR699" << "P100" << "cancel,V:no" << "" << "open";
        QTest::newRow("revoke REVOKED") << "double" << "OR701" << "UA" << "" << "revoked" << "REVOKED";
        QTest::newRow("revoke Given") << "double" << "OR699" << "P100" << "" << "processed" << "open";
        QTest::newRow("revoke receipt") << "double" << "OR698" << "CBC" << "" << "processed" << "open";
        QTest::newRow("revoke, No") << "revoke" << "OR700" << "CBC" << "Q:no" << "" << "open";
        QTest::newRow("revoke, validation cancelled, No") << "revoke" << "OR700" << "CBC" << "Q:yes,cancel,V:no" << "" << "open";
        // The sign-in itself succeeds with RN100. The refusal comes from the right that user does
        // not hold, and only after the question and the validation.
        QTest::newRow("revoke without right 22") << "revoke" << "OR700" << "CBC" << "Q:yes,RN100" << "right" << "open";
        // Yes after a cancelled validation leads back to the validation, where RN200 then signs
        // with right 22. This is the one row that ends in a revoke.
        QTest::newRow("revoke, validation cancelled, Yes") << "revoke" << "OR700" << "CBC" << "Q:yes,cancel,V:yes,RN200" << "" << "REVOKED";
    }
    void reprintAndRevokeRefuseByStatus()
    {
        QFETCH(QString, action);
        QFETCH(QString, number);
        QFETCH(QString, item);
        QFETCH(QString, answers);
        QFETCH(QString, shown);
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN200"), QStringLiteral("secret"), QStringLiteral("|22|")));
        QVERIFY(addListedLines());
        QVERIFY(open());
        QTRY_VERIFY(list()->isEnabled());
        const int row = listRow(number, item);
        // Selects the line and sets the buttons by its status. For a processed line that hides
        // "Revoke", so the rows that expect a refusal double-click the line instead.
        clickRow(row);
        MessageScript script;
        const QString text = list()->TextMatrix(row, 5);
        const bool reprint = action == u"reprint";
        // Q: the revoke's question; V: the question after a cancelled validation; cancel; a user signing.
        for (const QString &answer : answers.split(u',', Qt::SkipEmptyParts)) {
            const QMessageBox::StandardButton button = answer.endsWith(u"yes") ? QMessageBox::Yes : QMessageBox::No;
            if (answer.startsWith(u"Q:"))
                script.expectMessage(QStringLiteral("Are you sure you want to revoke ") + text + QStringLiteral("?"),
                                     Confirmation, ui::Icon::Question, button);
            else if (answer.startsWith(u"V:"))
                script.expectMessage(reprint ? QStringLiteral("Can't reprint this assessment! \r\nAre you sure you want to reprint this assessment?")
                                             : QStringLiteral("Selected Assessment(s) will not be cancelled! \r\nAre you sure you want to revoke this assessment?"),
                                     Confirmation, ui::Icon::Information, button);
            else if (answer == u"cancel")
                validation::expectValidationCancelled(script);
            else
                validation::expectValidation(script, answer, QStringLiteral("secret"), QStringLiteral("WRONG PATIENT"));
        }
        // The closing message comes after the answers queued above, so it is added last. An empty
        // "shown" queues nothing, and the action has to end without a further box.
        if (shown == u"revoked")
            script.expectMessage(QStringLiteral("Can't revoke this assessment! It is already been REVOKED."), Notification, ui::Icon::Warning);
        else if (shown == u"processed")
            script.expectMessage(QStringLiteral("Can't revoke this assessment! It is already been PROCESSED by the CASHIER."),
                                 Notification, ui::Icon::Warning);
        else if (shown == u"right")
            script.expectMessage(QStringLiteral("Sorry, you don't have access right to revoke assessments."), Notification,
                                 ui::Icon::Information);
        else if (!shown.isEmpty())
            script.expectMessage(shown, Notification, ui::Icon::Warning);
        if (action == u"double")
            clickRow(row, true);
        else
            named(reprint ? "cmdOption0" : "cmdOption1")->click();
        QVERIFY(script.done());
        // No row carries a reprint through to the end, so a viewer here would mean that a refusal
        // or a cancelled sign-in was passed over.
        QVERIFY(!viewer());
        QTEST(status(number, item), "after");
    }

    // " PENDING " is matched despite its blanks. Text that is neither pending nor revoked counts
    // as processed, which is how both "Given" and a receipt number such as "OR-558812" end up
    // there. The enum goes through the table as an int.
    void theStatusIsReadWithoutRegardToLetterCase_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("kind");
        QTest::newRow("PENDING") << " PENDING " << int(assessments::LineStatus::Pending);
        QTest::newRow("pending") << "pending" << int(assessments::LineStatus::Pending);
        QTest::newRow("REVOKED") << "REVOKED" << int(assessments::LineStatus::Revoked);
        QTest::newRow("Given") << "Given" << int(assessments::LineStatus::Processed);
        QTest::newRow("receipt") << "OR-558812" << int(assessments::LineStatus::Processed);
    }
    void theStatusIsReadWithoutRegardToLetterCase()
    {
        QFETCH(QString, status);
        QTEST(int(assessments::lineStatus(status)), "kind");
    }

    // A revoke: the line revoked by the transaction user with the reason, the list read again with its
    // new status and "Revoke" off until the next click.
    void aRevokeWritesTheLineAndReloadsTheList()
    {
        // RN100 lacks right 22, so a second user signs the revoke. That also shows that the name
        // written is the signer's and not that of the user logged in to the session.
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN200"), QStringLiteral("secret"), QStringLiteral("|22|")));
        QVERIFY(addListedLines());
        QVERIFY(open());
        QTRY_VERIFY(list()->isEnabled());
        clickRow(listRow(QStringLiteral("OR700"), QStringLiteral("CBC")));
        MessageScript script;
        script.expectMessage(QStringLiteral("Are you sure you want to revoke Complete blood count?"), Confirmation,
                             ui::Icon::Question, QMessageBox::Yes);
        validation::expectValidation(script, QStringLiteral("RN200"), QStringLiteral("secret"), QStringLiteral("WRONG PATIENT"));
        named("cmdOption1")->click();
        QVERIFY(script.done());
        // Two rows come back. The first is OR700, just revoked; the second is the OR701 urinalysis
        // line, which was inserted with a revoke date but no user or reason and so reads as a bare
        // "|".
        QCOMPARE(::rowsOf(m_db, QStringLiteral("SELECT RevokedBy, RevokeRemarks FROM BILLING..tbCashAssessment WHERE RevokeDate IS NOT NULL "
                                               "ORDER BY AssessmentID")),
                 QStringLiteral("RN200|WRONG PATIENT\n|"));
        // The row is looked up again, as its place may have changed when the list was read anew.
        QCOMPARE(list()->TextMatrix(listRow(QStringLiteral("OR700"), QStringLiteral("CBC")), 11), QStringLiteral("REVOKED"));
        QVERIFY(!named("cmdOption1")->isEnabled());
    }

    // A reprint of a processed line: the slip of its assessment, dated with the line's own time in both
    // places, the second doctor as the requesting one, marked as a reprinted copy.
    void aReprintShowsTheLinesSlip()
    {
        QVERIFY(addListedLines());
        QVERIFY(open());
        QTRY_VERIFY(list()->isEnabled());
        // The line with "Given" in place of a receipt number; being processed does not stand in
        // the way of a reprint.
        clickRow(listRow(QStringLiteral("OR699"), QStringLiteral("P100")));
        MessageScript script;
        // RN100 is enough here: a reprint asks for a sign-in but not for the right 22 that a
        // revoke needs.
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
        named("cmdOption0")->click();
        QVERIFY(script.done());
        QVERIFY(viewer());
        QCOMPARE(viewer()->windowTitle(), QStringLiteral("Reprint Assessment Slip"));
        QVERIFY(matchesReference(reports::CurrentReport()->pages(m_db.conn())->dump(), QStringLiteral(SURGIVANT_TEST_SOURCE_DIR),
                                 QStringLiteral("assessment_slip_reprint")));
    }

    // The first click answers No and the screen has to be there still, which the second click then
    // needs in order to leave it with Yes.
    void exitAsksFirst()
    {
        QVERIFY(open());
        MessageScript script;
        script.expectMessage(QStringLiteral("Are you sure to leave Cash Assessment?"), Confirmation, ui::Icon::Question, QMessageBox::No);
        button(2)->click();
        QVERIFY(script.done());
        QVERIFY(screen());
        script.expectMessage(QStringLiteral("Are you sure to leave Cash Assessment?"), Confirmation, ui::Icon::Question, QMessageBox::Yes);
        button(2)->click();
        QVERIFY(script.done());
        // Closing may delete the screen or merely hide it, and perhaps not at once, so either
        // outcome is accepted and waited for.
        QTRY_VERIFY(!screen() || !screen()->isVisible());
    }
};

// The test class is declared in a source file and not in a header, so its moc output has to be
// included after it; otherwise the meta-object code that Q_OBJECT calls for would not be linked
// in.
SURGIVANT_TEST_MAIN(tst_frmCashAssessment)
#include "tst_frmCashAssessment.moc"
