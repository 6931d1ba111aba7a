/*
 * Covers user rights from both sides: the HasRight() check on codes kept as one text with bars
 * between them, and the editor form that shows, changes and saves that text. The forms are driven
 * through their child widgets, found by object name, with simulated keys and clicks, and the
 * result is read back from the tables. A message or dialog has to be announced to MessageScript
 * before the key or click that raises it. Each test starts with one station of department 29 and
 * the signed-in user SIGNED, on which the user search, the default user of HasRight() and the
 * UpdatedBy column depend.
 */
#include "DbError.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "UserRights.h"
#include "UserValidationScript.h"
#include "frmAccessCode.h"
#include "frmUserRights.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace core;

class tst_UserRights : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    bool addCatalogue(const QString &code, const QString &description, const QString &status = QStringLiteral("A"))
    {
        return m_db.insert(QStringLiteral("STATION..tbNurseUserSettings"), {{QStringLiteral("ItemID"), code},
                                                                            {QStringLiteral("Description"), description},
                                                                            {QStringLiteral("Status"), status}});
    }
    // Reads the text straight from the table, past HasRight() and the editor, so that the bars and
    // the order of the codes can be compared exactly.
    QVariant storedRights(const QString &user)
    {
        return m_db.scalar(QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"),
                           {user});
    }
    // Walks the list from top to bottom, so the codes come back in the order of the list and not
    // in the order stored for the user: a stored |22|1 is returned as 1, 22.
    QStringList tickedCodes(frmUserRights &editor)
    {
        QStringList codes;
        auto *list = editor.findChild<QListWidget *>(QStringLiteral("lstRights"));
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                codes.append(rightCodeOfEntry(list->item(i)->text()));
        return codes;
    }
    // Sets every entry, not only the named ones: an entry missing from codes is unticked, so an
    // empty list clears them all. A code without an entry has no effect.
    void tick(frmUserRights &editor, const QStringList &codes)
    {
        auto *list = editor.findChild<QListWidget *>(QStringLiteral("lstRights"));
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(codes.contains(rightCodeOfEntry(list->item(i)->text())) ? Qt::Checked
                                                                                               : Qt::Unchecked);
    }
    // Searches with `text` and chooses the grid row of `user` with Enter.
    void chooseUser(frmUserRights &editor, const QString &user)
    {
        auto *id = editor.findChild<QLineEdit *>(QStringLiteral("txtEmployeeID"));
        auto *grid = editor.findChild<controls::FlexGrid *>(QStringLiteral("grdUsers"));
        // keyClicks() adds to the text already there, so whatever an earlier choice left in the
        // field has to go before the next code is typed.
        id->clear();
        QTest::keyClicks(id, user);
        QTest::keyClick(id, Qt::Key_Return);
        // A check that fails here returns from this helper only; the test is marked as failed, but
        // its body runs on with no user chosen.
        QVERIFY(grid->isEnabled());
        // Row 0 holds the headings and column 1 the employee code, so the first hit stands at (1,
        // 1).
        QCOMPARE(grid->TextMatrix(1, 1), user);
        grid->setRow(1);
        QTest::keyClick(grid, Qt::Key_Return);
    }

