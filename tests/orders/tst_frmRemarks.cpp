/*
 * Drives the remarks dialog through simulated keys and clicks and checks what it leaves in the
 * session and the database. Each test first stores a client's settings, then queues its expected
 * dialogs and messages in a MessageScript, and only then opens the dialog, because opening it
 * blocks until it is closed. The scripted handler works the widgets while the dialog is up, and
 * the checks after it read the shared core::session(), since the dialog object is gone by then.
 * The patient, exams, specimens and users are laid down afresh by init, which also wraps the
 * status procedure so that its calls can be counted.
 */
#include "Connection.h"
#include "ErrorOf.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "ProcedureRegistry.h"
#include "ProcessState.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "frmRemarks.h"
#include "remarks_queries.h"
#include "HospitalConfiguration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using orders::frmRemarks;
using orders::RemarksRequest;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString SelectSpecimen = QStringLiteral("Please select specimen.");
const QString EnterReason = QStringLiteral("Please enter reason of procedure.");
const QString UseCheckbox = QStringLiteral("Please use the checkbox below to tag exam as TO INCLUDE.");

// The dialog's parts by name.
template<class W = QWidget>
W *part(const frmRemarks &dialog, const char *name)
{
    // The lookup is by object name and widget type together, so the result is null when either
    // differs. With the default W the type hardly matters, and callers then use only what QWidget
    // offers, such as visibility, enabling and geometry.
    return dialog.findChild<W *>(QString::fromLatin1(name));
}

QPlainTextEdit *remarks(const frmRemarks &d) { return part<QPlainTextEdit>(d, "txtRemarks"); }
// Index 0 is the routine option, and any other index gives the Stat option.
QRadioButton *option(const frmRemarks &d, int i) { return part<QRadioButton>(d, i == 0 ? "optStat0" : "optStat1"); }
void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
void enter(frmRemarks &d) { click(part<QPushButton>(d, "cmdEnter")); }
// A twip is 1/1440 inch, so at 96 dots per inch 1290 twips are 1290 * 96 / 1440 = 86 pixels and
// 1410 twips are 94. The expected positions can thus be kept in twips whatever the screen's
// resolution.
int pixels(const QWidget &w, int twips) { return qRound(double(twips) * w.logicalDpiY() / 1440); }

} // namespace

