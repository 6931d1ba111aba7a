/*
 * Checks the staff picker: which people it lists for a search text, how typing narrows the list,
 * and what a pick or a plain close leaves in session(). The search text is set through a static
 * function before the form is constructed, because the constructor fills the box and the grid from
 * it. Most tests therefore just construct a form and read its grid; the tests for picking and
 * closing run it modally with a MessageScript handler. Four seeded users cover the name order, a
 * missing middle name and a second department.
 */
#include "FlexGrid.h"
#include "MessageScript.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "frmStaff.h"

#include <QLineEdit>
#include <QPushButton>

using namespace core;

namespace {

controls::FlexGrid *grid(QWidget &form)
{
    return form.findChild<controls::FlexGrid *>(QStringLiteral("MSHFlexGrid1"));
}

QLineEdit *searchBox(QWidget &form)
{
    return form.findChild<QLineEdit *>(QStringLiteral("Text1"));
}

// The codes the grid lists, top to bottom.
QStringList listedCodes(QWidget &form)
{
    QStringList codes;
    controls::FlexGrid *g = grid(form);
    // Row 0 is the header, so a grid without people gives an empty list. Column 1 holds the code.
    for (int row = 1; row < g->Rows(); ++row)
        codes << g->TextMatrix(row, 1);
    return codes;
}

} // namespace

class tst_frmStaff : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // The middle name is a QVariant so that a test can store a null. Department 29 is the one the
    // form lists, which makes it the default.
    bool addUser(const QString &code, const QString &last, const QString &first, const QVariant &middle,
                 const QString &department = QStringLiteral("29"))
    {
        return m_db.insert(QStringLiteral("PASSWORD..tbpasswordmain"),
                           {{QStringLiteral("EmployeeID"), code}, {QStringLiteral("LastName"), last},
                            {QStringLiteral("FirstName"), first}, {QStringLiteral("MiddleName"), middle},
                            {QStringLiteral("originaldepartment"), department}});
    }

    // Puts in a stale pick, so that an empty session afterwards proves the form cleared it. Call
    // it before the form opens.
    void leaveEarlierPicks()
    {
        session().SelectedStaffCode = QStringLiteral("OLD");
        session().SelectedStaffName = QStringLiteral("Left, From Before");
    }

