/*
 * Drives the list of confirmed schedules as a user would, against a test database, and checks both
 * what the form shows and what it writes back. Each test books its entries with addEntry(), loads
 * the form and moves its date to m_day, which starts the search. Entries must be booked before the
 * date changes, since the list shows what the last search read. Message boxes and dialogs run
 * inside the click that raises them, so their answers are scripted before that click and done() is
 * checked after it.
 */
#include "FlexGrid.h"
#include "MessageScript.h"
#include "PageDocument.h"
#include "ReportPreview.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "ScreenDriving.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "frmEditORSchedule.h"
#include "frmReportMedicationsheet.h"
#include "frmScheduleRequestStatus.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace scheduling;
using namespace screen_driving;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
// The employee who validates the revocation. It differs from the E777 that init() signs in, so
// RevokedBy shows which of the two was recorded.
const QString User = QStringLiteral("1003");
const QString Code = QStringLiteral("sched3");

} // namespace

// The confirmed schedules of a day as the board lists them: the search by kind and date, the slip, the
// revocation by a validated user with its reason, and the edit.
class tst_frmScheduleRequestStatus : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    QDate m_day; // two days after the server's, so that the opening day has nothing

    // Books one entry in room 1 on m_day at the full hour and returns its TransNum. A failed
    // insert returns 0, which makes QVERIFY(addEntry(...)) fail, so the number serves as a success
    // flag too. The hour must be 0 to 23, or the QTime is invalid.
    qint64 addEntry(const QString &hospNum, const QString &idNum, const QString &name, int hour, const QString &status = QStringLiteral("C"))
    {
        const QDateTime start(m_day, QTime(hour, 0));
        if (!m_db.insert(QStringLiteral("SCHEDULE..tbORScheduleDetails"),
                         {{QStringLiteral("RecordStatus"), status},
                          {QStringLiteral("RoomID"), 1},
                          {QStringLiteral("StartTime"), start},
                          {QStringLiteral("ScheduleDate"), start},
                          {QStringLiteral("Length"), 30},
                          {QStringLiteral("HospNum"), hospNum},
                          {QStringLiteral("IdNum"), idNum},
                          {QStringLiteral("PatientName"), name},
                          {QStringLiteral("ProcedureCode"), QStringLiteral("OR001")},
                          {QStringLiteral("ProcedureDesc"), QStringLiteral("Appendectomy")}}))
            return 0;
        // The number is read back as the highest one, which is the new row's as long as numbers
        // grow with each insert and nothing else writes in between.
        return m_db.scalar(QStringLiteral("SELECT MAX(TransNum) FROM SCHEDULE..tbORScheduleDetails")).toLongLong();
    }
    // Status, revoker and reason joined by bars, so one comparison covers all three: an untouched
    // entry reads "C||". COALESCE is needed because one NULL in the chain would make the whole
    // text NULL.
    QString revocation(qint64 transNum)
    {
        return m_db
            .scalar(QStringLiteral("SELECT RecordStatus || '|' || COALESCE(RevokedBy, '') || '|' || COALESCE(RevokeReason, '') "
                                   "FROM SCHEDULE..tbORScheduleDetails WHERE TransNum = ?"),
                    {transNum})
            .toString();
    }
    static controls::FlexGrid &grid(QWidget &form) { return *child<controls::FlexGrid>(form, QStringLiteral("mshflexPending")); }
    // The date has to differ from the one shown, as QDateEdit signals only a real change; m_day is
    // two days past the opening date, so the first call searches.
    void showDay(frmScheduleRequestStatus &form) { child<QDateEdit>(form, QStringLiteral("dtpFilterDate"))->setDate(m_day); }
    // Names now listed, top to bottom, from column 1. Row 0 is the heading, and an empty list
    // still has a blank row 1, so blank names are skipped and an empty list gives an empty result.
    static QStringList patients(QWidget &form)
    {
        QStringList names;
        for (int row = 1; row < grid(form).Rows(); ++row)
            if (!grid(form).TextMatrix(row, 1).isEmpty())
                names << grid(form).TextMatrix(row, 1);
        return names;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(validation::addOperatingRoomStation(m_db));
        QVERIFY(validation::addUser(m_db, User, Code));
        QVERIFY(m_db.insert(QStringLiteral("SCHEDULE..tbORRoom"), {{QStringLiteral("RoomID"), 1},
                                                                   {QStringLiteral("RoomName"), QStringLiteral("OR 1")},
                                                                   {QStringLiteral("SortOrder"), 1},
                                                                   {QStringLiteral("Status"), QStringLiteral("Y")}}));
        // The day comes from the database's clock, not the workstation's, because the form opens
        // on the server's day too; two clocks could disagree around midnight.
        m_day = m_db.scalar(QStringLiteral("SELECT GETDATE()")).toDateTime().date().addDays(2);
        core::session().CurrentUser.EmployeeCode = QStringLiteral("E777");
    }
    void cleanup() { m_db.close(); }

    void opensEmptyOnTheServersDayAndADayWithRowsEnablesTheList()
    {
        for (int i = 0; i < 10; ++i)
            QVERIFY(addEntry(QStringLiteral("1000%1").arg(i), QString(), QStringLiteral("Patient %1, Ana").arg(i), 7 + i));
        MessageScript script;
        frmScheduleRequestStatus form;
        QVERIFY(form.Form_Load());
        QCOMPARE(form.windowTitle(), QStringLiteral("List of Confirmed Schedules"));
        QCOMPARE(child<QDateEdit>(form, QStringLiteral("dtpFilterDate"))->date(), m_day.addDays(-2));
        QCOMPARE(child<QComboBox>(form, QStringLiteral("cboBySearch"))->currentText(), QStringLiteral("Last name"));
        QVERIFY(!grid(form).isEnabled());
        QCOMPARE(grid(form).Rows(), 2);
        for (const char *button : {"cmdPending_0", "cmdPending_1", "cmdPending_3"})
            QVERIFY(!child<QPushButton>(form, QString::fromLatin1(button))->isEnabled());

        showDay(form); // a changed date searches at once
        QVERIFY(grid(form).isEnabled());
        QCOMPARE(patients(form).size(), 10);
        // Rows alone do not enable the revoke button; it waits for a row to be picked. Row 3 then
        // reads as the third of ten, because the heading is row 0.
        QVERIFY(!child<QPushButton>(form, QStringLiteral("cmdPending_1"))->isEnabled());
        clickRow(grid(form), 3);
        QVERIFY(child<QPushButton>(form, QStringLiteral("cmdPending_1"))->isEnabled());
        QCOMPARE(child<QLabel>(form, QStringLiteral("lblRecNum"))->text(), QStringLiteral("3  out of  10"));
        QVERIFY(script.done());
    }

    // Each row gives a search kind, the text typed and the names that must remain. The last one
    // types an existing hospital number under the admission kind and must find nothing.
    void theSearchKindChoosesWhatTheTextMatches_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("last name") << "Last name" << "dela" << QStringList{"Dela Cruz, Juan"};
        QTest::newRow("admission number") << "Adm #" << "2612002" << QStringList{"Reyes, Ana"};
        QTest::newRow("hospital number") << "Hospital #" << "100001" << QStringList{"Dela Cruz, Juan"};
        QTest::newRow("admission number is not a hospital number") << "Adm #" << "100001" << QStringList{};
    }
    void theSearchKindChoosesWhatTheTextMatches()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        QVERIFY(addEntry(QStringLiteral("100001"), QStringLiteral("2612001"), QStringLiteral("Dela Cruz, Juan"), 8));
        QVERIFY(addEntry(QStringLiteral("100002"), QStringLiteral("2612002"), QStringLiteral("Reyes, Ana"), 9));
        // Status R keeps this entry off the list, although its name fits the search for "dela" as
        // well as Dela Cruz does.
        QVERIFY(addEntry(QStringLiteral("100003"), QStringLiteral("2612003"), QStringLiteral("Dela Paz, Rey"), 10, QStringLiteral("R")));
        MessageScript script;
        frmScheduleRequestStatus form;
        QVERIFY(form.Form_Load());
        showDay(form);
        auto *kinds = child<QComboBox>(form, QStringLiteral("cboBySearch"));
        // The kind is set before Return is pressed, so the search runs with the kind and text of
        // this data row. findText() gives -1 for an unknown kind, which would leave the box
        // without a choice.
        kinds->setCurrentIndex(kinds->findText(kind));
        auto *search = child<QLineEdit>(form, QStringLiteral("txtSearch"));
        search->setText(text);
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(patients(form), found);
        QVERIFY(script.done());
    }

    // One booking goes through both outcomes: first refused, with the row unchanged, then revoked.
    // The form asks, has a user validated, and on a cancelled validation asks again; Yes returns
    // to the validation and No ends it.
    void aRevocationNeedsAValidatedUserAndKeepsTheReason()
    {
        const qint64 booked = addEntry(QStringLiteral("100001"), QStringLiteral("2612001"), QStringLiteral("Dela Cruz, Juan"), 8);
        MessageScript script;
        frmScheduleRequestStatus form;
        QVERIFY(form.Form_Load());
        showDay(form);
        const QString question = QStringLiteral("Are you sure you want to revoke this confirmed schedule for Dela Cruz, Juan?");
        const QString giveUp = QStringLiteral("Transaction was not saved! \nAre you sure you want to revoke this confirmed request?");

        // Given up twice, then No: nothing is written.
        clickRow(grid(form), 1);
        script.expectMessage(question, Confirmation, ui::Icon::Question, QMessageBox::Yes);
        validation::expectValidationCancelled(script);
        script.expectMessage(giveUp, Confirmation, ui::Icon::Information, QMessageBox::Yes);
        validation::expectValidationCancelled(script);
        script.expectMessage(giveUp, Confirmation, ui::Icon::Information, QMessageBox::No);
        click(form, "cmdPending_1");
        QVERIFY(script.done());
        QCOMPARE(revocation(booked), QStringLiteral("C||"));

        // The validated user revokes, not the signed-in one, and the list is read again.
        script.expectMessage(question, Confirmation, ui::Icon::Question, QMessageBox::Yes);
        // The row is not clicked again, so the selection has to survive the refusal above.
        validation::expectValidation(script, User, Code, QStringLiteral("Patient not fit"));
        script.expectMessage(QStringLiteral("Schedule successfully revoked."), Notification, ui::Icon::Warning);
        click(form, "cmdPending_1");
        QVERIFY(script.done());
        QCOMPARE(revocation(booked), QStringLiteral("X|") + User + QStringLiteral("|Patient not fit"));
        QVERIFY(patients(form).isEmpty());
        QVERIFY(!child<QPushButton>(form, QStringLiteral("cmdPending_1"))->isEnabled());
    }

    // Calls the handler directly because both buttons are disabled while nothing is selected, and
    // a click on them would do nothing. Index 0 is the slip and 1 the revocation; each must answer
    // with the message.
    void withoutASelectedScheduleNothingIsPrintedOrRevoked()
    {
        MessageScript script;
        frmScheduleRequestStatus form;
        QVERIFY(form.Form_Load());
        for (int button : {0, 1}) {
            script.expectMessage(QStringLiteral("Please select confirmed schedule."), Notification, ui::Icon::Information);
            form.cmdPending_Click(button);
        }
        QVERIFY(script.done());
    }

    void theSlipCarriesTheSignedInUser()
    {
        QVERIFY(addEntry(QStringLiteral("100001"), QStringLiteral("2612001"), QStringLiteral("Dela Cruz, Juan"), 8));
        MessageScript script;
        frmScheduleRequestStatus form;
        QVERIFY(form.Form_Load());
        showDay(form);
        clickRow(grid(form), 1);
        QStringList texts;
        // Runs while the slip's viewer is open. Its texts are copied out here, because the checks
        // come after the viewer has closed, and reject() lets the click below return.
        script.expectDialog<reports::frmReportMedicationsheet>([&texts](reports::frmReportMedicationsheet &viewer) {
            QCOMPARE(viewer.windowTitle(), QStringLiteral("OR Schedule Confirmation Slip"));
            for (const auto &page : viewer.CRViewer1->document()->pages)
                for (const auto &item : page.items)
                    if (item.kind == reports::PageDocument::Item::Kind::Text)
                        texts << item.text;
            viewer.reject();
        });
        click(form, "cmdPending_0");
        QVERIFY(script.done());
        QVERIFY(texts.contains(QStringLiteral("Dela Cruz, Juan")));
        QVERIFY(std::any_of(texts.cbegin(), texts.cend(), [](const QString &t) { return t.startsWith(QLatin1String("Printed by E777 ")); }));
    }

    // Changes the booking while the editor is open and then cancels the editor, so the empty list
    // at the end has to come from a new read.
    void theEditOpensOnTheRowAndTheListIsReadAgain()
    {
        const qint64 booked = addEntry(QStringLiteral("100001"), QStringLiteral("2612001"), QStringLiteral("Dela Cruz, Juan"), 8);
        MessageScript script;
        frmScheduleRequestStatus form;
        QVERIFY(form.Form_Load());
        showDay(form);
        clickRow(grid(form), 1);
        script.expectDialog<frmEditORSchedule>([&](frmEditORSchedule &editor) {
            QCOMPARE(child<QLabel>(editor, QStringLiteral("lblRequest_2"))->text(), QStringLiteral("Appendectomy"));
            QCOMPARE(child<QLabel>(editor, QStringLiteral("lblRequest_0"))->text(), m_day.toString(QStringLiteral("MM/dd/yyyy")));
            // StartTime moves to 8:00 on the next day while ScheduleDate stays on m_day, so the
            // entry leaves the list by its StartTime.
            QVERIFY(m_db.exec(QStringLiteral("UPDATE SCHEDULE..tbORScheduleDetails SET StartTime = ? WHERE TransNum = ?"),
                              {QDateTime(m_day.addDays(1), QTime(8, 0)), booked}));
            editor.reject();
        });
        click(form, "cmdPending_3");
        QVERIFY(script.done());
        QVERIFY(patients(form).isEmpty());
    }
};

SURGIVANT_TEST_MAIN(tst_frmScheduleRequestStatus)
#include "tst_frmScheduleRequestStatus.moc"
