/*
 * Exercises the patient profile tab against a demo database that is opened afresh for each test,
 * comparing what the widgets show with what the allergy, profile and history tables hold. A test
 * opens a loaded tab, queues the boxes it expects in a message script, clicks through an edit and
 * a save, then reads the rows back by SQL or through a second tab. The script has to be filled
 * before the click that raises the boxes, because they are answered while that click runs.
 * Allergies belong to the hospital number, the profile and history rows to the admission, and many
 * expected values follow from that split.
 */
#include "Connection.h"
#include "MessageScript.h"
#include "PatientProfileTab.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "ChartScreens.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "frmFinal.h"

#include <QCheckBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QTabBar>
#include <QTabWidget>
#include <QSignalSpy>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <memory>

using chart::PatientProfileTab;

namespace {

// Compared as exact text together with the caption below it, so a change of wording in the tab
// fails each test that expects a successful save.
const QString saved = QStringLiteral("Patient Profile Successfully Updated.");
const QString notification = QStringLiteral("Notification");

} // namespace

// A fixture member rather than a local of openTab, so the bar outlives the tab that was given a
// reference to it.
class tst_PatientProfileTab : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    QProgressBar m_meter;

    // Returns a tab that has already read its rows. Load_PatientProfile takes no arguments, so
    // patientLoaded has to hand over the hospital and admission numbers before it is called.
    std::unique_ptr<PatientProfileTab> openTab(const QString &hospNum, const QString &idNum)
    {
        auto tab = std::make_unique<PatientProfileTab>();
        core::ChartContext context;
        context.HospNum = hospNum;
        context.IdNum = idNum;
        tab->patientLoaded(context, m_meter);
        tab->Load_PatientProfile();
        return tab;
    }
    // Flattens the result into one list, row after row. No row gives an empty list, and two rows
    // of 6 columns would give 12 entries, so comparing with a fixed list also proves that there is
    // exactly one row. The column count must match the SELECT.
    QStringList stored(const QString &sql, const db::Params &params, int columns)
    {
        db::ResultSet rs = m_db.conn().query(sql, params);
        QStringList out;
        while (rs.next())
            for (int c = 0; c < columns; ++c)
                out.append(rs.text(c));
        return out;
    }
    // Looked up by hospital number, so admissions of one patient share the row. Entries 0 to 4 are
    // the code slots and entry 5 is the free text.
    QStringList allergies(const QString &hospNum)
    {
        return stored(QStringLiteral("SELECT AllergyID1, AllergyID2, AllergyID3, AllergyID4, AllergyID5, Others "
                                     "FROM PATIENT_DATA..tbMasterAllergies WHERE Hospnum = ?"),
                      {hospNum}, 6);
    }
    // Looked up by admission. The tests index into this order: 0 to 3 past history, 4 to 7 family
    // history, 8 to 10 PSH, 11 brief history, 12 skin, 13 other examination, 14 other family
    // history, 15 the user who saved.
    QStringList profile(const QString &idNum)
    {
        return stored(QStringLiteral("SELECT PH1, PH2, PH3, PH4, FH1, FH2, FH3, FH4, PSH1, PSH2, PSH3, BriefHistory, "
                                     "PEskin, PEOthers, Others, UserID FROM STATION..tbNurseProfile WHERE IDNum = ?"),
                      {idNum}, 16);
    }
    // An empty list here means that the admission has no history row, which is different from a
    // row with four blank texts.
    QStringList history(const QString &idNum)
    {
        return stored(QStringLiteral("SELECT AdmDiagnosis, ChiefComplaint, BriefHistory, PhysicalExamination "
                                     "FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?"),
                      {idNum}, 4);
    }
    // Gives the zero-based positions of the ticked boxes in ascending order, whatever order they
    // were clicked in. The auto parameter lets one helper serve the differently sized box sets.
    static QList<int> checked(const auto &boxes)
    {
        QList<int> out;
        for (int i = 0; i < int(boxes.size()); ++i)
            if (boxes[i]->isChecked())
                out.append(i);
        return out;
    }
    // Edit, tick the boxes, type the texts and save with a validated user.
    void editAndSave(PatientProfileTab &tab, MessageScript &script, bool expectSaved = true)
    {
        tab.cmdUpdate->click();
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
        if (expectSaved)
            script.expectMessage(saved, notification, ui::Icon::Information);
        tab.cmdSaveprofile->click();
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so no case sees
    // rows saved by an earlier one. RN100 is added because the saves below are validated as that
    // user.
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(m_db.loadDemo());
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN100"), QStringLiteral("secret")));
    }
    void cleanup() { m_db.close(); }

    // Follows one full save from the widgets to the three tables, then back into a new tab on the
    // same admission, and last into a tab on another admission of the same patient.
    void savedProfileLoadsBackAndAllergiesFollowThePatient()
    {
        {
            // Lives in an inner block so that it is destroyed before the reload further down. What
            // the next tab shows can then only come from the database.
            auto tab = openTab(QStringLiteral("100001"), QStringLiteral("2612001"));
            // The first text is the one the history row must hold as its chief complaint after the
            // save.
            tab->showAdmission(QStringLiteral("Right lower quadrant pain"), QStringLiteral("Acute appendicitis"),
                               QStringLiteral("Walk-in"), QStringLiteral("Acute appendicitis"));
            // The patient starts with no ticks and no skin text, so what is found later was put
            // there by this save.
            QVERIFY(checked(tab->chkAllergy).isEmpty());
            QVERIFY(tab->txtSkin->toPlainText().isEmpty());
            MessageScript script;
            tab->cmdUpdate->click();
            for (int i : {1, 7})
                tab->chkAllergy[i]->click();
            for (int i : {3, 12})
                tab->chkPH[i]->click();
            tab->chkFH[4]->click();
            tab->chkPSH[2]->click();
            tab->txtAllergyOthers->setPlainText(QStringLiteral("Latex"));
            tab->txtFMOthers->setPlainText(QStringLiteral("Mother hypertensive"));
            tab->txtBriefHistory->setPlainText(QStringLiteral("Pain for two days"));
            tab->txtSkin->setPlainText(QStringLiteral("Pale"));
            tab->txtOtherPE->setPlainText(QStringLiteral("Guarding"));
            // The trailing space is deliberate: the history row is compared without it further
            // down, so the save has to trim the diagnosis.
            tab->txtADMDiagnosis->setPlainText(QStringLiteral("Acute appendicitis, perforated "));
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
            script.expectMessage(saved, notification, ui::Icon::Information);
            // Counts the signal from just before the click, so that one save is seen to announce
            // itself exactly once.
            QSignalSpy reload(tab.get(), &PatientProfileTab::profileSaved);
            tab->cmdSaveprofile->click();
            QVERIFY(script.done());
            QCOMPARE(reload.count(), 1);
            // A successful save ends the edit: Save is disabled and the texts are read-only until
            // Update is clicked again.
            QVERIFY(!tab->cmdSaveprofile->isEnabled());
            QVERIFY(tab->txtSkin->isReadOnly());
        }
        // Packed slots: boxes 3 and 12 are codes "4" and "13" in the first two slots.
        QCOMPARE(allergies(QStringLiteral("100001")),
                 QStringList({"F2", "M1", "", "", "", "Latex"}));
        // A stored code is the box position plus one here too: family box 4 is kept as "5" and PSH
        // box 2 as "3". Slots not needed hold an empty text, and the last entry is the validated
        // user.
        QCOMPARE(profile(QStringLiteral("2612001")),
                 QStringList({"4", "13", "", "", "5", "", "", "", "3", "", "", "Pain for two days", "Pale", "Guarding",
                              "Mother hypertensive", "RN100"}));
        // The brief history and the other examination text are written twice, to the profile and
        // to this row, so both tables must agree on them.
        QCOMPARE(history(QStringLiteral("2612001")),
                 QStringList({"Acute appendicitis, perforated", "Right lower quadrant pain", "Pain for two days", "Guarding"}));

        // The packed codes have to lead back to the original boxes: "4" and "13" tick 3 and 12
        // again, not the first two.
        auto again = openTab(QStringLiteral("100001"), QStringLiteral("2612001"));
        QCOMPARE(checked(again->chkAllergy), QList<int>({1, 7}));
        QCOMPARE(checked(again->chkPH), QList<int>({3, 12}));
        QCOMPARE(checked(again->chkFH), QList<int>({4}));
        QCOMPARE(checked(again->chkPSH), QList<int>({2}));
        QCOMPARE(again->txtOtherPE->toPlainText(), QStringLiteral("Guarding"));

        // Another admission of the same patient: the allergies only.
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                            {{QStringLiteral("IDNum"), QStringLiteral("2612099")}, {QStringLiteral("HospNum"), QStringLiteral("100001")},
                             {QStringLiteral("AdmDate"), QStringLiteral("2026-12-20 08:00:00")}}));
        // Admission 2612099 has no profile row of its own, so its history boxes and skin text stay
        // empty, while the allergies come in through the shared hospital number.
        auto second = openTab(QStringLiteral("100001"), QStringLiteral("2612099"));
        QCOMPARE(checked(second->chkAllergy), QList<int>({1, 7}));
        QVERIFY(checked(second->chkPH).isEmpty());
        QVERIFY(second->txtSkin->toPlainText().isEmpty());
    }

    // An existing history row wins even when its text is blank. The emptied brief history must
    // therefore show as empty and must not fall back to the filled one in the profile.
    void historyRowOverridesTheProfileForInPatientsOnly()
    {
        // The demo profile of 2612003 has a brief history; its history row is emptied.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET BriefHistory = '' WHERE IDNum = '2612003'")));
        auto tab = openTab(QStringLiteral("100003"), QStringLiteral("2612003"));
        QCOMPARE(tab->txtBriefHistory->toPlainText(), QString());
        // The skin text has no column in the history row, so it still comes from the profile.
        QCOMPARE(tab->txtSkin->toPlainText(), QStringLiteral("Warm, no lesions"));
        QCOMPARE(checked(tab->chkAllergy), QList<int>({2, 7}));

        // An out-patient: no history row read, none written, the admitting boxes stay locked.
        MessageScript script;
        // An edit does not open the same boxes for this visit as for an in-patient: after Update
        // the skin text can be typed into, but the admitting diagnosis cannot.
        auto visit = openTab(QStringLiteral("100036"), QStringLiteral("2615001B"));
        visit->cmdUpdate->click();
        QVERIFY(visit->txtADMDiagnosis->isReadOnly());
        QVERIFY(!visit->txtSkin->isReadOnly());
        visit->txtSkin->setPlainText(QStringLiteral("Dry"));
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
        script.expectMessage(saved, notification, ui::Icon::Information);
        visit->cmdSaveprofile->click();
        QVERIFY(script.done());
        QCOMPARE(profile(QStringLiteral("2615001B")).value(12), QStringLiteral("Dry"));
    }

    // Each limit equals the number of code columns behind the set: five allergy slots, four for
    // past history and four for family history. A further tick would have nowhere to be stored.
    void checkingPastTheLimitIsRefused_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("message");
        QTest::newRow("allergies") << "chkAllergy" << 5 << "You may only choose five(5) allergies.";
        QTest::newRow("past history") << "chkPH" << 4 << "You may only select four(4) items.";
        QTest::newRow("family history") << "chkFH" << 4 << "You may only select four(4) items.";
    }
    void checkingPastTheLimitIsRefused()
    {
        QFETCH(QString, set);
        QFETCH(int, limit);
        QFETCH(QString, message);
        // This patient has nothing stored, so all the slots are free and the first refusal comes
        // exactly at the limit.
        auto tab = openTab(QStringLiteral("100001"), QStringLiteral("2612001"));
        MessageScript script;
        // Finds a box by object name, built from the set and the position, for example "chkPH" and
        // 4 give "chkPH4". The widget names are therefore part of what this test relies on.
        const auto box = [&](int i) { return tab->findChild<QCheckBox *>(set + QString::number(i)); };
        for (int i = 0; i < limit; ++i)
            box(i)->click();
        script.expectMessage(message, notification, ui::Icon::Information);
        // Positions start at zero, so this is one more than allowed: with a limit of 4, boxes 0 to
        // 3 are ticked and box 4 is refused.
        box(limit)->click();
        QVERIFY(script.done());
        // The refused box must go back to unticked, and the earlier choices must survive the
        // refusal.
        QVERIFY(!box(limit)->isChecked());
        for (int i = 0; i < limit; ++i)
            QVERIFY(box(i)->isChecked());
    }

    // Plants an allergy code and a past history code that have no box, then saves. Rebuilding the
    // slots from the ticked boxes alone would lose both of them.
    void codesTheScreenDoesNotKnowAreKept()
    {
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbMasterAllergies SET AllergyID3 = 'Z9' WHERE Hospnum = '100003'")));
        QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..tbNurseProfile SET PH3 = '25' WHERE IDNum = '2612003'")));
        auto tab = openTab(QStringLiteral("100003"), QStringLiteral("2612003"));
        // The stored codes are "1", "4" and "25". The first two tick boxes 0 and 3, and the third
        // shows nowhere.
        QCOMPARE(checked(tab->chkPH), QList<int>({0, 3}));
        MessageScript script;
        tab->cmdUpdate->click();
        // Now three boxes are ticked and "25" is kept, which fills the four slots.
        tab->chkPH[5]->click();
        // The kept code takes a slot: a fifth item is refused.
        script.expectMessage(QStringLiteral("You may only select four(4) items."), notification, ui::Icon::Information);
        tab->chkPH[6]->click();
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
        script.expectMessage(saved, notification, ui::Icon::Information);
        tab->cmdSaveprofile->click();
        QVERIFY(script.done());
        QCOMPARE(allergies(QStringLiteral("100003")).mid(0, 3), QStringList({"F3", "M1", "Z9"}));
        // The ticked boxes are packed first, as "1", "4" and "6", and the kept code follows them.
        // It moves from the third slot to the fourth.
        QCOMPARE(profile(QStringLiteral("2612003")).mid(0, 4), QStringList({"1", "4", "6", "25"}));
    }

    void aFailedSaveLeavesTheStoredProfileAsItWas_data()
    {
        QTest::addColumn<int>("statement");
        // The server date, the transaction's start, the allergy record, the profile, the history row, the
        // commit.
        for (int k = 1; k <= 6; ++k)
            QTest::newRow(qPrintable(QStringLiteral("statement %1").arg(k))) << k;
    }
    // Breaks the save at one chosen statement and requires the three tables to read exactly as
    // before, so the writes must stand or fall together.
    void aFailedSaveLeavesTheStoredProfileAsItWas()
    {
        QFETCH(int, statement);
        const QStringList allergiesBefore = allergies(QStringLiteral("100003"));
        const QStringList profileBefore = profile(QStringLiteral("2612003"));
        const QStringList historyBefore = history(QStringLiteral("2612003"));
        auto tab = openTab(QStringLiteral("100003"), QStringLiteral("2612003"));
        MessageScript script;
        tab->cmdUpdate->click();
        tab->chkAllergy[0]->click();
        tab->chkPH[9]->click();
        tab->txtADMDiagnosis->setPlainText(QStringLiteral("Changed"));
        tab->txtSkin->setPlainText(QStringLiteral("Changed"));
        // The fault is armed once the user is validated, so that the count starts with the
        // statements of the save and not with those of the validation.
        validation::expectValidationThen(script, QStringLiteral("RN100"), QStringLiteral("secret"), [&] {
            m_db.conn().failStatement(statement);
            // The message carries the connection's running number, not the row's: with 40
            // statements already run and the fault set at 3, it names statement 43. That number is
            // only known at this moment, so the box is queued here.
            script.expectMessage(QStringLiteral("Error While Saving Patient Profile  Injected fault at statement %1.")
                                     .arg(m_db.conn().statementCount() + statement),
                                 QStringLiteral("Surgivant"), ui::Icon::NoIcon);
        });
        tab->cmdSaveprofile->click();
        // The reads below use the same connection, so the fault must be gone before they run.
        m_db.conn().clearFault();
        QVERIFY(script.done());
        QCOMPARE(allergies(QStringLiteral("100003")), allergiesBefore);
        QCOMPARE(profile(QStringLiteral("2612003")), profileBefore);
        QCOMPARE(history(QStringLiteral("2612003")), historyBefore);
        // Save stays usable: the next try goes through.
        QVERIFY(tab->cmdSaveprofile->isEnabled());
        // Nothing is typed again for the second try. The edited texts must still be in the tab,
        // which is why the stored diagnosis ends up as "Changed".
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
        script.expectMessage(saved, notification, ui::Icon::Information);
        tab->cmdSaveprofile->click();
        QVERIFY(script.done());
        QCOMPARE(history(QStringLiteral("2612003")).value(0), QStringLiteral("Changed"));
    }

    // The history row is the admitting station's: an in-patient without one still gets the profile and
    // the allergies saved from the chart's tab, and no history row is made up for it.
    void anInPatientWithoutAHistoryRowIsSavedFromTheChart()
    {
        // Takes the row away before the chart opens, so that the tab never sees one for this
        // in-patient.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2612002'")));
        chart::registerChartScreens();
        core::session().CurrentUser.EmployeeCode = QStringLiteral("1001");
        QMainWindow main;
        main.setCentralWidget(new QMdiArea(&main));
        main.show();
        // Opens the chart through the screen registry with the patient's numbers as field values,
        // so the tab gets its context from the chart and not from openTab.
        core::screens().open(QStringLiteral("frmFinal"), &main,
                             {{QStringLiteral("txtPno"), QStringLiteral("100002")}, {QStringLiteral("txtId"), QStringLiteral("2612002")}});
        auto *chart = main.findChild<chart::frmFinal *>();
        QVERIFY(chart);
        // The chart becomes ready through the event loop, so the wait has to keep events running
        // before the tabs are used.
        QTRY_VERIFY(chart->isReady());
        QTabBar *tabs = chart->findChild<QTabWidget *>(QStringLiteral("tabSSTab1"))->tabBar();
        // Clicks the tab bar itself, so the page changes the way it does for a user. The index
        // counts tabs from zero, and moving a tab would break this line.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(5).center());
        auto *tab = chart->findChild<PatientProfileTab *>();
        QVERIFY(tab->isVisible());

        MessageScript script;
        tab->cmdUpdate->click();
        tab->chkAllergy[7]->click();
        tab->txtADMDiagnosis->setPlainText(QStringLiteral("Cholelithiasis"));
        tab->txtSkin->setPlainText(QStringLiteral("Warm, dry"));
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
        script.expectMessage(saved, notification, ui::Icon::Information);
        tab->cmdSaveprofile->click();
        QVERIFY(script.done());
        QCOMPARE(allergies(QStringLiteral("100002")).value(0), QStringLiteral("M1"));
        QCOMPARE(profile(QStringLiteral("2612002")).value(12), QStringLiteral("Warm, dry"));
        // The typed diagnosis has no row to go into, and the save must neither fail nor insert
        // one.
        QVERIFY(history(QStringLiteral("2612002")).isEmpty());
        QVERIFY(!tab->cmdSaveprofile->isEnabled());
        QVERIFY(tab->txtSkin->isReadOnly());
        // Lets the chart settle after the save before the main window, and the chart with it, is
        // destroyed at the end of the test.
        QTRY_VERIFY(chart->isReady());
    }

    // Cancelling the validation leads to a second question, answered No here. The edit stays open
    // with its texts unlocked, and no profile row appears for the admission.
    void noAfterACancelledValidationWritesNothing()
    {
        auto tab = openTab(QStringLiteral("100001"), QStringLiteral("2612001"));
        MessageScript script;
        tab->cmdUpdate->click();
        validation::expectValidationCancelled(script);
        script.expectMessage(QStringLiteral("Unable to continue this transaction! \nAre you sure you want to update the "
                                            "Patient Profile?"),
                             QStringLiteral("Confirmation"), ui::Icon::Information, QMessageBox::No);
        tab->cmdSaveprofile->click();
        QVERIFY(script.done());
        QVERIFY(tab->cmdSaveprofile->isEnabled());
        QVERIFY(!tab->txtSkin->isReadOnly());
        QVERIFY(profile(QStringLiteral("2612001")).isEmpty());
    }
};

// The class with Q_OBJECT is declared in this source file, so its generated code has to be
// included below, after the class.
SURGIVANT_TEST_MAIN(tst_PatientProfileTab)
#include "tst_PatientProfileTab.moc"
