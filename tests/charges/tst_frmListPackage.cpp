/*
 * Tests the dialog that copies a package's items into a charge slip and the specimen picker that
 * serves its laboratory items, both against a real database connection. init() seeds four packages
 * before a test; the test then stores its hospital row, and dialog() loads those settings before
 * it builds the form, so the order hospital, settings, dialog matters. The handlers are called
 * directly or through the buttons, and the results are read from the item grid and from Lines,
 * which stands in for the charge slip. Message boxes and nested dialogs are answered by a
 * MessageScript that has to be filled before the call that raises them.
 */
#include "ChargeSlipFixture.h"
#include "FlexGrid.h"
#include "HospitalConfiguration.h"
#include "MessageScript.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "frmListPackage.h"
#include "frmSpecimenEntry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using charges::ChargeLine;
using charges::frmListPackage;
using charges::frmSpecimenEntry;

namespace {

const QString Notification = QStringLiteral("Notification");

// The caller's lines: a heading row, then the lines, the last one empty.
class Lines : public charges::PackageLineTarget
{
public:
    // Starts as heading row 0 and empty row 1, so the first copied item lands in row 1 and the row
    // count is the number of lines plus two.
    QList<ChargeLine> rows{ChargeLine(), ChargeLine()};
    int Rows() const override { return int(rows.size()); }
    // A row outside the list reads as an empty ChargeLine, while setLine() indexes directly and
    // needs a row that exists; a new line therefore needs addRow() before setLine().
    ChargeLine line(int row) const override { return rows.value(row); }
    void setLine(int row, const ChargeLine &line) override { rows[row] = line; }
    void addRow() override { rows.append(ChargeLine()); }
};

// What row 1 of the caller's lines holds before the dialog opens: nothing, a line without a
// package, a line of PKG1 or a line of PKG9. The values pass through the test tables as int.
enum Setup { Plain, NonPackageLine, SamePackage, OtherPackage };

} // namespace

// Qt Test runs init() and cleanup() around each test function and each of its data rows, so a row
// starts from the seeded tables and sees nothing that another row stored.
class tst_frmListPackage : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // Has to run before dialog(), which reads the settings. The effect of zeroOnHand shows with
    // PKG1's gauze, quantity 3 with 2 on hand: with true the item is left out with a message, with
    // false it is taken as it is.
    bool hospital(bool zeroOnHand, bool specimens = false)
    {
        return m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, clientname, AllowZeroOnHand, "
                                        "IsAllowOPDShowLabSpecimen) VALUES ('H', 'H', ?, ?)"),
                         {zeroOnHand, specimens});
    }
    // The revenue code is bound twice, as RevenueID and as SummaryCode. The amount is for the
    // whole quantity, not for one piece, and a null location is stored as NULL.
    bool item(const char *package, const char *revenue, const char *itemId, const char *description, double quantity,
              double amount, const char *location)
    {
        return m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, RevenueID, SummaryCode, ItemID, "
                                        "Description, Quantity, Amount, LocationID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {QString::fromLatin1(package), QString::fromLatin1(revenue), QString::fromLatin1(revenue),
                          QString::fromLatin1(itemId), QString::fromLatin1(description), quantity, amount,
                          location ? QVariant(QString::fromLatin1(location)) : QVariant()});
    }
    // Reloads the hospital settings first, so that the row the test has just inserted is in force
    // when the form is built. The form gets the address of the lines; the tests declare them
    // before the dialog so that they are destroyed after it.
    std::unique_ptr<frmListPackage> dialog(Lines &lines)
    {
        core::LoadHospitalSettings();
        auto d = std::make_unique<frmListPackage>();
        d->setSourceGrid(&lines);
        return d;
    }
    // Finds a package by the code in column 0, so a test doesn't depend on the order of the list;
    // -1 when no entry has that code.
    int packageIndex(frmListPackage &d, const QString &code)
    {
        for (int i = 0; i < d.packageList().topLevelItemCount(); ++i)
            if (d.packageList().topLevelItem(i)->text(0) == code)
                return i;
        return -1;
    }
    // Looked up by object name, which ties these tests to the name the form gives its button.
    QPushButton *accept(frmListPackage &d) { return d.findChild<QPushButton *>(QStringLiteral("cmdOption1")); }

