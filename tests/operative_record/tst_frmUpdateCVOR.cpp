/*
 * Drives the CVOR team form against a database rebuilt for each test, then compares what the form
 * shows, what the table holds and what the station log gained. Ten names travel by position
 * through the test: a list index picks the text box, the entry of the saved team and the entry
 * read back. Most paths open the form on one of two cases, type a team and click a button, with
 * the dialogs this raises answered by a script that must be filled before the click. Two tests
 * skip the form and call the save directly, to fail its statements one by one and to race two
 * connections.
 */
#include "CVORFixture.h"
#include "ComponentFactory.h"
#include "Connection.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "ProcessState.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "TestMain.h"
#include "Transaction.h"
#include "Workstations.h"
#include "clsCodeSearch.h"
#include "cvor_queries.h"
#include "frmPickList.h"
#include "frmStaff.h"
#include "frmUpdateCVOR.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <latch>

using operative_record::CVORCase;
using operative_record::CVORCaseTeam;
using operative_record::frmUpdateCVOR;
using operative_record::TeamSaved;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Saved = QStringLiteral("You have successfully updated CVOR info.");
// The order is the contract here: position i is also position i of the team lists and of
// CVORCaseTeam. For example, index 6 is txtSurgical1, which keepTeam() stores as ScrubNurse1.
const char *const teamBoxes[] = {"txtSurgeon",      "txtAssistSurg", "txtAnes",      "txtAssocAnes",   "txtIntensivist",
                                 "txtPerfutionist", "txtSurgical1",  "txtSurgical2", "txtCirculator1", "txtCirculator2"};

// Dela Cruz's bypass (as the list shows it) and O'Neil's visit, which has no team yet.
const CVORCase Bypass{QStringLiteral("Dela Cruz, Juan Cruz"), QStringLiteral("100001"), QStringLiteral("2612001"),
                      QStringLiteral("12/16/2026 07:40:00 AM"), QStringLiteral("Coronary artery bypass graft"),
                      QStringLiteral("OR-1"), QStringLiteral("OR011")};
// The afternoon time and the low day number make the stored date worth checking: 12/02/2026 01:05
// PM must come back as 2 December, 13:05, so a lost PM or a swapped day and month would show. The
// Bypass date, 7:40 AM on the 16th, could reveal neither.
const CVORCase Visit{QStringLiteral("O'Neil, Maria"), QStringLiteral("100002"), QStringLiteral("2615001B"),
                     QStringLiteral("12/02/2026 01:05:00 PM"), QStringLiteral("Coronary artery bypass graft"),
                     QStringLiteral("OR-4"), QStringLiteral("OR011")};
// Names may stand only at positions 0, 2, 5 and 6, because keepTeam() writes just those; a name
// added elsewhere would never reach the table and the comparisons with this list would fail.
const QStringList KeptTeam{"Castillo, Roberto", "", "Navarro, Elisa", "", "", "DE LEON, ARTURO", "Cruz, Ana Reyes", "", "", ""};
// Fills all ten positions, so a box or column that is skipped or swapped shows up. Positions 2 and
// 5 match KeptTeam; the other eight differ from it.
const QStringList TypedTeam{"O'Brien, Kevin", "Domingo, Sofia", "Navarro, Elisa", "Aguilar, Fernando", "Torres, Miguel",
                            "DE LEON, ARTURO", "Reyes, Jose", "Cruz, Ana", "Santos, Maria", "Lim, Grace"};

// A missing box ends the whole test program through qFatal, so callers can use the result without
// a null check.
QLineEdit *box(QWidget &form, const char *name)
{
    QLineEdit *b = form.findChild<QLineEdit *>(QLatin1String(name));
    if (!b)
        qFatal("No box %s", name);
    return b;
}

// Stops the program on an unknown name, as box() does, so the result is never null.
QPushButton *button(QWidget &form, const char *name)
{
    QPushButton *b = form.findChild<QPushButton *>(QLatin1String(name));
    if (!b)
        qFatal("No button %s", name);
    return b;
}

