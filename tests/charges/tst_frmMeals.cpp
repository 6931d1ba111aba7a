/*
 * Drives the meal dialog both through the charge screen and on its own. On the screen route a
 * one-line entry is filled, a quantity goes straight to the MoneyColumns object, and the dialog
 * that opens meanwhile is answered by a handler queued in a MessageScript beforehand. The results
 * are then read back from the grid, where the line amount is quantity times price plus the meal.
 * The dialog-only tests show frmMeals directly and check what it refuses and how it closes. The
 * meal setting has to be in the database before the screen opens.
 */
#include "ChargeScreenFixture.h"
#include "EntryLines.h"
#include "MessageScript.h"
#include "MoneyColumns.h"
#include "TestMain.h"
#include "frmMeals.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using charges::ChargeLine;

namespace {

// Fills the meals dialog: the amount and remarks typed afresh (nothing when null), "Clear" ticked first
// when asked; then OK.
void answerMeals(charges::frmMeals &d, const QString &amount, const QString &remarks, bool clear = false)
{
    // Ticking comes first so that an amount or remarks passed along with it would be typed into
    // the boxes as the tick left them.
    if (clear)
        d.findChild<QCheckBox *>(QStringLiteral("chkClear"))->click();
    auto *amountBox = d.findChild<QLineEdit *>(QStringLiteral("txtAmount"));
    auto *remarksBox = d.findChild<QLineEdit *>(QStringLiteral("txtRemarks"));
    // Null and empty differ here: a null string leaves the box as it stands, while an empty one
    // clears it and types nothing. The "empty amount" row relies on the second, the "Clear" row on
    // the first.
    if (!amount.isNull()) {
        amountBox->clear();
        QTest::keyClicks(amountBox, amount);
    }
    if (!remarks.isNull()) {
        remarksBox->clear();
        QTest::keyClicks(remarksBox, remarks);
    }
    d.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
}

} // namespace

// Qt Test runs init() and cleanup() around each data row as well as each plain test, so a row
// never sees the grid cells or the setting left by the row before it.
class tst_frmMeals : public QObject
{
    Q_OBJECT

    ChargeScreenFixture f;

    // Writes the setting and only then opens the screen, so the screen starts with it in place. If
    // the update fails, the && skips the opening and the caller's QVERIFY stops the test.
    bool openWithMeals(bool on)
    {
        return f.db.exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET ORDRMealDoctors = ?"), {on ? 1 : 0})
               && f.openScreen(QStringLiteral("A1"));
    }
    // Puts one line in grid row 1 with quantity 1 and price 500. The tests then enter quantity 2,
    // so the amount without a meal is 2 x 500 = 1000. Only the department varies, as it helps
    // decide whether the dialog appears.
    void line(const QString &dept)
    {
        ChargeLine l;
        l.DeptCode = dept;
        l.ItemCode = QStringLiteral("S1");
        l.Description = QStringLiteral("Herniorrhaphy");
        l.Quantity = QStringLiteral("1");
        l.UnitPrice = QStringLiteral("500");
        l.BasePrice = QStringLiteral("500");
        fillEntryLines(f.entry(), {l});
    }
    // Calls the handler for row 1 directly instead of typing in the grid. The call returns only
    // after a dialog it opened has been answered, so the handler must already be queued in the
    // script.
    charges::EntryResult enterQuantity(const QString &typed)
    {
        return f.screen()->findChild<charges::MoneyColumns *>()->EnterQuantity(1, typed);
    }

private Q_SLOTS:
    void init() { QVERIFY(f.open()); }
    void cleanup() { f.close(); }

