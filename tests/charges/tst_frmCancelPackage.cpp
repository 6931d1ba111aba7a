/*
 * Checks the screen that lists the packages charged to an admission and lets their items be marked
 * for cancelling. init writes stock movements for two admissions, openScreen loads the form for
 * one of them, and the click helpers set a grid row and call the form's handler directly. The
 * tests follow the path from the package list to its items, then to the marks and the state of the
 * cancel button. The form is never shown; everything is read from its child widgets.
 */
#include "Connection.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "frmCancelPackage.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using Picture = charges::frmCancelPackage::Picture;

class tst_frmCancelPackage : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // Writes one stock movement; time, quantity, location and department are the same for all. The
    // type defaults to C, a charge, and D is a revocation.
    bool charge(const QString &idNum, const QString &item, const QString &slip, const QString &package, double amount,
                const QString &transType = QStringLiteral("C"))
    {
        return m_db.insert(QStringLiteral("INVENTORY..tbInvStockcard"),
                           {{QStringLiteral("IDNum"), idNum}, {QStringLiteral("ItemId"), item},
                            {QStringLiteral("TransDate"), QDateTime(QDate(2026, 12, 20), QTime(10, 15))},
                            {QStringLiteral("RefNum"), slip}, {QStringLiteral("Quantity"), 2},
                            {QStringLiteral("Amount"), amount}, {QStringLiteral("LocationID"), QStringLiteral("20")},
                            {QStringLiteral("RevenueID"), QStringLiteral("PH")}, {QStringLiteral("PackageID"), package},
                            {QStringLiteral("TransType"), transType}});
    }
    // The admission must be set before Form_Load, which fills the package list for it. The caller
    // owns the form.
    std::unique_ptr<charges::frmCancelPackage> openScreen(const QString &idNum)
    {
        auto form = std::make_unique<charges::frmCancelPackage>();
        form->setIdNum(idNum);
        form->Form_Load();
        return form;
    }
    static controls::FlexGrid &packages(charges::frmCancelPackage &form)
    {
        return *form.findChild<controls::FlexGrid *>(QStringLiteral("mshflexPackage"));
    }
    static controls::FlexGrid &items(charges::frmCancelPackage &form)
    {
        return *form.findChild<controls::FlexGrid *>(QStringLiteral("mshflexPackageItems"));
    }
    // The handler works on the grid's current row, so the row is set first; no mouse event is
    // sent.
    static void clickPackage(charges::frmCancelPackage &form, int row)
    {
        packages(form).setRow(row);
        form.mshflexPackage_Click();
    }
    static void clickItem(charges::frmCancelPackage &form, int row)
    {
        items(form).setRow(row);
        form.mshflexPackageItems_Click();
    }
    // The mark sits in the last column, found by count: "1" is selected and "2" is unused.
    static QString mark(charges::frmCancelPackage &form, int row)
    {
        return items(form).TextMatrix(row, items(form).Cols() - 1);
    }
    static bool cancelEnabled(charges::frmCancelPackage &form)
    {
        return form.findChild<QPushButton *>(QStringLiteral("cmdOption2"))->isEnabled();
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        // PKG02 gets no description on purpose of the list check below, which expects its code in
        // place of the name.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID) "
                                         "VALUES ('PKG01', 'Delivery package', 'PK')")));
        // Item 10001 alone gets a name, so the item list must show 10003 by its code.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, ItemName) VALUES ('10001', 'Paracetamol')")));
        // The two PKG01 charges share slip C1O and must come out as one package row with two
        // items.
        QVERIFY(charge(QStringLiteral("A1"), QStringLiteral("10001"), QStringLiteral("C1O"), QStringLiteral("PKG01"), 55));
        QVERIFY(charge(QStringLiteral("A1"), QStringLiteral("10003"), QStringLiteral("C1O"), QStringLiteral("PKG01"), 480.5));
        QVERIFY(charge(QStringLiteral("A1"), QStringLiteral("10002"), QStringLiteral("C2O"), QStringLiteral("PKG02"), 95));
        // Neither a revocation nor a movement outside a package is a charged package.
        QVERIFY(charge(QStringLiteral("A1"), QStringLiteral("10001"), QStringLiteral("C1O"), QStringLiteral("PKG01"), -55,
                       QStringLiteral("D")));
        QVERIFY(charge(QStringLiteral("A1"), QStringLiteral("10001"), QStringLiteral("C3O"), QString(), 10));
        // Belongs to another admission and must not add to the packages of A1.
        QVERIFY(charge(QStringLiteral("A2"), QStringLiteral("10001"), QStringLiteral("C4O"), QStringLiteral("PKG01"), 10));
    }
    void cleanup() { m_db.close(); }

    void anAdmissionWithoutPackagesShowsAnEmptyList()
    {
        MessageScript script;
        auto form = openScreen(QStringLiteral("A9"));
        QVERIFY(script.done());
        QVERIFY(!packages(*form).isEnabled());
        // The empty list still has a heading and two blank rows, the same count as with two
        // packages, so the blank cell checked below is what tells them apart.
        QCOMPARE(packages(*form).Rows(), 3);
        QCOMPARE(packages(*form).TextMatrix(0, 1), QStringLiteral("Code"));
        QVERIFY(packages(*form).TextMatrix(1, 1).isEmpty());
        QVERIFY(!cancelEnabled(*form));
    }

    void aPackageClickListsItsItemsTaken()
    {
        MessageScript script;
        auto form = openScreen(QStringLiteral("A1"));
        QVERIFY(packages(*form).isEnabled());
        QCOMPARE(packages(*form).Rows(), 3);
        QCOMPARE(packages(*form).TextMatrix(1, 1), QStringLiteral("PKG01"));
        QCOMPARE(packages(*form).TextMatrix(1, 2), QStringLiteral("Delivery package"));
        QCOMPARE(packages(*form).TextMatrix(1, 3), QStringLiteral("C1O"));
        QCOMPARE(packages(*form).TextMatrix(2, 2), QStringLiteral("PKG02"));
        clickPackage(*form, 1);
        QVERIFY(script.done());
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("lblPackageDescription"))->text(), QStringLiteral("Delivery package"));
        // 55 plus 480.5 is 535.5: the revocation of 55 is not taken off, and the quantity of 2
        // does not multiply the amounts.
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("lblGross"))->text(), QStringLiteral("Gross: 535.5"));
        QCOMPARE(packages(*form).CellForeColor(1, 2), QColor(255, 0, 0));
        // Red marks the clicked package and must not spread to the other row.
        QVERIFY(packages(*form).CellForeColor(2, 2) != QColor(255, 0, 0));
        QCOMPARE(items(*form).Rows(), 3);
        QCOMPARE(items(*form).TextMatrix(1, 3), QStringLiteral("10001"));
        QCOMPARE(items(*form).TextMatrix(1, 4), QStringLiteral("Paracetamol"));
        QCOMPARE(items(*form).TextMatrix(2, 4), QStringLiteral("10003"));
        QCOMPARE(form->itemPicture(1), Picture::Selected);
        QCOMPARE(form->itemPicture(2), Picture::Selected);
        QVERIFY(items(*form).isEnabled());
        QVERIFY(cancelEnabled(*form));
    }

    // Items start out selected. A click turns the mark to "2" with red text, and the next one
    // turns it back to "1".
    void clicksSwitchAnItemBetweenItsMarks()
    {
        auto form = openScreen(QStringLiteral("A1"));
        clickPackage(*form, 1);
        clickItem(*form, 1);
        QCOMPARE(mark(*form, 1), QStringLiteral("2"));
        QCOMPARE(form->itemPicture(1), Picture::Unused);
        QCOMPARE(items(*form).CellForeColor(1, 4), QColor(255, 0, 0));
        clickItem(*form, 1);
        QCOMPARE(mark(*form, 1), QStringLiteral("1"));
        QCOMPARE(form->itemPicture(1), Picture::Selected);
        QVERIFY(items(*form).CellForeColor(1, 4) != QColor(255, 0, 0));
        // A blank mark is neither of the two values; a click on it selects the item.
        items(*form).setTextMatrix(2, items(*form).Cols() - 1, QString());
        clickItem(*form, 2);
        QCOMPARE(mark(*form, 2), QStringLiteral("1"));
        // Another package reloads the items, and the marks made go.
        clickItem(*form, 1);
        clickPackage(*form, 2);
        QCOMPARE(items(*form).Rows(), 2);
        clickPackage(*form, 1);
        QCOMPARE(mark(*form, 1), QStringLiteral("1"));
        QCOMPARE(form->itemPicture(1), Picture::Selected);
    }

    // The movements are deleted after the form has loaded, so PKG02 is still in the list but its
    // items are no longer found.
    void aPackageWithoutItemsDisablesTheItemsAndCancel()
    {
        auto form = openScreen(QStringLiteral("A1"));
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM INVENTORY..tbInvStockcard WHERE PackageID = 'PKG02'")));
        clickPackage(*form, 2);
        QVERIFY(!items(*form).isEnabled());
        // One blank row stays under the headings, and it carries no picture.
        QCOMPARE(items(*form).Rows(), 2);
        QCOMPARE(form->itemPicture(1), Picture::None);
        QVERIFY(!cancelEnabled(*form));
        // A package with items must bring the cancel button back after an empty one has switched
        // it off.
        clickPackage(*form, 1);
        QVERIFY(cancelEnabled(*form));
    }
};

SURGIVANT_TEST_MAIN(tst_frmCancelPackage)
#include "tst_frmCancelPackage.moc"
