/*
 * Drives the central-supply request screen through its own widgets, as a user would, and compares
 * the grid, the message boxes and the stored requests with what each case expects. A test first
 * queues the dialogs and boxes it expects in a MessageScript, then opens the screen with a
 * function that types and clicks while the form is up. That function also closes the form, after
 * which the test checks that the script was used up and reads the tables. Settings are changed in
 * the database before the screen opens. init and cleanup give each case a fresh hospital, since
 * the session, the shared components and the report engine are global.
 */
#include "CentralSupplyRequestGridPolicy.h"
#include "Connection.h"
#include "PharmacyRequestFixture.h"
#include "HospitalConfiguration.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "WardRequestSave.h"
#include "frmCSREntry.h"
#include "ReportEngine.h"
#include "frmReportMedicationsheet.h"
#include "frmRequestingDoctor.h"

#include <QLabel>

using namespace ward_requests;
using Fixture = PharmacyRequestFixture;
using Policy = CentralSupplyRequestGridPolicy;

namespace {

// Caption of the ordinary information, warning and stop boxes; the delete question and the save
// failure have captions of their own.
const QString Notification = QStringLiteral("Notification");
// The two blanks at the end belong to the expected text: the database's own error message is
// appended straight after them.
const QString SaveError = QStringLiteral("Error while saving requested supplies.  ");

} // namespace

// The central-supply request screen as the chart opens it, on the pharmacy fixture's hospital with a
// central supply (location "21"): 20001 and 20005 plain supplies, 0123 a code with a leading zero,
// 20002 inactive, 20003 out of stock, 20004 with a company price.
class tst_frmCSREntry : public QObject
{
    Q_OBJECT

    Fixture f;

    // Writes the catalogue entry and its stock at location 21. The && stops at the first insert
    // that fails, so a false result can mean the stock row is absent too. All supplies share the
    // in-patient price of 20 and the out-patient price of 15, which lets an expected amount show
    // which price was taken.
    bool addSupply(const QString &code, double onHand = 10, bool inactive = false)
    {
        // The name is built from the code, "SUPPLY 20001" for 20001. supply() rebuilds it the same
        // way, so the two must change together.
        return f.db.insert(QStringLiteral("INVENTORY..tbInvMaster"),
                           {{QStringLiteral("ItemID"), code}, {QStringLiteral("ItemName"), QStringLiteral("SUPPLY ") + code},
                            {QStringLiteral("Description"), QStringLiteral("pack")}, {QStringLiteral("IsInactive"), inactive ? 1 : 0}})
               && f.db.insert(QStringLiteral("INVENTORY..tbInvent"),
                              {{QStringLiteral("ItemID"), code}, {QStringLiteral("LocationID"), QStringLiteral("21")},
                               {QStringLiteral("OnHand"), onHand}, {QStringLiteral("SellingPriceIn"), 20},
                               {QStringLiteral("SellingPriceOut"), 15}, {QStringLiteral("AverageCost"), 1}});
    }

    // The number alone decides the patient's kind: "A2" goes with H2 and any other number with H1,
    // and a number ending in B is opened as an out-patient. V1B therefore opens with H1 and "O",
    // A1 with H1 and "I".
    void openScreen(MessageScript &script, const QString &idNum, std::function<void(frmCSREntry &)> work)
    {
        // Queued before the open call because the work runs while the screen is up; by the time
        // openScreen returns the form has been dealt with, and results must have been carried out
        // in captured variables.
        script.expectDialog<frmCSREntry>(std::move(work));
        core::screens().open(QStringLiteral("frmCSREntry"), nullptr,
                             {{QStringLiteral("txtId"), idNum},
                              {QStringLiteral("txtPno"), idNum == u"A2" ? QStringLiteral("H2") : QStringLiteral("H1")},
                              {QStringLiteral("txtPatient"), QStringLiteral("CRUZ, ANA")},
                              {QStringLiteral("InOut"), idNum.endsWith(u'B') ? QStringLiteral("O") : QStringLiteral("I")}});
    }