    void theMealOfAnOperatingRoomLine_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<bool>("clear");
        QTest::addColumn<QString>("mealAmount");
        QTest::addColumn<QString>("mealRemarks");
        QTest::addColumn<QString>("lineAmount");
        // The last column is 1000 plus the meal: 1000 + 150 = 1150 here, and 1000 + 12.5 = 1012.5
        // for "12.50", whose trailing zero is gone from the cell.
        QTest::newRow("150, LUNCH") << "150" << "LUNCH" << false << "150" << "LUNCH" << "1150";
        QTest::newRow("empty amount") << "" << "LUNCH" << false << "0" << "LUNCH" << "1000";
        QTest::newRow("12.50") << "12.50" << "" << false << "12.5" << "" << "1012.5";
        QTest::newRow("Clear") << QString() << QString() << true << "0" << "" << "1000";
        QTest::newRow("letters are not typed") << "1x5" << "" << false << "15" << "" << "1015";
    }
    void theMealOfAnOperatingRoomLine()
    {
        QFETCH(QString, amount);
        QFETCH(QString, remarks);
        QFETCH(bool, clear);
        QFETCH(QString, mealAmount);
        QFETCH(QString, mealRemarks);
        QFETCH(QString, lineAmount);
        QVERIFY(openWithMeals(true));
        line(QStringLiteral("OR"));
        // An earlier meal is planted so that the dialog has something to show and each row
        // something to replace. Without it, the rows that end in 0 or in empty remarks could pass
        // though nothing had been cleared.
        f.grid().setTextMatrix(1, charges::MealAmountColumn, QStringLiteral("80"));
        f.grid().setTextMatrix(1, charges::MealRemarksColumn, QStringLiteral("SNACKS"));
        MessageScript script;
        // The handler captures the row's values by reference, which holds because the dialog opens
        // and closes inside enterQuantity(), while these locals are still alive.
        script.expectDialog<charges::frmMeals>([&](charges::frmMeals &d) {
            QCOMPARE(d.findChild<QLabel *>(QStringLiteral("Label10"))->text(), QStringLiteral("Procedure: Herniorrhaphy"));
            QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("txtAmount"))->text(), QStringLiteral("80"));
            QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("txtRemarks"))->text(), QStringLiteral("SNACKS"));
            answerMeals(d, amount, remarks, clear);
        });
        QCOMPARE(enterQuantity(QStringLiteral("2")), charges::EntryResult::Accept);
        QVERIFY(script.done());
        QCOMPARE(f.cell(1, charges::MealAmountColumn), mealAmount);
        QCOMPARE(f.cell(1, charges::MealRemarksColumn), mealRemarks);
        QCOMPARE(f.cell(1, charges::AmountColumn), lineAmount);
        // The screen's own copy of the remarks has to agree with the grid cell.
        QCOMPARE(f.screen()->MealRemarks(), mealRemarks);
    }

    // The amount must be worked out afresh from quantity and price on each entry. Adding the meal
    // to the amount already in the cell would give 1150 + 150 = 1300 the second time.
    void theSameLineEnteredAgainCountsTheMealOnce()
    {
        QVERIFY(openWithMeals(true));
        line(QStringLiteral("OR"));
        MessageScript script;
        script.expectDialog<charges::frmMeals>([](charges::frmMeals &d) { answerMeals(d, QStringLiteral("150"), QStringLiteral("LUNCH")); });
        script.expectDialog<charges::frmMeals>([](charges::frmMeals &d) {
            QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("txtAmount"))->text(), QStringLiteral("150"));
            QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("txtRemarks"))->text(), QStringLiteral("LUNCH"));
            // Null for both leaves the boxes untouched, so OK hands back the 150 and LUNCH that
            // the dialog took from the line.
            answerMeals(d, QString(), QString());
        });
        QCOMPARE(enterQuantity(QStringLiteral("2")), charges::EntryResult::Accept);
        QCOMPARE(f.cell(1, charges::AmountColumn), QStringLiteral("1150"));
        QCOMPARE(enterQuantity(QStringLiteral("2")), charges::EntryResult::Accept);
        QVERIFY(script.done());
        QCOMPARE(f.cell(1, charges::AmountColumn), QStringLiteral("1150"));
    }

    // These characters do reach the box, unlike letters, so the check has to come at OK. Had the
    // second point of "1..2" been dropped while typing, 1.2 would have been accepted.
    void anAmountThatIsNoNumberKeepsTheDialogOpen_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("two points") << "1..2";
        QTest::newRow("a slash") << "12/5";
    }
    void anAmountThatIsNoNumberKeepsTheDialogOpen()
    {
        QFETCH(QString, typed);
        charges::frmMeals meals;
        meals.show();
        MessageScript script;
        script.expectMessage(QStringLiteral("Please enter a valid amount."), QStringLiteral("Notification"), ui::Icon::Information);
        answerMeals(meals, typed, QStringLiteral("LUNCH"));
        QVERIFY(script.done());
        QVERIFY(meals.isVisible());
        // Only the amount is typed again. The null remarks leave LUNCH in its box, which shows
        // that the refusal did not wipe what was already entered.
        answerMeals(meals, QStringLiteral("12"), QString());
        QVERIFY(!meals.isVisible());
        QCOMPARE(meals.result().Amount, 12.0);
        QCOMPARE(meals.result().Remarks, QStringLiteral("LUNCH"));
    }

    void okIsTheOnlyWayOut()
    {
        charges::frmMeals meals;
        meals.show();
        // Without a frame there is no title bar and so no close button on it; the keys and close()
        // are tried next.
        QVERIFY(meals.windowFlags() & Qt::FramelessWindowHint);
        auto *amount = meals.findChild<QLineEdit *>(QStringLiteral("txtAmount"));
        QTest::keyClick(amount, Qt::Key_Escape);
        QTest::keyClick(amount, Qt::Key_Return);
        QVERIFY(meals.isVisible());
        // close() returns false when the widget turns down its close event, so code calling it
        // cannot dismiss the dialog either.
        QVERIFY(!meals.close());
        QVERIFY(meals.isVisible());
    }

    void noMealWithoutTheSettingOrOnAnotherDepartment_data()
    {
        QTest::addColumn<bool>("setting");
        QTest::addColumn<QString>("dept");
        QTest::newRow("setting off") << false << "OR";
        QTest::newRow("another department") << true << "LB";
    }
    // The dialog needs both the setting and department OR, and each row takes away one of the two.
    // The script stays empty because no dialog is expected.
    void noMealWithoutTheSettingOrOnAnotherDepartment()
    {
        QFETCH(bool, setting);
        QFETCH(QString, dept);
        QVERIFY(openWithMeals(setting));
        line(dept);
        MessageScript script;
        QCOMPARE(enterQuantity(QStringLiteral("2")), charges::EntryResult::Accept);
        QVERIFY(script.done());
        // With no dialog the meal cell stays empty; it does not become "0", as it does when a
        // dialog is answered without an amount.
        QCOMPARE(f.cell(1, charges::MealAmountColumn), QString());
        QCOMPARE(f.cell(1, charges::AmountColumn), QStringLiteral("1000"));
    }
};

SURGIVANT_TEST_MAIN(tst_frmMeals)
#include "tst_frmMeals.moc"
