/*
 * Checks the charge posting screen as a whole: its opening for an admission, its command buttons,
 * the stat recompute and the settings that change its layout and captions. Screens are opened by
 * name through the screen registry inside a main window, and the tests find the form and its
 * widgets again by object name. Settings and hospital data go into the database before the screen
 * opens, and the MessageScript answers are queued before the click that calls them up. What a test
 * sees is then read from the grid, the widgets or the screen's context.
 */
#include "ChargeEntryGrid.h"
#include "EntryLines.h"
#include "ChargesScreens.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "frmCharge.h"
#include "frmListPackage.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

using charges::ChargeLine;
using charges::frmCharge;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
// Asked both when the screen is reopened for another admission and by the Ignore All button.
const QString ClearEntries = QStringLiteral("Entered data will be cleared. Do you want to continue?");

// The properties a caller hands over when opening the screen. The hospital number is the admission
// number with an H in front, and the padded "  MEMBER " lets the header test see how blanks are
// trimmed.
core::ScreenProperties admission(const QString &idNum, const QString &patient, const QString &inOut = QStringLiteral("I"))
{
    return {{QStringLiteral("txtId"), idNum},         {QStringLiteral("txtPno"), QStringLiteral("H") + idNum},
            {QStringLiteral("txtPatient"), patient},  {QStringLiteral("txtRoom"), QStringLiteral("301")},
            {QStringLiteral("lblPhilhealth1"), QStringLiteral("  MEMBER ")},
            {QStringLiteral("IdNum"), idNum},         {QStringLiteral("HospNum"), QStringLiteral("H") + idNum},
            {QStringLiteral("InOut"), inOut}};
}

// Quantity, price and amount are taken as given and not worked out, so a test can leave the amount
// blank and watch the screen fill it.
ChargeLine line(const QString &dept, const QString &item, const QString &quantity, const QString &unitPrice,
                const QString &amount, const QString &section = {})
{
    ChargeLine l;
    l.DeptCode = dept;
    l.ItemCode = item;
    l.Description = QStringLiteral("Item ") + item;
    l.Quantity = quantity;
    l.UnitPrice = unitPrice;
    l.Amount = amount;
    l.ORSection = section;
    return l;
}

} // namespace

