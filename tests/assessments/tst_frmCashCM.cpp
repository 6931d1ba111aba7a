/*
 * Drives the cash credit memo dialog with mouse clicks and checks what it shows, asks, stores and
 * prints. Before each test init() builds a database, a main window and a print handler that keeps
 * the pages as text; cleanup() takes them down again. A test opens the memo for one receipt,
 * through openMemo() or the cash screen's own button, then selects lines in its grid and presses a
 * label. A MessageScript has to be filled before the press, because the dialogs it answers run
 * inside that press. Afterwards the grid, the advice table, the number counter and the captured
 * print are compared.
 */
#include "AssessmentsScreens.h"
#include "CashAssessmentFixture.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "PageDocument.h"
#include "ReferenceDump.h"
#include "ReportEngine.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "frmCashAssessment.h"
#include "frmCashCM.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>

using assessments::frmCashCM;

namespace {

// Captions of the expected message boxes: this one heads notices and refusals, the next one the
// question that follows a cancelled validation.
const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
// The expected text includes the blank, carriage return and line feed in the middle, so a change
// of the line break in the dialog has to be made here too.
const QString AskAgain = QStringLiteral("Selected item(s) to be Cash CM will not be saved! \r\n"
                                        "Are you sure you want to save this item(s) for Cash CM?");

// Column numbers are the same for TextMatrix() and for the model behind the grid. Rows are not:
// grid row 0 is the header, which the model leaves out, so grid row 3 is model row 2.
enum Column { PictureCol = 1, ItemCol = 2, StatusCol = 7, SelectedCol = 8 };

} // namespace

