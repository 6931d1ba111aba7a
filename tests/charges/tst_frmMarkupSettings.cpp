/*
 * Tests the screen that maintains mark-up settings: its states, its refusals, the station log,
 * lost commits, searching and adding from several connections at once. init() stores a user and
 * the settings M01 and M02, so an added setting is expected under M03. A test scripts the expected
 * boxes in order, works the form through its widgets and handlers, then checks that the script was
 * used up and reads the table and the log directly. Injected faults hit the same connection that
 * the checks use, so they are cleared before the tables are read.
 */
#include "Connection.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "Transaction.h"
#include "UserValidationScript.h"
#include "Workstations.h"
#include "frmMarkupSettings.h"
#include "markup_settings_queries.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

namespace {

const QString Notification = QStringLiteral("Notification");
// Asked before the entry is checked, so the refusals below come after this question too.
const QString Confirm = QStringLiteral("Are you sure you want to save this entry?");
const QString Saved = QStringLiteral("Mark up successfully saved.");

} // namespace

// QTest::addColumn and QFETCH carry their values in a QVariant, which needs these types known to
// the meta-type system. The macro has to stand outside any namespace and before the types are used
// in a table.
Q_DECLARE_METATYPE(db::FaultPoint)
Q_DECLARE_METATYPE(db::Fault)