class tst_frmCharge : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Owns the screen through the widget tree; resetting it takes the screen down too.
    std::unique_ptr<QMainWindow> m_main;

    // Looks the screen up afresh on each call. Null means that it is not open, which several tests
    // check for.
    frmCharge *screen() const { return m_main->findChild<frmCharge *>(); }
    controls::FlexGrid &grid() const { return *screen()->findChild<controls::FlexGrid *>(QStringLiteral("mshflexEntry")); }
    // Buttons are reached by their index: 1 lists packages, 2 closes, 4 deletes a line, 5 shows
    // the RVS codes and 6 ignores all entries.
    QPushButton *command(int index) const { return screen()->findChild<QPushButton *>(QStringLiteral("Command1%1").arg(index)); }
    // Goes through the registry, so registerChargesScreens must have run. For a screen that is
    // already open, the same call hands it the new properties.
    bool open(const core::ScreenProperties &properties)
    {
        core::screens().open(QStringLiteral("frmCharge"), m_main.get(), properties);
        return screen() != nullptr;
    }
    void lines(std::initializer_list<ChargeLine> given) { fillEntryLines(screen()->entryGrid(), given); }
    // Adds one setting row. The tests call it before open, so the screen finds the setting when it
    // loads.
    bool setting(const QString &field, const QString &value = QStringLiteral("1"))
    {
        return m_db.insert(QStringLiteral("STATION..tbNurseSetup"), {{QStringLiteral("Field"), field}, {QStringLiteral("value"), value}});
    }
    // init calls this once; tests that need another client or amount setting update that row
    // instead of adding a second.
    bool hospital(const QString &client, bool showAmount = true)
    {
        return m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, clientname, IsShowAmount) VALUES ('H', ?, ?)"),
                         {client, showAmount});
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        charges::registerChargesScreens();
        // The loader is static and outlives any one screen, so every test starts without one.
        frmCharge::setCdfSummaryLoader({});
        // The sort order runs 1, 2, 3 for LB, MD and OR, and the opening test expects OR as the
        // third entry.
        int order = 0;
        for (const char *code : {"LB", "MD", "OR"}) {
            QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName) VALUES (?, ?)"),
                              {QString::fromLatin1(code), QStringLiteral("Dept ") + QString::fromLatin1(code)}));
            QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, "
                                             "SortOrder) VALUES ('OR', 'C', ?, ?)"),
                              {QString::fromLatin1(code), ++order}));
        }
        // The pharmacy is a known department but not among the charging codes, so the list must
        // stay at three.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName) VALUES ('PH', 'Pharmacy')")));
        QVERIFY(hospital(QStringLiteral("H")));
        m_main = std::make_unique<QMainWindow>();
        // The MDI area has to be in place before a test opens a screen in this window.
        m_main->setCentralWidget(new QMdiArea);
        m_main->resize(1200, 800);
        m_main->show();
    }
    void cleanup()
    {
        // The window goes first, while the database its screen works with is still open.
        m_main.reset();
        // A loader set by a test may refer to that test's local variables, which are gone by now.
        frmCharge::setCdfSummaryLoader({});
        m_db.close();
    }

    void opensWithTheChartsHeaderAndTheChargingDepartments()
    {
        MessageScript script;
        QVERIFY(open(admission(QStringLiteral("2612001"), QStringLiteral("DELA CRUZ, JUAN"))));
        QCOMPARE(screen()->windowTitle(), QStringLiteral("POST CHARGES"));
        QCOMPARE(screen()->findChild<QLineEdit *>(QStringLiteral("txtPatient"))->text(), QStringLiteral("DELA CRUZ, JUAN"));
        // Given as "  MEMBER ", the text comes out with one blank in front and none behind.
        QCOMPARE(screen()->findChild<QLabel *>(QStringLiteral("lblPhilhealth1"))->text(), QStringLiteral(" MEMBER"));
        QCOMPARE(screen()->findChild<QLabel *>(QStringLiteral("lblDeptCode"))->text(), QStringLiteral("OR"));
        auto *list = screen()->findChild<QTreeWidget *>(QStringLiteral("lvwDepartments"));
        QCOMPARE(list->topLevelItemCount(), 3);
        QCOMPARE(list->topLevelItem(2)->text(1), QStringLiteral("Dept OR"));
        QCOMPARE(command(5)->text(), QStringLiteral("View RVS Codes"));
        QVERIFY(!screen()->findChild<QPushButton *>(QStringLiteral("cmdCDF"))->isVisibleTo(screen()));
        QVERIFY(script.done());
    }

    // A property name that the screen does not know makes the opening throw, and no half-opened
    // screen may be left behind.
    void anUnknownPropertyIsRefused()
    {
        auto properties = admission(QStringLiteral("2612001"), QStringLiteral("A"));
        properties.insert(QStringLiteral("txtPatientName"), QStringLiteral("A"));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, core::screens().open(QStringLiteral("frmCharge"), m_main.get(), properties));
        QVERIFY(!screen());
    }

    // A second opening for the same admission reuses the screen without asking: the departments
    // are not listed twice and the line stays.
    void openedTwiceForOneAdmissionKeepsOneListAndTheLines()
    {
        MessageScript script;
        QVERIFY(open(admission(QStringLiteral("2612001"), QStringLiteral("A"))));
        lines({line(QStringLiteral("OR"), QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10"))});
        QVERIFY(open(admission(QStringLiteral("2612001"), QStringLiteral("A"))));
        QCOMPARE(m_main->findChildren<frmCharge *>().size(), 1);
        QCOMPARE(screen()->findChild<QTreeWidget *>(QStringLiteral("lvwDepartments"))->topLevelItemCount(), 3);
        QCOMPARE(grid().TextMatrix(1, 2), QStringLiteral("P1"));
        QVERIFY(script.done());
    }

    // Both answers are tried, because No must keep the patient as well as the lines.
    void reopenedForAnotherAdmissionWithLinesAsks_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes takes the new patient") << true;
        QTest::newRow("no keeps the old one") << false;
    }
    void reopenedForAnotherAdmissionWithLinesAsks()
    {
        QFETCH(bool, yes);
        QVERIFY(open(admission(QStringLiteral("2612001"), QStringLiteral("A"))));
        lines({line(QStringLiteral("OR"), QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10"))});
        // An empty package item is enough here; it must go or stay together with the lines.
        screen()->entryGrid().PackageItems.append(charges::PackageItemLine{});
        MessageScript script;
        script.expectMessage(ClearEntries, Confirmation, ui::Icon::Question, yes ? QMessageBox::Yes : QMessageBox::No);
        // Succeeds for either answer, as open reports just that a screen exists; the checks below
        // tell which patient it holds.
        QVERIFY(open(admission(QStringLiteral("2612002"), QStringLiteral("B"))));
        QVERIFY(script.done());
        QCOMPARE(screen()->context().IdNum, yes ? QStringLiteral("2612002") : QStringLiteral("2612001"));
        QCOMPARE(screen()->findChild<QLineEdit *>(QStringLiteral("txtPatient"))->text(), yes ? QStringLiteral("B") : QStringLiteral("A"));
        QCOMPARE(grid().TextMatrix(1, 2), yes ? QString() : QStringLiteral("P1"));
        QCOMPARE(screen()->entryGrid().PackageItems.isEmpty(), yes);
    }

    // Removes the middle one of three lines, so that P3 has to move up and the row numbers have to
    // close the gap.
    void deleteRemovesTheLineAndRenumbers()
    {
        QVERIFY(open(admission(QStringLiteral("2612001"), QStringLiteral("A"))));
        lines({line(QStringLiteral("OR"), QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10")),
               line(QStringLiteral("OR"), QStringLiteral("P2"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10")),
               line(QStringLiteral("OR"), QStringLiteral("P3"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10"))});
        // The delete button acts on the grid's current row.
        grid().setRow(2);
        MessageScript script;
        script.expectMessage(QStringLiteral("Are you sure to delete the request?"), Confirmation, ui::Icon::Question, QMessageBox::Yes);
        command(4)->click();
        QVERIFY(script.done());
        // The heading, P1, P3 and one further row, which is numbered as well.
        QCOMPARE(grid().Rows(), 4);
        QCOMPARE(grid().TextMatrix(2, 2), QStringLiteral("P3"));
        for (int row = 1; row < 4; ++row)
            QCOMPARE(grid().TextMatrix(row, 0), QString::number(row));
        QVERIFY(!grid().isEditorOpen());
    }

    // An empty line is refused with a notice. A lone filled line is blanked and its row stays, so
    // the grid never falls below the heading and one row.
    void deleteOnTheOnlyLineBlanksItAndOnAnEmptyLineRefuses()
    {
        QVERIFY(open(admission(QStringLiteral("2612001"), QStringLiteral("A"))));
        MessageScript script;
        script.expectMessage(QStringLiteral("Row cannot be deleted because there are no entries yet."), Notification, ui::Icon::Information);
        command(4)->click();
        QVERIFY(script.done());
        grid().setTextMatrix(1, 1, QStringLiteral("OR"));
        grid().setTextMatrix(1, 2, QStringLiteral("P1"));
        script.expectMessage(QStringLiteral("Are you sure to delete the request?"), Confirmation, ui::Icon::Question, QMessageBox::Yes);
        command(4)->click();
        QVERIFY(script.done());
        QCOMPARE(grid().Rows(), 2);
        QVERIFY(!screen()->entryGrid().HasLineEntries(1));
    }

    // With the setting on, a line that carries a package may not be deleted singly, but the whole
    // grid can still be cleared.
    void deleteRefusesAPackageLineWhenPackagesMayNotBeExcluded()
    {
        QVERIFY(setting(QStringLiteral("NoPackageItemExclude")));
        QVERIFY(open(admission(QStringLiteral("2612001"), QStringLiteral("A"))));
        ChargeLine l = line(QStringLiteral("OR"), QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10"));
        l.PackageID = QStringLiteral("PKG1");
        lines({l});
        grid().setRow(1);
        MessageScript script;
        script.expectMessage(QStringLiteral("Sorry, you are not allowed to exclude package items.\r\n\r\nIf you want to clear the grid, please use Ignore All button."),
                             Notification, ui::Icon::Information);
        command(4)->click();
        // Queued after the first click, since the refusal has to come and go before the clearing
        // question.
        script.expectMessage(ClearEntries, Confirmation, ui::Icon::Question, QMessageBox::Yes);
        command(6)->click();
        QVERIFY(script.done());
        QCOMPARE(grid().Rows(), 2);
        QVERIFY(!screen()->entryGrid().HasLineEntries(1));
    }

    // Index 0 is Yes and 1 is No. Two at 10 make 20; Yes on a line of section P adds a quarter, 20
    // times 1.25, which is 25. An amount already there, such as 150, is not worked out again.
    void statRecomputeFillsOnlyMissingAmounts_data()
    {
        QTest::addColumn<bool>("showAmount");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("an amount stays") << true << 1 << "" << "150" << "150";
        QTest::newRow("no: quantity times price") << false << 1 << "" << "" << "20";
        QTest::newRow("yes on a P line: with a quarter more") << false << 0 << "P" << "" << "25";
        QTest::newRow("yes on another line") << false << 0 << "" << "" << "20";
    }
    void statRecomputeFillsOnlyMissingAmounts()
    {
        QFETCH(bool, showAmount);
        QFETCH(int, index);
        QFETCH(QString, section);
        QFETCH(QString, amount);
        QFETCH(QString, expected);
        // Changes the hospital row from init, and does so before the screen opens.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsShowAmount = ?"), {showAmount}));
        QVERIFY(open(admission(QStringLiteral("2612001"), QStringLiteral("A"))));
        lines({line(QStringLiteral("OR"), QStringLiteral("P1"), QStringLiteral("2"), QStringLiteral("10"), amount, section)});
        screen()->optStat_Click(index);
        // Column 6 holds the amount.
        QCOMPARE(grid().TextMatrix(1, 6), expected);
    }

    // The out-patient row has no tagged package either, yet the list opens: the refusal is meant
    // for in-patients.
    void packageListNeedsATaggedPackageForAnInPatient_data()
    {
        QTest::addColumn<QString>("inOut");
        QTest::addColumn<bool>("tagged");
        QTest::addColumn<bool>("refused");
        QTest::newRow("in-patient without a package") << "I" << false << true;
        QTest::newRow("in-patient with a package") << "I" << true << false;
        QTest::newRow("out-patient") << "O" << false << false;
    }
    void packageListNeedsATaggedPackageForAnInPatient()
    {
        QFETCH(QString, inOut);
        QFETCH(bool, tagged);
        QFETCH(bool, refused);
        QVERIFY(setting(QStringLiteral("DisablePackageIfNotTagged")));
        // Without a tag the package is stored as null and not as an empty text.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, PackageID) VALUES ('2612001', ?)"),
                          {tagged ? QVariant(QStringLiteral("PKG-APP")) : QVariant()}));
        QVERIFY(open(admission(QStringLiteral("2612001"), QStringLiteral("A"), inOut)));
        // Either the refusal box or the package list is expected. The list is rejected at once, so
        // that the click can return.
        MessageScript script;
        if (refused)
            script.expectMessage(QStringLiteral("Sorry, no package was tagged for this patient.\r\n\r\nPlease call the Admitting Department."),
                                 Notification, ui::Icon::Information);
        else
            script.expectDialog<charges::frmListPackage>([](charges::frmListPackage &packages) { packages.reject(); });
        command(1)->click();
        QVERIFY(script.done());
        QVERIFY(!grid().isEditorOpen());
    }

    // "View All" only with the setting; it enlarges the list over the entry and two clicks give the
    // normal layout back.
    void viewAllTogglesTheEnlargedList_data()
    {
        QTest::addColumn<bool>("expandList");
        QTest::newRow("setting off") << false;
        QTest::newRow("setting on") << true;
    }
    void viewAllTogglesTheEnlargedList()
    {
        QFETCH(bool, expandList);
        if (expandList)
            QVERIFY(setting(QStringLiteral("ExpandPostChargeList")));
        QVERIFY(open(admission(QStringLiteral("2612001"), QStringLiteral("A"), QStringLiteral("I"))));
        QPushButton *viewAll = screen()->findChild<QPushButton *>(QStringLiteral("cmdOption2"));
        // The button is there just when the setting is on, so the row with the setting off ends
        // after this check.
        QCOMPARE(viewAll->isHidden(), !expandList);
        if (!expandList)
            return;
        QWidget *departments = screen()->findChild<QWidget *>(QStringLiteral("Frame1"));
        // The first click hides the departments and the command buttons and renames the button to
        // Close; the second must undo it.
        viewAll->click();
        QCOMPARE(viewAll->text(), QStringLiteral("Close"));
        QVERIFY(screen()->isListExpanded());
        QVERIFY(departments->isHidden());
        QVERIFY(command(6)->isHidden());
        QVERIFY(command(5)->isHidden());
        viewAll->click();
        QCOMPARE(viewAll->text(), QStringLiteral("View All"));
        QVERIFY(!departments->isHidden());
        QVERIFY(!command(6)->isHidden());
    }

    // The first row has a balance too but must not show the button, so the balance alone does not
    // decide.
    void captionsAndTheCdfButtonFollowTheClient_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("balance");
        QTest::addColumn<bool>("cdfShown");
        QTest::addColumn<QString>("rvsCaption");
        QTest::newRow("RUV client") << "VEQ" << true << false << "View RUV Codes";
        QTest::newRow("ZOVA with a balance") << "ZOVA" << true << true << "View RVS Codes";
        QTest::newRow("ZOVA without") << "ZOVA" << false << false << "View RVS Codes";
    }
    void captionsAndTheCdfButtonFollowTheClient()
    {
        QFETCH(QString, client);
        QFETCH(bool, balance);
        QFETCH(bool, cdfShown);
        QFETCH(QString, rvsCaption);
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = ?"), {client}));
        // Names the client whose caption reads RUV instead of RVS. It is set in all three rows,
        // and only the first has that client.
        QVERIFY(setting(QStringLiteral("ORClientRUVtext"), QStringLiteral("VEQ")));
        QStringList asked;
        // Stands in for the real loader: it notes which admission and hospital number it was asked
        // for and answers with the row's balance.
        frmCharge::setCdfSummaryLoader([&asked, balance](const QString &idNum, const QString &hospNum) {
            asked.append(idNum + u'/' + hospNum);
            return balance;
        });
        QVERIFY(open(admission(QStringLiteral("2612001"), QStringLiteral("A"))));
        QCOMPARE(command(5)->text(), rvsCaption);
        QCOMPARE(screen()->findChild<QPushButton *>(QStringLiteral("cmdCDF"))->isVisibleTo(screen()), cdfShown);
        // For ZOVA the loader must have been asked with both numbers, whatever the balance; for
        // the other client it must not be called at all.
        if (client == u"ZOVA")
            QVERIFY(asked.contains(QStringLiteral("2612001/H2612001")));
        else
            QVERIFY(asked.isEmpty());
    }

    // This switch is a column of a table of its own, not a row of the kind that setting() writes.
    void mealDoctorsSettingIsRead()
    {
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNursing_Settings (ORDRMealDoctors) VALUES (1)")));
        QVERIFY(open(admission(QStringLiteral("2612001"), QStringLiteral("A"))));
        QVERIFY(screen()->MealDoctorsEnabled());
    }

    // Typing o'r must leave OR in the editor: letters are raised to capitals and the apostrophe is
    // dropped.
    void closeAsksFirstAndApostrophesAreDropped()
    {
        QVERIFY(open(admission(QStringLiteral("2612001"), QStringLiteral("A"))));
        QLineEdit *editor = grid().editor();
        QVERIFY(grid().isEditorOpen());
        QTest::keyClicks(editor, QStringLiteral("o'r"));
        QCOMPARE(editor->text(), QStringLiteral("OR"));
        MessageScript script;
        script.expectMessage(QStringLiteral("Are you sure to leave Post Charges?"), Confirmation, ui::Icon::Question, QMessageBox::No);
        // Answering No must leave the screen open, which the next line checks before Yes is tried.
        command(2)->click();
        QVERIFY(screen());
        script.expectMessage(QStringLiteral("Are you sure to leave Post Charges?"), Confirmation, ui::Icon::Question, QMessageBox::Yes);
        command(2)->click();
        QVERIFY(script.done());
        // Waits with the event loop running, since the closed screen may not be gone yet when the
        // click returns.
        QTRY_VERIFY(!screen());
    }
};

SURGIVANT_TEST_MAIN(tst_frmCharge)
#include "tst_frmCharge.moc"