    // Finds the grid by its object name and dereferences it at once, so the form must keep a child
    // of exactly this name and type. editor() and click() depend on object names in the same way.
    static controls::FlexGrid &grid(frmCSREntry &form)
    {
        return *form.findChild<controls::FlexGrid *>(QStringLiteral("mshflexEntry"));
    }
    static QLineEdit &editor(frmCSREntry &form) { return *form.findChild<QLineEdit *>(QStringLiteral("txtEntry")); }
    // Types key by key instead of setting the text, so the editor's length limit and upper-casing
    // take part. The box is cleared first because it may already show the cell's value. Return
    // then commits the entry, which means an empty text tests Return on an empty cell.
    static void enter(frmCSREntry &form, const QString &text)
    {
        QLineEdit &box = editor(form);
        box.clear();
        QTest::keyClicks(&box, text);
        QTest::keyClick(&box, Qt::Key_Return);
    }
    // Code, Item Description, Dosage, Quantity, Amount, Remarks, unit price, STAT.
    static QStringList line(frmCSREntry &form, int row)
    {
        // Eight cells, from Code to STAT; the line number in front is left out, which is why a
        // blank line is compared with a list of eight empty strings.
        QStringList cells;
        for (int col = CodeColumn; col <= Policy::SupplyStatColumn; ++col)
            cells << grid(form).TextMatrix(row, col);
        return cells;
    }
    static void clickCell(frmCSREntry &form, int row, int col)
    {
        controls::FlexGrid &g = grid(form);
        const QRect cell = g.visualRect(g.model()->index(row - 1, col));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Button 0 saves, 1 closes the screen without saving and 2 deletes the current line.
    static void click(frmCSREntry &form, int button)
    {
        form.findChild<QPushButton *>(QStringLiteral("cmdMedOption%1").arg(button))->click();
    }
    // The cells of a line just after its look-up: quantity 1, amount 20, not STAT, with dosage and
    // remarks blank. The amount is not worked out from quantity and unit price, so a caller must
    // pass both: three pieces at 20 are supply(code, "3", "60").
    static QStringList supply(const QString &code, const QString &quantity = "1", const QString &amount = "20",
                              const QString &stat = "N", const QString &unit = "20")
    {
        return {code, "SUPPLY " + code, "", quantity, amount, "", unit, stat};
    }
    // Answers the doctor dialog by writing the choice into the session and accepting, without
    // using the dialog's own controls. It has to be queued before the Save click and ahead of the
    // user validation, since that is the order in which the save asks.
    static void expectDoctor(MessageScript &script)
    {
        script.expectDialog<core::frmRequestingDoctor>([](core::frmRequestingDoctor &doctor) {
            core::session().RequestingDoctorCode = QStringLiteral("D100");
            core::session().RequestingDoctorName = QStringLiteral("DELA CRUZ, JOSE");
            doctor.done(QDialog::Accepted);
        });
    }
    // Gives each stored request as one string, fields joined by bars, in the order the requests
    // were numbered. Numbers pass through QString::number, so 40.00 reads "40", and an empty
    // remark leaves two bars together.
    QStringList requests()
    {
        QStringList out;
        db::ResultSet rs = f.db.conn().query(
            QStringLiteral("SELECT ItemID, Quantity, Amount, Stat, Remarks, RevenueID, UserID FROM STATION..tbNurseCommunicationFile "
                           "ORDER BY RequestNum"));
        while (rs.next())
            out << QStringList{rs.text(QStringLiteral("ItemID")), QString::number(rs.number(QStringLiteral("Quantity"))),
                               QString::number(rs.number(QStringLiteral("Amount"))), rs.text(QStringLiteral("Stat")),
                               rs.text(QStringLiteral("Remarks")), rs.text(QStringLiteral("RevenueID")), rs.text(QStringLiteral("UserID"))}
                       .join(u'|');
        return out;
    }

private Q_SLOTS:
    // Runs before every test and every data row, so a row can alter settings or stock without
    // touching the next. The database must be open before anything is inserted.
    void init()
    {
        QVERIFY(f.open());
        QVERIFY(f.db.insert(QStringLiteral("INVENTORY..tbInvLocation"), {{QStringLiteral("LocationID"), QStringLiteral("21")},
                                                                         {QStringLiteral("Location"), QStringLiteral("Central Supply")},
                                                                         {QStringLiteral("InventoryType"), QStringLiteral("C")}}));
        // The quantities on hand matter to the stock tests: 20003 has none, 20004 has 2 and the
        // others have 10. 20002 is in stock, so its refusal can only come from being inactive.
        QVERIFY(addSupply(QStringLiteral("20001")) && addSupply(QStringLiteral("20005")) && addSupply(QStringLiteral("0123"))
                && addSupply(QStringLiteral("20002"), 10, true) && addSupply(QStringLiteral("20003"), 0)
                && addSupply(QStringLiteral("20004"), 2));
        // 7.5 differs from both selling prices, so a line showing 7.5 can only have taken the
        // company price.
        QVERIFY(f.db.insert(QStringLiteral("INVENTORY..tbInvCompanyPrice"), {{QStringLiteral("ItemID"), QStringLiteral("20004")},
                                                                             {QStringLiteral("LocationID"), QStringLiteral("21")},
                                                                             {QStringLiteral("CompanyPrice"), 7.5}}));
        // The screen's item list comes from this shared component, which is global and must be
        // connected to this test's own database. Without it the look-up by name fails, as
        // aFailingLookUpKeepsTheScreen shows.
        components::SharedComponents &c = core::sharedComponents();
        c.ChargeDrugList = components::CreateComponentAs<components::clsListDrugs>(QStringLiteral("Valdrune.clsListDrugs"));
        QVERIFY(c.ChargeDrugList && c.ChargeDrugList->InitConnection(components::ConnectionString(f.db.conn())));
    }
    // Runs after a failed test as well. The report engine may hold a pointer to the fixture's
    // connection, so it is reset before the connection is closed, and the shared component is
    // released at the same point.
    void cleanup()
    {
        reports::resetEngine();
        core::sharedComponents().ChargeDrugList.reset();
        f.close();
    }

    // The screen opens with its nine columns, the Code prompt and the editor over Code of line 1; the
    // editor never opens over the locked columns, and STAT takes any length.
    void theScreenOpensOnItsOwnGrid()
    {
        MessageScript script;
        openScreen(script, QStringLiteral("A1"), [&](frmCSREntry &form) {
            QCOMPARE(form.windowTitle(), QStringLiteral("Central Supply Request Entry"));
            controls::FlexGrid &g = grid(form);
            // Nine columns are the line number and the eight cells that line() reads; two rows are
            // the heading and one empty line.
            QCOMPARE(g.Cols(), 9);
            QCOMPARE(g.Rows(), 2);
            QCOMPARE(g.TextMatrix(0, Policy::SupplyStatColumn), QStringLiteral("STAT"));
            QCOMPARE(g.TextMatrix(1, LineColumn), QStringLiteral("1"));
            QCOMPARE(form.findChild<QLabel *>(QStringLiteral("lblMessage"))->text(),
                     QStringLiteral("Type Item Code or first four letters of Item Name then Press <Enter>."));
            QCOMPARE(form.findChild<QPushButton *>(QStringLiteral("cmdMedOption0"))->text(), QStringLiteral("&Save"));
            QVERIFY(g.isEditorOpen() && g.Row() == 1 && g.Col() == CodeColumn);
            QCOMPARE(editor(form).maxLength(), 5);
            enter(form, QStringLiteral("20001"));
            // An accepted code moves the cursor past the description and the dosage, straight to
            // the quantity. Later tests count their Return keys from this cell.
            QCOMPARE(g.Col(), RequestQuantityColumn);
            for (int col : {int(ItemDescriptionColumn), int(RequestAmountColumn)}) {
                clickCell(form, 1, col);
                QVERIFY2(!g.isEditorOpen(), qPrintable(QString::number(col)));
            }
            clickCell(form, 1, Policy::SupplyStatColumn);
            QVERIFY(g.isEditorOpen());
            // 32767 is the limit a QLineEdit has by default. It shows that the limit of 5 set for
            // the code is lifted again when the same editor moves to another column.
            QCOMPARE(editor(form).maxLength(), 32767);
            click(form, 1);
        });
        QVERIFY(script.done());
    }
    // Enter on Code: the typed code or the pick list, each refusal with its text, what the line then
    // holds and where the cursor stands. Steps: "pick:CODE" answers the pick list ("pick:" closes it),
    // "box:TEXT:icon" a message box; "first" types 20001 on line 1 and goes on to line 2.
    void theCodeIsLookedUp_data()
    {
        // Each row gives the settings to switch on, the admission, the text typed, the dialogs to
        // answer, then the cells of the line and the column where the cursor ends.
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<int>("col");
        // A refused supply leaves one of two results: none is a wholly blanked line, while
        // typedOnly keeps the code for correction and leaves the other seven cells empty.
        const QStringList none(8, QString());
        const auto typedOnly = [](const QString &code) { return QStringList{code, "", "", "", "", "", "", ""}; };
        const int code = CodeColumn;
        const int quantity = RequestQuantityColumn;
        // A leading zero does not turn a code into a search: "0123" is looked up directly, whereas
        // the single "0" of the next row opens the pick list.
        QTest::newRow("0123 is a code") << QStringList{} << "A1" << "0123" << QStringList{} << supply("0123") << quantity;
        QTest::newRow("0 opens the pick list") << QStringList{} << "A1" << "0" << QStringList{"pick:20005"} << supply("20005") << quantity;
        QTest::newRow("a name opens the pick list") << QStringList{} << "A1" << "SUPPLY" << QStringList{"pick:20001"} << supply("20001") << quantity;
        QTest::newRow("empty opens the pick list") << QStringList{} << "A1" << "" << QStringList{"pick:20001"} << supply("20001") << quantity;
        // Closing the list without a choice is no error: no box is expected, the text stays in the
        // cell and the cursor stays on Code.
        QTest::newRow("pick list closed") << QStringList{} << "A1" << "A12" << QStringList{"pick:"} << typedOnly("A12") << code;
        QTest::newRow("missing code stays typed") << QStringList{} << "A1" << "99999"
                                                  << QStringList{"box:Code does not exist.:i"} << typedOnly("99999") << code;
        QTest::newRow("a pharmacy item is no supply") << QStringList{} << "A1" << "10001"
                                                      << QStringList{"box:Code does not exist.:i"} << typedOnly("10001") << code;
        // An inactive supply blanks the line, unlike a missing code, which stays typed.
        QTest::newRow("inactive, typed") << QStringList{} << "A1" << "20002"
                                         << QStringList{"box:Record is inactive. Please check build of items.:w"} << none << code;
        // The same refusal has two wordings that differ in their capitals, one for a typed code
        // and one for a picked supply. Both are compared letter by letter, so they cannot be
        // merged without changing these rows.
        QTest::newRow("same supply, typed") << QStringList{} << "A1" << "20001"
                                            << QStringList{"first", "box:Can't request the same supply.:i"} << none << code;
        QTest::newRow("same supply, picked") << QStringList{} << "A1" << "SUPPLY"
                                             << QStringList{"first", "pick:20001", "box:Can't Request the Same Supply.:i"} << none << code;
        QTest::newRow("no stock, tested") << QStringList{"stock"} << "A1" << "20003"
                                          << QStringList{"box:There is no stock left for SUPPLY 20003. The system can't process the specified item.:c"}
                                          << none << code;
        QTest::newRow("no stock, not tested") << QStringList{} << "A1" << "20003" << QStringList{} << supply("20003") << quantity;
        // The same supply costs 20 for A1 and 15 here, because the B at the end opens the screen
        // as "O" and so selects the out-patient price.
        QTest::newRow("B number: price out") << QStringList{} << "V1B" << "20001" << QStringList{}
                                             << supply("20001", "1", "15", "N", "15") << quantity;
        // Needs both flags: "company" turns the company prices on, and "outpatient" stores the V1B
        // visit with account C1, without which there would be no company account to find.
        QTest::newRow("B company account: company price") << QStringList{"company", "outpatient"} << "V1B" << "20004" << QStringList{}
                                                          << supply("20004", "1", "7.5", "N", "7.5") << quantity;
        QTest::newRow("in-patient company account") << QStringList{"company"} << "A2" << "20004" << QStringList{}
                                                    << supply("20004", "1", "7.5", "N", "7.5") << quantity;
        // With no company price on file for 20001 the line falls back to the ordinary 20; it is
        // neither refused nor priced at zero.
        QTest::newRow("company account, no company price") << QStringList{"company"} << "A2" << "20001" << QStringList{}
                                                           << supply("20001") << quantity;
        // Company prices are on and 20004 has one, yet A1 pays 20, so the account decides and not
        // the setting alone.
        QTest::newRow("own account") << QStringList{"company"} << "A1" << "20004" << QStringList{} << supply("20004") << quantity;
    }
    void theCodeIsLookedUp()
    {
        QFETCH(QStringList, flags);
        QFETCH(QString, idNum);
        QFETCH(QString, typed);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, cells);
        QFETCH(int, col);
        // Despite its name, AllowZeroOnHand = 1 is what makes the screen refuse a supply that is
        // out of stock. Left as the fixture has it, 20003 is accepted with nothing on hand.
        if (flags.contains(u"stock"))
            QVERIFY(f.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET AllowZeroOnHand = 1")));
        if (flags.contains(u"company"))
            QVERIFY(f.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsCompanyPrice = 1")));
        if (flags.contains(u"outpatient"))
            QVERIFY(f.db.insert(QStringLiteral("PATIENT_DATA..tbOutPatient"), {{QStringLiteral("IDNum"), QStringLiteral("V1B")},
                                                                               {QStringLiteral("HospNum"), QStringLiteral("H1")},
                                                                               {QStringLiteral("AccountNum"), QStringLiteral("C1")},
                                                                               {QStringLiteral("AdmDate"), QStringLiteral("2026-12-27 08:00:00")}}));
        MessageScript script;
        const int row = steps.contains(u"first") ? 2 : 1;
        openScreen(script, idNum, [&](frmCSREntry &form) {
            if (row == 2) {
                enter(form, QStringLiteral("20001"));
                for (int i = 0; i < 3; ++i)
                    QTest::keyClick(&editor(form), Qt::Key_Return);
                QCOMPARE(grid(form).Row(), 2);
            }
            // Everything is queued before the text is entered, because the Return inside enter()
            // raises the boxes at once. The order of the steps is the order expected: for a
            // duplicate pick, first the list, then the refusal. "first" matches neither branch and
            // was dealt with above.
            for (const QString &step : steps) {
                if (step.startsWith(u"pick:"))
                    Fixture::pick(script, step.mid(5));
                else if (step.startsWith(u"box:")) {
                    // Drops the four characters of "box:" and the last two, the colon and the icon
                    // letter. "box:Code does not exist.:i" has 26 characters, so mid(4, 20) gives
                    // the 20 of the sentence. A colon inside the message does no harm.
                    const QString text = step.mid(4, step.size() - 6);
                    const QChar icon = step.back();
                    script.expectMessage(text, Notification,
                                         icon == u'w' ? ui::Icon::Warning : icon == u'c' ? ui::Icon::Critical : ui::Icon::Information);
                }
            }
            enter(form, typed);
            QCOMPARE(line(form, row), cells);
            QCOMPARE(grid(form).Row(), row);
            QCOMPARE(grid(form).Col(), col);
            if (row == 2)
                QCOMPARE(line(form, 1), supply("20001"));
            click(form, 1);
        });
        QVERIFY(script.done());
    }

    // Quantity and STAT: what each refuses, what stays in the cell and what the line's amount becomes.
    void quantityAndStatAreChecked_data()
    {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("cells");
        const int q = RequestQuantityColumn;
        const int stat = Policy::SupplyStatColumn;
        const QString zero = QStringLiteral("Quantity should be greater than zero(0).");
        // An accepted quantity recalculates the amount: 3 x 20 = 60.
        QTest::newRow("3") << QStringList{} << q << "3" << "" << supply("20004", "3", "60");
        // A refused number leaves the cell at its former quantity of 1 and the amount at 20. The
        // lone point of the next row counts as zero and gets the same message.
        QTest::newRow("0") << QStringList{} << q << "0" << zero << supply("20004");
        QTest::newRow("lone point") << QStringList{} << q << "." << zero << supply("20004");
        QTest::newRow("1.5, whole numbers only") << QStringList{} << q << "1.5"
                                                 << "You are only allowed to enter whole number for quantity." << supply("20004");
        // The same 1.5 as in the row above, now accepted because the setup allows decimals: 1.5 x
        // 20 = 30.
        QTest::newRow("1.5, decimals") << QStringList{"decimals"} << q << "1.5" << "" << supply("20004", "1.5", "30");
        QTest::newRow("1/2, decimals") << QStringList{"decimals"} << q << "1/2" << "Quantity is not a valid number." << supply("20004");
        // This refusal differs from the others: the quantity is emptied, not put back to 1, while
        // the amount keeps its 20. The 2 in the message is the stock of 20004.
        QTest::newRow("more than the stock") << QStringList{"stock"} << q << "3"
                                             << "Stock is not enough for the quantity entered. Remaining stock is: 2"
                                             << supply("20004", "", "20");
        // Without the stock test 9 pieces pass although 2 are on hand, and the amount becomes 9 x
        // 20 = 180.
        QTest::newRow("stock not tested") << QStringList{} << q << "9" << "" << supply("20004", "9", "180");
        QTest::newRow("STAT Y") << QStringList{} << stat << "Y" << "" << supply("20004", "1", "20", "Y");
        // The editor upper-cases what is typed; the blank stays.
        QTest::newRow("STAT blank y") << QStringList{} << stat << " y" << "" << supply("20004", "1", "20", " Y");
        QTest::newRow("STAT X") << QStringList{} << stat << "X" << "Invalid entry! Please Enter <Y> STAT and <N> Non STAT."
                                << supply("20004");
        // The whole entry is judged and not its first letter, so YES is refused although it begins
        // with Y.
        QTest::newRow("STAT YES") << QStringList{} << stat << "YES" << "Invalid entry! Please Enter <Y> STAT and <N> Non STAT."
                                  << supply("20004");
    }
    void quantityAndStatAreChecked()
    {
        QFETCH(QStringList, flags);
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QStringList, cells);
        if (flags.contains(u"stock"))
            QVERIFY(f.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET AllowZeroOnHand = 1")));
        // Decimals are allowed by a row in the nurse setup table. The cases without this flag have
        // no such row from here and expect whole numbers.
        if (flags.contains(u"decimals"))
            QVERIFY(f.db.insert(QStringLiteral("STATION..tbNurseSetup"),
                                {{QStringLiteral("Field"), QStringLiteral("ORDecimalQty")}, {QStringLiteral("value"), QStringLiteral("1")}}));
        MessageScript script;
        openScreen(script, QStringLiteral("A1"), [&](frmCSREntry &form) {
            enter(form, QStringLiteral("20004"));
            // A later look-up on line 2 must not lend its stock to line 1.
            if (flags.contains(u"stock")) {
                for (int i = 0; i < 3; ++i)
                    QTest::keyClick(&editor(form), Qt::Key_Return);
                enter(form, QStringLiteral("20001"));
                clickCell(form, 1, RequestQuantityColumn);
            }
            // From the quantity, one Return goes to the remarks and a second to STAT; the amount
            // between them is locked and skipped.
            if (col == Policy::SupplyStatColumn) {
                QTest::keyClick(&editor(form), Qt::Key_Return);
                QTest::keyClick(&editor(form), Qt::Key_Return);
            }
            QCOMPARE(grid(form).Col(), col);
            if (!message.isEmpty())
                script.expectMessage(message, Notification, ui::Icon::Information);
            enter(form, typed);
            QCOMPARE(line(form, 1), cells);
            // A refusal keeps the cursor on its cell; an accepted value moves on.
            QCOMPARE(grid(form).Col() == col, !message.isEmpty());
            click(form, 1);
        });
        QVERIFY(script.done());
    }

    // Delete (the button or F3): nothing to delete on an empty line; the only line is blanked; a line
    // among others is removed and the rest renumbered; No keeps the line.
    void deleteBlanksOrRemoves()
    {
        MessageScript script;
        openScreen(script, QStringLiteral("A1"), [&](frmCSREntry &form) {
            // The refusal comes at once, without the question, so no confirmation is queued for
            // this click.
            script.expectMessage(QStringLiteral("Row cannot be deleted because there are no entries yet."), Notification,
                                 ui::Icon::Information);
            click(form, 2);
            enter(form, QStringLiteral("20001"));
            // Each deletion asks again, so this must be called before every one. The expected
            // buttons are part of the check, together with the answer given.
            const auto confirm = [&](QMessageBox::StandardButton answer) {
                script.expectMessage(QStringLiteral("Are you sure to delete the request?"), QStringLiteral("Confirmation"),
                                     ui::Icon::Question, answer, QMessageBox::Yes | QMessageBox::No);
            };
            confirm(QMessageBox::No);
            // F3 is sent to the editor because it holds the focus while a cell is being edited;
            // the key has to work from there as well as the button.
            QTest::keyClick(&editor(form), Qt::Key_F3);
            QCOMPARE(line(form, 1), supply("20001"));
            confirm(QMessageBox::Yes);
            click(form, 2);
            // The grid keeps at least one line to type on: the count stays at 2, heading and line,
            // and only the cells are emptied.
            QCOMPARE(grid(form).Rows(), 2);
            QCOMPARE(line(form, 1), QStringList(8, QString()));
            // Puts the cursor back on Code before typing, so that the text is taken as a new
            // supply; the blanked line must accept the same code again.
            clickCell(form, 1, CodeColumn);
            enter(form, QStringLiteral("20001"));
            QCOMPARE(line(form, 1), supply("20001"));
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(&editor(form), Qt::Key_Return);
            enter(form, QStringLiteral("20005"));
            QTest::keyClick(&editor(form), Qt::Key_Up);
            QCOMPARE(grid(form).Row(), 1);
            confirm(QMessageBox::Yes);
            click(form, 2);
            QCOMPARE(line(form, 1), supply("20005"));
            QCOMPARE(grid(form).TextMatrix(1, LineColumn), QStringLiteral("1"));
            click(form, 1);
        });
        QVERIFY(script.done());
    }

    // A failure inside the item entry is told as a failed selection; the screen and its lines stay.
    void aFailingLookUpKeepsTheScreen()
    {
        MessageScript script;
        openScreen(script, QStringLiteral("A1"), [&](frmCSREntry &form) {
            enter(form, QStringLiteral("20001"));
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(&editor(form), Qt::Key_Return);
            // Taking the list component away produces a failure inside the entry without touching
            // the database. cleanup resets the same pointer again, which does nothing on an empty
            // one.
            core::sharedComponents().ChargeDrugList.reset();
            script.expectMessage(QStringLiteral("Error While Selecting Supply.  The central-supply item list is not started."),
                                 Notification, ui::Icon::Information);
            // A text that is no code goes to the pick list, and that is the path which needs the
            // missing component.
            enter(form, QStringLiteral("GAUZE"));
            QVERIFY(form.isVisible());
            QCOMPARE(line(form, 1), supply("20001"));
            click(form, 1);
        });
        QVERIFY(script.done());
    }

    // Two lines, the second STAT: two "CS" requests in grid order, each as its line stands; a line
    // without its look-up is passed over; the screen closes.
    void twoLinesAreSentInOrder()
    {
        MessageScript script;
        bool closed = false;
        openScreen(script, QStringLiteral("A1"), [&](frmCSREntry &form) {
            enter(form, QStringLiteral("20004"));
            // The entries follow the cursor: quantity, remarks, STAT, then Code of the next line.
            // Two pieces at 20 give the 40 expected in the stored request.
            enter(form, QStringLiteral("2"));
            enter(form, QStringLiteral("FOR DRESSING"));
            enter(form, QStringLiteral("N"));
            enter(form, QStringLiteral("20001"));
            QTest::keyClick(&editor(form), Qt::Key_Return);
            QTest::keyClick(&editor(form), Qt::Key_Return);
            enter(form, QStringLiteral("Y"));
            script.expectMessage(QStringLiteral("Code does not exist."), Notification, ui::Icon::Information);
            enter(form, QStringLiteral("99999"));
            // The doctor is asked for before the user, and both answers must be waiting before
            // Save is clicked, as the click does not return until the save has ended.
            expectDoctor(script);
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
            click(form, 0);
            // Read inside the work, while the form surely exists; the result is checked once the
            // screen call is over.
            closed = form.result() == QDialog::Accepted && !form.isVisible();
        });
        QVERIFY(script.done());
        QVERIFY(closed);
        QCOMPARE(requests(), (QStringList{"20004|2|40|N|FOR DRESSING|CS|RN100", "20001|1|20|Y||CS|RN100"}));
        QVERIFY(core::session().RequestingDoctorCode == u"D100");
    }

    // Each refusal says why before any dialog and stores nothing; the lines stay. No complete line is
    // one of them.
    void aRefusedSaveStoresNothing_data()
    {
        // setup names the state to build before Save. An empty message marks the one case that
        // gets past the checks and fails at the user validation.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing entered") << "empty" << "Please enter supplies to request.";
        QTest::newRow("only a missing code") << "missing" << "Please enter supplies to request.";
        QTest::newRow("no quantity on line 2") << "quantity" << "Please enter quantity to request for SUPPLY 20005.";
        QTest::newRow("cleared") << "cleared" << "Patient is already cleared by (Central Supply Department). If you have requests "
                                                "to make, notify the Billing staff immediately for further instructions.";
        QTest::newRow("user refused, No") << "refused" << "";
    }
    void aRefusedSaveStoresNothing()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        // The clearance is written before the screen opens and is for CS, the same code that the
        // stored requests carry.
        if (setup == u"cleared")
            QVERIFY(f.db.exec(QStringLiteral("INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, DepartmentCode, ClearDate, ClearedBy) "
                                             "VALUES ('A1', 'CS', '2026-12-27 08:00:00', 'CS1')")));
        MessageScript script;
        openScreen(script, QStringLiteral("A1"), [&](frmCSREntry &form) {
            if (setup == u"missing") {
                script.expectMessage(QStringLiteral("Code does not exist."), Notification, ui::Icon::Information);
                enter(form, QStringLiteral("99999"));
            } else if (setup != u"empty") {
                enter(form, QStringLiteral("20001"));
                for (int i = 0; i < 3; ++i)
                    QTest::keyClick(&editor(form), Qt::Key_Return);
                enter(form, QStringLiteral("20005"));
            }
            // Written straight into the grid, past the editor and its checks. The line still has
            // its code, name and price, so it counts as entered and is refused for the quantity
            // alone.
            if (setup == u"quantity")
                grid(form).setTextMatrix(2, RequestQuantityColumn, QString());
            const QStringList before = line(form, 1) + line(form, 2);
            // This case goes through the dialogs: a doctor is chosen, the password is refused and
            // the question is answered No. The others queue a single message, so a refusal that
            // came after the doctor dialog would not match the script.
            if (setup == u"refused") {
                expectDoctor(script);
                validation::expectRefusedValidation(script, QStringLiteral("RN100"), QStringLiteral("wrong"));
                script.expectMessage(QStringLiteral("You entered invalid user information. Entered request(s) will not be saved! "
                                                    "\r\nDo you want to save the request(s)?"),
                                     QStringLiteral("Confirmation"), ui::Icon::Information, QMessageBox::No);
            } else {
                script.expectMessage(message, Notification, ui::Icon::Information);
            }
            click(form, 0);
            QVERIFY(form.isVisible());
            // Both lines must read exactly as before the click, so the user can correct them and
            // save again.
            QCOMPARE(line(form, 1) + line(form, 2), before);
            click(form, 1);
        });
        QVERIFY(script.done());
        // Neither count can be negative, so a sum of 0 means that both tables are empty.
        QCOMPARE(f.db.count(QStringLiteral("STATION..tbNurseCommunicationFile")) + f.db.count(QStringLiteral("STATION..tbNurseLogBook")), 0);
        // Every click of the buttons starts without a requesting doctor.
        QVERIFY(core::session().RequestingDoctorCode.isEmpty());
    }

    // A failure at each statement of the save: the warning after the roll-back, nothing stored, the
    // lines on the screen; once nothing fails the save goes through.
    void aFailingStatementStoresNothing()
    {
        // How many statements the save sends, from the same two lines sent and taken back.
        const WardRequestLine sample{QStringLiteral("20001"), QStringLiteral("SUPPLY 20001"), QString(), QStringLiteral("1"),
                                     QStringLiteral("20"), QString(), QStringLiteral("0"), QStringLiteral("N")};
        // The number of statements is measured and not written down, so the loop below still
        // reaches each of them when the save gains or loses a statement.
        const int before = f.db.conn().statementCount();
        SendWardRequests(f.db.conn(), {QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("I"), QStringLiteral("CS"), {}, {},
                                       QStringLiteral("RN100"), QStringLiteral("OR"), {}, {}, {sample, sample}, QStringLiteral("RN100")});
        const int statements = f.db.conn().statementCount() - before;
        // Takes back what the measuring run stored; otherwise the zero counts in the loop would
        // fail for the wrong reason.
        QVERIFY(f.db.exec(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile"))
                && f.db.exec(QStringLiteral("DELETE FROM STATION..tbNurseLogBook")));
        // Guards the measurement: with a count of 0 the loop would not run and the test would pass
        // without testing anything.
        QVERIFY(statements >= 4);
        MessageScript script;
        openScreen(script, QStringLiteral("A1"), [&](frmCSREntry &form) {
            enter(form, QStringLiteral("20001"));
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(&editor(form), Qt::Key_Return);
            enter(form, QStringLiteral("20005"));
            const QStringList lines = line(form, 1) + line(form, 2);
            // Round k fails the k-th statement of the save. All rounds use the same open form, so
            // each also shows that the failure before it left the screen able to save again.
            for (int k = 1; k <= statements; ++k) {
                expectDoctor(script);
                // The fault is armed from inside the validation step and not before the click, so
                // that k is counted from there and not from the earlier reads. The message names
                // the absolute number: with 120 statements sent so far and k = 3 it reads
                // "statement 123".
                validation::expectValidationThen(script, QStringLiteral("RN100"), QStringLiteral("secret"), [&, k] {
                    script.expectMessage(SaveError + QStringLiteral("Injected fault at statement %1.").arg(f.db.conn().statementCount() + k),
                                         QStringLiteral("Warning"), ui::Icon::Critical);
                    f.db.conn().failStatement(k);
                });
                click(form, 0);
                // Disarmed before the counts below, which are statements themselves and must not
                // be hit.
                f.db.conn().clearFault();
                QVERIFY2(form.isVisible(), qPrintable(QString::number(k)));
                QCOMPARE(f.db.count(QStringLiteral("STATION..tbNurseCommunicationFile")) + f.db.count(QStringLiteral("STATION..tbNurseLogBook")), 0);
                QCOMPARE(line(form, 1) + line(form, 2), lines);
            }
            // The same lines once more without a fault: the save must succeed and close the form,
            // and the two rows counted at the end come from this round alone.
            expectDoctor(script);
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
            click(form, 0);
            QVERIFY(!form.isVisible());
        });
        QVERIFY(script.done());
        QCOMPARE(f.db.count(QStringLiteral("STATION..tbNurseCommunicationFile")), 2);
    }
    // With the request form on, Save says so and the central-supply form shows, under its own caption,
    // once the requests stand; the screen then closes.
    void theFormIsShownAfterTheSave()
    {
        QVERIFY(f.db.exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET PrintPHCSRequest = 1")));
        // The settings are read again after the update and before the screen opens, because the
        // button's caption already depends on them.
        core::LoadHospitalSettings();
        // The report engine needs the connection and the hospital's heading to build the form.
        // cleanup resets it, so the pointer does not outlast the connection.
        reports::setContext({&f.db.conn(), QStringLiteral("GENERAL HOSPITAL"), QStringLiteral("MAIN STREET"), nullptr});
        MessageScript script;
        QString caption;
        // -1 tells a form that was not shown from one shown before anything was stored, which
        // would give 0.
        int storedWhenShown = -1;
        bool closed = false;
        openScreen(script, QStringLiteral("A1"), [&](frmCSREntry &form) {
            QCOMPARE(form.findChild<QPushButton *>(QStringLiteral("cmdMedOption0"))->text(), QStringLiteral("Save/&Print"));
            enter(form, QStringLiteral("20001"));
            expectDoctor(script);
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
            script.expectDialog<reports::frmReportMedicationsheet>([&](reports::frmReportMedicationsheet &viewer) {
                caption = viewer.windowTitle();
                // Counted while the viewer is still open: a 1 proves that the request was stored
                // before the form appeared.
                storedWhenShown = f.db.count(QStringLiteral("STATION..tbNurseCommunicationFile"));
                // Dismissing the viewer must not undo the save or keep the request screen open.
                viewer.reject();
            });
            click(form, 0);
            closed = !form.isVisible();
        });
        QVERIFY(script.done());
        QVERIFY(closed);
        QCOMPARE(caption, QStringLiteral("CSSR REQUEST FORM"));
        QCOMPARE(storedWhenShown, 1);
    }
};

// The class with Q_OBJECT is defined in this source file, so the code that moc generates for it
// has to be included here, after the class.
SURGIVANT_TEST_MAIN(tst_frmCSREntry)
#include "tst_frmCSREntry.moc"