class tst_frmCashCM : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Parent of the memos and screens the tests open. A memo from openMemo() is also held by a
    // local unique_ptr, which destroys it at the end of the test, before cleanup() resets this
    // window, so it is not deleted twice.
    std::unique_ptr<QMainWindow> m_main;
    // One text dump per print, filled by the handler set in init(). The caption of the same print
    // stands at the same index in m_captions.
    QStringList m_printed;
    QStringList m_captions;

    // Looks the grid up by object name and dereferences it at once, so a renamed grid crashes the
    // tests instead of failing a check.
    static controls::FlexGrid &grid(frmCashCM &memo) { return *memo.findChild<controls::FlexGrid *>(QStringLiteral("mshFlexCashCM")); }
    // Searches below the header and returns the first row holding the item, or -1 when the list
    // lacks it. Callers that pass the result straight to clickRow() rely on the item being in the
    // fixture.
    static int rowOf(frmCashCM &memo, const QString &item)
    {
        for (int row = 1; row < grid(memo).Rows(); ++row)
            if (grid(memo).TextMatrix(row, ItemCol) == item)
                return row;
        return -1;
    }
    // Clicks the middle of the cell in column 4, sent to the viewport because that is the widget
    // which receives a table's mouse events. The row must be 1 or more, and the memo must be shown
    // so that the cell has a place on screen.
    static void clickRow(frmCashCM &memo, int row)
    {
        controls::FlexGrid &g = grid(memo);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(row - 1, 4)).center());
    }
    // Reads the number of the picture from the widget placed in the cell. A cell without such a
    // widget gives 0, a value that no case here expects.
    static int picture(frmCashCM &memo, int row)
    {
        controls::FlexGrid &g = grid(memo);
        QWidget *image = g.indexWidget(g.model()->index(row - 1, PictureCol));
        return image ? image->property("picture").toInt() : 0;
    }
    // Label 1 starts the save. Label 0 closes the memo, which the first test does by calling its
    // handler directly.
    static void clickLabel(frmCashCM &memo, int index)
    {
        QTest::mouseClick(memo.findChild<QLabel *>(QStringLiteral("lblExit%1").arg(index)), Qt::LeftButton);
    }
    // The patient and receipt are set before the load, which takes no arguments and so has to find
    // them in the memo. Showing comes last, with the rows already in place for the clicks that
    // follow.
    std::unique_ptr<frmCashCM> openMemo()
    {
        auto memo = std::make_unique<frmCashCM>(m_main.get());
        memo->setIdNum(QStringLiteral("2612001"));
        memo->setPatient(QStringLiteral("DELA CRUZ, JUAN"));
        memo->setORNumber(QStringLiteral("OR-558812"));
        memo->LoadCreditMemoItems();
        memo->show();
        return memo;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(addChargingStation(m_db));
        QVERIFY(addReceipt(m_db));
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM PASSWORD..tbpasswordmain")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("|3|9|")));
        QVERIFY(validation::addOperatingRoomStation(m_db));
        // Signed in with the right "9" that opened the screen.
        core::session().CurrentUser.EmployeeCode = QStringLiteral("RN100");
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, clientname, IsShowAmount, IsPrintChargeSlip) "
                                         "VALUES ('H', 'H', 1, 1)")));
        // A fixed clock keeps whatever is dated from the server the same on each run, which a
        // comparison with a stored slip needs.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 27), QTime(10, 15)));
        assessments::registerAssessmentsScreens();
        m_main = std::make_unique<QMainWindow>();
        m_main->setCentralWidget(new QMdiArea);
        m_main->resize(1366, 768);
        m_main->show();
        // One test object serves the whole run, so prints left from the test before would
        // otherwise be counted in this one.
        m_printed.clear();
        m_captions.clear();
        reports::setContext({&m_db.conn(), QStringLiteral("Mercy Valley General Hospital"), QStringLiteral("12 Rizal Avenue, Pasig"),
                             nullptr});
        // Stands in for the printer: the pages are turned into text at once, and nothing reaches a
        // device. The handler captures this object and stays set until cleanup() resets the
        // engine.
        reports::setPrintHandler([this](const reports::PageDocument &pages, const QString &caption) {
            m_printed << pages.dump();
            m_captions << caption;
        });
    }
    void cleanup()
    {
        // The windows go first, while the database they were opened on is still there. The report
        // engine follows, since its context holds a pointer to the connection that is closed last.
        m_main.reset();
        reports::resetEngine();
        m_db.close();
    }

    // The cash screen's "Cash Credit Memo" on a processed line opens the memo of its receipt, for the
    // screen's patient.
    void theListsButtonOpensTheReceiptsMemo()
    {
        core::screens().open(QStringLiteral("frmCashAssessment"), m_main.get(),
                             {{QStringLiteral("txtId"), QStringLiteral("2612001")}, {QStringLiteral("txtPno"), QStringLiteral("H2612001")},
                              {QStringLiteral("txtPatient"), QStringLiteral("DELA CRUZ, JUAN")}, {QStringLiteral("IdNum"), QStringLiteral("2612001")}});
        auto *screen = m_main->findChild<assessments::frmCashAssessment *>();
        QVERIFY(screen);
        auto *list = screen->findChild<controls::FlexGrid *>(QStringLiteral("mshflexList"));
        // The list may become enabled some time after open() returns, so this waits in the event
        // loop instead of checking once.
        QTRY_VERIFY(list->isEnabled());
        int row = 1;
        // Column 11 of this list holds the receipt number. The loop ends at Rows() when the
        // receipt is absent, which the next check turns into a failure.
        while (row < list->Rows() && list->TextMatrix(row, 11) != u"OR-558900")
            ++row;
        QVERIFY(row < list->Rows());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row - 1, 1)).center());
        auto *button = screen->findChild<QPushButton *>(QStringLiteral("cmdCashCM"));
        QVERIFY(button->isEnabled());
        MessageScript script;
        QString patient, receipt;
        int lines = 0;
        // Runs while button->click() is still waiting on the modal memo. The values are copied out
        // because they are compared after the click has returned.
        script.expectDialog<frmCashCM>([&](frmCashCM &memo) {
            patient = memo.findChild<QLabel *>(QStringLiteral("lblPatient0"))->text();
            receipt = memo.findChild<QLabel *>(QStringLiteral("lblPatient1"))->text();
            lines = grid(memo).Rows() - 1;
            memo.lblExit_Click(0);
        });
        button->click();
        QVERIFY(script.done());
        // The label texts begin with a space, and that space is part of what is compared.
        QCOMPARE(patient, QStringLiteral(" DELA CRUZ, JUAN"));
        QCOMPARE(receipt, QStringLiteral(" OR-558900"));
        QCOMPARE(lines, 1);
    }

    // Each status keeps its colour and picture; a click selects only an item on no memo yet, and opens
    // the reprint menu on a pending one.
    void eachStatusHasItsColourPictureAndClick_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("afterClick");
        QTest::addColumn<QColor>("colourAfter");
        QTest::addColumn<bool>("menu");
        // The status numbers do not follow the life of a memo: 0 is none yet, 2 pending, 1
        // processed. CBC has status 0, starts with picture 1, and a click turns it to picture 2
        // with green text; the other two keep their picture.
        QTest::newRow("no memo yet") << "CBC" << "0" << 1 << 2 << QColor(0, 128, 0) << false;
        QTest::newRow("pending memo") << "OX01" << "2" << 6 << 6 << QColor(192, 192, 0) << true;
        QTest::newRow("processed memo") << "P100" << "1" << 3 << 3 << QColor(255, 0, 0) << false;
    }
    // The columns "status" and "before" are not fetched, since QTEST reads them by name from the
    // current data row.
    void eachStatusHasItsColourPictureAndClick()
    {
        QFETCH(QString, item);
        QFETCH(int, afterClick);
        QFETCH(QColor, colourAfter);
        QFETCH(bool, menu);
        auto memo = openMemo();
        const int row = rowOf(*memo, item);
        QVERIFY(row > 0);
        QTEST(grid(*memo).TextMatrix(row, StatusCol), "status");
        QTEST(picture(*memo, row), "before");
        clickRow(*memo, row);
        QCOMPARE(picture(*memo, row), afterClick);
        QCOMPARE(grid(*memo).CellForeColor(row, 4), colourAfter);
        // The clicked line becomes the current one even when its status keeps it from being
        // selected; the reprint depends on this.
        QCOMPARE(grid(*memo).Row(), row);
        auto *popup = memo->findChild<QMenu *>(QStringLiteral("mnuReprint"));
        QCOMPARE(popup->isVisible(), menu);
        popup->hide();
        QCOMPARE(grid(*memo).TextMatrix(row, SelectedCol), QString(afterClick == 2 ? "1" : ""));
        // A second click takes the selection back: picture 1 again, and the text in the palette's
        // ordinary colour instead of green.
        if (afterClick == 2) {
            clickRow(*memo, row);
            QCOMPARE(picture(*memo, row), 1);
            QCOMPARE(grid(*memo).CellForeColor(row, 4), QPalette().color(QPalette::WindowText));
        }
    }

    // "Re-print CM" prints the pending memo of the current line, without a signature.
    void reprintPrintsThePendingMemo()
    {
        auto memo = openMemo();
        // The click makes OX01 the current line, which is the one the action prints. The action is
        // then triggered directly, without going through the popup menu.
        clickRow(*memo, rowOf(*memo, QStringLiteral("OX01")));
        auto *reprint = memo->findChild<QAction *>(QStringLiteral("mnuReprintCM"));
        MessageScript script;
        reprint->trigger();
        QVERIFY(script.done());
        QCOMPARE(m_captions, QStringList{QStringLiteral("CASH CREDIT MEMO PRINTING")});
        // value(0) yields an empty string when nothing was printed, so a missing print fails the
        // comparison instead of reading past the list.
        QVERIFY(matchesReference(m_printed.value(0), QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), QStringLiteral("cash_cm_slip_reprint")));
    }

    // Nothing selected, a line without a quantity, a validation cancelled and No: each says so and
    // writes nothing.
    void aSaveRefusesBeforeWriting_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing selected") << QStringList{} << "Please select item(s) to Process Cash Credit Memo.";
        // P100 is clicked but its status refuses the selection, so the save finds nothing
        // selected, just as in the case before.
        QTest::newRow("processed only") << QStringList{"P100"} << "Please select item(s) to Process Cash Credit Memo.";
        // CBC alone could be saved; the one line without a quantity stops the whole save, and the
        // message names that line.
        QTest::newRow("no quantity") << QStringList{"CBC", "XZ"} << "Item Blood typing has no valid quantity.";
        // An empty message marks the case that gets as far as the signature and is then given up
        // with No.
        QTest::newRow("validation cancelled, No") << QStringList{"CBC"} << "";
    }
    void aSaveRefusesBeforeWriting()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, message);
        auto memo = openMemo();
        for (const QString &item : items)
            clickRow(*memo, rowOf(*memo, item));
        MessageScript script;
        if (message.isEmpty()) {
            validation::expectValidationCancelled(script);
            script.expectMessage(AskAgain, Confirmation, ui::Icon::Information, QMessageBox::No);
        } else {
            script.expectMessage(message, Notification, ui::Icon::Information);
        }
        clickLabel(*memo, 1);
        QVERIFY(script.done());
        // The fixture starts with two advice rows and the counter at 50. Checking the counter as
        // well shows that a refused save does not use up a number.
        QCOMPARE(m_db.count(QStringLiteral("BILLING..tbCashCMAdvise")), 2);
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT CMAdvisenum FROM BILLING..tbAssessmentNum")).toInt(), 50);
        QVERIFY(m_printed.isEmpty());
    }

    // Two items after a cancelled validation and Yes: saved under one advice number, the list read
    // again with both pending, then the slip printed.
    void aSaveWritesReloadsAndPrints()
    {
        auto memo = openMemo();
        clickRow(*memo, rowOf(*memo, QStringLiteral("CBC")));
        clickRow(*memo, rowOf(*memo, QStringLiteral("UA")));
        MessageScript script;
        // The script follows the order of the save: the signature is cancelled, the question
        // answered with Yes, the signature asked for again. Yes therefore leads back to the
        // validation and does not save unsigned.
        validation::expectValidationCancelled(script);
        script.expectMessage(AskAgain, Confirmation, ui::Icon::Information, QMessageBox::Yes);
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
        script.expectMessage(QStringLiteral("Item(s) Successfully Saved."), Notification, ui::Icon::Information);
        clickLabel(*memo, 1);
        QVERIFY(script.done());
        // Both lines carry OR50, built from the counter's 50. The amount is price times quantity:
        // 75 x 2 = 150 for CBC and 80 x 1 = 80 for UA.
        QCOMPARE(::rowsOf(m_db, QStringLiteral("SELECT ItemID, AdviseNum, UnitPrice, Quantity, Amount, UserID FROM BILLING..tbCashCMAdvise "
                                               "WHERE AdviseNum = 'OR50' ORDER BY AdviceID")),
                 QStringLiteral("CBC|OR50|75|2|150|RN100\nUA|OR50|80|1|80|RN100"));
        // The row is looked up again because the list has been reloaded since the click. Status 2
        // and the advice number in column 9 come from the stored rows.
        QCOMPARE(grid(*memo).TextMatrix(rowOf(*memo, QStringLiteral("CBC")), StatusCol), QStringLiteral("2"));
        QCOMPARE(grid(*memo).TextMatrix(rowOf(*memo, QStringLiteral("UA")), 9), QStringLiteral("OR50"));
        QCOMPARE(m_captions, QStringList{QStringLiteral("CASH CREDIT MEMO PRINTING")});
        QVERIFY(matchesReference(m_printed.value(0), QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), QStringLiteral("cash_cm_slip")));
    }

    // An item another workstation has put on its memo meanwhile: nothing saved, the list read again.
    void anItemTakenMeanwhileSavesNothing()
    {
        auto memo = openMemo();
        clickRow(*memo, rowOf(*memo, QStringLiteral("CBC")));
        // Inserted after the memo was loaded, so the grid still shows CBC as free and lets it stay
        // selected. The save has to find the conflict in the table.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BILLING..tbCashCMAdvise (ItemID, AdviseNum, ORNumber, RevenueID, Quantity, Amount) "
                                         "VALUES ('CBC', 'OR49', 'OR-558812', 'LB', 2, 150)")));
        MessageScript script;
        // The signature is still asked for, so the conflict is reported after the validation and
        // not when the label is pressed.
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
        script.expectMessage(QStringLiteral("Selected item(s) were already processed for Cash CM. Please select again."), Notification,
                             ui::Icon::Information);
        clickLabel(*memo, 1);
        QVERIFY(script.done());
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT CMAdvisenum FROM BILLING..tbAssessmentNum")).toInt(), 50);
        // Nothing was saved here, so status 2 can only come from the other workstation's row,
        // which proves that the list was read again.
        QCOMPARE(grid(*memo).TextMatrix(rowOf(*memo, QStringLiteral("CBC")), StatusCol), QStringLiteral("2"));
        QVERIFY(m_printed.isEmpty());
    }

    // The picture behind a button lights while the pointer is over it.
    void theButtonUnderThePointerLights()
    {
        auto memo = openMemo();
        const auto image = [&](int i) { return memo->findChild<QLabel *>(QStringLiteral("imgOption%1").arg(i))->property("picture").toInt(); };
        // The event is sent straight to the widgets, so the result does not depend on where the
        // real pointer is. Picture 5 is the lit one, 4 the unlit one.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(memo->findChild<QLabel *>(QStringLiteral("lblExit1")), &enter);
        QCOMPARE(image(1), 5);
        QCOMPARE(image(0), 4);
        QCoreApplication::sendEvent(memo->findChild<QLabel *>(QStringLiteral("lblExit0")), &enter);
        QCOMPARE(image(0), 5);
        QCOMPARE(image(1), 4);
        // No leave event is sent at any point: entering the other label or the grid is what puts a
        // lit button out.
        QCoreApplication::sendEvent(grid(*memo).viewport(), &enter);
        QCOMPARE(image(0), 4);
        QCOMPARE(image(1), 4);
    }
};

SURGIVANT_TEST_MAIN(tst_frmCashCM)
#include "tst_frmCashCM.moc"