// Reads the boxes in teamBoxes order, so the result compares directly with KeptTeam, TypedTeam or
// storedTeam().
QStringList shownTeam(frmUpdateCVOR &form)
{
    QStringList names;
    for (const char *name : teamBoxes)
        names << box(form, name)->text();
    return names;
}

// Needs at least ten names, since names.at(i) is read for each box; an empty name clears its box.
void typeTeam(frmUpdateCVOR &form, const QStringList &names)
{
    for (int i = 0; i < int(std::size(teamBoxes)); ++i)
        box(form, teamBoxes[i])->setText(names.at(i));
}

// The two cases a save meets: a team kept before, and none yet.
void keptOrNew()
{
    // The column name and type must match the QFETCH(bool, kept) in the tests that use these rows.
    QTest::addColumn<bool>("kept");
    QTest::newRow("a kept team") << true;
    QTest::newRow("no team yet") << false;
}

// Copies by position and expects at least TeamSize names; extra ones would be ignored.
CVORCaseTeam team(const QStringList &names)
{
    CVORCaseTeam t;
    for (int i = 0; i < operative_record::TeamSize; ++i)
        t[i] = names.at(i);
    return t;
}

} // namespace

// Qt Test runs init() and cleanup() around each data row as well as each plain test, so no row
// sees the teams or log rows of another.
class tst_frmUpdateCVOR : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // Inserts the row directly rather than through the save, so the station log gains nothing and
    // a test can count log rows from zero. AsstSurgeon is stored as NULL and other columns are
    // left out, yet the form must show them as empty boxes. UserID and TransDate are not set
    // either, so finding them later proves the save wrote them.
    bool keepTeam(const CVORCase &c, const QStringList &names)
    {
        return m_db.insert(QStringLiteral("STATION..tbCVORInfo"),
                           {{QStringLiteral("IDNum"), c.ID}, {QStringLiteral("RefNum"), c.RefNo}, {QStringLiteral("ItemID"), c.ItemID},
                            {QStringLiteral("Surgeon"), names.at(0)}, {QStringLiteral("AsstSurgeon"), QVariant()},
                            {QStringLiteral("Anesthesiologist"), names.at(2)}, {QStringLiteral("Perfutionist"), names.at(5)},
                            {QStringLiteral("ScrubNurse1"), names.at(6)}});
    }
    // The case has to be set before Form_Load(), which loads the team for it. A refused load gives
    // null, which callers check before touching the form.
    std::unique_ptr<frmUpdateCVOR> open(const CVORCase &c)
    {
        auto form = std::make_unique<frmUpdateCVOR>();
        form->setCase(c);
        if (!form->Form_Load())
            return nullptr;
        return form;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(storeCVORFixture(m_db));
        QVERIFY(keepTeam(Bypass, KeptTeam));
        // The staff picker test expects this name as the picker's heading.
        core::session().HospitalInfo.Company = QStringLiteral("Northfield General");
        core::sharedComponents().CodeSearch = components::CreateComponentAs<components::clsCodeSearch>(QStringLiteral("Drelbix.clsCodeSearch"));
        core::sharedComponents().CodeSearch->setConnection(m_db.conn());
    }
    void cleanup()
    {
        // Released before the database closes, because it was given that database's connection in
        // init().
        core::sharedComponents().CodeSearch.reset();
        m_db.close();
    }

    void opensOnTheCaseAndItsKeptTeam_data() { keptOrNew(); }
    void opensOnTheCaseAndItsKeptTeam()
    {
        QFETCH(bool, kept);
        const CVORCase c = kept ? Bypass : Visit;
        auto form = open(c);
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Update CVOR Info"));
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE((QStringList{box(*form, "txtPatient")->text(), box(*form, "txtPno")->text(), box(*form, "txtId")->text(),
                              box(*form, "txtTransdate")->text(), box(*form, "txtProc")->text(), box(*form, "txtRefNo")->text()}),
                 (QStringList{c.PName, c.PNo, c.ID, c.TransDate, c.Procedure, c.RefNo}));
        QVERIFY(box(*form, "txtId")->isReadOnly());
        // A case without a team shows ten empty boxes; QString() compares equal to an empty text.
        QCOMPARE(shownTeam(*form), kept ? KeptTeam : QStringList(10, QString()));
    }

    // A team that was not read must not be written over unseen, so the screen does not open.
    void aFailedLoadShowsTheErrorBoxAndDoesNotOpen()
    {
        MessageScript script;
        script.expectErrorBox();
        // Makes the first statement of the load fail.
        m_db.conn().failStatement(1);
        auto form = open(Bypass);
        // Cleared before the checks, since a failing check returns from the test at once and would
        // leave the fault set.
        m_db.conn().clearFault();
        QVERIFY(script.done());
        QVERIFY(!form);
    }

    void aDoctorPickerTakesTheChosenDoctorAndKeepsTheBoxWithoutAChoice()
    {
        auto form = open(Bypass);
        QVERIFY(form);
        MessageScript script;
        script.expectDialog<components::frmPickList>([](components::frmPickList &list) {
            QVERIFY(list.selectCode(QStringLiteral("D1")));
            list.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        button(*form, "cmdAssistSurg")->click();
        script.expectDialog<components::frmPickList>([](components::frmPickList &list) { list.reject(); });
        button(*form, "cmdIntensivist")->click();
        // The Intensivist box was empty to begin with, so it cannot tell a kept text from a
        // cleared one. Typing a name first makes that difference visible for this box.
        box(*form, "txtAnes")->setText(QStringLiteral("TYPED, NAME"));
        script.expectDialog<components::frmPickList>([](components::frmPickList &list) { list.reject(); });
        button(*form, "cmdAnes")->click();
        QVERIFY(script.done());
        QCOMPARE(box(*form, "txtAssistSurg")->text(), QStringLiteral("Castillo, Roberto"));
        QCOMPARE(box(*form, "txtIntensivist")->text(), QString());
        QCOMPARE(box(*form, "txtAnes")->text(), QStringLiteral("TYPED, NAME"));
    }

    void aStaffPickerTakesTheChosenNameAndEmptiesTheBoxWithoutAChoice()
    {
        auto form = open(Bypass);
        QVERIFY(form);
        // A stale key stands in for an earlier search; the form must clear it, which the
        // SearchKey() check below confirms.
        core::frmStaff::setSearchKey(QStringLiteral("LEFT FROM BEFORE"));
        MessageScript script;
        QString heading;
        script.expectDialog<core::frmStaff>([&heading](core::frmStaff &staff) {
            heading = staff.headingLabel()->text();
            auto *list = staff.findChild<controls::FlexGrid *>(QStringLiteral("MSHFlexGrid1"));
            // The double click is emitted by hand with no mouse event behind it, so the row is
            // chosen explicitly first.
            list->setRow(1);
            Q_EMIT list->doubleClicked(list->model()->index(0, 1));
        });
        button(*form, "cmdCirc2")->click();
        // Read before the second picker opens, so that nothing done there can change the name
        // compared below.
        const QString picked = core::session().SelectedStaffName;
        script.expectDialog<core::frmStaff>([](core::frmStaff &staff) { staff.reject(); });
        // This box starts with "Cruz, Ana Reyes" from KeptTeam, so finding it empty afterwards
        // shows it was cleared.
        button(*form, "cmdSurgNurse1")->click();
        QVERIFY(script.done());
        QCOMPARE(heading, QStringLiteral("Northfield General"));
        QCOMPARE(core::frmStaff::SearchKey(), QString());
        // Without this, the next comparison could pass with two empty texts.
        QVERIFY(!picked.isEmpty());
        QCOMPARE(box(*form, "txtCirculator2")->text(), picked);
        QCOMPARE(box(*form, "txtSurgical1")->text(), QString());
    }

    // The first save adds the team, the next rewrites it; names come back as typed, apostrophe and all.
    void aSaveKeepsTheTeamWithOneLogRowAndCloses_data() { keptOrNew(); }
    void aSaveKeepsTheTeamWithOneLogRowAndCloses()
    {
        QFETCH(bool, kept);
        const CVORCase c = kept ? Bypass : Visit;
        auto form = open(c);
        QVERIFY(form);
        QSignalSpy finished(form.get(), &QDialog::finished);
        typeTeam(*form, TypedTeam);
        MessageScript script;
        // Scripted in the order the dialogs must appear: validation first, then the success
        // message.
        validation::expectValidation(script, QStringLiteral("1001"), QStringLiteral("code1001"));
        script.expectMessage(Saved, Notification, ui::Icon::Information);
        button(*form, "cmdSave")->click();
        QVERIFY(script.done());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
        QCOMPARE(storedTeam(m_db, c.ID, c.RefNo, c.ItemID), TypedTeam);
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT UserID FROM STATION..tbCVORInfo WHERE IDNum = ?"), {c.ID}).toString(),
                 QStringLiteral("1001"));
        // Compared as date values, so the check does not depend on how the database formats the
        // column.
        QCOMPARE(db::value::dateTime(m_db.scalar(QStringLiteral("SELECT TransDate FROM STATION..tbCVORInfo WHERE IDNum = ?"), {c.ID})),
                 QDateTime::fromString(c.TransDate, QStringLiteral("MM/dd/yyyy hh:mm:ss AP")));
        QCOMPARE(stationLogs(m_db), QStringList{QStringLiteral("Modified CVOR Info|1001|OR|") + c.ID});
        // The Bypass row from init() is there in both runs. Saving over it leaves 1 row, while a
        // first save for Visit makes 2.
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbCVORInfo")), kept ? 1 : 2);

        // Reads the team back through a new form, so the load is checked against the save as well.
        auto again = open(c);
        QVERIFY(again);
        QCOMPARE(shownTeam(*again), TypedTeam);
    }

    void cancellingTheValidationSavesNothingAndStaysOpen()
    {
        auto form = open(Bypass);
        QVERIFY(form);
        QSignalSpy finished(form.get(), &QDialog::finished);
        typeTeam(*form, TypedTeam);
        MessageScript script;
        validation::expectValidationCancelled(script);
        button(*form, "cmdSave")->click();
        QVERIFY(script.done());
        QCOMPARE(finished.count(), 0);
        QCOMPARE(storedTeam(m_db, Bypass.ID, Bypass.RefNo, Bypass.ItemID), KeptTeam);
        QVERIFY(stationLogs(m_db).isEmpty());
        // The typed names must survive a cancelled validation, so the user can try again.
        QCOMPARE(shownTeam(*form), TypedTeam);
    }

    // Every statement of the save failing in turn: either the save throws and nothing of it is stored,
    // or (a station-log row that could not be written) the team is saved.
    void aFailureAnywhereInTheSaveLeavesTheTeamAsItWas_data() { keptOrNew(); }
    void aFailureAnywhereInTheSaveLeavesTheTeamAsItWas()
    {
        QFETCH(bool, kept);
        const CVORCase c = kept ? Bypass : Visit;
        const QStringList before = storedTeam(m_db, c.ID, c.RefNo, c.ItemID);
        // This must equal the stored team, or the save would report ChangedElsewhere instead of
        // Saved.
        const CVORCaseTeam seen = team(kept ? KeptTeam : QStringList(10, QString()));
        const auto save = [&] {
            return saveCVORCaseTeam(m_db.conn(), c, seen, team(TypedTeam), QStringLiteral("1001"), QStringLiteral("OR"));
        };
        // How many statements a save runs, on a save that is undone afterwards.
        int statements = 0;
        {
            // Never committed, so leaving the block undoes the trial save; the comparison after
            // the block confirms it.
            db::Transaction outer(m_db.conn());
            // Taken after the outer transaction is opened, so that opening it is not counted as
            // part of the save.
            const int start = m_db.conn().statementCount();
            QCOMPARE(save(), TeamSaved::Saved);
            statements = m_db.conn().statementCount() - start;
        }
        // Guards the loop below, which would prove nothing if the count came out as zero.
        QVERIFY(statements >= 5);
        QCOMPARE(storedTeam(m_db, c.ID, c.RefNo, c.ItemID), before);

        int failures = 0;
        // k counts from 1: k = 1 fails the save's first statement and k = statements its last.
        for (int k = 1; k <= statements; ++k) {
            m_db.conn().failStatement(k);
            bool threw = false;
            try {
                QCOMPARE(save(), TeamSaved::Saved);
            } catch (const db::DbError &) {
                threw = true;
            }
            m_db.conn().clearFault();
            if (threw) {
                ++failures;
                QCOMPARE(storedTeam(m_db, c.ID, c.RefNo, c.ItemID), before);
                QVERIFY(stationLogs(m_db).isEmpty());
            } else {
                // No exception means the save went through despite the fault, so the full new team
                // must be stored.
                QCOMPARE(storedTeam(m_db, c.ID, c.RefNo, c.ItemID), TypedTeam);
                // Puts the starting state back for the next k. Visit needs just the delete, while
                // Bypass also needs its old team inserted again; otherwise the next save would
                // find a team other than `seen`.
                QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbCVORInfo WHERE IDNum = ?"), {c.ID}));
                if (kept)
                    QVERIFY(keepTeam(c, KeptTeam));
                // The next failing k expects an empty log, so this save's row, if it was written,
                // has to go.
                QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbStationLogs")));
            }
        }
        // Only the log row's own three statements (its savepoint, the row, the release) may fail alone.
        QVERIFY2(failures >= statements - 3, qPrintable(QStringLiteral("%1 of %2").arg(failures).arg(statements)));
    }

    void aFailedSaveShowsTheErrorBoxAndKeepsTheEntries()
    {
        auto form = open(Bypass);
        QVERIFY(form);
        QSignalSpy finished(form.get(), &QDialog::finished);
        typeTeam(*form, TypedTeam);
        MessageScript script;
        // The fault is armed from the validation step instead of before the click, so statements
        // run earlier do not count towards the three.
        validation::expectValidationThen(script, QStringLiteral("1001"), QStringLiteral("code1001"),
                                         [this] { m_db.conn().failStatement(3); });
        script.expectErrorBox();
        button(*form, "cmdSave")->click();
        m_db.conn().clearFault();
        QVERIFY(script.done());
        QCOMPARE(finished.count(), 0);
        QCOMPARE(shownTeam(*form), TypedTeam);
        QCOMPARE(storedTeam(m_db, Bypass.ID, Bypass.RefNo, Bypass.ItemID), KeptTeam);
        QVERIFY(stationLogs(m_db).isEmpty());

        // The same form saves again without being reopened: the failed attempt must leave it
        // usable, with its remembered team still matching the stored one.
        validation::expectValidation(script, QStringLiteral("1001"), QStringLiteral("code1001"));
        script.expectMessage(Saved, Notification, ui::Icon::Information);
        button(*form, "cmdSave")->click();
        QVERIFY(script.done());
        QCOMPARE(storedTeam(m_db, Bypass.ID, Bypass.RefNo, Bypass.ItemID), TypedTeam);
    }

    // A team saved on another workstation while this one had the case open is not written over.
    void aTeamChangedOnAnotherWorkstationIsNotWrittenOver()
    {
        auto form = open(Bypass);
        QVERIFY(form);
        QSignalSpy finished(form.get(), &QDialog::finished);
        typeTeam(*form, TypedTeam);
        QStringList theirs = KeptTeam;
        // Differs from KeptTeam at one position, which was empty before. TypedTeam has the same
        // name there, yet the save must still be refused, because the comparison is with the team
        // as it was opened.
        theirs[1] = QStringLiteral("Domingo, Sofia");
        {
            // A separate connection plays the other workstation; the block ends it before the form
            // saves.
            std::unique_ptr<db::Connection> other = m_db.connect();
            QVERIFY(other);
            QCOMPARE(saveCVORCaseTeam(*other, Bypass, team(KeptTeam), team(theirs), QStringLiteral("1001"), QStringLiteral("OR")),
                     TeamSaved::Saved);
        }
        MessageScript script;
        validation::expectValidation(script, QStringLiteral("1001"), QStringLiteral("code1001"));
        script.expectMessage(QStringLiteral("Another workstation has changed the team of this case since it was opened here, so "
                                            "nothing was saved.\n\nClose this window and open the case again to see its team."),
                             Notification, ui::Icon::Information);
        button(*form, "cmdSave")->click();
        QVERIFY(script.done());
        QCOMPARE(finished.count(), 0);
        QCOMPARE(storedTeam(m_db, Bypass.ID, Bypass.RefNo, Bypass.ItemID), theirs);
        // The one row belongs to the other workstation's save; the refused save must add none.
        QCOMPARE(stationLogs(m_db).size(), 1);
        QCOMPARE(shownTeam(*form), TypedTeam);
    }

    void twoWorkstationsSavingTheSameTeamAtOnceKeepOneAndTellTheOther_data() { keptOrNew(); }
    void twoWorkstationsSavingTheSameTeamAtOnceKeepOneAndTellTheOther()
    {
        QFETCH(bool, kept);
        const CVORCase c = kept ? Bypass : Visit;
        // Holds both workstations until each has read the team. Without it one could read after
        // the other had saved, and then both saves would rightly succeed.
        std::latch loaded(2);
        // Sized beforehand so that each thread writes just its own slot and the list never grows
        // while they run.
        QList<TeamSaved> outcomes(2);
        const QStringList errors = runWorkstations(m_db, 2, [&](db::Connection &conn, int workstation) {
            const CVORCaseTeam seen = operative_record::cvorCaseTeam(conn, c);
            loaded.arrive_and_wait();
            QStringList mine = TypedTeam;
            // A different surgeon per workstation shows whose team ended up stored.
            mine[0] = QStringLiteral("Workstation %1").arg(workstation);
            outcomes[workstation] = saveCVORCaseTeam(conn, c, seen, team(mine), QStringLiteral("1001"), QStringLiteral("OR"));
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(outcomes.count(TeamSaved::Saved), 1);
        QCOMPARE(outcomes.count(TeamSaved::ChangedElsewhere), 1);
        QStringList winner = TypedTeam;
        // The position of Saved is the winner's number: with ChangedElsewhere at 0 and Saved at 1,
        // the stored surgeon must be "Workstation 1".
        winner[0] = QStringLiteral("Workstation %1").arg(outcomes.indexOf(TeamSaved::Saved));
        QCOMPARE(storedTeam(m_db, c.ID, c.RefNo, c.ItemID), winner);
        QCOMPARE(stationLogs(m_db).size(), 1);
    }

    void closingAsksAndNoKeepsTheEntries_data()
    {
        QTest::addColumn<bool>("esc");
        QTest::newRow("Close") << false;
        QTest::newRow("Esc") << true;
    }
    void closingAsksAndNoKeepsTheEntries()
    {
        QFETCH(bool, esc);
        auto form = open(Bypass);
        QVERIFY(form);
        QSignalSpy finished(form.get(), &QDialog::finished);
        typeTeam(*form, TypedTeam);
        const auto close = [&] {
            // Escape is sent to a text box, where the focus would be while typing, and has to
            // reach the form from there.
            if (esc)
                QTest::keyClick(box(*form, "txtSurgeon"), Qt::Key_Escape);
            else
                button(*form, "cmdClose")->click();
        };
        const QString question = QStringLiteral("Are you sure to close this window?");
        MessageScript script;
        // Answered No first: the form must stay open with its entries before the second attempt
        // answers Yes.
        script.expectMessage(question, QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::No,
                             QMessageBox::Yes | QMessageBox::No);
        close();
        QCOMPARE(finished.count(), 0);
        QCOMPARE(shownTeam(*form), TypedTeam);
        script.expectMessage(question, QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::Yes,
                             QMessageBox::Yes | QMessageBox::No);
        close();
        QVERIFY(script.done());
        // One signal over both attempts, so it can only come from the Yes.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(storedTeam(m_db, Bypass.ID, Bypass.RefNo, Bypass.ItemID), KeptTeam);
        QVERIFY(stationLogs(m_db).isEmpty());
    }
};

// The .moc include below is needed because a Q_OBJECT class is defined in a .cpp file; without it
// the class's meta-object code would be missing at link time.
SURGIVANT_TEST_MAIN(tst_frmUpdateCVOR)
#include "tst_frmUpdateCVOR.moc"