private Q_SLOTS:
    void init()
    {
        core::resetProcessState();
        QVERIFY(m_db.open());
        // The search lists users by the department of this station, 29, so users added by a test
        // need a tie to 29 to be found.
        QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseStations"), {{QStringLiteral("StationCode"), QStringLiteral("OR")},
                                                                         {QStringLiteral("StationName"), QStringLiteral("Operating Room")},
                                                                         {QStringLiteral("DepartmentCode"), QStringLiteral("29")}}));
        // No rights row is added for this user here; only the cases of hasRight() that need one
        // insert it.
        session().CurrentUser.EmployeeCode = QStringLiteral("SIGNED");
    }
    void cleanup() { m_db.close(); }

    void hasRight_data()
    {
        QTest::addColumn<QVariant>("rights"); // Null: no row for the user
        QTest::addColumn<QString>("signedInRights");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("asked"); // the user code passed
        QTest::addColumn<bool>("holds");

        // An empty text in the second column means that the signed-in user gets no rights row.
        const QString none;
        QTest::newRow("codes 1, 3 and 22 hold 22") << QVariant(QStringLiteral("|1|3|22")) << none << "22" << "U1" << true;
        // 2 occurs inside 22, so a plain search in the text would find it; no piece between the
        // bars equals it, and the right is refused.
        QTest::newRow("pieces are compared whole") << QVariant(QStringLiteral("|1|3|22")) << none << "2" << "U1" << false;
        // What stands before the first bar is passed over: "1|3" has the pieces 1 and 3, and only
        // 3 counts. A stored text therefore has to begin with a bar for its first code to be seen.
        QTest::newRow("the first piece never counts") << QVariant(QStringLiteral("1|3")) << none << "1" << "U1" << false;
        QTest::newRow("after the first bar it does") << QVariant(QStringLiteral("1|3")) << none << "3" << "U1" << true;
        QTest::newRow("blanks around a code") << QVariant(QStringLiteral("| 1 |  22 ")) << none << "22" << "U1" << true;
        QTest::newRow("blanks around the asked code") << QVariant(QStringLiteral("|36")) << none << " 36 " << "U1" << true;
        QTest::newRow("blanks around the user code") << QVariant(QStringLiteral("|36")) << none << "36" << " U1 " << true;
        // The piece after the bar is empty and so is the code asked for. Equality alone would
        // grant the right, so an empty code needs a refusal of its own.
        QTest::newRow("a single bar holds nothing") << QVariant(QStringLiteral("|")) << none << "" << "U1" << false;
        QTest::newRow("an empty text holds nothing") << QVariant(QStringLiteral("")) << none << "1" << "U1" << false;
        // A QVariant built from a type alone is valid but Null, so the test inserts a row with
        // Null rights. The plain QVariant() of the next case is invalid and inserts no row.
        QTest::newRow("a Null text holds nothing") << QVariant(QMetaType::fromType<QString>()) << none << "1" << "U1" << false;
        QTest::newRow("no row holds nothing") << QVariant() << none << "1" << "U1" << false;
        // Both users have a row here, U1 with 3 and SIGNED with 22. Asking for 22 thus tells whose
        // row was read: false for U1, true in the next two cases, where the user is empty or
        // blank.
        QTest::newRow("a given user is tested, not the signed-in one")
            << QVariant(QStringLiteral("|3")) << "|22" << "22" << "U1" << false;
        QTest::newRow("an empty user is the signed-in user") << QVariant(QStringLiteral("|3")) << "|22" << "22" << "" << true;
        QTest::newRow("a blank user is the signed-in user") << QVariant(QStringLiteral("|3")) << "|22" << "22" << "  " << true;
        // The stored text does contain 20, yet it is refused when no user is passed. The next case
        // has the same texts and is granted because it names U1.
        QTest::newRow("right 20 is never the signed-in user's")
            << QVariant(QStringLiteral("|20")) << "|20" << "20" << "" << false;
        QTest::newRow("right 20 of a validated user") << QVariant(QStringLiteral("|20")) << "|20" << "20" << "U1" << true;
    }
    void hasRight()
    {
        QFETCH(QVariant, rights);
        QFETCH(QString, signedInRights);
        QFETCH(QString, right);
        QFETCH(QString, asked);
        QFETCH(bool, holds);
        if (rights.isValid())
            QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseUserRights"),
                                {{QStringLiteral("EmployeeID"), QStringLiteral("U1")}, {QStringLiteral("EmployeeRights"), rights}}));
        if (!signedInRights.isEmpty())
            QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseUserRights"), {{QStringLiteral("EmployeeID"), QStringLiteral("SIGNED")},
                                                                                {QStringLiteral("EmployeeRights"), signedInRights}}));
        QCOMPARE(HasRight(right, asked), holds);
    }

    void hasRightPassesADatabaseFailureToItsCaller()
    {
        // A failed read must not look like a missing right: the DbError has to reach the caller,
        // who could not tell the two apart from a plain false.
        m_db.conn().executeScript(QStringLiteral("DROP TABLE STATION..tbNurseUserRights"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, HasRight(QStringLiteral("1"), QStringLiteral("U1")));
    }

    void editorShowsAndSavesTheChosenUsersRights()
    {
        QVERIFY(addCatalogue(QStringLiteral("1"), QStringLiteral("Request Exams")));
        QVERIFY(addCatalogue(QStringLiteral("40"), QStringLiteral("Old Report"), QStringLiteral("I")));
        QVERIFY(addCatalogue(QStringLiteral("22"), QStringLiteral("Revoke Charges")));
        QVERIFY(addCatalogue(QStringLiteral("3"), QStringLiteral("Post Charges")));
        // The codes are stored against the order of the list, so the ticks compared below can only
        // match if they are read in list order.
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN1"), QStringLiteral("a"), QStringLiteral("|22|1")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN2"), QStringLiteral("b"), QStringLiteral("|3")));

        frmUserRights editor;
        auto *list = editor.findChild<QListWidget *>(QStringLiteral("lstRights"));
        // Four catalogue entries give three list items, as code 40 has status I.
        QCOMPARE(list->count(), 3);
        // The text of an entry carries its code, 120 blanks after the description.
        // rightCodeOfEntry() takes it back from there, so both have to agree on this form.
        QCOMPARE(list->item(0)->text(), QStringLiteral("Request Exams") + QString(120, u' ') + u'1');
        // Nothing can be saved until a user is chosen.
        QVERIFY(!editor.findChild<QPushButton *>(QStringLiteral("cmdSave"))->isEnabled());

        chooseUser(editor, QStringLiteral("RN1"));
        QCOMPARE(tickedCodes(editor), (QStringList{QStringLiteral("1"), QStringLiteral("22")}));
        QCOMPARE(editor.findChild<QLineEdit *>(QStringLiteral("txtEmployee"))->text(), QStringLiteral("Cruz, Ana Reyes"));
        // The second choice must replace the ticks of the first: with RN1's 1 and 22 left
        // standing, a save would hand them to RN2.
        chooseUser(editor, QStringLiteral("RN2"));
        QCOMPARE(tickedCodes(editor), QStringList{QStringLiteral("3")});
        QVERIFY(editor.findChild<QGroupBox *>(QStringLiteral("fraRights"))->isEnabled());

        // Names the codes in the order 3, 22, 1; the saved text is |1|22|3, because it follows the
        // list and not the order of ticking.
        tick(editor, {QStringLiteral("3"), QStringLiteral("22"), QStringLiteral("1")});
        // Typed over after the choice: the rights still go to the user shown.
        editor.findChild<QLineEdit *>(QStringLiteral("txtEmployeeID"))->setText(QStringLiteral("RN1"));
        MessageScript script;
        // The save raises its message while the click is still being handled, so the expectation
        // has to be in place beforehand.
        script.expectMessage(QStringLiteral("User rights successfully updated."), QStringLiteral("Notification"),
                             ui::Icon::Information);
        QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
        QVERIFY(script.done());
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QCOMPARE(storedRights(QStringLiteral("RN2")).toString(), QStringLiteral("|1|22|3"));
        // RN1 is the code now typed in the field, so an unchanged row shows that the save did not
        // take its user from there.
        QCOMPARE(storedRights(QStringLiteral("RN1")).toString(), QStringLiteral("|22|1"));
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT UpdatedBy FROM STATION..tbNurseUserRights WHERE EmployeeID = 'RN2'"))
                     .toString(),
                 QStringLiteral("SIGNED"));
    }

    void savingNothingTickedStoresAnEmptyTextForANewRow()
    {
        QVERIFY(addCatalogue(QStringLiteral("1"), QStringLiteral("Request Exams")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN3"), QStringLiteral("c")));
        frmUserRights editor;
        chooseUser(editor, QStringLiteral("RN3"));
        QVERIFY(tickedCodes(editor).isEmpty());
        auto *all = editor.findChild<QCheckBox *>(QStringLiteral("chkSelectAll"));
        // The first click ticks every entry and the second clears them again, so the save starts
        // from a list that was changed and then emptied.
        all->click();
        QCOMPARE(tickedCodes(editor), QStringList{QStringLiteral("1")});
        all->click();
        MessageScript script;
        script.expectMessage(QStringLiteral("User rights successfully updated."), QStringLiteral("Notification"),
                             ui::Icon::Information);
        QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
        QVERIFY(script.done());
        // No ticks give an empty text and not a lone bar.
        QCOMPARE(storedRights(QStringLiteral("RN3")).toString(), QString());
        QVERIFY(!HasRight(QStringLiteral("1"), QStringLiteral("RN3")));
    }

    void searchListsOnlyTheStationsUsers()
    {
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN1"), QStringLiteral("a"), {}, QStringLiteral("29"),
                                    QStringLiteral("Abad")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("W1"), QStringLiteral("w"), {}, QStringLiteral("15")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("DR1"), QStringLiteral("d"), {}, QStringLiteral("30"),
                                    QStringLiteral("Zamora")));
        // DR1 belongs to department 30 and gets 29 through this extra row, which is enough to be
        // listed. W1 has only 15 and stays out.
        QVERIFY(m_db.insert(QStringLiteral("PASSWORD..tbPasswordDepartment"),
                            {{QStringLiteral("EmployeeID"), QStringLiteral("DR1")}, {QStringLiteral("DepartmentCode"), QStringLiteral("29")}}));
        frmUserRights editor;
        auto *id = editor.findChild<QLineEdit *>(QStringLiteral("txtEmployeeID"));
        auto *grid = editor.findChild<controls::FlexGrid *>(QStringLiteral("grdUsers"));
        QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("cmdSearch")), Qt::LeftButton);
        // The heading counts as a row: 1 + 2 users = 3.
        QCOMPARE(grid->Rows(), 3);
        QCOMPARE(grid->TextMatrix(0, 1).trimmed(), QStringLiteral("Employee Code"));
        // RN1 stands before DR1, which agrees with the order of their surnames and not with that
        // of their codes.
        QCOMPARE(grid->TextMatrix(1, 1), QStringLiteral("RN1"));
        QCOMPARE(grid->TextMatrix(2, 1), QStringLiteral("DR1"));
        QCOMPARE(grid->TextMatrix(2, 3), QStringLiteral("Staff Nurse"));

        // A wildcard typed in the search is a plain character.
        QTest::keyClicks(id, QStringLiteral("%"));
        QTest::keyClick(id, Qt::Key_Return);
        // No code holds a percent sign, so nothing is found: the grid is disabled and its first
        // row is blank. Taken as a wildcard, the sign would have listed both users again.
        QVERIFY(!grid->isEnabled());
        QCOMPARE(grid->TextMatrix(1, 1), QString());
    }

    void failedSaveKeepsTheEditorOpen()
    {
        QVERIFY(addCatalogue(QStringLiteral("1"), QStringLiteral("Request Exams")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN1"), QStringLiteral("a"), QStringLiteral("|1")));
        frmUserRights editor;
        chooseUser(editor, QStringLiteral("RN1"));
        // Dropped only after the user was chosen, because showing the rights needs the table too;
        // this way the save is the first step to fail.
        m_db.conn().executeScript(QStringLiteral("DROP TABLE STATION..tbNurseUserRights"));
        MessageScript script;
        script.expectErrorBox();
        QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
        QVERIFY(script.done());
        // Rejected is also the result of a dialog that has not been finished, so this shows that
        // the save did not accept it. With the button still enabled the user can try again.
        QCOMPARE(editor.result(), int(QDialog::Rejected));
        QVERIFY(editor.findChild<QPushButton *>(QStringLiteral("cmdSave"))->isEnabled());
    }

    void accessCodeFormOpensTheEditor_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        // Blanks around the typed code and its case do not matter. The code alone is not enough:
        // the next case types it correctly from department 29 and is turned away.
        QTest::newRow("department 00, code in any case") << "00" << " oradmin " << true;
        QTest::newRow("department 29") << "29" << "ORADMIN" << false;
        QTest::newRow("wrong code") << "00" << "ORADMIX" << false;
    }
    void accessCodeFormOpensTheEditor()
    {
        QFETCH(QString, department);
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        // The form compares with a code kept in the configuration table, so the test supplies its
        // own and does not depend on demo data.
        QVERIFY(m_db.insert(QStringLiteral("PASSWORD..tbSystemConfiguration"),
                            {{QStringLiteral("ConfigKey"), QStringLiteral("AccessCodeFormCode")},
                             {QStringLiteral("ConfigValue"), QStringLiteral("ORADMIN")}}));
        session().CurrentUser.PasswordDeptCode = department;
        MessageScript script;
        // The editor is expected only in the case that opens it, and done() then tells whether it
        // appeared. The callback rejects it at once, as nobody else would close it.
        if (opens)
            script.expectDialog<frmUserRights>([](frmUserRights &editor) { editor.reject(); });
        frmAccessCode form;
        auto *code = form.findChild<QLineEdit *>(QStringLiteral("txtAccessCode"));
        QTest::keyClicks(code, typed);
        QTest::keyClick(code, Qt::Key_Return);
        QVERIFY(script.done());
        // The form is accepted because the editor was opened, although the editor itself was
        // rejected.
        QCOMPARE(form.result(), opens ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }
};

SURGIVANT_TEST_MAIN(tst_UserRights)
#include "tst_UserRights.moc"
