/*
 * Checks the two ways of reprinting laboratory exams that were already charged: by charge slip
 * from a list, and from the notice that follows a charging. The fixture stores four requests with
 * fixed numbers, signs employee 1001 in through the session and catches printed pages in m_printed
 * with a print handler. The tests then compare the rows in tbLabRequestForm, the caught pages and
 * the open viewers. Neither screen asks for a signature, so the employee must be in the session
 * before a button is pressed.
 */
#include "Connection.h"
#include "ExamPickersScreens.h"
#include "FlexGrid.h"
#include "HospitalConfiguration.h"
#include "MessageScript.h"
#include "PageDocument.h"
#include "ReferenceDump.h"
#include "Report.h"
#include "ReportEngine.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "frmPrintRequestForm.h"
#include "frmReportViewer.h"
#include "frmReprintLabFormZOVA.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using exam_pickers::frmPrintRequestForm;
using exam_pickers::frmReprintLabFormZOVA;

namespace {

// IdNum and HospNum must match the admission and patient that init() stores. Both screens are
// opened with this same set of properties.
const core::ScreenProperties chartHeader{{QStringLiteral("IdNum"), QStringLiteral("A1")},
                                         {QStringLiteral("HospNum"), QStringLiteral("H1")},
                                         {QStringLiteral("PName"), QStringLiteral("Cruz, Ana")},
                                         {QStringLiteral("InOut"), QStringLiteral("I")},
                                         {QStringLiteral("Age"), QStringLiteral("34")},
                                         {QStringLiteral("Sex"), QStringLiteral("F")},
                                         {QStringLiteral("Room"), QStringLiteral("301")},
                                         {QStringLiteral("AttendingDoctor"), QStringLiteral("Lim, Carlo")}};

} // namespace