private Q_SLOTS:
    // A failed QVERIFY here ends init() at once, and Qt Test then doesn't run the test function on
    // half-seeded tables.
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(addChargingStation(m_db));
        // Group 7 is the one the list is expected to show; ER1 in group 3 is there to be left out.
        // PKG2 has neither items nor a gross, which covers the empty package and the NULL total
        // together.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoADmPackage (PackageID, Package, PackageGroup, TotalGross) "
                                         "VALUES ('PKG1', 'Minor set', 7, 1150), ('PKG2', 'Empty set', 7, NULL), "
                                         "('PKG3', 'Odd set', 7, 100), ('ER1', 'Emergency set', 3, 500)")));
        // The three amounts, 700, 150 and 300, add up to PKG1's stored gross of 1150, so the list
        // and the gross label agree while nothing is left out. The tests address these items as
        // grid rows 1, 2 and 3.
        QVERIFY(item("PKG1", "PH", "D001", "Cefazolin", 2, 700, "PHOR"));
        QVERIFY(item("PKG1", "CS", "S001", "Gauze", 3, 150, "CSOR"));
        QVERIFY(item("PKG1", "LB", "CBC", "Complete blood count", 1, 300, nullptr));
        // Quantity 0 makes a unit price of amount over quantity impossible; it feeds the "quantity
        // 0" row of acceptRefuses().
        QVERIFY(item("PKG3", "OR", "X1", "Dressing", 0, 100, nullptr));
        // One below the 3 pieces PKG1 asks for. It matters in anItemShortOfStock(), where the
        // hospital row has zeroOnHand set.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE INVENTORY..tbInvent SET OnHand = 2 WHERE ItemID = 'S001'")));
    }
    void cleanup() { m_db.close(); }

    // The operating room's packages with their stored gross as a number; a package without items
    // leaves Accept disabled.
    void theListShowsTheOperatingRoomsPackages()
    {
        QVERIFY(hospital(false));
        Lines lines;
        auto d = dialog(lines);
        // Three of the four seeded packages: ER1 is filtered out by its group.
        QCOMPARE(d->packageList().topLevelItemCount(), 3);
        QCOMPARE(d->packageList().topLevelItem(0)->text(2), QStringLiteral("1150"));
        // PKG2's NULL gross is shown as 0 and not as an empty cell.
        QCOMPARE(d->packageList().topLevelItem(1)->text(2), QStringLiteral("0"));
        QVERIFY(!d->acceptEnabled());
        d->lstPackages_Click(packageIndex(*d, QStringLiteral("PKG2")));
        QVERIFY(!d->acceptEnabled());
        QVERIFY(!d->itemGrid().isEnabled());
        d->lstPackages_Click(packageIndex(*d, QStringLiteral("PKG1")));
        QVERIFY(d->acceptEnabled());
        // The heading row and PKG1's three items.
        QCOMPARE(d->itemGrid().Rows(), 4);
        QCOMPARE(d->grossText(), QStringLiteral("Gross: 1150"));
    }

    // Accept copies the taken items into the caller's lines: the first into row 1, each followed by an
    // empty row; the unit price is the amount over the quantity.
    void acceptCopiesTheTakenItems()
    {
        QVERIFY(hospital(false));
        Lines lines;
        auto d = dialog(lines);
        d->lstPackages_Click(packageIndex(*d, QStringLiteral("PKG1")));
        // A click on a taken row turns it off. Row 3 is the blood count, so cefazolin and gauze
        // remain.
        d->mshflexPackageItems_Click(3); // the exam is left out
        accept(*d)->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        // Two rows at the start and one added after each of the two copied items: heading, two
        // lines and the empty row.
        QCOMPARE(lines.Rows(), 4);
        QCOMPARE(lines.rows[1].RowNo, QStringLiteral("1"));
        QCOMPARE(lines.rows[2].RowNo, QStringLiteral("2"));
        const ChargeLine &gauze = lines.rows[2];
        // Joined into one string so that a single comparison covers eight fields. The price is 150
        // / 3 = 50, and it is stored as the base price too.
        QCOMPARE(gauze.DeptCode + u'|' + gauze.ItemCode + u'|' + gauze.Quantity + u'|' + gauze.UnitPrice + u'|' + gauze.Amount
                     + u'|' + gauze.LocationID + u'|' + gauze.BasePrice + u'|' + gauze.PackageID,
                 QStringLiteral("CS|S001|3|50|150|CSOR|50|PKG1"));
        QVERIFY(lines.rows[3].DeptCode.isEmpty());
    }

    // One row for each reason to refuse. The package already on the slip is refused with or
    // without DontMixPackages, and with the setting on its own message comes instead of the one
    // about mixing packages.
    void acceptRefuses_data()
    {
        QTest::addColumn<bool>("dontMix");
        QTest::addColumn<int>("setup");
        QTest::addColumn<QString>("package");
        QTest::addColumn<bool>("uncheckAll");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::newRow("nothing taken") << false << int(Plain) << "PKG1" << true << "Please select package items." << int(ui::Icon::Critical);
        QTest::newRow("non-package lines") << true << int(NonPackageLine) << "PKG1" << false
                                           << "Please don't mix non-package and package items." << int(ui::Icon::Information);
        QTest::newRow("same package, mixing allowed") << false << int(SamePackage) << "PKG1" << false
                                                      << "Package was previously added to the list of charges."
                                                      << int(ui::Icon::Information);
        QTest::newRow("same package, one per posting") << true << int(SamePackage) << "PKG1" << false
                                                       << "Package was previously added to the list of charges."
                                                       << int(ui::Icon::Information);
        QTest::newRow("another package") << true << int(OtherPackage) << "PKG1" << false
                                         << "Please don't mix two or more packages in a single chargeslip."
                                         << int(ui::Icon::Information);
        QTest::newRow("quantity 0") << false << int(Plain) << "PKG3" << false << "Package item Dressing has no valid quantity."
                                    << int(ui::Icon::Information);
    }
    // Puts the earlier charge in place, opens the dialog, loads the package and presses Accept. A
    // refusal has to show the one scripted message and leave the dialog open with the caller's row
    // count unchanged.
    void acceptRefuses()
    {
        QFETCH(bool, dontMix);
        QFETCH(int, setup);
        QFETCH(QString, package);
        QFETCH(bool, uncheckAll);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QVERIFY(hospital(false));
        if (dontMix)
            QVERIFY(addSetting(m_db, QStringLiteral("DontMixPackages")));
        Lines lines;
        if (setup != Plain) {
            ChargeLine first = chargeLine(QStringLiteral("LB"), QStringLiteral("UA"), QStringLiteral("Urinalysis"),
                                          QStringLiteral("1"), QStringLiteral("100"));
            first.PackageID = setup == SamePackage ? QStringLiteral("PKG1") : setup == OtherPackage ? QStringLiteral("PKG9") : QString();
            // Inserted before the empty row, which moves to row 2, so the last row stays empty as
            // the dialog's caller would have it.
            lines.rows.insert(1, first);
        }
        const QList<ChargeLine> before = lines.rows;
        auto d = dialog(lines);
        d->lstPackages_Click(packageIndex(*d, package));
        if (uncheckAll)
            d->findChild<QRadioButton *>(QStringLiteral("optUncheckAll"))->click();
        MessageScript script;
        script.expectMessage(message, Notification, ui::Icon(icon));
        accept(*d)->click();
        QVERIFY(script.done());
        QCOMPARE(lines.Rows(), int(before.size()));
        // Rejected is also the value a QDialog starts with, so this shows that the dialog was not
        // accepted, not that it was closed.
        QCOMPARE(d->result(), int(QDialog::Rejected));
    }

    // An empty inclusion flag is not taken: Accept refuses and nothing is copied.
    void anEmptyFlagIsNotTaken()
    {
        QVERIFY(hospital(false));
        Lines lines;
        auto d = dialog(lines);
        d->lstPackages_Click(packageIndex(*d, QStringLiteral("PKG1")));
        // Starts at 1 to leave the heading row alone. The flags are emptied directly in the grid,
        // past the click handler that would write 1 or 2.
        for (int row = 1; row < d->itemGrid().Rows(); ++row)
            d->itemGrid().setTextMatrix(row, frmListPackage::FlagCol, QString());
        // Checked through the dialog's own helpers, without pressing Accept: an empty flag counts
        // as excluded and adds nothing to the gross.
        QVERIFY(d->AllItemsExcluded());
        QCOMPARE(d->SelectedItemsGross(), 0.0);
    }

    // Quantity 3 with 2 on hand: un-used after the load with one message; Check All takes it again
    // (stock above 0); a click leaves it out with the message again. With DontAllowINCPackage the
    // package cannot be accepted.
    void anItemShortOfStock_data()
    {
        QTest::addColumn<bool>("dontAllowIncomplete");
        QTest::newRow("incomplete allowed") << false;
        QTest::newRow("incomplete not allowed") << true;
    }
    void anItemShortOfStock()
    {
        QFETCH(bool, dontAllowIncomplete);
        QVERIFY(hospital(true));
        if (dontAllowIncomplete)
            QVERIFY(addSetting(m_db, QStringLiteral("ORDontAllowINCPackage")));
        Lines lines;
        auto d = dialog(lines);
        // The name in the message is not the package item's description, which is just "Gauze".
        const QString noStock = QStringLiteral("There is no stock left for Gauze pad 4x4. The item will not be included in the request.");
        MessageScript load;
        load.expectMessage(noStock, Notification, ui::Icon::Critical);
        d->lstPackages_Click(packageIndex(*d, QStringLiteral("PKG1")));
        QVERIFY(load.done());
        controls::FlexGrid &grid = d->itemGrid();
        // Flag 2 means left out and 1 means taken. Only the gauze row changes; its neighbour keeps
        // 1.
        QCOMPARE(grid.TextMatrix(2, frmListPackage::FlagCol), QStringLiteral("2"));
        QCOMPARE(grid.TextMatrix(1, frmListPackage::FlagCol), QStringLiteral("1"));
        QCOMPARE(grid.CellForeColor(2, frmListPackage::CodeCol), QColor(255, 0, 0));
        // One item left out makes the package incomplete, so Accept depends on the setting alone.
        QCOMPARE(d->acceptEnabled(), !dontAllowIncomplete);
        MessageScript checkAll;
        d->findChild<QRadioButton *>(QStringLiteral("optCheckAll"))->click();
        QVERIFY(checkAll.done());
        QCOMPARE(grid.TextMatrix(2, frmListPackage::FlagCol), QStringLiteral("1"));
        // Taking the gauze back doesn't enable Accept where incomplete packages are refused,
        // although its flag is 1 again: 2 on hand still don't cover 3.
        QCOMPARE(d->acceptEnabled(), !dontAllowIncomplete);
        MessageScript click;
        click.expectMessage(noStock, Notification, ui::Icon::Critical);
        d->mshflexPackageItems_Click(2);
        QVERIFY(click.done());
        QCOMPARE(grid.TextMatrix(2, frmListPackage::FlagCol), QStringLiteral("2"));
    }

    void checkAllBeforeAPackageAsksForOne()
    {
        QVERIFY(hospital(false));
        Lines lines;
        auto d = dialog(lines);
        auto *option = d->findChild<QRadioButton *>(QStringLiteral("optCheckAll"));
        MessageScript script;
        script.expectMessage(QStringLiteral("Please select package from the left pane."), Notification, ui::Icon::Information);
        // The click itself checks the radio button, so the handler has to take the mark back after
        // the message, or the option would look chosen with no package loaded.
        option->click();
        QVERIFY(script.done());
        QVERIFY(!option->isChecked());
    }

    // A laboratory item's specimen: none, the only one without the picker, or the one picked from
    // three; the exam's laboratory section as its dosage.
    void aLaboratoryItemsSpecimen_data()
    {
        QTest::addColumn<int>("specimens");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("none") << 0 << "";
        QTest::newRow("one") << 1 << "SP1";
        QTest::newRow("three, the second picked") << 3 << "SP2";
    }
    void aLaboratoryItemsSpecimen()
    {
        QFETCH(int, specimens);
        QFETCH(QString, chosen);
        QVERIFY(hospital(false, true));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, LabExam, LabSectionID) VALUES ('CBC', 'Complete blood count', 'HEMA')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabSpecimen (SpecimenID, Specimen) VALUES "
                                         "('SP1', 'Blood'), ('SP2', 'Plasma'), ('SP3', 'Serum')")));
        // Links the exam to SP1 up to the wanted number; with 0 the loop stores nothing and the
        // specimen cell is expected to stay empty.
        for (int i = 1; i <= specimens; ++i)
            QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabSpecimenExam (LabExamID, SpecimenID) VALUES ('CBC', ?)"),
                              {QStringLiteral("SP%1").arg(i)}));
        Lines lines;
        auto d = dialog(lines);
        MessageScript script;
        // Scripted before the package is loaded, because the picker opens inside
        // lstPackages_Click(). A failing check in this lambda returns from the lambda only, not
        // from the test.
        if (specimens > 1)
            script.expectDialog<frmSpecimenEntry>([](frmSpecimenEntry &picker) {
                auto *grid = picker.findChild<controls::FlexGrid *>(QStringLiteral("grdSpecimen"));
                QCOMPARE(grid->TextMatrix(1, 1), QStringLiteral("Blood"));
                QCOMPARE(grid->TextMatrix(3, 1), QStringLiteral("Serum"));
                QVERIFY(charges::SelectedSpecimenID().isEmpty());
                // Row 2 is Plasma, SP2, which differs from the first entry, so a picker that fell
                // back to row 1 would be noticed.
                picker.grdSpecimen_DblClick(2);
                picker.findChild<QPushButton *>(QStringLiteral("cmdEnter"))->click();
            });
        d->lstPackages_Click(packageIndex(*d, QStringLiteral("PKG1")));
        QVERIFY(script.done());
        // Row 3 is the blood count, PKG1's laboratory item.
        QCOMPARE(d->itemGrid().TextMatrix(3, frmListPackage::SpecimenCol), chosen);
        QCOMPARE(d->itemGrid().TextMatrix(3, frmListPackage::DosageCol), QStringLiteral("HEMA"));
    }

    // The picker alone: an exam row without a code is the one specimen "47" "NONE"; of three, a
    // double click takes one and hides the list, emptying the text shows it again from the first row;
    // Enter at once leaves nothing chosen.
    void theSpecimenPicker()
    {
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabSpecimen (SpecimenID, Specimen) VALUES "
                                         "('SP1', 'Blood'), ('SP2', 'Plasma'), ('SP3', 'Serum')")));
        // CBC's specimens are stored as SP3, SP1, SP2 on purpose of order: row 2 is later expected
        // to be SP2, while in stored order it would be SP1.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabSpecimenExam (LabExamID, SpecimenID) VALUES "
                                         "('UA', NULL), ('CBC', 'SP3'), ('CBC', 'SP1'), ('CBC', 'SP2')")));
        frmSpecimenEntry picker;
        picker.setItemID(QStringLiteral("UA"));
        picker.LoadData();
        QVERIFY(!picker.Morethan1());
        QCOMPARE(charges::SelectedSpecimenID(), QStringLiteral("47"));
        QCOMPARE(picker.findChild<QLineEdit *>(QStringLiteral("txtSpecimen"))->text(), QStringLiteral("NONE"));
        picker.setItemID(QStringLiteral("CBC"));
        // The same picker is loaded again for another exam, so the choice of "47" left by the
        // first load has to be dropped.
        picker.LoadData();
        QVERIFY(picker.Morethan1());
        QVERIFY(charges::SelectedSpecimenID().isEmpty());
        // A child of a hidden window reports isVisible() as false, so the picker must be shown
        // before the grid's visibility means anything.
        picker.show();
        auto *grid = picker.findChild<controls::FlexGrid *>(QStringLiteral("grdSpecimen"));
        auto *text = picker.findChild<QLineEdit *>(QStringLiteral("txtSpecimen"));
        QVERIFY(grid->isVisible());
        picker.grdSpecimen_DblClick(2);
        QCOMPARE(charges::SelectedSpecimenID(), QStringLiteral("SP2"));
        QCOMPARE(text->text(), QStringLiteral("Plasma"));
        QVERIFY(!grid->isVisible());
        text->clear();
        QVERIFY(grid->isVisible());
        QCOMPARE(grid->Row(), 1);
        // Loading again starts without a choice, so pressing Enter right away must not return the
        // SP2 picked earlier.
        picker.LoadData();
        picker.findChild<QPushButton *>(QStringLiteral("cmdEnter"))->click();
        QVERIFY(charges::SelectedSpecimenID().isEmpty());
    }

    void aFailedSpecimenReadShowsTheErrorBox()
    {
        frmSpecimenEntry picker;
        picker.setItemID(QStringLiteral("CBC"));
        // Set after the picker is prepared, so that the statement to fail is the first one
        // LoadData() runs.
        m_db.conn().failStatement(1, db::Fault::Once);
        MessageScript script;
        script.expectErrorBox();
        picker.LoadData();
        QVERIFY(script.done());
        m_db.conn().clearFault();
        // After a failed read the picker doesn't claim to have several specimens to choose from.
        QVERIFY(!picker.Morethan1());
    }
};

// The moc output is included below because a class with Q_OBJECT is defined in this .cpp and not
// in a header.
SURGIVANT_TEST_MAIN(tst_frmListPackage)
#include "tst_frmListPackage.moc"
