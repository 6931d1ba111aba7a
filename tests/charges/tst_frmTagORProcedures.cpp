/*
 * Drives the screen that marks operating room items as procedures, by typing a code, ticking or
 * unticking the box and saving. A save passes through the user validation, then updates the item's
 * section and writes one log row; the tests check the message, the section and the log together.
 * Items are found through a shared code search component, which init installs and cleanup takes
 * away. Dialogs and messages are announced to the script before the action that raises them, in
 * the order they will appear.
 */
#include "ComponentFactory.h"
#include "Connection.h"
#include "MessageScript.h"
#include "ProcessState.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "frmPickList.h"
#include "frmTagORProcedures.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Tagged = QStringLiteral("Item successfully tagged as a procedure.");
const QString Untagged = QStringLiteral("Item successfully untagged as a procedure.");
const QString SelectItem = QStringLiteral("Please select item to update.");

} // namespace

class tst_frmTagORProcedures : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // The name is always "Item " plus the code, so a test can work out the text the screen should
    // show. A null QVariant as sectionId stores an item that has no section yet.
    bool addItem(const QString &code, const QString &section, const QVariant &sectionId)
    {
        return m_db.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                           {{QStringLiteral("OtherRevenueID"), code}, {QStringLiteral("OtherRevenue"), QStringLiteral("Item ") + code},
                            {QStringLiteral("OtherSectionID"), section}, {QStringLiteral("SectionID"), sectionId}});
    }
    // A NULL section comes back as the text '<null>', so a test cannot mistake it for a section
    // that was written without a value.
    QVariant sectionOf(const QString &code)
    {
        return m_db.scalar(QStringLiteral("SELECT COALESCE(SectionID, '<null>') FROM BUILD_FILE..tbCoOtherRevenue "
                                          "WHERE OtherRevenueID = ?"),
                           {code});
    }
    // Counts the whole log table, which shows that a save logged once and that a refused or failed
    // one logged nothing.
    int logRows() { return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs")).toInt(); }

    // The screen with the code found: the code search takes the typed code as it stands.
    static void find(charges::frmTagORProcedures &form, const QString &code)
    {
        // Typing adds to what the box already holds, so an earlier code is cleared first. Return
        // is what starts the search.
        auto *box = form.findChild<QLineEdit *>(QStringLiteral("txtCode"));
        box->clear();
        QTest::keyClicks(box, code);
        QTest::keyClick(box, Qt::Key_Return);
    }
    static QCheckBox *procedureBox(charges::frmTagORProcedures &form)
    {
        return form.findChild<QCheckBox *>(QStringLiteral("chkProcedure"));
    }
    // The description is filled by a successful search, so an empty one means that no item is
    // loaded.
    static QString name(charges::frmTagORProcedures &form)
    {
        return form.findChild<QLineEdit *>(QStringLiteral("txtDesc"))->text();
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN100"), QStringLiteral("secret")));
        // The setting starts switched off, so only items whose section is PRC are shown as
        // procedures; one test below turns it on.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNursing_Settings (ORProceduresAllSection) VALUES (0)")));
        // Three operating room items cover the cases of a section: a procedure, another section
        // and none. LB001 belongs elsewhere and must not be found.
        QVERIFY(addItem(QStringLiteral("OR001"), QStringLiteral("OR"), QStringLiteral("PRC")));
        QVERIFY(addItem(QStringLiteral("OR009"), QStringLiteral("OR"), QStringLiteral("USE")));
        QVERIFY(addItem(QStringLiteral("OR010"), QStringLiteral("OR"), QVariant()));
        QVERIFY(addItem(QStringLiteral("LB001"), QStringLiteral("LB"), QVariant()));
        // A reference to the shared slot, so the assignment below installs the component where the
        // screens look for it.
        auto &search = core::sharedComponents().CodeSearch;
        search = components::CreateComponentAs<components::clsCodeSearch>(QStringLiteral("Drelbix.clsCodeSearch"));
        search->setConnection(m_db.conn());
        // With the search mode off a typed code is looked up directly. The pick list test turns it
        // on to get a list instead.
        search->setSearchMode(false);
    }
    void cleanup()
    {
        // The component was given this database's connection, so it is released before the
        // database closes.
        core::sharedComponents().CodeSearch.reset();
        m_db.close();
    }

    void tagAndUntag_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("shownTicked");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        // The columns are the code, whether the box is ticked on loading, how the test sets it,
        // the message and the section stored afterwards.
        QTest::newRow("untag a procedure") << "OR001" << true << false << Untagged << "";
        QTest::newRow("tag another section") << "OR009" << false << true << Tagged << "PRC";
        QTest::newRow("tag an item without section") << "OR010" << false << true << Tagged << "PRC";
        // The message follows the state of the box and not a change: OR001 is a procedure already,
        // yet saving it again updates it, logs it and reports it as tagged.
        QTest::newRow("save the tag as it stands") << "OR001" << true << true << Tagged << "PRC";
    }
    void tagAndUntag()
    {
        QFETCH(QString, code);
        QFETCH(bool, tick);
        MessageScript script;
        charges::frmTagORProcedures form;
        find(form, code);
        QCOMPARE(name(form), QStringLiteral("Item ") + code);
        QTEST(procedureBox(form)->isChecked(), "shownTicked");
        procedureBox(form)->setChecked(tick);
        // The validation comes before the result message, since nothing is written until a user
        // has confirmed with a password.
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
        QFETCH(QString, message);
        script.expectMessage(message, Notification, ui::Icon::Information);
        form.cmdSave_Click();
        QVERIFY(script.done());
        QTEST(sectionOf(code).toString(), "stored");
        QCOMPARE(logRows(), 1);
        // The log keeps the item's code in Idnum, and as UserID the user who passed the
        // validation.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT UserID FROM STATION..tbStationLogs WHERE Idnum = ?"), {code}).toString(),
                 QStringLiteral("RN100"));
        // The fields stay, so the item can be switched back at once.
        QCOMPARE(name(form), QStringLiteral("Item ") + code);
    }

    // The row disappears between search and save, so the update finds nothing to change. The
    // screen has to notice that, say so and write no log row.
    void aVanishedItemIsNotReportedAsTagged()
    {
        MessageScript script;
        charges::frmTagORProcedures form;
        find(form, QStringLiteral("OR009"));
        procedureBox(form)->setChecked(true);
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherRevenueID = 'OR009'")));
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
        script.expectMessage(QStringLiteral("Item not found. Nothing was updated."), Notification, ui::Icon::Information);
        form.cmdSave_Click();
        QVERIFY(script.done());
        QCOMPARE(logRows(), 0);
    }

    // No message is announced after the cancelled validation, and the item keeps its section USE.
    void aCancelledValidationSavesNothing()
    {
        MessageScript script;
        charges::frmTagORProcedures form;
        find(form, QStringLiteral("OR009"));
        procedureBox(form)->setChecked(true);
        validation::expectValidationCancelled(script);
        form.cmdSave_Click();
        QVERIFY(script.done());
        QCOMPARE(sectionOf(QStringLiteral("OR009")).toString(), QStringLiteral("USE"));
        QCOMPARE(logRows(), 0);
    }

    void aFailedUpdateShowsTheErrorAndKeepsTheFields()
    {
        MessageScript script;
        charges::frmTagORProcedures form;
        find(form, QStringLiteral("OR009"));
        procedureBox(form)->setChecked(true);
        // The fault is set from within the validation step so that the update is the first
        // statement to fail; set before Save, it could strike the validation's own queries
        // instead.
        validation::expectValidationThen(script, QStringLiteral("RN100"), QStringLiteral("secret"),
                                         [this] { m_db.conn().failStatement(1, db::Fault::FromThenOn); });
        script.expectErrorBox();
        form.cmdSave_Click();
        // The fault lasts until cleared, so the section could not be read back below without this.
        m_db.conn().clearFault();
        QVERIFY(script.done());
        QCOMPARE(sectionOf(QStringLiteral("OR009")).toString(), QStringLiteral("USE"));
        QCOMPARE(name(form), QStringLiteral("Item OR009"));
    }

    // Save is refused before any search and again once the code is edited after one. Without this,
    // the box could show one code while the save changed the item found earlier. No validation is
    // announced for either press, so the refusal comes before the user is asked.
    void typingAfterASearchNeedsANewOne()
    {
        MessageScript script;
        charges::frmTagORProcedures form;
        script.expectMessage(SelectItem, Notification, ui::Icon::Information);
        form.cmdSave_Click();
        find(form, QStringLiteral("OR001"));
        QTest::keyClick(form.findChild<QLineEdit *>(QStringLiteral("txtCode")), Qt::Key_1);
        QVERIFY(name(form).isEmpty());
        script.expectMessage(SelectItem, Notification, ui::Icon::Information);
        form.cmdSave_Click();
        QVERIFY(script.done());
    }

    // LB001 has no section, just like OR010, so it is its OtherSectionID of LB that keeps it from
    // being found.
    void onlyOperatingRoomItemsAreFound()
    {
        MessageScript script;
        charges::frmTagORProcedures form;
        find(form, QStringLiteral("LB001"));
        QVERIFY(name(form).isEmpty());
        QVERIFY(script.done());
    }

    void everySectionCountsWithTheAllSectionsSetting()
    {
        // The setting is put both in the table and in the session's copy, so the two agree when
        // the screen is built.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET ORProceduresAllSection = 1")));
        core::session().NursingSettings.ORProceduresAllSection = true;
        MessageScript script;
        charges::frmTagORProcedures form;
        find(form, QStringLiteral("OR010"));
        // OR010 has no section and shows unticked while the setting is off; with it on, the same
        // item counts as a procedure.
        QVERIFY(procedureBox(form)->isChecked());
        procedureBox(form)->setChecked(false);
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
        script.expectMessage(Untagged, Notification, ui::Icon::Information);
        form.cmdSave_Click();
        QVERIFY(script.done());
        // The expected value is not '<null>', so unticking wrote to the column and did not leave
        // it NULL.
        QCOMPARE(sectionOf(QStringLiteral("OR010")).toString(), QString());
    }

    void aPickCancelledInTheListChangesNothing()
    {
        core::sharedComponents().CodeSearch->setSearchMode(true);
        MessageScript script;
        charges::frmTagORProcedures form;
        // The handler works the list while the search is still waiting for it, so it is announced
        // before the code is typed. A QVERIFY that fails inside it leaves only the lambda, not the
        // test.
        script.expectDialog<components::frmPickList>([](components::frmPickList &list) {
            QVERIFY(list.selectCode(QStringLiteral("OR001")));
            QVERIFY(!list.selectCode(QStringLiteral("LB001")));
            list.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        find(form, QStringLiteral("OR"));
        QCOMPARE(name(form), QStringLiteral("Item OR001"));
        QVERIFY(procedureBox(form)->isChecked());
        // Rejecting the second list must leave code, name and tick as the first pick set them, so
        // the item can still be saved.
        script.expectDialog<components::frmPickList>([](components::frmPickList &list) { list.reject(); });
        form.cmdSearch_Click();
        QVERIFY(script.done());
        QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("txtCode"))->text(), QStringLiteral("OR001"));
        QCOMPARE(name(form), QStringLiteral("Item OR001"));
        QVERIFY(procedureBox(form)->isChecked());
    }
};

SURGIVANT_TEST_MAIN(tst_frmTagORProcedures)
#include "tst_frmTagORProcedures.moc"
