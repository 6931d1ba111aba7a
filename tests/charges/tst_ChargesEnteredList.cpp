/*
 * Checks the list of charges already posted for an admission: which lines it shows and in what
 * order, how it totals and colours them, how a failed read ends, and which lines can be marked for
 * revocation. Most cases write rows straight into the nurse log book or the stock card, open the
 * screen and press its refresh button, then read the grid. The hospital row and the settings are
 * written before the screen is opened. Two cases go past the screen, to the stored procedure
 * behind the demo list and to the zero test of a single charge.
 */
#include "ChargeSlipFixture.h"
#include "ChargesEnteredList.h"
#include "ChargesScreens.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "frmCharge.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using charges::frmCharge;

namespace {

const QString Notification = QStringLiteral("Notification");
// Shared by the mark test and by the direct calls of IsChargeAlreadyZero(), which must show the
// same words.
const QString AlreadyZero = QStringLiteral("Can't revoke this charge. The Total Amount is already zero(0).");

} // namespace

class tst_ChargesEnteredList : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Made anew by init() for each test function and each data row, so no screen or mark carries
    // over from one case to the next.
    std::unique_ptr<QMainWindow> m_main;

    frmCharge *screen() const { return m_main->findChild<frmCharge *>(); }
    // Found by object name inside the open screen. The pointer is dereferenced at once, so open()
    // has to succeed before list() or events() is used.
    controls::FlexGrid &list() const { return *screen()->findChild<controls::FlexGrid *>(QStringLiteral("mshflexList")); }
    QPushButton *button(const char *name) const { return screen()->findChild<QPushButton *>(QString::fromLatin1(name)); }
    charges::ChargesEnteredList &events() const { return *screen()->findChild<charges::ChargesEnteredList *>(); }
    // Writes the hospital's single settings row; showAmount decides whether the amount column is
    // visible. Called before open() in the cases that open the screen.
    bool hospital(bool showAmount, bool printSlips = false)
    {
        return m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, clientname, IsShowAmount, IsPrintChargeSlip) "
                                        "VALUES ('H', 'H', ?, ?)"),
                         {showAmount, printSlips});
    }
    // Posts one examination line. The hospital number, the revenue code LB and the user RN100 are
    // the same for all lines, so cases differ only by admission, station, item, figures, slip and
    // time. The amount is a QVariant so that an invalid one can be bound as NULL.
    bool logBook(const char *idNum, const char *station, const char *item, const char *quantity, const QVariant &amount,
                 const char *slip, const char *time)
    {
        return m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IDNum, HospNum, TransDate, RevenueID, ItemID, Description, "
                                        "Quantity, Amount, Refnum, UserID, StationID, RecordStatus) "
                                        "VALUES (?, 'H2612001', ?, 'LB', ?, ?, ?, ?, ?, 'RN100', ?, '')"),
                         {QString::fromLatin1(idNum), QString::fromLatin1(time), QString::fromLatin1(item),
                          QStringLiteral("Exam ") + QString::fromLatin1(item), QString::fromLatin1(quantity).toDouble(), amount,
                          QString::fromLatin1(slip), QString::fromLatin1(station)});
    }
    bool open()
    {
        core::screens().open(QStringLiteral("frmCharge"), m_main.get(),
                             {{QStringLiteral("txtId"), QStringLiteral("2612001")}, {QStringLiteral("txtPno"), QStringLiteral("H2612001")},
                              {QStringLiteral("IdNum"), QStringLiteral("2612001")}, {QStringLiteral("HospNum"), QStringLiteral("H2612001")},
                              {QStringLiteral("InOut"), QStringLiteral("I")}});
        // Lets events queued while the screen was opening run before the test looks at it.
        QCoreApplication::processEvents();
        return screen() != nullptr;
    }
    void refresh() { button("Command13")->click(); }
    // Moves the grid's current cell as well as returning the index, so a handler called with the
    // result finds both pointing at the same place.
    QModelIndex cell(int row, int col)
    {
        list().setRow(row);
        list().setCol(col);
        return list().model()->index(row, col);
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        // Puts the charging station and its base data in place, which the screens opened below
        // rely on.
        QVERIFY(addChargingStation(m_db));
        charges::registerChargesScreens();
        m_main = std::make_unique<QMainWindow>();
        m_main->setCentralWidget(new QMdiArea);
        m_main->resize(1200, 800);
        m_main->show();
    }
    void cleanup()
    {
        // The window and its screen are destroyed before the connection they read through is
        // closed.
        m_main.reset();
        m_db.close();
    }

    void withoutChargesTheListIsDisabledAndSaysSo()
    {
        QVERIFY(hospital(true));
        QVERIFY(addSetting(m_db, QStringLiteral("ORComputeTotalPostCharges")));
        // A line of another admission under the same hospital number: the list must go by the
        // admission and leave it out.
        QVERIFY(logBook("2612099", "OR", "CBC", "1", 300, "C001O", "2026-12-26 08:00:00"));
        QVERIFY(open());
        refresh();
        // The heading and one blank row remain, so an empty list still has two rows and its
        // emptiness shows in the disabled grid and the message.
        QCOMPARE(list().Rows(), 2);
        QVERIFY(!list().isEnabled());
        QVERIFY(screen()->findChild<QLineEdit *>(QStringLiteral("txtMessage"))->isVisible());
        QCOMPARE(screen()->findChild<QLabel *>(QStringLiteral("lblGrossAmount"))->text(), QStringLiteral("Gross Amount: Php 0.00"));
    }

    // The station's lines of the admission, oldest first; a revocation in red; the amounts add up
    // even while the amount column is hidden, a blank amount adding nothing.
    void postedLinesShowWithRevocationsInRedAndTheirTotal()
    {
        QVERIFY(hospital(false));
        QVERIFY(addSetting(m_db, QStringLiteral("ORComputeTotalPostCharges")));
        QVERIFY(logBook("2612001", "OR", "CBC", "1", 1000, "C100O", "2026-12-26 08:00:00"));
        // The invalid QVariant posts a blank amount, which is expected to be listed as 0.
        QVERIFY(logBook("2612001", "OR", "CBC", "-1", QVariant(), "C100O", "2026-12-26 10:00:00"));
        QVERIFY(logBook("2612001", "OR", "UA", "1", -250, "C101O", "2026-12-26 11:00:00"));
        // Posted at another station. It must neither be listed nor add its 400 to the total.
        QVERIFY(logBook("2612001", "ER", "FBS", "1", 400, "E100", "2026-12-26 09:00:00"));
        // The stock card is a second source of lines. Its time of 09:30 falls between two log book
        // lines, so the expected order holds only if both sources are sorted together.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, "
                                         "Amount, UserID, DosageID, LocationID, RevenueID, PackageID, MovementType) VALUES "
                                         "('H2612001', '2612001', 'D001', '2026-12-26 09:30:00', 'C100O', 2, 500, 'RN100', 'Q8', "
                                         "'PHOR', 'PH', 'PKG1', 1)")));
        QVERIFY(open());
        refresh();
        controls::FlexGrid &grid = list();
        QVERIFY(grid.isEnabled());
        QCOMPARE(grid.Rows(), 5);
        QCOMPARE(grid.Cols(), 12);
        QCOMPARE(grid.TextMatrix(0, 2), QStringLiteral("Item. #"));
        // One string per row, columns 1 to 11 joined by bars. The log book lines end in three
        // empty cells, because location, package and dosage are filled for the stock line alone.
        const QStringList expected{QStringLiteral("LB|CBC|Exam CBC|1|1000|C100O|12/26/2026 08:00:00 AM|Ana Cruz|||"),
                                   QStringLiteral("PH|D001|Cefazolin 1 g vial|2|500|C100O|12/26/2026 09:30:00 AM|Ana Cruz|PHOR|PKG1|Q8"),
                                   QStringLiteral("LB|CBC|Exam CBC|-1|0|C100O|12/26/2026 10:00:00 AM|Ana Cruz|||"),
                                   QStringLiteral("LB|UA|Exam UA|1|-250|C101O|12/26/2026 11:00:00 AM|Ana Cruz|||")};
        // Row 0 is the heading and column 0 the mark column, so both loops start at 1 and row 1 is
        // compared with the first expected string.
        for (int row = 1; row < grid.Rows(); ++row) {
            QStringList cells;
            for (int col = 1; col < grid.Cols(); ++col)
                cells.append(grid.TextMatrix(row, col));
            QCOMPARE(cells.join(u'|'), expected.at(row - 1));
        }
        // Row 3 is the line with quantity -1. The ordinary line above it is checked too, so that
        // colouring the whole list red would fail.
        QCOMPARE(grid.CellForeColor(3, 1), QColor(255, 0, 0));
        QVERIFY(grid.CellForeColor(2, 1) != QColor(255, 0, 0));
        // The hospital hides amounts, which sets the column's width to 0; the cells keep their
        // text and can still be summed.
        QCOMPARE(grid.ColWidth(5), 0);
        // 1000 + 500 + 0 - 250 = 1250.
        QCOMPARE(screen()->findChild<QLabel *>(QStringLiteral("lblGrossAmount"))->text(), QStringLiteral("Gross Amount: Php 1,250.00"));
        // Clearing the stock line's 500 leaves 1000 + 0 - 250 = 750, so an empty cell counts as
        // zero.
        grid.setTextMatrix(2, 5, QString());
        QCOMPARE(charges::ComputeGrossAmount(grid), 750.0);
    }

    // Opened as a child of the main window, the screen lists the admission's charges at once.
    void theListIsReadWhenTheScreenOpensInTheMainWindow()
    {
        QVERIFY(hospital(true));
        QVERIFY(logBook("2612001", "OR", "CBC", "1", 1000, "C100O", "2026-12-26 08:00:00"));
        QVERIFY(open());
        // The parent being an MDI subwindow shows that the screen really opened inside the main
        // window's area. No refresh() follows here, so the rows checked next come from the opening
        // alone.
        QVERIFY(qobject_cast<QMdiSubWindow *>(screen()->parentWidget()));
        QCOMPARE(list().Rows(), 2);
        QCOMPARE(list().TextMatrix(1, 2), QStringLiteral("CBC"));
    }

    void aFailedReadShowsTheErrorBox()
    {
        QVERIFY(hospital(true));
        QVERIFY(open());
        MessageScript script;
        script.expectErrorBox();
        // Set after the screen has opened, so that the reading done on opening succeeds and only
        // the refresh below fails.
        m_db.conn().failStatement(1, db::Fault::FromThenOn);
        refresh();
        // Cleared before the checks, so that a failing check cannot leave the connection refusing
        // statements during cleanup().
        m_db.conn().clearFault();
        QVERIFY(script.done());
        // The list must be able to repaint again even though the read broke off halfway.
        QVERIFY(list().updatesEnabled());
    }

    // Multiple revocation: column 0 carries the mark; a line with nothing left cannot be marked.
    void marksFlipOnlyInTheMarkColumnAndNotOnAZeroLine()
    {
        QVERIFY(hospital(true));
        QVERIFY(addSetting(m_db, QStringLiteral("MultiCancel")));
        QVERIFY(addSetting(m_db, QStringLiteral("OREnableChargeSlipPrinting")));
        QVERIFY(logBook("2612001", "OR", "CBC", "1", 300, "C100O", "2026-12-26 08:00:00"));
        QVERIFY(logBook("2612001", "OR", "UA", "1", 150, "C101O", "2026-12-26 09:00:00"));
        // Together with the line before it this leaves UA at quantity 1 - 1 = 0 and amount 150 -
        // 150 = 0, while CBC keeps 1 and 300.
        QVERIFY(logBook("2612001", "OR", "UA", "-1", -150, "C101O", "2026-12-26 10:00:00"));
        QVERIFY(open());
        refresh();
        // An unmarked line holds the letter q in column 0, and a marked one the character set as
        // expected after the click further down.
        QCOMPARE(list().TextMatrix(1, 0), QStringLiteral("q"));
        QCOMPARE(list().ColWidth(0), 300);
        // A click in any other column, here column 3, must leave the mark as it was.
        events().mshflexList_Click(cell(1, 3));
        QCOMPARE(list().TextMatrix(1, 0), QStringLiteral("q"));
        QVERIFY(button("cmdOption0")->isEnabled());
        events().mshflexList_Click(cell(1, 0));
        QCOMPARE(list().TextMatrix(1, 0), QStringLiteral("\u00fe"));
        // The button is disabled while a line is marked.
        QVERIFY(!button("cmdOption0")->isEnabled());
        // The double click is handled like another click and takes the mark off again.
        events().mshflexList_DblClick(cell(1, 0));
        QCOMPARE(list().TextMatrix(1, 0), QStringLiteral("q"));
        MessageScript script;
        script.expectMessage(AlreadyZero, Notification, ui::Icon::Critical);
        // Row 2 is a UA line, of which nothing is left to revoke: the box appears and the mark
        // stays off.
        events().mshflexList_Click(cell(2, 0));
        QVERIFY(script.done());
        QCOMPARE(list().TextMatrix(2, 0), QStringLiteral("q"));
        refresh();
        QCOMPARE(list().TextMatrix(1, 0), QStringLiteral("q"));
    }

    // The demo admission lists its two slips (every kind of line, a revoked one) after an earlier issue.
    void theDemoAdmissionListsItsSlips()
    {
        // A database of its own, because the demo data would mix with the charging station that
        // init() put into m_db.
        TestDatabase demo;
        QVERIFY(demo.open());
        QVERIFY(demo.loadDemo());
        // Calls the stored procedure directly, without a screen, so this case tests the rows and
        // their order and not how they are displayed.
        db::ResultSet rows = demo.conn().call(QStringLiteral("STATION..List_All_ORCharges"),
                                              {QStringLiteral("100002"), QStringLiteral("2612002"), QStringLiteral("OR")});
        QStringList departments;
        while (rows.next())
            departments.append(rows.text(QStringLiteral("RevenueID")) + u' ' + rows.text(QStringLiteral("Quantity")));
        // The order of the rows is part of the check. LB -1 and EQ -1 near the end take back the
        // LB 1 and EQ 1 listed just before them.
        QCOMPARE(departments.join(u','), QStringLiteral("OM 1,OR 1,SU 1,OX 3,PK 1,EQ 1,OM 1,OS 2,OS 4,LB 1,EQ 1,LB -1,EQ -1,PK 1"));
        demo.close();
    }

    void isChargeAlreadyZero_data()
    {
        // A flat list of pairs, quantity then amount, one pair for each line to post.
        QTest::addColumn<QVariantList>("postings");
        QTest::addColumn<bool>("zero");
        // Nothing posted is not the same as nothing left, so the answer is false and no box is
        // shown.
        QTest::newRow("no such line") << QVariantList{} << false;
        QTest::newRow("amount and quantity zero") << QVariantList{0, 0} << true;
        // Both sums have to be zero: an amount of 0 with a quantity of 1 still leaves something to
        // revoke.
        QTest::newRow("amount zero, quantity one") << QVariantList{1, 0} << false;
        // 1 - 1 = 0 and 300 - 300 = 0 across two lines, so the sums decide and not any single
        // line.
        QTest::newRow("revoked in full") << QVariantList{1, 300, -1, -300} << true;
    }
    void isChargeAlreadyZero()
    {
        QFETCH(QVariantList, postings);
        QFETCH(bool, zero);
        // Steps by two and stops when no full pair is left; the empty list posts nothing.
        for (int i = 0; i + 1 < postings.size(); i += 2)
            QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IDNum, HospNum, TransDate, RevenueID, ItemID, Quantity, "
                                             "Amount, Refnum, StationID, RecordStatus) VALUES ('2612001', 'H2612001', "
                                             "'2026-12-26 08:00:00', 'LB', 'CBC', ?, ?, 'C100O', 'OR', '')"),
                              {postings.at(i), postings.at(i + 1)}));
        MessageScript script;
        // The function shows the box itself, so a true result must come together with it.
        if (zero)
            script.expectMessage(AlreadyZero, Notification, ui::Icon::Critical);
        QCOMPARE(charges::IsChargeAlreadyZero(nullptr, QStringLiteral("2612001"), QStringLiteral("CBC"), QStringLiteral("C100O"),
                                              QStringLiteral("LB")),
                 zero);
        QVERIFY(script.done());
    }
};

SURGIVANT_TEST_MAIN(tst_ChargesEnteredList)
#include "tst_ChargesEnteredList.moc"