// "Remarks Entry" as the picks and the pickers show it for each exam.
class tst_frmRemarks : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Raised by the wrapper that init puts around the status procedure. One test object serves all
    // the tests, so init has to set it back to 0.
    int m_statusWrites = 0;

    // Stores the client's settings and then loads them. It has to run before the dialog is opened,
    // and it returns false at the first failed insert without loading anything.
    bool configure(const QString &client, bool requireReason = false, bool amPickUpEverywhere = false)
    {
        if (!m_db.insert(QStringLiteral("PATIENT_DATA..tbHospitalInfo"),
                         {{QStringLiteral("Company"), QStringLiteral("Demo")}, {QStringLiteral("clientname"), client},
                          {QStringLiteral("blnRequireRadioReason"), requireReason ? 1 : 0}}))
            return false;
        if (amPickUpEverywhere
            && !m_db.insert(QStringLiteral("STATION..tbNurseSetup"),
                            {{QStringLiteral("Field"), QStringLiteral("EnableAMPickUPNonLB")}, {QStringLiteral("value"), QStringLiteral("1")}}))
            return false;
        // Comes after both inserts, so that the rows are in place when the settings are loaded.
        core::LoadHospitalSettings();
        return true;
    }
    // The id doubles as the exam's name. Stat is a QVariant so that an exam can be stored with a
    // null flag, as LB1 is, and an empty specimen list gives an exam with no specimen rows.
    bool addLabExam(const QString &id, const QVariant &stat, const QStringList &specimens)
    {
        if (!m_db.insert(QStringLiteral("BUILD_FILE..tbCoLabExam"),
                         {{QStringLiteral("LabExamID"), id}, {QStringLiteral("LabExam"), id}, {QStringLiteral("Stat"), stat}}))
            return false;
        for (const QString &specimen : specimens)
            if (!m_db.insert(QStringLiteral("BUILD_FILE..tbCoLabExamSpecimen"),
                             {{QStringLiteral("LabExamID"), id}, {QStringLiteral("SpecimenID"), specimen}}))
                return false;
        return true;
    }
    // Transplant comes first and dialysis second, the order in which the data rows list their
    // expected values.
    QStringList storedStatus()
    {
        return {m_db.scalar(QStringLiteral("SELECT transplantID FROM PATIENT_DATA..tbPatient2 WHERE IDNum = 'A1'")).toString(),
                m_db.scalar(QStringLiteral("SELECT dialysisID FROM PATIENT_DATA..tbPatient2 WHERE IDNum = 'A1'")).toString()};
    }
    // Returns only when the dialog has closed, so whatever is to happen in it must be queued in a
    // MessageScript beforehand. The dialog is destroyed on return, which leaves the session and
    // the database as the places to read results from.
    static void showRemarks(const RemarksRequest &request)
    {
        frmRemarks dialog(request);
        ui::execModal(dialog);
    }
    // The patient is the A1 that init stores. The last value is true for the laboratory alone; the
    // exam stays empty for departments whose tests name none.
    static RemarksRequest request(const QString &dept, const QString &exam = {})
    {
        return {dept, exam, QStringLiteral("A1"), dept == u"LB"};
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each of its data rows, so no
    // row sees what an earlier one stored.
    void init()
    {
        QVERIFY(m_db.open());
        // A fixed server time keeps anything that depends on the hour or the weekday the same on
        // every run.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 2), QTime(10, 0))); // a Wednesday morning
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient2"),
                            {{QStringLiteral("IDNum"), QStringLiteral("A1")}, {QStringLiteral("transplantID"), QStringLiteral("0")},
                             {QStringLiteral("dialysisID"), QStringLiteral("0")}}));
        for (const auto &[id, name] : {std::pair{"BLD", "Whole blood"}, std::pair{"PLS", "Plasma"}, std::pair{"SER", "Serum"}})
            QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoLabSpecimen"),
                                {{QStringLiteral("SpecimenID"), QLatin1String(id)}, {QStringLiteral("Specimen"), QLatin1String(name)}}));
        // The three exams cover the cases the dialog tells apart: LB0 is routine with no specimen,
        // LB1 has a null flag and one specimen, and LB2 is stat with two.
        QVERIFY(addLabExam(QStringLiteral("LB0"), QStringLiteral("N"), {}));
        QVERIFY(addLabExam(QStringLiteral("LB1"), QVariant(), {QStringLiteral("SER")}));
        // Plasma is stored before whole blood on purpose of no order being implied:
        // specimenIsChosenFromTheList expects whole blood first, so the list does not follow the
        // order of these rows.
        QVERIFY(addLabExam(QStringLiteral("LB2"), QStringLiteral("Y"), {QStringLiteral("PLS"), QStringLiteral("BLD")}));
        core::PatientContext &patient = core::session().CurrentPatient;
        // The session's patient repeats the stored row, id for id. Tests that expect no change can
        // therefore compare either side with "0".
        patient.IdNum = QStringLiteral("A1");
        patient.TransplantID = QStringLiteral("0");
        patient.DialysisID = QStringLiteral("0");
        patient.TransplantText = QStringLiteral("Non_Transplant");
        patient.DialysisText = QStringLiteral("None");
        // The order tab let the exam through for the signed-in user's right "1".
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("|1|")));
        // RN300 holds a right, but not "1", so a refusal for this user shows that the particular
        // right is tested and not merely that the user exists.
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN300"), QStringLiteral("secret"), QStringLiteral("|3|")));
        core::session().CurrentUser.EmployeeCode = QStringLiteral("RN100");

        // Every status write is counted on its way to the database.
        m_statusWrites = 0;
        db::Connection &c = m_db.conn();
        // The wrapper goes into a copy of the registry, which is handed to the connection only
        // once it is complete.
        auto registry = std::make_shared<db::ProcedureRegistry>(c.procedures());
        const db::Procedure *write = registry->find(QStringLiteral("STATION..sp_Nurse_Update_OtherInfo"));
        QVERIFY(write);
        registry->add(QStringLiteral("STATION..sp_Nurse_Update_OtherInfo"), write->params, write->access,
                      [this, body = write->body](db::Connection &on, const QVariantList &args) {
                          ++m_statusWrites;
                          return body(on, args);
                      });
        c.setProcedures(registry);
    }
    void cleanup() { m_db.close(); }

    // Below the dialog the status write tests the signed-in user's right "1" itself, refused in the words
    // of the exam's department; the patient's status stays.
    void theStatusWriteTestsTheRightWhoeverCalls_data()
    {
        // NOBODY is never added by init, so the second row tests an unknown user, while the first
        // tests a known one lacking the right. The two departments differ in the wording of the
        // refusal.
        QTest::addColumn<QString>("signedIn");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("laboratory, without 1") << "RN300" << "LB" << "Sorry, you don't have access right to Request Laboratory Exams.";
        QTest::newRow("heart station, nobody known") << "NOBODY" << "HS" << "Sorry, you don't have access right to Request Exams.";
    }
    void theStatusWriteTestsTheRightWhoeverCalls()
    {
        QFETCH(QString, signedIn);
        QFETCH(QString, dept);
        QFETCH(QString, refusal);
        // The call asks for transplant 1 and dialysis 2, both different from the stored zeros, so
        // a write that slipped through would show as "12" in the last check.
        const db::DbError e = errorOf([&] {
            orders::updatePatientOtherInfo(m_db.conn(), signedIn, dept, QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("2"));
        });
        QCOMPARE(e.message(), refusal);
        QCOMPARE(e.kind(), db::ErrorKind::Permission);
        // Zero calls show that the refusal comes before the procedure's body is reached, not from
        // within it.
        QCOMPARE(m_statusWrites, 0);
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT transplantID || dialysisID FROM PATIENT_DATA..tbPatient2 WHERE IDNum = 'A1'")).toString(),
                 QStringLiteral("00"));
    }

    void layoutFollowsDepartmentClientAndSetting_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("amPickUpEverywhere");
        QTest::addColumn<QString>("examDept");
        // Shown: AM pick-up, portable, transplant and dialysis, to-include, the specimen list.
        QTest::addColumn<QList<bool>>("shown");
        QTest::addColumn<bool>("specimenRow");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("remarksTop");

        using B = QList<bool>;
        // The flags follow the order given above. A row differs from its neighbours by department,
        // client or setting, so that each effect stands out: at ZOVA the laboratory gains the
        // status boxes and the to-include mark, and the remarks box moves down from 1290 to 1410
        // twips.
        QTest::newRow("laboratory") << "LB" << "LB1" << "" << false << "" << B{1, 0, 0, 0, 0} << true << 4100 << 1290;
        QTest::newRow("laboratory at ZOVA") << "LB" << "LB1" << "ZOVA" << false << "" << B{1, 0, 1, 1, 0} << true << 4100 << 1410;
        QTest::newRow("laboratory, several specimens") << "LB" << "LB2" << "" << false << "" << B{1, 0, 0, 0, 1} << true << 4100
                                                       << 1290;
        QTest::newRow("X-ray") << "XR" << "" << "" << false << "XR" << B{0, 1, 0, 0, 0} << false << 4100 << 1290;
        QTest::newRow("ultrasound, AM pick-up everywhere") << "US" << "" << "" << true << "" << B{1, 1, 0, 0, 0} << false
                                                           << 4100 << 1290;
        QTest::newRow("CT at ZOVA") << "CT" << "" << "ZOVA" << false << "CT" << B{0, 0, 0, 0, 0} << false << 4100 << 1290;
        // The taller dialog needs both the heart station and GXE. The rows for the heart station
        // at TQB and for X-ray at GXE each change one of the two and expect 4100 again.
        QTest::newRow("heart station at GXE") << "HS" << "" << "GXE" << false << "HS" << B{0, 0, 0, 0, 0} << false << 5730
                                              << 1290;
        QTest::newRow("heart station elsewhere") << "HS" << "" << "TQB" << false << "HS" << B{0, 0, 0, 0, 0} << false << 4100
                                                 << 1290;
        QTest::newRow("X-ray at GXE") << "XR" << "" << "GXE" << false << "XR" << B{0, 1, 0, 0, 0} << false << 4100 << 1290;
    }
    void layoutFollowsDepartmentClientAndSetting()
    {
        QFETCH(QString, dept);
        QFETCH(QString, exam);
        QFETCH(QString, client);
        QFETCH(bool, amPickUpEverywhere);
        QFETCH(QString, examDept);
        QFETCH(QList<bool>, shown);
        QFETCH(bool, specimenRow);
        QFETCH(int, height);
        QFETCH(int, remarksTop);
        QVERIFY(configure(client, false, amPickUpEverywhere));
        // Set apart from the request's department, since the session carries a department of its
        // own; the laboratory and one ultrasound row leave it empty.
        core::session().ExamDept = examDept;

        MessageScript script;
        // Runs while the dialog is open. A failed QVERIFY or QCOMPARE in here returns from the
        // lambda only, not from the test function.
        script.expectDialog<frmRemarks>([&](frmRemarks &d) {
            // Must stay in the order of the "shown" column, because the loop pairs the two by
            // index.
            const char *marks[] = {"chkAMPickUp", "chkPortable", "cboTransplant", "chkToInclude", "picSpecimen"};
            // isVisibleTo tells whether the widget would show along with the dialog, so it
            // reflects the widget's own hiding and that of the parents between them.
            for (int i = 0; i < 5; ++i)
                QVERIFY2(part(d, marks[i])->isVisibleTo(&d) == shown.at(i), marks[i]);
            QCOMPARE(part(d, "cboDialysis")->isVisibleTo(&d), shown.at(2));
            QCOMPARE(part(d, "lblSpecimen1")->isEnabled(), specimenRow);
            QCOMPARE(part(d, "cmdSpecimen")->isEnabled(), specimenRow);
            QCOMPARE(d.heightTwips(), height);
            // The reader and the on-call remarks are in view only in the taller dialog.
            const bool reader = height == 5730;
            QWidget *frame = part(d, "fraReader");
            QWidget *onCall = part(d, "txtOnCall");
            // These controls are not hidden in the shorter dialog but lie below its lower edge, so
            // it is their position against the dialog's height that is tested, not their
            // visibility.
            QCOMPARE(frame->geometry().bottom() < d.height(), reader);
            QCOMPARE(onCall->geometry().bottom() < d.height(), reader);
            // Without a reader the frame must begin at or below the edge; the check on its bottom
            // alone would also pass for a frame that is cut in half.
            QVERIFY(frame->y() >= d.height() || reader);
            QVERIFY(part(d, "cmdEnter")->geometry().bottom() < d.height());
            QCOMPARE(part(d, "txtRequestingDoctor2")->isEnabled(), reader);
            QCOMPARE(part(d, "cmdReqDoc")->isEnabled(), reader);
            QCOMPARE(remarks(d)->y(), pixels(d, remarksTop));
            QCOMPARE(d.focusWidget(), part(d, "cmdEnter"));
            QVERIFY(option(d, 0)->isChecked() || option(d, 1)->isChecked());
            // Closes the dialog so that showRemarks can return, and gives the cancelled state
            // checked at the end.
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        showRemarks(request(dept, exam));
        QVERIFY(script.done());
        QVERIFY(core::session().RemarksCancelled);
    }

    // Enter's checks, each refusing with its message while the dialog stays open.
    void enterRefusesUntilTheEntryIsComplete_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("requireReason");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QString>("remarksText");
        QTest::addColumn<QString>("reasonText");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("specimen"); // ExamSpecimen after a passing Enter

        // An empty refusal means that Enter must pass. The phrase is found in either text box and
        // in any case, but only with a single blank between the words: two blanks or a hyphen
        // pass.
        QTest::newRow("ZOVA: to include in the remarks, any case") << "ZOVA" << false << "LB" << "LB0" << "add: to include" << ""
                                                                   << UseCheckbox << "";
        QTest::newRow("ZOVA: to include in the reason, any department") << "ZOVA" << false << "HS" << "" << "" << "TO INCLUDE"
                                                                        << UseCheckbox << "";
        QTest::newRow("ZOVA: the words apart pass") << "ZOVA" << false << "HS" << "" << "TO  INCLUDE" << "TO-INCLUDE" << "" << "0";
        QTest::newRow("elsewhere to include passes") << "TQB" << false << "LB" << "LB0" << "TO INCLUDE" << "x" << "" << "0";
        // A reason made of blanks counts as none. At TQB the X-ray is refused without one, while
        // the laboratory, the heart station and nuclear rows pass.
        QTest::newRow("TQB: X-ray with a reason of blanks") << "TQB" << false << "XR" << "" << "" << "   " << EnterReason << "";
        QTest::newRow("TQB: laboratory without a reason") << "TQB" << false << "LB" << "LB0" << "" << "" << "" << "0";
        QTest::newRow("TQB: heart station without a reason") << "TQB" << false << "HS" << "" << "" << "" << "" << "0";
        QTest::newRow("TQB: nuclear without a reason") << "TQB" << false << "NU" << "" << "" << "" << "" << "0";
        QTest::newRow("reason required: MRI without one") << "" << true << "MR" << "" << "" << "" << EnterReason << "";
        QTest::newRow("reason required: CT with one") << "" << true << "CT" << "" << "" << "HEAD INJURY" << "" << "0";
        QTest::newRow("no reason asked: ultrasound without one") << "" << false << "US" << "" << "" << "" << "" << "0";
        // With no specimen to name, "0" is stored. A single specimen is taken by itself, here SER,
        // and only two or more make the nurse choose.
        QTest::newRow("no specimen: None passes") << "" << false << "LB" << "LB0" << "" << "" << "" << "0";
        QTest::newRow("one specimen: taken without a list") << "" << false << "LB" << "LB1" << "" << "" << "" << "SER";
        QTest::newRow("two specimens: one must be chosen") << "" << false << "LB" << "LB2" << "" << "" << SelectSpecimen << "";
    }
    void enterRefusesUntilTheEntryIsComplete()
    {
        QFETCH(QString, client);
        QFETCH(bool, requireReason);
        QFETCH(QString, dept);
        QFETCH(QString, exam);
        QFETCH(QString, remarksText);
        QFETCH(QString, reasonText);
        QFETCH(QString, refusal);
        QVERIFY(configure(client, requireReason));
        // A value the dialog would not set by itself, so finding "old" afterwards proves that a
        // refused entry left the flag alone.
        core::session().ExamStat = QStringLiteral("old");

        MessageScript script;
        bool leftOpen = false;
        script.expectDialog<frmRemarks>([&](frmRemarks &d) {
            remarks(d)->setPlainText(remarksText);
            part<QPlainTextEdit>(d, "txtReason")->setPlainText(reasonText);
            enter(d);
            // Read straight after Enter, while the dialog still exists. The Esc that follows a
            // refusal is needed to end the modal loop.
            leftOpen = d.isVisible();
            if (leftOpen)
                QTest::keyClick(&d, Qt::Key_Escape);
        });
        // The message is queued after the dialog because it appears while the dialog's handler is
        // still running. The specimen message comes as a warning, the other refusals as critical.
        if (!refusal.isEmpty())
            script.expectMessage(refusal, Notification, refusal == SelectSpecimen ? ui::Icon::Warning : ui::Icon::Critical);
        showRemarks(request(dept, exam));
        QVERIFY(script.done());
        QCOMPARE(leftOpen, !refusal.isEmpty());
        const core::Session &s = core::session();
        QCOMPARE(s.RemarksCancelled, leftOpen);
        // A passing Enter writes the status once in each department, even where the transplant and
        // dialysis boxes are not shown.
        QCOMPARE(m_statusWrites, leftOpen ? 0 : 1);
        if (!leftOpen) {
            QTEST(s.ExamSpecimen, "specimen");
            QCOMPARE(s.ExamRemarks, remarksText);
            QCOMPARE(s.ExamReason, reasonText);
            // Holds for each passing row, LB1 among them: its null flag ends as "N", the same as a
            // routine exam.
            QCOMPARE(s.ExamStat, QStringLiteral("N"));
        } else {
            QCOMPARE(s.ExamStat, QStringLiteral("old"));
        }
    }

    // Several specimens: the list shows on opening, Enter asks for one and shows the list again, and a
    // click on a row chooses it.
    void specimenIsChosenFromTheList()
    {
        QVERIFY(configure(QString()));
        MessageScript script;
        script.expectDialog<frmRemarks>([&](frmRemarks &d) {
            QWidget *panel = part(d, "picSpecimen");
            auto *grid = part<controls::FlexGrid>(d, "mshflexSpecimen");
            QVERIFY(panel->isVisible());
            QCOMPARE(part<QLabel>(d, "lblSpecimen1")->text(), QString());
            QCOMPARE(grid->TextMatrix(0, 2), QStringLiteral("List of Specimens"));
            // Row 0 holds the heading and the specimens start at row 1, with their names in column
            // 2.
            QCOMPARE(grid->TextMatrix(1, 2), QStringLiteral("Whole blood"));
            QCOMPARE(grid->TextMatrix(2, 2), QStringLiteral("Plasma"));
            // A click beside the list closes it without a choice.
            QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(3, d.height() - 3));
            QVERIFY(!panel->isVisible());
            // Nothing is chosen yet, so this Enter is refused with the one message queued below
            // and brings the list back.
            enter(d);
            QVERIFY(panel->isVisible());
            // The model does not count the heading row, so its row 1 is TextMatrix row 2, Plasma.
            // visualRect is in viewport coordinates, which is why the click goes to the viewport
            // and not to the grid.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 2)).center());
            QVERIFY(!panel->isVisible());
            QCOMPARE(part<QLabel>(d, "lblSpecimen1")->text(), QStringLiteral("Plasma"));
            enter(d);
        });
        script.expectMessage(SelectSpecimen, Notification, ui::Icon::Warning);
        showRemarks(request(QStringLiteral("LB"), QStringLiteral("LB2")));
        QVERIFY(script.done());
        // The session gets the specimen's id, while the label showed its name.
        QCOMPARE(core::session().ExamSpecimen, QStringLiteral("PLS"));
        QCOMPARE(core::session().ExamStat, QStringLiteral("Y"));
    }

    // The priority options and the AM pick-up and to-include marks, as the nurse works them.
    void optionsAndMarks()
    {
        QVERIFY(configure(QStringLiteral("ZOVA")));
        MessageScript script;
        script.expectDialog<frmRemarks>([&](frmRemarks &d) {
            auto *am = part<QCheckBox>(d, "chkAMPickUp");
            auto *include = part<QCheckBox>(d, "chkToInclude");
            // The exam is routine by its flag.
            QVERIFY(option(d, 0)->isChecked());
            QTest::keyClicks(remarks(d), QStringLiteral("o'neil"));
            // Typed text is turned to capitals and loses its apostrophe.
            QCOMPARE(remarks(d)->toPlainText(), QStringLiteral("ONEIL"));
            // Choosing an option replaces the whole text, so the typed ONEIL is gone: Stat writes
            // STAT and routine leaves the box empty.
            click(option(d, 1));
            QCOMPARE(remarks(d)->toPlainText(), QStringLiteral("STAT"));
            click(option(d, 0));
            QCOMPARE(remarks(d)->toPlainText(), QString());

            click(am);
            QVERIFY(option(d, 0)->isChecked());
            // An AM pick-up fixes the exam as routine, so Stat cannot be picked until the mark is
            // taken off.
            QVERIFY(!option(d, 1)->isEnabled());
            QCOMPARE(remarks(d)->toPlainText(), QStringLiteral("In AM PICK UP"));
            QVERIFY(!include->isVisible());
            // The session follows this mark at once, without waiting for Enter, and goes back when
            // the mark is cleared.
            QVERIFY(core::session().ExamAMPickUp);
            click(am);
            QVERIFY(option(d, 1)->isEnabled());
            QVERIFY(option(d, 0)->isChecked());
            QCOMPARE(remarks(d)->toPlainText(), QString());
            QVERIFY(include->isVisible());
            QVERIFY(!core::session().ExamAMPickUp);

            // The two marks exclude each other: ticking one hides the other. Three clicks in all
            // leave this one ticked for the Enter below.
            click(include);
            QVERIFY(!am->isVisible());
            click(include);
            QVERIFY(am->isVisible());
            click(include);
            enter(d);
        });
        showRemarks(request(QStringLiteral("LB"), QStringLiteral("LB0")));
        QVERIFY(script.done());
        QVERIFY(core::session().ExamToInclude);
        QVERIFY(!core::session().ExamAMPickUp);
        QCOMPARE(core::session().ExamStat, QStringLiteral("N"));
    }

    // A stat exam opens on Stat; after an AM pick-up is taken back its rule sets Stat again.
    void statRuleComesBackAfterAMPickUp()
    {
        QVERIFY(configure(QString()));
        MessageScript script;
        script.expectDialog<frmRemarks>([&](frmRemarks &d) {
            QVERIFY(option(d, 1)->isChecked());
            QCOMPARE(remarks(d)->toPlainText(), QStringLiteral("STAT"));
            auto *am = part<QCheckBox>(d, "chkAMPickUp");
            click(am);
            // The AM pick-up overrides the exam's stat flag for as long as it is ticked.
            QVERIFY(option(d, 0)->isChecked());
            click(am);
            QVERIFY(option(d, 1)->isChecked());
            QCOMPARE(remarks(d)->toPlainText(), QStringLiteral("STAT"));
            // Taking the AM pick-up back brings this mark into view, although the layout row for
            // LB2 expects it hidden on opening.
            QVERIFY(part(d, "chkToInclude")->isVisible());
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        showRemarks(request(QStringLiteral("LB"), QStringLiteral("LB2")));
        QVERIFY(script.done());
    }

    // Esc, or the window's close box, after changes: nothing is written and nothing of them is taken.
    void escapeWritesNothing_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Esc") << false;
        QTest::newRow("close box") << true;
    }
    void escapeWritesNothing()
    {
        QFETCH(bool, closeBox);
        QVERIFY(configure(QStringLiteral("ZOVA")));
        core::Session &s = core::session();
        // Values from an earlier exam, all different from what the handler enters or the request
        // names, so that any of them being overwritten shows up.
        s.ExamStat = QStringLiteral("Y");
        s.ExamReason = QStringLiteral("EARLIER");
        s.ExamDept = QStringLiteral("HS");
        MessageScript script;
        script.expectDialog<frmRemarks>([&](frmRemarks &d) {
            part<QComboBox>(d, "cboTransplant")->setCurrentIndex(1);
            part<QComboBox>(d, "cboDialysis")->setCurrentIndex(2);
            click(option(d, 1));
            part<QPlainTextEdit>(d, "txtReason")->setPlainText(QStringLiteral("NEW"));
            if (closeBox)
                d.close();
            else
                QTest::keyClick(part(d, "txtReason"), Qt::Key_Escape);
        });
        showRemarks(request(QStringLiteral("LB"), QStringLiteral("LB0")));
        QVERIFY(script.done());
        QVERIFY(s.RemarksCancelled);
        QCOMPARE(m_statusWrites, 0);
        // The outer parentheses keep the macro from splitting its arguments at the comma between
        // the braces.
        QCOMPARE(storedStatus(), (QStringList{"0", "0"}));
        QCOMPARE(s.CurrentPatient.TransplantID, QStringLiteral("0"));
        QCOMPARE(s.ExamStat, QStringLiteral("Y"));
        QCOMPARE(s.ExamReason, QStringLiteral("EARLIER"));
        QCOMPARE(s.ExamRemarks, QString());
        QCOMPARE(s.ExamDept, QStringLiteral("HS"));
    }

    // Enter writes the patient's status once, whatever the department, then reads it back.
    void enterWritesTheStatusOnce_data()
    {
        QTest::addColumn<QString>("transplant");
        QTest::addColumn<QString>("dialysis");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("items chosen") << "Transplant" << "Post-Dialysis" << QStringList{"1", "2"}
                                      << QStringList{"Transplant", "Post-Dialysis"};
        // The transplant box holds words that belong to the other box and ends at 0,
        // Non_Transplant. In its own box the lower-case text is stored as 1 and read back with its
        // proper capitals, Pre-Dialysis.
        QTest::newRow("the same words typed") << " pre-dialysis " << "pre-dialysis" << QStringList{"0", "1"}
                                              << QStringList{"Non_Transplant", "Pre-Dialysis"};
        QTest::newRow("the patient's own texts left as they were") << "Non_Transplant" << "None" << QStringList{"0", "0"}
                                                                   << QStringList{"Non_Transplant", "None"};
    }
    void enterWritesTheStatusOnce()
    {
        QFETCH(QString, transplant);
        QFETCH(QString, dialysis);
        QVERIFY(configure(QStringLiteral("ZOVA")));
        core::Session &s = core::session();
        s.ExamDept = QStringLiteral("LB");
        MessageScript script;
        script.expectDialog<frmRemarks>([&](frmRemarks &d) {
            // The texts are typed rather than picked, so the ids have to be found from the words.
            // ZOVA is the client because its laboratory layout shows both boxes.
            part<QComboBox>(d, "cboTransplant")->setEditText(transplant);
            part<QComboBox>(d, "cboDialysis")->setEditText(dialysis);
            // A refused Enter first: nothing is written yet.
            remarks(d)->setPlainText(QStringLiteral("to include"));
            enter(d);
            QCOMPARE(m_statusWrites, 0);
            remarks(d)->clear();
            enter(d);
        });
        script.expectMessage(UseCheckbox, Notification, ui::Icon::Critical);
        showRemarks(request(QStringLiteral("LB"), QStringLiteral("LB0")));
        QVERIFY(script.done());
        QCOMPARE(m_statusWrites, 1);
        QTEST(storedStatus(), "stored");
        QFETCH(QStringList, texts);
        QCOMPARE(s.CurrentPatient.TransplantText, texts.at(0));
        QCOMPARE(s.CurrentPatient.DialysisText, texts.at(1));
        QFETCH(QStringList, stored);
        QCOMPARE(s.CurrentPatient.TransplantID, stored.at(0));
        QCOMPARE(s.CurrentPatient.DialysisID, stored.at(1));
        QVERIFY(!s.RemarksCancelled);
        // A completed entry clears the department set above, whereas escapeWritesNothing expects
        // it to stay.
        QCOMPARE(s.ExamDept, QString());
    }

    // A status that cannot be written is told in the error box; the exam's remarks are still taken.
    void aFailedStatusWriteStillTakesTheRemarks()
    {
        QVERIFY(configure(QString()));
        MessageScript script;
        script.expectDialog<frmRemarks>([&](frmRemarks &d) {
            remarks(d)->setPlainText(QStringLiteral("FASTING"));
            // The fault is set only now, so that the statements which open the dialog run normally
            // and the failure falls on Enter.
            m_db.conn().failStatement(1);
            enter(d);
        });
        script.expectErrorBox();
        showRemarks(request(QStringLiteral("HS")));
        // Cleared before the checks, because a failing QVERIFY leaves the function at once and
        // would skip it.
        m_db.conn().clearFault();
        QVERIFY(script.done());
        QCOMPARE(core::session().ExamRemarks, QStringLiteral("FASTING"));
        QVERIFY(!core::session().RemarksCancelled);
    }

    // At GXE a heart-station exam names its reader, looked up by code; both boxes are taken on Enter.
    void readerIsLookedUpByCode()
    {
        QVERIFY(configure(QStringLiteral("GXE")));
        // The blanks around the last name are there to be trimmed: the box must show "Lim, Rosa".
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoDoctor"),
                            {{QStringLiteral("DoctorID"), QStringLiteral("D7")}, {QStringLiteral("LastName"), QStringLiteral(" Lim ")},
                             {QStringLiteral("FirstName"), QStringLiteral("Rosa")}}));
        auto search = std::make_unique<components::clsCodeSearch>();
        search->setConnection(m_db.conn());
        search->setSearchMode(false);
        // The search object has to be in the shared components, already connected, before the
        // dialog looks up a code.
        core::sharedComponents().CodeSearch = std::move(search);
        core::session().ExamDept = QStringLiteral("HS");
        MessageScript script;
        script.expectDialog<frmRemarks>([&](frmRemarks &d) {
            auto *code = part<QLineEdit>(d, "txtRequestingDoctor2");
            auto *name = part<QLineEdit>(d, "txtRequestingDoctor3");
            code->setFocus();
            QTest::keyClicks(code, QStringLiteral("d9"));
            // Return in this box looks the code up and does not act as Enter: the dialog stays
            // open for the steps that follow. D9 is not stored, so the queued message appears and
            // the name stays empty.
            QTest::keyClick(code, Qt::Key_Return);
            QCOMPARE(name->text(), QString());
            code->clear();
            QTest::keyClicks(code, QStringLiteral("d7"));
            QTest::keyClick(code, Qt::Key_Return);
            // The code was typed in lower case and stands in capitals by the time it is found.
            QCOMPARE(code->text(), QStringLiteral("D7"));
            QCOMPARE(name->text(), QStringLiteral("Lim, Rosa"));
            part<QPlainTextEdit>(d, "txtOnCall")->setPlainText(QStringLiteral("Dr. on call"));
            enter(d);
        });
        script.expectMessage(QStringLiteral("Doctor code does not exist."), Notification, ui::Icon::Information);
        showRemarks(request(QStringLiteral("HS")));
        QVERIFY(script.done());
        QCOMPARE(core::session().ExamRequestingDoctor, QStringLiteral("D7"));
        QCOMPARE(core::session().ExamOnCall, QStringLiteral("Dr. on call"));
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header.
SURGIVANT_TEST_MAIN(tst_frmRemarks)
#include "tst_frmRemarks.moc"