// The two reprints of posted laboratory exams: the list opened from the chart's side button for client
// ZOVA, and the print notice's "REPRINT" of the last laboratory charging.
class tst_frmReprintLabFormZOVA : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Each entry is one print: the caption, a line break and the dump of its pages.
    QStringList m_printed;

    // Numbered by the fixture, so that both engines print the same numbers.
    bool addExam(int requestNum, const char *item, const char *stat, const char *slip)
    {
        // An empty `slip` makes a request that was not charged. DialysisID is 1 throughout, which
        // is where the "Pre-Dialysis" checked later comes from.
        return m_db.insert(QStringLiteral("STATION..tbNurseCommunicationFile"),
                           {{"RequestNum", requestNum}, {"IdNum", "A1"}, {"HospNum", "H1"}, {"ItemID", item}, {"RevenueID", "LB"}, {"Quantity", 1},
                            {"RequestDate", "2026-12-20 08:00:00"}, {"StationID", "OR"}, {"UserID", "RN100"}, {"RecordStatus", ""},
                            {"Stat", stat}, {"SectionID", "CHM"}, {"SpecimenID", "BLD"}, {"TransplantID", "0"},
                            {"DialysisID", "1"}, {"ChargeRefNum", slip}});
    }
    // `steps` runs while the list is open, and the list is closed after it, so this returns with
    // the whole exchange finished.
    void openList(const std::function<void(frmReprintLabFormZOVA &)> &steps)
    {
        MessageScript opening;
        opening.expectDialog<frmReprintLabFormZOVA>([&](frmReprintLabFormZOVA &form) {
            steps(form);
            form.accept();
        });
        QVERIFY(core::screens().open(QStringLiteral("frmReprintLabFormZOVA"), nullptr, chartHeader));
        QVERIFY(opening.done());
    }
    static controls::FlexGrid &list(QWidget &form) { return *form.findChild<controls::FlexGrid *>(QStringLiteral("mshflexLabList")); }
    // Reads the rows of all users, as only 1001 writes here; EnteredBy as the last field still
    // shows whose they are.
    QString buffer()
    {
        QStringList rows;
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT ExamID, RequestType, ProcessedBy, EnteredBy FROM "
                                                            "LABORATORY..tbLabRequestForm ORDER BY FormRowID"));
        while (rs.next())
            rows << QStringList{rs.text(0), rs.text(1), rs.text(2), rs.text(3)}.join(u'|');
        return rows.join(u';');
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        exam_pickers::registerExamPickersScreens();
        // The reprint writes its rows for this employee, and the earlier row stored below belongs
        // to the same one, so a rebuild has something to replace.
        core::session().CurrentUser.EmployeeCode = QStringLiteral("1001");
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbMaster"), {{"HospNum", "H1"}, {"LastName", "Cruz"}, {"Sex", "F"}}));
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                            {{"IDNum", "A1"}, {"HospNum", "H1"}, {"AdmDate", "2026-12-01 08:00:00"}, {"RoomID", "301"},
                             {"AccountNum", "ACC1"}, {"AttendingDoctorID1", "D7"}}));
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbHospitalInfo"), {{"Company", "Mercy Valley"}, {"Address1", "1200 Riverside Avenue"}}));
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoLabExam"), {{"LabExamID", "L1"}, {"LabExam", "Creatinine"}, {"LabSectionID", "CHM"}}));
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoLabExam"), {{"LabExamID", "L2"}, {"LabExam", "Potassium"}, {"LabSectionID", "CHM"}}));
        core::LoadHospitalSettings();
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 27), QTime(14, 5, 9)));
        // Slip LB1 of a STAT and a routine exam, slip LB2 of one; a request not charged is not posted.
        QVERIFY(addExam(11, "L1", "Y", "LB1"));
        QVERIFY(addExam(12, "L2", "N", "LB1"));
        QVERIFY(addExam(13, "L2", "N", "LB2"));
        // Without a slip this request must stay out of the list, which therefore has three exams
        // and not four.
        QVERIFY(addExam(14, "L1", "N", ""));
        QVERIFY(m_db.insert(QStringLiteral("LABORATORY..tbLabRequestForm"),
                            {{"UserID", "1001"}, {"Workstation", m_db.conn().workstationName()}, {"ExamID", "OLD"}}));
        m_printed.clear();
        reports::setPrintHandler([this](const reports::PageDocument &pages, const QString &caption) {
            m_printed << caption + u'\n' + pages.dump();
        });
    }
    void cleanup()
    {
        core::screens().remove(QStringLiteral("frmReprintLabForm"));
        core::screens().remove(QStringLiteral("frmReprintLabFormZOVA"));
        core::screens().remove(QStringLiteral("frmPrintRequestForm"));
        // The handler set in init() refers to this object, and one test gives the engine a pointer
        // to the connection, so the engine is reset before the database closes.
        reports::resetEngine();
        m_db.close();
    }

    void theListShowsThePostedExamsBySlip()
    {
        openList([](frmReprintLabFormZOVA &form) {
            QCOMPARE(form.windowTitle(), QStringLiteral("List of Posted Laboratory Exams"));
            controls::FlexGrid &g = list(form);
            QCOMPARE(g.Cols(), 13);
            // The heading and three exams. Unlike the list of requested exams, this one adds no
            // empty row after the last.
            QCOMPARE(g.Rows(), 4);
            QCOMPARE(g.TextMatrix(0, 3), QStringLiteral("CHARGE SLIP"));
            QCOMPARE((QStringList{g.TextMatrix(1, 3), g.TextMatrix(2, 3), g.TextMatrix(3, 3)}), (QStringList{"LB1", "LB1", "LB2"}));
            QVERIFY(g.isEnabled());
        });
    }

    void anAdmissionWithoutPostedExamsPrintsNothing()
    {
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile")));
        openList([this](frmReprintLabFormZOVA &form) {
            // With nothing posted the grid still has one empty row under its heading. The button
            // can be pressed on it, and must then neither touch the earlier row nor print.
            QCOMPARE(list(form).Rows(), 2);
            QVERIFY(!list(form).isEnabled());
            form.findChild<QPushButton *>(QStringLiteral("cmdOption0"))->click();
            QCOMPARE(buffer(), QStringLiteral("OLD|||"));
            QVERIFY(m_printed.isEmpty());
        });
    }

    // The current row's slip, clicked or not: its exams into the signed-in user's rows, each with its own
    // priority, and the form straight to the printer.
    void reprintPrintsTheSlipsForm()
    {
        openList([this](frmReprintLabFormZOVA &form) {
            // No row is chosen first: the list opens on its first row, whose slip LB1 covers
            // requests 11 and 12.
            form.findChild<QPushButton *>(QStringLiteral("cmdOption0"))->click();
        });
        // The stored Y and N are written out as STAT and ROUTINE here, while the list of requested
        // exams writes them as they are. RN100 made the requests and 1001 reprinted them.
        QCOMPARE(buffer(), QStringLiteral("L1|STAT|RN100|1001;L2|ROUTINE|RN100|1001"));
        QCOMPARE(m_printed.size(), 1);
        QVERIFY(matchesReference(m_printed.value(0), QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), QStringLiteral("posted_request_form")));
        // The dialysis code 1 is turned into its text in the session, and the text stays there
        // after the print.
        QCOMPARE(core::session().CurrentPatient.DialysisText, QStringLiteral("Pre-Dialysis"));
    }

    // A fault at any statement of the rebuild leaves the user's earlier rows, prints nothing and closes
    // the list.
    void aFaultInTheRebuildKeepsTheEarlierRows()
    {
        db::Connection &c = m_db.conn();
        // A reprint that goes through shows where the rebuild's statements stand after the list's load.
        QStringList sent;
        // The observer is set before the list opens, so position 0 is the list's own load.
        c.setStatementObserver([&sent](const db::SentStatement &st) { sent << st.sql; });
        openList([](frmReprintLabFormZOVA &form) { form.findChild<QPushButton *>(QStringLiteral("cmdOption0"))->click(); });
        c.setStatementObserver({});
        qsizetype cleanUp = -1;
        for (qsizetype i = 0; i < sent.size() && cleanUp < 0; ++i)
            if (sent[i].contains(QStringLiteral("DELETE FROM"), Qt::CaseInsensitive))
                cleanUp = i;
        // The load at 0 and the transaction's start must both come before the DELETE, so its
        // position is 2 at the least.
        QVERIFY(cleanUp > 1);
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM LABORATORY..tbLabRequestForm")));
        QVERIFY(m_db.insert(QStringLiteral("LABORATORY..tbLabRequestForm"),
                            {{"UserID", "1001"}, {"Workstation", c.workstationName()}, {"ExamID", "OLD"}}));
        // Drops the pages of the clean run, which would otherwise fail the check below that
        // nothing was printed.
        m_printed.clear();
        // From the transaction's start before the clean-up to its commit after the two rows; the list's
        // load is the first statement the opening sends, and the fault is armed after it.
        for (qsizetype at = cleanUp - 1; at <= cleanUp + 3; ++at) {
            openList([&](frmReprintLabFormZOVA &form) {
                MessageScript script;
                script.expectErrorBox();
                // There is no + 1 here: the load at position 0 has already run, so the statement
                // at position 1 is the first one counted from now.
                c.failStatement(int(at)); // armed once the load has run
                // The spy must exist before the click, as the list is rejected while the click is
                // being handled.
                QSignalSpy closed(&form, &QDialog::rejected);
                form.findChild<QPushButton *>(QStringLiteral("cmdOption0"))->click();
                c.clearFault();
                QVERIFY(script.done());
                // A failed rebuild closes the list.
                QCOMPARE(closed.count(), 1);
            });
            QCOMPARE(buffer(), QStringLiteral("OLD|||"));
            QVERIFY(m_printed.isEmpty());
        }
        // Confirms that the loop's last position was the end of the transaction, so no statement
        // of the rebuild went without a fault.
        QVERIFY(sent[cleanUp + 3].startsWith(QStringLiteral("COMMIT"), Qt::CaseInsensitive) || sent[cleanUp + 3].contains(QStringLiteral("RELEASE")));
    }

    // The print notice's REPRINT takes the last laboratory charging's reference; OK prints nothing.
    void theNoticeReprintsTheLastCharging()
    {
        QMainWindow main;
        main.setCentralWidget(new QMdiArea(&main));
        main.show();
        // The viewer opens inside the main window's MDI area, which the engine learns from this
        // context.
        reports::setContext({&m_db.conn(), QStringLiteral("Mercy Valley"), QString(), main.findChild<QMdiArea *>()});
        // The blanks around the number are deliberate input: the slip stored is "LB2", so the
        // reference has to be trimmed to find its exam.
        core::session().LastLabReferenceNum = QStringLiteral(" LB2 ");
        for (const char *button : {"cmdOption0", "cmdOption1"}) {
            MessageScript script;
            script.expectDialog<frmPrintRequestForm>([button](frmPrintRequestForm &notice) {
                QCOMPARE(notice.windowTitle(), QStringLiteral("Printing of Request Form"));
                // The button closes the notice by itself, so no accept() follows as it does in
                // openList().
                notice.findChild<QPushButton *>(QString::fromLatin1(button))->click();
            });
            QVERIFY(core::screens().open(QStringLiteral("frmPrintRequestForm"), &main, chartHeader));
            QVERIFY(script.done());
        }
        QCOMPARE(buffer(), QStringLiteral("L2|ROUTINE|RN100|1001"));
        auto *viewer = main.findChild<reports::frmReportViewer *>();
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), QStringLiteral("REPRINT LABORATORY REQUEST FORM"));
        // Counted after both buttons were pressed: a single viewer means that one of them printed
        // and the other did not.
        QCOMPARE(main.findChildren<reports::frmReportViewer *>().size(), 1);
    }
};

SURGIVANT_TEST_MAIN(tst_frmReprintLabFormZOVA)
#include "tst_frmReprintLabFormZOVA.moc"