private Q_SLOTS:
    void init()
    {
        core::resetProcessState();
        QVERIFY(m_db.open());
        QVERIFY(addUser(QStringLiteral("1001"), QStringLiteral("Santos"), QStringLiteral("Maria"), QStringLiteral("Luz")));
        QVERIFY(addUser(QStringLiteral("1002"), QStringLiteral("Reyes"), QStringLiteral("Juan"), QVariant()));
        QVERIFY(addUser(QStringLiteral("2001"), QStringLiteral("Santiago"), QStringLiteral("Ana"), QStringLiteral("B")));
        // Shares the last name Santos with 1001 but belongs to department 15, so it would turn up
        // in the SANT and santos searches if the department were not checked.
        QVERIFY(addUser(QStringLiteral("3001"), QStringLiteral("Santos"), QStringLiteral("Ward"), QStringLiteral("Nurse"),
                        QStringLiteral("15")));
        // The search text is static and outlives each form, so it is emptied here to keep one
        // test's text out of the next.
        frmStaff::setSearchKey(QString());
    }
    void cleanup() { m_db.close(); }

    void listsTheOperatingRoomStaffBySearchText_data()
    {
        QTest::addColumn<QString>("searchKey");
        QTest::addColumn<QStringList>("codes");
        // The order is by name, not by code: Reyes 1002, Santiago 2001, Santos 1001.
        QTest::newRow("empty: everyone, by name") << QString() << QStringList{"1002", "2001", "1001"};
        QTest::newRow("last-name prefix") << QStringLiteral("SANT") << QStringList{"2001", "1001"};
        QTest::newRow("prefix trimmed, any case") << QStringLiteral(" santos ") << QStringList{"1001"};
        QTest::newRow("a code") << QStringLiteral("1002") << QStringList{"1002"};
        // Blanks are trimmed for the name prefix but not for the code. " 1002" therefore misses
        // the code 1002, and no last name starts with 1002 either.
        QTest::newRow("a code is matched as typed") << QStringLiteral(" 1002") << QStringList();
        // As a wildcard S% would find Santiago and both Santos rows; taken literally it finds
        // nobody.
        QTest::newRow("pattern characters stand for themselves") << QStringLiteral("S%") << QStringList();
        QTest::newRow("another department's staff") << QStringLiteral("3001") << QStringList();
    }
    void listsTheOperatingRoomStaffBySearchText()
    {
        QFETCH(QString, searchKey);
        QFETCH(QStringList, codes);
        frmStaff::setSearchKey(searchKey);
        frmStaff form;
        // The box shows the text exactly as given, blanks included; trimming applies to the search
        // alone.
        QCOMPARE(searchBox(form)->text(), searchKey);
        QCOMPARE(listedCodes(form), codes);
    }

    // Letters outside ASCII fold like the others on both engines, and a prefix compares by characters.
    void nonAsciiNamesAreFoundByTheirLetters_data()
    {
        QTest::addColumn<QString>("searchKey");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("Ñ typed, ñ stored") << QStringLiteral("MUÑ") << QStringList{"4001"};
        QTest::newRow("ñ typed, Ñ stored") << QStringLiteral("peñ") << QStringList{"4002"};
        // STRAß is five characters but six bytes in UTF-8, so a prefix cut by bytes would not line
        // up with Straße.
        QTest::newRow("ß typed") << QStringLiteral("STRAß") << QStringList{"4003"};
        // Full upper-casing turns ß into SS, and Straße would then match this text. The expected
        // empty list rules that kind of folding out.
        QTest::newRow("ß is not SS") << QStringLiteral("STRASS") << QStringList();
        QTest::newRow("a whole name with ñ") << QStringLiteral("PEÑA") << QStringList{"4002"};
    }
    void nonAsciiNamesAreFoundByTheirLetters()
    {
        QFETCH(QString, searchKey);
        QFETCH(QStringList, codes);
        QVERIFY(addUser(QStringLiteral("4001"), QStringLiteral("muñoz"), QStringLiteral("Elena"), QVariant()));
        QVERIFY(addUser(QStringLiteral("4002"), QStringLiteral("PEÑA"), QStringLiteral("Jose"), QVariant()));
        QVERIFY(addUser(QStringLiteral("4003"), QStringLiteral("Straße"), QStringLiteral("Karl"), QVariant()));
        frmStaff::setSearchKey(searchKey);
        frmStaff form;
        QCOMPARE(listedCodes(form), codes);
    }

    // Pins the layout with an empty search text, so row 1 is Reyes and row 3 is Santos. The name
    // column is 3000 units wider than the code column.
    void showsTheGridAsLaidOut()
    {
        frmStaff form;
        controls::FlexGrid *g = grid(form);
        QCOMPARE(g->Cols(), 3);
        QCOMPARE(g->TextMatrix(0, 1), QStringLiteral("CODE  #"));
        QCOMPARE(g->ColWidth(2), g->ColWidth(1) + 3000);
        // Without a middle name the name keeps its trailing blank.
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("Reyes, Juan "));
        QCOMPARE(g->TextMatrix(3, 2), QStringLiteral("Santos, Maria Luz"));
    }

    // The list is read again on each change of the text, without Enter. SA keeps Santiago and
    // Santos, SANTOS leaves 1001, and clearing the box from code brings everyone back.
    void typingNarrowsTheListInCapitals()
    {
        frmStaff form;
        QLineEdit *box = searchBox(form);
        QTest::keyClicks(box, QStringLiteral("s'a"));
        QCOMPARE(box->text(), QStringLiteral("SA"));
        QCOMPARE(listedCodes(form), (QStringList{"2001", "1001"}));
        QTest::keyClicks(box, QStringLiteral("ntos"));
        QCOMPARE(listedCodes(form), QStringList{"1001"});
        box->clear();
        QCOMPARE(listedCodes(form), (QStringList{"1002", "2001", "1001"}));
    }

    void enterInTheGridPicksTheCurrentPerson()
    {
        frmStaff::setSearchKey(QStringLiteral("SANT"));
        leaveEarlierPicks();
        MessageScript script;
        script.expectDialog<frmStaff>([](frmStaff &form) {
            QVERIFY(QTest::qWaitForWindowActive(&form));
            // The opening has emptied what an earlier pick left.
            QVERIFY(session().SelectedStaffCode.isEmpty());
            // The first Down moves from the search box into the grid, on its first row, 2001. The
            // second goes to 1001, and Enter picks that row.
            QTest::keyClick(searchBox(form), Qt::Key_Down);
            QCOMPARE(form.focusWidget(), grid(form));
            QTest::keyClick(grid(form), Qt::Key_Down);
            QTest::keyClick(grid(form), Qt::Key_Return);
        });
        frmStaff form;
        QCOMPARE(ui::execModal(form), int(QDialog::Accepted));
        QVERIFY(script.done());
        QCOMPARE(session().SelectedStaffCode, QStringLiteral("1001"));
        QCOMPARE(session().SelectedStaffName, QStringLiteral("Santos, Maria Luz"));
    }

    // Two ways to close without choosing. Both must end with an empty pick, even though an earlier
    // one was in the session.
    void closingWithoutAPersonLeavesNothing_data()
    {
        QTest::addColumn<bool>("exit");
        QTest::newRow("Enter on an empty grid") << false;
        QTest::newRow("Exit after a search") << true;
    }
    void closingWithoutAPersonLeavesNothing()
    {
        QFETCH(bool, exit);
        // NOBODY matches no one, so Enter has no row to pick. REY lists 1002, so Exit has a person
        // in the grid and must still not take them.
        frmStaff::setSearchKey(exit ? QStringLiteral("REY") : QStringLiteral("NOBODY"));
        leaveEarlierPicks();
        MessageScript script;
        script.expectDialog<frmStaff>([exit](frmStaff &form) {
            if (exit) {
                QCOMPARE(listedCodes(form), QStringList{"1002"});
                form.findChild<QPushButton *>(QStringLiteral("cmdExit"))->click();
            } else {
                QCOMPARE(listedCodes(form), QStringList());
                QTest::keyClick(grid(form), Qt::Key_Return);
            }
        });
        frmStaff form;
        ui::execModal(form);
        QVERIFY(script.done());
        // The dialog's result is not compared; what counts is that the form has closed and both
        // session fields are empty.
        QVERIFY(!form.isVisible());
        QCOMPARE(session().SelectedStaffCode, QString());
        QCOMPARE(session().SelectedStaffName, QString());
    }

    void theSearchTextCarriesOverToTheNextOpening()
    {
        frmStaff::setSearchKey(QStringLiteral("REY"));
        {
            frmStaff first;
            // Makes the first form's box read REYX. The second form still opens with REY, so what
            // carries over is the text given to setSearchKey(), not what was typed later.
            QTest::keyClicks(searchBox(first), QStringLiteral("X"));
        }
        frmStaff second;
        QCOMPARE(searchBox(second)->text(), QStringLiteral("REY"));
        QCOMPARE(listedCodes(second), QStringList{"1002"});
    }

    // The form has read its list before the table is dropped, so the failure comes with the next
    // keystroke. The error box is shown and the three rows stay, although the box now holds R.
    void aFailedReadKeepsTheGridAsItWas()
    {
        frmStaff form;
        m_db.conn().executeScript(QStringLiteral("DROP TABLE PASSWORD..tbpasswordmain"));
        MessageScript script;
        script.expectErrorBox();
        QTest::keyClicks(searchBox(form), QStringLiteral("R"));
        QVERIFY(script.done());
        QCOMPARE(listedCodes(form), (QStringList{"1002", "2001", "1001"}));
    }
};

SURGIVANT_TEST_MAIN(tst_frmStaff)
#include "tst_frmStaff.moc"
