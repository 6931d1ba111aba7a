#include "AssessmentsScreens.h"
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
const QString Verify = QStringLiteral("Please verify that the item(s) entered are true and correct. Especially the Department "
                                      "Code and the Item Code of the Procedure/Item.")
                       + QStringLiteral("\n\r") + QStringLiteral("Do you want to proceed in saving these charge(s)?");
const QString ClearEntries = QStringLiteral("Entered data will be cleared. Do you want to continue?");

// What the chart hands the screen for an admission.
core::ScreenProperties admission(const QString &idNum = QStringLiteral("2612001"))
{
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

ChargeLine line(const QString &dept, const QString &item, const QString &quantity = QStringLiteral("1"),
                const QString &price = QStringLiteral("100"), const QString &amount = QStringLiteral("100"))
{
    return assessmentLine(dept, item, quantity, price, amount);
}

} // namespace

class tst_frmCashAssessment : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    std::unique_ptr<QMainWindow> m_main;

    frmCashAssessment *screen() const { return m_main->findChild<frmCashAssessment *>(); }
    charges::ChargeEntryGrid &entry() const { return screen()->entryGrid(); }
    controls::FlexGrid &grid() const { return entry().grid(); }
    QString cell(int row, int col) const { return grid().TextMatrix(row, col); }
    QPushButton *button(int index) const { return screen()->findChild<QPushButton *>(QStringLiteral("Command1%1").arg(index)); }
    QString prompt() const { return screen()->findChild<QLabel *>(QStringLiteral("lblMessage"))->text(); }
    void lines(std::initializer_list<ChargeLine> given) { fillEntryLines(entry(), given); }
    void goTo(int row, int col)
    {
        grid().setRow(row);
        grid().setCol(col);
        entry().EnterCell();
    }
    bool open(const core::ScreenProperties &properties = admission())
    {
        core::screens().open(QStringLiteral("frmCashAssessment"), m_main.get(), properties);
        return screen() != nullptr;
    }
    QStringList numbers() const
    {
        QStringList n;
        for (int row = 1; row < grid().Rows(); ++row)
            n << cell(row, 0);
        return n;
    }
    qint64 assessNum() { return m_db.scalar(QStringLiteral("SELECT AssessNum FROM STATION..tbORChargeSlip")).toLongLong(); }
    int written() { return m_db.count(QStringLiteral("BILLING..tbCashAssessment")); }
    reports::frmReportViewer *viewer() const
    {
        const auto viewers = m_main->findChildren<reports::frmReportViewer *>();
        return viewers.isEmpty() ? nullptr : viewers.last();
    }
    void expectSigning(MessageScript &script)
    {
        script.expectMessage(Verify, QStringLiteral("Important Message"), ui::Icon::Information, QMessageBox::Yes);
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
    }
    void expectRequestingDoctor(MessageScript &script)
    {
        script.expectDialog<core::frmRequestingDoctor>([](core::frmRequestingDoctor &form) {
            core::session().RequestingDoctorCode = QStringLiteral("D100");
            core::session().RequestingDoctorName = QStringLiteral("Dela Cruz, Jose");
            form.done(QDialog::Accepted);
        });
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(addChargingStation(m_db));
        QVERIFY(setAssessmentCounters(m_db));
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM PASSWORD..tbpasswordmain")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("|3|")));
        QVERIFY(validation::addOperatingRoomStation(m_db));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, clientname, IsShowAmount, IsPrintChargeSlip) "
                                         "VALUES ('H', 'H', 1, 1)")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, SectionID) "
                                         "VALUES ('P100', 'Appendectomy', 'OR', 'PRC'), ('OX01', 'Oxygen per 100 PSI', 'OX', NULL), "
                                         "('CBC', 'Complete blood count', 'LB', NULL)")));
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 26), QTime(14, 30, 5)));
        assessments::registerAssessmentsScreens();
        m_main = std::make_unique<QMainWindow>();
        auto *area = new QMdiArea;
        m_main->setCentralWidget(area);
        m_main->resize(1366, 768);
        m_main->show();
        reports::setContext({&m_db.conn(), QStringLiteral("Mercy Valley General Hospital"),
                             QStringLiteral("12 Rizal Avenue, Pasig"), area});
    }
    void cleanup()
    {
        m_main.reset();
        reports::resetEngine();
        m_db.close();
    }

    void opensOnOneNumberedLineWithTheDepartmentPrompt()
    {
        QVERIFY(open());
        QCOMPARE(screen()->windowTitle(), QStringLiteral("Cash Assessment Entry"));
        QCOMPARE(screen()->findChild<QLineEdit *>(QStringLiteral("txtPatient"))->text(), QStringLiteral("DELA CRUZ, JUAN"));
        QCOMPARE(grid().Rows(), 2);
        QCOMPARE(grid().Cols(), 15);
        QCOMPARE(cell(1, 0), QStringLiteral(" 1"));
        QCOMPARE(grid().ColWidth(3), 4000);
        QCOMPARE(grid().ColWidth(5), 1000);
        QCOMPARE(grid().ColWidth(10), 1);
        QCOMPARE(grid().ColWidth(14), 0);
        QVERIFY(grid().isEditorOpen());
        QCOMPARE(grid().Col(), 1);
        QCOMPARE(prompt(), QStringLiteral("Enter Department Code."));
        QVERIFY(!screen()->findChild<QPushButton *>(QStringLiteral("cmdCDF"))->isVisible());
        QVERIFY(!screen()->findChild<controls::FlexGrid *>(QStringLiteral("mshflexList"))->isEnabled());
    }

    // Which cells of a line take the editor, and the prompt it shows there.
    void theUnitPriceOpensByDepartmentAndSetting_data()
    {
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
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowEditAmount = ?"), {allowEditAmount}));
        QVERIFY(addSetting(m_db, QStringLiteral("EditORAmount"), editORAmount ? QStringLiteral("1") : QStringLiteral("0")));
        QVERIFY(open());
        lines({line(dept, QStringLiteral("X1"))});
        goTo(1, 5);
        QTEST(grid().isEditorOpen(), "open");
        if (grid().isEditorOpen())
            QCOMPARE(prompt(), QStringLiteral("Enter unit price."));
        goTo(1, 4);
        QVERIFY(grid().isEditorOpen());
        QCOMPARE(prompt(), QStringLiteral("Enter quantity to charge."));
        for (int col : {0, 3, 6, 7}) {
            goTo(1, col);
            QVERIFY2(!grid().isEditorOpen(), qPrintable(QString::number(col)));
        }
        // A line is typed from the left: no item without a department, nothing right of the description
        // without one.
        goTo(2, 2);
        QVERIFY(!grid().isEditorOpen());
        grid().setTextMatrix(2, 1, QStringLiteral("LB"));
        goTo(2, 2);
        QVERIFY(grid().isEditorOpen());
        QCOMPARE(prompt(), QStringLiteral("Enter the Service Code or First letters of Service Name then Press the <Enter> Key"));
        goTo(2, 4);
        QVERIFY(!grid().isEditorOpen());
    }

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
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsShowAmount = ?, IsAllowZeroAmountForORProcedures = ?"),
                          {showAmount, zeroForProcedures}));
        QVERIFY(open());
        lines({line(dept, item, QStringLiteral("1"), price, amount)});
        QTEST(entry().IsLineComplete(1), "complete");
    }

    // Completing the last line appends one while the grid holds fewer than AssessmentMaxItems.
    void theGridHoldsAtMostAssessmentMaxItemsLines_data()
    {
        QTest::addColumn<int>("most");
        QTest::addColumn<int>("rowsAfterThird");
        QTest::newRow("no limit") << 0 << 5;
        QTest::newRow("three") << 3 << 4;
    }
    void theGridHoldsAtMostAssessmentMaxItemsLines()
    {
        QFETCH(int, most);
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNursing_Settings (AssessmentMaxItems) VALUES (?)"), {most}));
        QVERIFY(open());
        lines({line(QStringLiteral("LB"), QStringLiteral("A")), line(QStringLiteral("LB"), QStringLiteral("B"))});
        // The blank third line gets its item and quantity, and Enter on the quantity ends it.
        entry().setLine(3, line(QStringLiteral("LB"), QStringLiteral("C")));
        grid().setTextMatrix(3, 0, QStringLiteral(" 3"));
        goTo(3, 4);
        entry().AdvanceAfterEntry(4);
        QTEST(grid().Rows(), "rowsAfterThird");
        if (grid().Rows() == 5)
            QCOMPARE(cell(4, 0), QStringLiteral(" 4"));
        // At the end of the last line the editor goes to its department, or the new line's.
        QCOMPARE(grid().Row(), most == 3 ? 3 : 4);
        QCOMPARE(grid().Col(), 1);
    }

    void f3IgnoreAndDeleteNumberTheLines()
    {
        QVERIFY(open());
        lines({line(QStringLiteral("LB"), QStringLiteral("A")), line(QStringLiteral("LB"), QStringLiteral("B")),
               line(QStringLiteral("LB"), QStringLiteral("C")), line(QStringLiteral("LB"), QStringLiteral("D"))});
        QCOMPARE(entry().LineCounter(), 5);
        // F3 on line 4 of five.
        goTo(4, 1);
        QTest::keyClick(grid().editor(), Qt::Key_F3);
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
        grid().setRows(2);
        script.expectMessage(QStringLiteral("Are you sure to delete this entry?"), Confirmation, ui::Icon::Question, QMessageBox::Yes);
        goTo(1, 1);
        button(4)->click();
        QVERIFY(script.done());
        QCOMPARE(grid().Rows(), 2);
        QCOMPARE(cell(1, 0), QStringLiteral("1"));
        QVERIFY(!entry().HasLineEntries(1));
    }

    void typedKeysAreFilteredByColumn()
    {
        QVERIFY(open());
        QLineEdit *editor = grid().editor();
        QTest::keyClicks(editor, QStringLiteral("l'b"));
        QCOMPARE(editor->text(), QStringLiteral("LB"));
        lines({line(QStringLiteral("LB"), QStringLiteral("CBC"))});
        goTo(1, 4);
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
    void reopenedForAnotherAdmissionAsksBeforeClearing()
    {
        QFETCH(bool, yes);
        QVERIFY(open());
        lines({line(QStringLiteral("LB"), QStringLiteral("CBC"))});
        MessageScript script;
        script.expectMessage(ClearEntries, Confirmation, ui::Icon::Question, yes ? QMessageBox::Yes : QMessageBox::No);
        QVERIFY(open(admission(QStringLiteral("2612002"))));
        QVERIFY(script.done());
        QCOMPARE(m_main->findChildren<frmCashAssessment *>().size(), 1);
        QCOMPARE(screen()->context().IdNum, yes ? QStringLiteral("2612002") : QStringLiteral("2612001"));
        QCOMPARE(screen()->findChild<QLineEdit *>(QStringLiteral("txtId"))->text(), screen()->context().IdNum);
        QCOMPARE(entry().HasLineEntries(1), !yes);
    }

    void theChecksRefuseBeforeAnythingIsWritten_data()
    {
        QTest::addColumn<QList<ChargeLine>>("rows");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        ChargeLine noQuantity = line(QStringLiteral("LB"), QStringLiteral("CBC"));
        noQuantity.Quantity.clear();
        ChargeLine departmentOnly;
        departmentOnly.DeptCode = QStringLiteral("LB");
        ChargeLine noAmount = line(QStringLiteral("OR"), QStringLiteral("P100"), QStringLiteral("1"), QStringLiteral("0"), QString());
        QTest::newRow("blank grid") << QList<ChargeLine>{} << "Can't save a blank charge! Please enter a charge first."
                                    << int(ui::Icon::Warning);
        QTest::newRow("no quantity, other lines complete")
            << QList<ChargeLine>{line(QStringLiteral("LB"), QStringLiteral("A")), noQuantity}
            << "Please enter quantity to request for Item CBC." << int(ui::Icon::Information);
        QTest::newRow("no description") << QList<ChargeLine>{departmentOnly} << "Can't save a blank data! Please enter assessment first."
                                        << int(ui::Icon::Warning);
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
            grid().setRows(int(rows.size()) + 1);
            for (int i = 0; i < rows.size(); ++i)
                entry().setLine(i + 1, rows.at(i));
        }
        MessageScript script;
        script.expectMessage(message, Notification, ui::Icon(icon));
        button(0)->click();
        QVERIFY(script.done());
        QCOMPARE(written(), 0);
        QCOMPARE(assessNum(), 800);
        QCOMPARE(grid().Rows(), rows.isEmpty() ? 2 : int(rows.size()) + 1);
    }

    // Two lines, one of them "OR": the requesting doctor on each, one number, the grid reset, the slip
    // printed from this assessment's rows only (another workstation's stay in the buffer).
    void aSaveWritesTheLinesAndPrintsTheSlip()
    {
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbORAssessPrint (AssessNum, RevenueID, ItemID, Description, Quantity, Amount) "
                                         "VALUES ('OR799', 'LB', 'X9', 'Another slip', 9, 99)")));
        QVERIFY(open());
        lines({line(QStringLiteral("OR"), QStringLiteral("P100"), QStringLiteral("1"), QStringLiteral("15000"), QStringLiteral("15000")),
               line(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("2"), QStringLiteral("350"), QStringLiteral("700"))});
        MessageScript script;
        expectSigning(script);
        expectRequestingDoctor(script);
        button(0)->click();
        QVERIFY(script.done());
        QCOMPARE(assessNum(), 801);
        QCOMPARE(::rowsOf(m_db, QStringLiteral("SELECT Refnum, RevenueID, ItemID, RequestDocID, UserID FROM BILLING..tbCashAssessment "
                                               "ORDER BY AssessmentID")),
                 QStringLiteral("OR800|OR|P100|D100|RN100\nOR800|LB|CBC|D100|RN100"));
        QCOMPARE(grid().Rows(), 2);
        QVERIFY(!entry().HasLineEntries(1));
        QVERIFY(core::session().RequestingDoctorCode.isEmpty());
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbORAssessPrint WHERE AssessNum = 'OR799'")).toInt(), 1);
        QVERIFY(viewer());
        QCOMPARE(viewer()->windowTitle(), QStringLiteral("Print Assessment Slip"));
        QVERIFY(matchesReference(reports::CurrentReport()->pages(m_db.conn())->dump(), QStringLiteral(SURGIVANT_TEST_SOURCE_DIR),
                                 QStringLiteral("assessment_slip_blank_form")));
    }

    // Without an "OR" line the doctor is not asked and both arguments are empty; with printing off no
    // slip shows.
    void withoutAnORLineNoDoctorIsAskedAndNothingPrintsWhenOff()
    {
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsPrintChargeSlip = 0")));
        QVERIFY(open());
        lines({line(QStringLiteral("LB"), QStringLiteral("CBC"))});
        MessageScript script;
        expectSigning(script);
        button(0)->click();
        QVERIFY(script.done());
        QCOMPARE(::rowsOf(m_db, QStringLiteral("SELECT Refnum, COALESCE(RequestDocID, '') || '/' || COALESCE(RequestDocName, '') "
                                               "FROM BILLING..tbCashAssessment")),
                 QStringLiteral("OR800|/"));
        QVERIFY(!viewer());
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
        script.expectErrorBox();
        button(0)->click();
        QVERIFY(script.done());
        QCOMPARE(written(), 0);
        QCOMPARE(assessNum(), 800);
        QCOMPARE(cell(3, 2), QStringLiteral("B"));
        QCOMPARE(cell(2, 12), QStringLiteral("2000"));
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
        script.expectMessage(QStringLiteral("No chargeslip sequence number set for Station OR."), Notification, ui::Icon::Information);
        button(0)->click();
        QVERIFY(script.done());
        QCOMPARE(written(), 0);
        QCOMPARE(cell(1, 2), QStringLiteral("CBC"));
        QVERIFY(!viewer());
    }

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
        QTRY_VERIFY(!screen() || !screen()->isVisible());
    }
};

SURGIVANT_TEST_MAIN(tst_frmCashAssessment)
#include "tst_frmCashAssessment.moc"