class tst_frmMarkupSettings : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // Writes straight to the table, past the form, so it leaves no entry in the station log. The
    // value is a QVariant so that a fraction such as 0.3 and a whole number such as 2500 both fit.
    bool addMarkUp(const QString &code, const QVariant &value, const QString &description, const QString &status,
                   const QString &operation)
    {
        return m_db.insert(QStringLiteral("STATION..tbORMarkUp"),
                           {{QStringLiteral("MarkupID"), code}, {QStringLiteral("Markup"), value},
                            {QStringLiteral("Description"), description}, {QStringLiteral("Status"), status},
                            {QStringLiteral("Operation"), operation}});
    }
    // A row as "value operation status description", or empty when there is none.
    QString row(const QString &code)
    {
        // One string covers four columns in a single comparison: M01 reads as "0.3 * A SCHEDULED,
        // 30%". The log remark uses the same layout for its old and new values.
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT Markup, Operation, Status, Description FROM "
                                                            "STATION..tbORMarkUp WHERE MarkupID = ?"),
                                             {code});
        if (!rs.next())
            return {};
        return rs.text(QStringLiteral("Markup")) + u' ' + rs.text(QStringLiteral("Operation")) + u' '
               + rs.text(QStringLiteral("Status")) + u' ' + rs.text(QStringLiteral("Description"));
    }
    // A table name can't be a bound parameter, so it is joined into the statement; the callers
    // pass literals.
    int count(const QString &table)
    {
        return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
    // The codes in grid order from column 1. Row 0 is the heading, so a grid without settings
    // gives an empty list.
    static QStringList listed(charges::frmMarkupSettings &form)
    {
        auto *grid = form.findChild<controls::FlexGrid *>(QStringLiteral("grdListing"));
        QStringList codes;
        for (int r = 1; r < grid->Rows(); ++r)
            codes.append(grid->TextMatrix(r, 1));
        return codes;
    }
    // The handler takes no row and works on the grid's current one, so the row has to be set
    // first.
    static void clickRow(charges::frmMarkupSettings &form, int row)
    {
        form.findChild<controls::FlexGrid *>(QStringLiteral("grdListing"))->setRow(row);
        form.grdListing_Click();
    }
    // The type and the object name must both match. A wrong name stops the whole test program with
    // that name in the output, so callers can use the result without a null check.
    template<class W>
    static W *field(charges::frmMarkupSettings &form, const char *name)
    {
        W *w = form.findChild<W *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no field %s", name);
        return w;
    }
    // The three boxes of a successful save in the order they appear: the question, the user's
    // sign-in and the notice. It has to be called before cmdSave_Click(), which raises them. RN100
    // and its password are the user stored by init().
    static void expectSaved(MessageScript &script)
    {
        script.expectMessage(Confirm, Notification, ui::Icon::Question, QMessageBox::Yes);
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
        script.expectMessage(Saved, Notification, ui::Icon::Information);
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN100"), QStringLiteral("secret")));
        // M01 is active and multiplies, M02 is inactive and adds, so the two rows differ in status
        // and operation. They are expected as grid rows 1 and 2.
        QVERIFY(addMarkUp(QStringLiteral("M01"), 0.3, QStringLiteral("SCHEDULED, 30%"), QStringLiteral("A"), QStringLiteral("*")));
        QVERIFY(addMarkUp(QStringLiteral("M02"), 2500, QStringLiteral("ISOLATION ROOM"), QStringLiteral("I"), QStringLiteral("+")));
    }
    void cleanup() { m_db.close(); }

    // The screen's states and refusals: what is done before Save, the boxes that follow the confirmation
    // and what the table then holds.
    void saveStatesAndRefusals_data()
    {
        // Steps are parted by "|": the action, the mark-up, the description, then extras.
        // "add|0.5|HOLIDAY|active|*" presses Add, types 0.5 and HOLIDAY, ticks Active and chooses
        // multiplying.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("refusal"); // empty: saved
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("stored");
        // Empty steps leave the form untouched, so Save meets a blank description and M01 has to
        // stay as it was.
        QTest::newRow("nothing loaded") << "" << "Can't save blank description." << "M01" << "0.3 * A SCHEDULED, 30%";
        QTest::newRow("viewing after a click saves the row as shown") << "click1" << "" << "M01" << "0.3 * A SCHEDULED, 30%";
        // Without extras the new setting is stored as adding and inactive.
        QTest::newRow("add with no option gives +") << "add|25|NEW FEE" << "" << "M03" << "25 + I NEW FEE";
        QTest::newRow("add, active, multiplying") << "add|0.5|HOLIDAY|active|*" << "" << "M03" << "0.5 * A HOLIDAY";
        QTest::newRow("inactive with Default") << "add|1|X|default" << "Can't set as default value if item is inactive." << "M03" << "";
        // No description in the steps, so the one loaded by Edit is kept while the mark-up changes
        // from 2500 to 2600.
        QTest::newRow("inactive row saved while Default is clear") << "edit2|2600" << "" << "M02" << "2600 + I ISOLATION ROOM";
        // Three blanks are not a blank description to the form: they are stored untrimmed, which
        // is why the expected text ends in four spaces, one of them the separator from row().
        QTest::newRow("a description of blanks") << "add|2|   " << "" << "M03" << "2 + I    ";
        QTest::newRow("abc refused") << "add|abc|FEE|active" << "Please enter a valid mark-up value." << "M03" << "";
        QTest::newRow("empty mark-up refused") << "add||FEE|active" << "Please enter a valid mark-up value." << "M03" << "";
    }
    void saveStatesAndRefusals()
    {
        QFETCH(QString, steps);
        QFETCH(QString, refusal);
        QFETCH(QString, code);
        MessageScript script;
        charges::frmMarkupSettings form;
        // Splitting an empty string gives a list with one empty part, so first() is valid for the
        // row without steps, and neither branch below is taken.
        const QStringList parts = steps.split(u'|');
        if (parts.first() == u"click1") {
            clickRow(form, 1);
        } else if (parts.first() == u"add" || parts.first() == u"edit2") {
            if (parts.first() == u"add") {
                form.cmdAdd_Click();
            } else {
                // Edit works on the current row without a click before it; row 2 is M02.
                form.findChild<controls::FlexGrid *>(QStringLiteral("grdListing"))->setRow(2);
                form.cmdEdit_Click();
            }
            QVERIFY(field<QLineEdit>(form, "txtDesc")->isEnabled());
            // value() gives an empty string for a part that isn't there, whereas a missing
            // description is skipped below so that an edited row keeps its own.
            field<QLineEdit>(form, "txtMarkup")->setText(parts.value(1));
            if (parts.size() > 2)
                field<QLineEdit>(form, "txtDesc")->setText(parts.value(2));
            // Empty for lists of three parts or fewer, so the options keep the state the form gave
            // them.
            for (const QString &extra : parts.mid(3)) {
                if (extra == u"active")
                    field<QCheckBox>(form, "chkActive")->setChecked(true);
                else if (extra == u"default")
                    field<QCheckBox>(form, "chkDefault")->setChecked(true);
                else if (extra == u"*")
                    field<QRadioButton>(form, "optMarkup0")->setChecked(true);
            }
        }
        // Taken before the save, so the check below measures what this save added and not the size
        // of the log.
        const int logs = count(QStringLiteral("STATION..tbStationLogs"));
        if (refusal.isEmpty()) {
            expectSaved(script);
        } else {
            // The refusal follows a Yes to the question, and no sign-in is scripted: the entry is
            // checked before the user is asked to sign.
            script.expectMessage(Confirm, Notification, ui::Icon::Question, QMessageBox::Yes);
            script.expectMessage(refusal, Notification, ui::Icon::Warning);
        }
        form.cmdSave_Click();
        QVERIFY(script.done());
        QTEST(row(code), "stored");
        // One entry for a save, even when the row was saved unchanged after a click, and none for
        // a refusal.
        QCOMPARE(count(QStringLiteral("STATION..tbStationLogs")), logs + (refusal.isEmpty() ? 1 : 0));
        // A save returns to viewing; a refusal leaves the entry as it was.
        QCOMPARE(field<QPushButton>(form, "cmdAdd")->isEnabled(), refusal.isEmpty() || parts.first() != u"add");
        if (refusal.isEmpty()) {
            // After a save the fields are emptied and locked, and the list has been read again, so
            // an added code such as M03 already shows.
            QVERIFY(field<QLineEdit>(form, "txtCode")->text().isEmpty());
            QVERIFY(!field<QLineEdit>(form, "txtDesc")->isEnabled());
            QVERIFY(listed(form).contains(code));
        }
    }

    void theStationLogKeepsUserItemAndValues()
    {
        MessageScript script;
        charges::frmMarkupSettings form;
        form.findChild<controls::FlexGrid *>(QStringLiteral("grdListing"))->setRow(1);
        form.cmdEdit_Click();
        field<QLineEdit>(form, "txtMarkup")->setText(QStringLiteral("0.35"));
        expectSaved(script);
        form.cmdSave_Click();
        QVERIFY(script.done());
        // No condition and no order are needed: the log is empty before this test's one save.
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT Idnum, Remarks, UserID, StationID FROM STATION..tbStationLogs"));
        QVERIFY(rs.next());
        QCOMPARE(rs.text(QStringLiteral("Idnum")), QStringLiteral("M01"));
        // The remark holds the whole row before and after, so the old value 0.3 can still be read
        // from the log once the table holds 0.35.
        QCOMPARE(rs.text(QStringLiteral("Remarks")),
                 QStringLiteral("EDITED MARK UP SETTING M01: 0.3 * A SCHEDULED, 30% TO 0.35 * A SCHEDULED, 30%"));
        // The user who signed for the save.
        QCOMPARE(rs.text(QStringLiteral("UserID")), QStringLiteral("RN100"));
        QCOMPARE(rs.text(QStringLiteral("StationID")), QStringLiteral("OR"));
    }

    void aDeclinedOrUnsignedSaveStoresNothing()
    {
        MessageScript script;
        charges::frmMarkupSettings form;
        form.cmdAdd_Click();
        field<QLineEdit>(form, "txtMarkup")->setText(QStringLiteral("5"));
        field<QLineEdit>(form, "txtDesc")->setText(QStringLiteral("FEE"));
        // First attempt: No ends it before the sign-in. The second gets past the question and is
        // stopped at the sign-in, so both ways out are covered on the same entry.
        script.expectMessage(Confirm, Notification, ui::Icon::Question, QMessageBox::No);
        form.cmdSave_Click();
        script.expectMessage(Confirm, Notification, ui::Icon::Question, QMessageBox::Yes);
        validation::expectValidationCancelled(script);
        form.cmdSave_Click();
        QVERIFY(script.done());
        // The two settings from init(), with nothing added.
        QCOMPARE(count(QStringLiteral("STATION..tbORMarkUp")), 2);
        QCOMPARE(count(QStringLiteral("STATION..tbStationLogs")), 0);
        // The typed entry stays open for another attempt after both ways out.
        QCOMPARE(field<QLineEdit>(form, "txtDesc")->text(), QStringLiteral("FEE"));
        QVERIFY(field<QLineEdit>(form, "txtDesc")->isEnabled());
    }

    void aFailedSaveKeepsTheRowAndLogsNothing()
    {
        MessageScript script;
        charges::frmMarkupSettings form;
        form.findChild<controls::FlexGrid *>(QStringLiteral("grdListing"))->setRow(1);
        form.cmdEdit_Click();
        field<QLineEdit>(form, "txtMarkup")->setText(QStringLiteral("0.9"));
        script.expectMessage(Confirm, Notification, ui::Icon::Question, QMessageBox::Yes);
        // The procedure's update fails: nothing is saved and nothing logged.
        validation::expectValidationThen(script, QStringLiteral("RN100"), QStringLiteral("secret"), [this] {
            // Set from the sign-in step, so that the count of four starts there and not at the
            // start of the save. A change in the number of statements the save runs after it means
            // changing this number.
            m_db.conn().failStatement(4);
        });
        script.expectErrorBox();
        form.cmdSave_Click();
        // Comes before row() and count(), which use the same connection and could otherwise meet
        // the fault themselves.
        m_db.conn().clearFault();
        QVERIFY(script.done());
        QCOMPARE(row(QStringLiteral("M01")), QStringLiteral("0.3 * A SCHEDULED, 30%"));
        QCOMPARE(count(QStringLiteral("STATION..tbStationLogs")), 0);
        // The typed 0.9 stays in the field although the table still holds 0.3, so the user can try
        // again.
        QCOMPARE(field<QLineEdit>(form, "txtMarkup")->text(), QStringLiteral("0.9"));
    }

    // An added setting whose COMMIT goes unanswered is looked up by its drawn code: found, it is saved as
    // ever; not found, the user saves again; while that cannot be found out, Save stays off, since a
    // second press would add the setting again under the next code.
    void anAddWhoseCommitGoesUnansweredIsLookedUp_data()
    {
        QTest::addColumn<db::FaultPoint>("point");
        QTest::addColumn<db::Fault>("fault");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("stored");
        const QString unanswered = QStringLiteral("The database stopped answering while the mark-up setting was being saved.");
        // The COMMIT takes effect and just its answer is lost, so the lookup finds M03 and the
        // user gets the ordinary notice.
        QTest::newRow("made") << db::FaultPoint::AfterEngine << db::Fault::Once << Saved << "25 + I NEW FEE";
        // The COMMIT doesn't reach the engine. The fault strikes once, so the lookup is answered
        // and finds no M03.
        QTest::newRow("not made") << db::FaultPoint::BeforeEngine << db::Fault::Once
                                  << unanswered + " Once it answered again, it was found not saved. Please save it again." << "";
        // The fault stays on, so the lookup fails as well. The table ends up without M03, but the
        // form can't know that and must not say so.
        QTest::newRow("cannot be asked") << db::FaultPoint::BeforeEngine << db::Fault::FromThenOn
                                         << "The database stopped answering while the mark-up setting was being saved, and "
                                            "it cannot be found out whether it was saved as M03. Close Mark-up Settings and "
                                            "open it again to see whether it is listed."
                                         << "";
    }
    void anAddWhoseCommitGoesUnansweredIsLookedUp()
    {
        QFETCH(db::FaultPoint, point);
        QFETCH(db::Fault, fault);
        QFETCH(QString, told);
        MessageScript script;
        charges::frmMarkupSettings form;
        form.cmdAdd_Click();
        field<QLineEdit>(form, "txtMarkup")->setText(QStringLiteral("25"));
        field<QLineEdit>(form, "txtDesc")->setText(QStringLiteral("NEW FEE"));
        script.expectMessage(Confirm, Notification, ui::Icon::Question, QMessageBox::Yes);
        validation::expectValidationThen(script, QStringLiteral("RN100"), QStringLiteral("secret"), [&] {
            // Picked by statement text and not by count, so the fault hits the COMMIT however many
            // statements come before it.
            m_db.conn().failStatement(QStringLiteral("COMMIT"), db::ErrorKind::LostConnection, point, fault);
        });
        // Both flags are derived from the table's columns: the expected text tells whether the
        // setting was found, the kind of fault whether the lookup could be made. They select the
        // icon, the state of Save and the field contents below.
        const bool found = told == Saved;
        const bool unknown = fault == db::Fault::FromThenOn;
        script.expectMessage(told, Notification,
                             found ? ui::Icon::Information : unknown ? ui::Icon::Critical : ui::Icon::Warning);
        form.cmdSave_Click();
        // With the lasting fault the connection would go on failing, and row() below could not
        // read the table.
        m_db.conn().clearFault();
        QVERIFY(script.done());
        QTEST(row(QStringLiteral("M03")), "stored");
        QCOMPARE(field<QPushButton>(form, "cmdSave")->isEnabled(), !unknown);
        // Emptied just when the setting is known to be saved; in the other two cases the entry
        // stays on the screen.
        QCOMPARE(field<QLineEdit>(form, "txtDesc")->text(), found ? QString() : QStringLiteral("NEW FEE"));
    }

    void aClickShowsTheRowAndAVanishedOneSaysSo()
    {
        MessageScript script;
        charges::frmMarkupSettings form;
        QCOMPARE(listed(form), QStringList({QStringLiteral("M01"), QStringLiteral("M02")}));
        clickRow(form, 2);
        QCOMPARE(field<QLineEdit>(form, "txtCode")->text(), QStringLiteral("M02"));
        QCOMPARE(field<QLineEdit>(form, "txtMarkup")->text(), QStringLiteral("2500"));
        // optMarkup1 is adding, M02's "+"; optMarkup0 is multiplying.
        QVERIFY(field<QRadioButton>(form, "optMarkup1")->isChecked());
        QVERIFY(!field<QCheckBox>(form, "chkActive")->isChecked());
        QVERIFY(!field<QLineEdit>(form, "txtDesc")->isEnabled());
        // Removed behind the form's back: the grid still lists M01 in row 1, and the click finds
        // out because it reads the setting from the table again.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbORMarkUp WHERE MarkupID = 'M01'")));
        script.expectMessage(QStringLiteral("No data found."), QStringLiteral("Message"), ui::Icon::NoIcon);
        clickRow(form, 1);
        QVERIFY(script.done());
        // The failed click leaves the setting shown before in place.
        QCOMPARE(field<QLineEdit>(form, "txtCode")->text(), QStringLiteral("M02"));
    }

    void editWithAnEmptyListHasNoCode()
    {
        // Emptied before the form is built, so the list has no row to edit when it opens.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbORMarkUp")));
        MessageScript script;
        charges::frmMarkupSettings form;
        script.expectMessage(QStringLiteral("Sorry, no code to edit."), Notification, ui::Icon::Critical);
        form.cmdEdit_Click();
        QVERIFY(script.done());
        // Add is still on, so the refused Edit did not switch the form to entry.
        QVERIFY(field<QPushButton>(form, "cmdAdd")->isEnabled());
    }

    // A typed % or _ is a character of the description, not a wildcard.
    void searchIsAPrefixTakenLiterally()
    {
        // Together with init() this makes six settings. M04 has its % inside the text, so a search
        // that matched anywhere would list it; M06 would match "A_" if _ stood for any character.
        QVERIFY(addMarkUp(QStringLiteral("M03"), 0.1, QStringLiteral("%OFF SPECIAL"), QStringLiteral("A"), QStringLiteral("*")));
        QVERIFY(addMarkUp(QStringLiteral("M04"), 0.1, QStringLiteral("10% STAT"), QStringLiteral("A"), QStringLiteral("*")));
        QVERIFY(addMarkUp(QStringLiteral("M05"), 0.1, QStringLiteral("A_B"), QStringLiteral("A"), QStringLiteral("*")));
        QVERIFY(addMarkUp(QStringLiteral("M06"), 0.1, QStringLiteral("AXB"), QStringLiteral("A"), QStringLiteral("*")));
        MessageScript script;
        charges::frmMarkupSettings form;
        auto *search = field<QLineEdit>(form, "txtSearch");
        // Taken as a wildcard, % would list all six settings; as a literal prefix it leaves M03.
        QTest::keyClicks(search, QStringLiteral("%"));
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(listed(form), QStringList{QStringLiteral("M03")});
        search->clear();
        QTest::keyClicks(search, QStringLiteral("a_"));
        // Typed letters are turned into capitals, as the stored descriptions are written.
        QCOMPARE(search->text(), QStringLiteral("A_"));
        form.tlbbtnSearch_Click();
        QCOMPARE(listed(form), QStringList{QStringLiteral("M05")});
        search->setText(QStringLiteral("NOTHING"));
        form.tlbbtnSearch_Click();
        // A search without a match leaves the previous listing in the grid.
        QCOMPARE(listed(form), QStringList{QStringLiteral("M05")});
        search->clear();
        form.tlbbtnSearch_Click();
        // An empty search text brings back the whole list, two settings from init() and four from
        // here.
        QCOMPARE(listed(form).size(), 6);
        QVERIFY(script.done());
    }

    void workstationsAddingAtOnceGetTheirOwnCodes()
    {
        // Takes a code just ahead of the next one, so the adds have to step over M04 after M03 and
        // leave the existing row alone.
        QVERIFY(addMarkUp(QStringLiteral("M04"), 1, QStringLiteral("TYPED IN BY HAND"), QStringLiteral("A"), QStringLiteral("+")));
        const int workstations = 4;
        const int adds = 5;
        QMutex mutex;
        QStringList codes;
        const QStringList errors = runWorkstations(m_db, workstations, [&](db::Connection &c, int w) {
            for (int i = 0; i < adds; ++i) {
                // A save that loses a conflict is run again as a whole, and its code is recorded
                // after it has succeeded, so an abandoned attempt adds nothing to the list.
                const QString code = db::retryOnConflict(c, [&] {
                    // The workstations all pass NEW as the code and get back the one under which
                    // the setting was stored; the description tells workstation and add apart.
                    return charges::saveMarkUpSetting(
                        c, {QStringLiteral("NEW"), QStringLiteral("1"), QStringLiteral("W%1-%2").arg(w).arg(i),
                            QStringLiteral("A"), QStringLiteral("+")});
                });
                // Guards the shared list and is held for the append alone, so the saves themselves
                // still run against each other.
                QMutexLocker lock(&mutex);
                codes.append(code);
            }
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        // A set drops duplicates, so a size of 4 * 5 = 20 proves that no code was given out twice.
        QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), workstations * adds);
        QVERIFY(!codes.contains(QStringLiteral("M04")));
        // M01, M02 and the M04 stored by hand, plus 20 adds, make 23; an add that overwrote a row
        // would leave fewer.
        QCOMPARE(count(QStringLiteral("STATION..tbORMarkUp")), 3 + workstations * adds);
    }
};

SURGIVANT_TEST_MAIN(tst_frmMarkupSettings)
#include "tst_frmMarkupSettings.moc"
