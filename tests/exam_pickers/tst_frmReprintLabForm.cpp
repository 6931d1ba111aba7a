/*
 * Checks the reprint of laboratory request forms against a test database, from the list on screen
 * to the user's rows in tbLabRequestForm and the page in the viewer. Most tests open the list
 * through the screen registry, press its button with reprint() and read the result back with
 * buffer(). Dialogs are modal, so their answers are queued in a MessageScript before the call that
 * opens them, and done() afterwards tells whether they all came. One test leaves the screens out
 * and runs the rebuild from many connections at once.
 */
#include "Connection.h"
#include "ExamPickersScreens.h"
#include "FlexGrid.h"
#include "LabRequestForm.h"
#include "MessageScript.h"
#include "ReferenceDump.h"
#include "Report.h"
#include "ReportEngine.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "Workstations.h"
#include "frmReportMedicationsheet.h"
#include "HospitalConfiguration.h"
#include "PageDocument.h"
#include "ReportPreview.h"
#include "Transaction.h"
#include "frmReprintLabForm.h"
#include "frmReprintLabFormZOVA.h"
#include "reprint_queries.h"

#include <QFontMetrics>
#include <QMutex>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>

using exam_pickers::frmReprintLabForm;

using Values = std::initializer_list<std::pair<QString, QVariant>>;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString NoneSelected = QStringLiteral("No laboratory exams was selected.");
// The key runs the admission (A1), the user who requested (RN100) and a date with time together
// without separators. The row stored under GroupB keeps the default RequestDate of 2026-12-20, so
// the groups differ by this text and not by the date column.
const QString GroupA = QStringLiteral("A1RN10012/20/2026 08:00:00 AM");
const QString GroupB = QStringLiteral("A1RN10012/21/2026 09:30:00 AM");

} // namespace

// "List of Requested Laboratory Exams", opened as the Inquiry menu opens it for the current patient.
class tst_frmReprintLabForm : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // Builds one INSERT from default values for a routine case and lets `more` replace a default
    // or add a column, so that a test names only what differs.
    bool addRequest(const char *idNum, const char *item, const char *stat, const QString &group, Values more = {})
    {
        // `columns` and `values` are parallel lists: a default added to one needs its partner at
        // the same position in the other, or the values after it land in the wrong columns.
        QStringList columns{"IdNum", "HospNum", "ItemID", "RevenueID", "Quantity", "RequestDate", "StationID", "UserID",
                            "RecordStatus", "Stat", "SectionID", "SpecimenID", "PRINTGROUP", "TransplantID", "DialysisID",
                            "RequestDocName", "ChargeRefNum"};
        db::Params values{QString::fromLatin1(idNum), QStringLiteral("H1"), QString::fromLatin1(item), QStringLiteral("LB"), 1,
                          QStringLiteral("2026-12-20 08:00:00"), QStringLiteral("OR"), QStringLiteral("RN100"), QString(),
                          QString::fromLatin1(stat), QStringLiteral("CHM"), QStringLiteral("BLD"), group, QStringLiteral("1"),
                          QStringLiteral("2"), QStringLiteral("Santos, Maria"), QStringLiteral("LB00000007")};
        for (const auto &[column, value] : more) {
            // The look-up is case-sensitive. A name spelled in another case than above would be
            // appended as a second column of the same name instead of replacing the default.
            const int at = int(columns.indexOf(column));
            if (at >= 0)
                values[at] = value;
            else {
                // ProcessBy takes this path: it is not among the 17 defaults, so it becomes the
                // 18th column and the statement gets 18 placeholders.
                columns << column;
                values << value;
            }
        }
        return m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (%1) VALUES (%2)")
                             .arg(columns.join(u", "), QStringList(columns.size(), QStringLiteral("?")).join(u", ")),
                         values);
    }

    // The patient list's current patient, then the Inquiry entry's opening of the screen; `steps` runs
    // while it stands open.
    void openFor(const QString &idNum, const QString &name, const std::function<void(frmReprintLabForm &)> &steps)
    {
        // The hospital number goes in through the session; the properties passed below carry only
        // the patient's name and the admission.
        core::session().CurrentPatient.HospNum = QStringLiteral("H1");
        MessageScript opening;
        // Queued before open(), which returns only when the list has closed. The accept() after
        // `steps` is what ends the modal loop; without it the test would hang there.
        opening.expectDialog<frmReprintLabForm>([&](frmReprintLabForm &form) {
            steps(form);
            form.accept();
        });
        // A QVERIFY that fails here or inside `steps` leaves only the function it stands in. The
        // test is marked as failed, but its remaining lines still run.
        QVERIFY(core::screens().open(QStringLiteral("frmReprintLabForm"), nullptr,
                                     {{QStringLiteral("PxName"), name}, {QStringLiteral("SetIDNum"), idNum}}));
        QVERIFY(opening.done());
    }
    static controls::FlexGrid &list(frmReprintLabForm &form)
    {
        return *form.findChild<controls::FlexGrid *>(QStringLiteral("mshflexLabList"));
    }
    // Rows count from 1, as row 0 is the heading. The click is handled before this returns,
    // including each dialog it opens, so the caller must have its script ready.
    static void reprint(frmReprintLabForm &form, int row)
    {
        list(form).setRow(row);
        form.findChild<QPushButton *>(QStringLiteral("cmdOption0"))->click();
    }
    // Gives the user's rows in the order they were written, fields split by "|" and rows by ";". A
    // row with only ExamID filled reads "OLD|||||", and a full one "L1|Y|MT1|ACC1|1|D7".
    QString buffer(const QString &user = QStringLiteral("RN200"))
    {
        QStringList rows;
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT ExamID, RequestType, ProcessedBy, AccountNum, RequestNum, "
                                                            "RequestDocID FROM LABORATORY..tbLabRequestForm WHERE UserID = ? "
                                                            "ORDER BY FormRowID"),
                                             {user});
        while (rs.next())
            rows << QStringList{rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4), rs.text(5)}.join(u'|');
        return rows.join(u';');
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        exam_pickers::registerExamPickersScreens();
        QVERIFY(validation::addOperatingRoomStation(m_db));
        // RN200 signs the reprints while RN100 made the requests, so rows found under RN200 prove
        // that the form belongs to the one who signs.
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN200"), QStringLiteral("secret"), QStringLiteral("|1")));
        // The account here is H1 and the admission's below is ACC1. The expected rows carry ACC1,
        // which shows that the admission's account is the one written.
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                            {{"HospNum", "H1"}, {"LastName", "Cruz"}, {"FirstName", "Ana"}, {"Sex", "F"}, {"AccountNum", "H1"}}));
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoRoom"), {{"RoomID", "301"}, {"RoomClassID", "C"}, {"StationID", "3F"}}));
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                            {{"IDNum", "A1"}, {"HospNum", "H1"}, {"AdmDate", "2026-12-01 08:00:00"}, {"RoomID", "301"},
                             {"AccountNum", "ACC1"}, {"AttendingDoctorID1", "D7"}}));
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbHospitalInfo"),
                            {{"Company", "Mercy Valley General Hospital"}, {"Address1", "1200 Riverside Avenue"},
                             {"PhoneNum", "(555) 014-2200"}}));
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoLabExam"), {{"LabExamID", "L1"}, {"LabExam", "Creatinine"}, {"LabSectionID", "CHM"}}));
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoLabExam"), {{"LabExamID", "L2"}, {"LabExam", "Potassium"}, {"LabSectionID", "CHM"}}));
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoLabExam"), {{"LabExamID", "L3"}, {"LabExam", "Sodium"}, {"LabSectionID", "CHM"}}));
        core::LoadHospitalSettings();
        // The clock is pinned so that a date or time on the page cannot make its dump differ from
        // the stored reference.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 27), QTime(14, 5, 9)));
        // Group A: a STAT request and two routine ones; group B: one routine; then a request of no
        // group, another station's and a revoked one, which are not this station's to reprint.
        QVERIFY(addRequest("A1", "L1", "Y", GroupA, {{"ProcessBy", "MT1"}}));
        // No RequestNum is given, so the database numbers the requests as they are inserted: 1 to
        // 3 for group A here and 4 for group B. The expected rows hold these numbers, so the order
        // of these calls must stay.
        QVERIFY(addRequest("A1", "L2", "N", GroupA));
        QVERIFY(addRequest("A1", "L3", "y", GroupA));
        // Differs from group A in its transplant and dialysis codes, its doctor and its empty
        // Stat, so a value carried over from the other group would show on the page.
        QVERIFY(addRequest("A1", "L2", "", GroupB, {{"TransplantID", "9"}, {"DialysisID", "0"}, {"RequestDocName", "Reyes, Jose"}}));
        QVERIFY(addRequest("A1", "L3", "N", QString()));
        QVERIFY(addRequest("A1", "L1", "N", GroupA, {{"StationID", "3F"}}));
        QVERIFY(addRequest("A1", "L1", "N", GroupA, {{"RecordStatus", "R"}}));
        // The user's rows of an earlier form, which a reprint that writes nothing leaves as they were.
        QVERIFY(m_db.insert(QStringLiteral("LABORATORY..tbLabRequestForm"),
                            {{"UserID", "RN200"}, {"Workstation", m_db.conn().workstationName()}, {"ExamID", "OLD"}}));
    }
    void cleanup()
    {
        // The registry and the current report are reached through global functions and outlast a
        // single test, so both are cleared before the database closes.
        core::screens().remove(QStringLiteral("frmReprintLabForm"));
        reports::ReleaseCurrentReport();
        m_db.close();
    }

    void theListShowsTheStationsLaboratoryRequests()
    {
        openFor(QStringLiteral("A1"), QStringLiteral("CRUZ, ANA"), [](frmReprintLabForm &form) {
            QCOMPARE(form.windowTitle(), QStringLiteral("List of Requested Laboratory Exams - CRUZ, ANA"));
            controls::FlexGrid &g = list(form);
            QCOMPARE(g.Cols(), 12);
            QCOMPARE(g.Rows(), 7); // five requests, the heading and the empty last row
            QStringList codesAndTypes;
            // The loop takes in the empty last row too, which adds the closing "/" to the expected
            // list.
            for (int row = 1; row < g.Rows(); ++row)
                codesAndTypes << g.TextMatrix(row, 1) + u'/' + g.TextMatrix(row, 6);
            // L3 of group A was stored with a small "y" and still shows as ROUTINE: only a capital
            // "Y" makes a row STAT in this list.
            QCOMPARE(codesAndTypes, (QStringList{"L1/STAT", "L2/ROUTINE", "L3/ROUTINE", "L2/ROUTINE", "L3/ROUTINE", "/"}));
            // "ROUTINE" shows whole in the type column, as the list's cells draw it between their margins.
            const int margins = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1);
            // The margins are the style's focus margin plus one pixel, on both sides: a style
            // margin of 2 gives 2 * (2 + 1) = 6 pixels on top of the text's width.
            QVERIFY(QFontMetrics(g.font()).horizontalAdvance(QStringLiteral("ROUTINE")) + margins <= g.columnWidth(6));
            // Column 11 is the last of the twelve, so when its right edge lies inside the viewport
            // the whole list is readable without scrolling sideways.
            QVERIFY(g.columnViewportPosition(11) + g.columnWidth(11) <= g.viewport()->width());
            QVERIFY(form.screen()->availableGeometry().contains(form.frameGeometry()));
            QCOMPARE(g.TextMatrix(0, 2), QStringLiteral("Description"));
            QCOMPARE(g.TextMatrix(1, 2), QStringLiteral("Creatinine"));
            QCOMPARE(g.TextMatrix(1, 9), GroupA);
            QVERIFY(g.isEnabled());
        });
    }

    void anAdmissionWithoutRequestsListsNone()
    {
        // No request is stored for A9. The grid then keeps its heading and one empty row, and is
        // disabled, but the button still answers with the notice.
        openFor(QStringLiteral("A9"), QStringLiteral("REYES, LINA"), [](frmReprintLabForm &form) {
            QCOMPARE(list(form).Rows(), 2);
            QVERIFY(!list(form).isEnabled());
            MessageScript script;
            script.expectMessage(NoneSelected, Notification, ui::Icon::Information);
            reprint(form, 1);
            QVERIFY(script.done());
        });
    }

    // What Reprint does for each choice: nothing at all, or the group's form from the user's rows.
    void reprintByChoice_data()
    {
        // `signing` picks the dialog that the script answers first, and an empty `reference` means
        // that no viewer may open. `written` is what buffer() must return, where "OLD|||||" stands
        // for the untouched earlier row.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("signing");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("reference");
        QTest::newRow("the empty last row") << 6 << "none" << "OLD|||||" << "";
        QTest::newRow("validation cancelled") << 1 << "cancel" << "OLD|||||" << "";
        QTest::newRow("validation refused") << 1 << "refuse" << "OLD|||||" << "";
        // The user is asked to sign even here; the missing group only stops what follows, so the
        // earlier row stays and no viewer opens.
        QTest::newRow("a request of no group") << 5 << "sign" << "OLD|||||" << "";
        // Row 2 is the routine L2, yet all three requests of its group are written. Each keeps its
        // Stat as stored, including the small "y" that the list shows as ROUTINE.
        QTest::newRow("STAT first, each row its own type") << 2 << "sign"
                                                          << "L1|Y|MT1|ACC1|1|D7;L2|N||ACC1|2|D7;L3|y||ACC1|3|D7"
                                                          << "lab_request_form_reprint";
        QTest::newRow("unknown transplant code, empty type") << 4 << "sign" << "L2|||ACC1|4|D7" << "lab_request_form_reprint_unknown_codes";
    }
    void reprintByChoice()
    {
        QFETCH(int, row);
        QFETCH(QString, signing);
        QFETCH(QString, written);
        QFETCH(QString, reference);
        // The session is shared by the data rows, so this text is set for each of them; what one
        // case left there cannot decide what the next one prints.
        core::session().CurrentPatient.TransplantText = QStringLiteral("before");
        openFor(QStringLiteral("A1"), QStringLiteral("CRUZ, ANA"), [&](frmReprintLabForm &form) {
            MessageScript script;
            // Each data row matches exactly one of these four branches. The viewer is queued after
            // them because it opens only once the signing has gone through.
            if (signing == u"none")
                script.expectMessage(NoneSelected, Notification, ui::Icon::Information);
            if (signing == u"cancel")
                validation::expectValidationCancelled(script);
            if (signing == u"refuse")
                validation::expectRefusedValidation(script, QStringLiteral("RN200"), QStringLiteral("wrong"));
            if (signing == u"sign")
                validation::expectValidation(script, QStringLiteral("RN200"), QStringLiteral("secret"));
            QString dump;
            if (!reference.isEmpty())
                script.expectDialog<reports::frmReportMedicationsheet>([&dump](reports::frmReportMedicationsheet &viewer) {
                    QCOMPARE(viewer.windowTitle(), QStringLiteral("REPRINT LABORATORY REQUEST FORM"));
                    // The pages are taken while the viewer is open, as the viewer may be gone once
                    // reject() has closed it. The comparison with the reference waits until the
                    // script is done.
                    dump = viewer.CRViewer1->document()->dump();
                    viewer.reject();
                });
            reprint(form, row);
            QVERIFY(script.done());
            QCOMPARE(buffer(), written);
            // The group's own doctor, status and charge slip, the admission's room, "DUPLICATE" for the
            // nineteenth value.
            if (!reference.isEmpty())
                QVERIFY(matchesReference(dump, QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), reference));
        });
    }

    // A fault at any statement of a three-row rebuild leaves the user's earlier rows as they were and
    // prints nothing.
    void aFaultInTheRebuildKeepsTheEarlierRows()
    {
        db::Connection &c = m_db.conn();
        // Runs one signed reprint of group A. `signed_` is handed to the validation step, so what
        // it arms or observes starts counting after the signing's own statements and at the same
        // point in each run.
        const auto reprintFirstGroup = [this](const std::function<void()> &signed_, bool printed) {
            openFor(QStringLiteral("A1"), QStringLiteral("CRUZ, ANA"), [&](frmReprintLabForm &form) {
                MessageScript script;
                validation::expectValidationThen(script, QStringLiteral("RN200"), QStringLiteral("secret"), signed_);
                if (printed)
                    script.expectDialog<reports::frmReportMedicationsheet>([](reports::frmReportMedicationsheet &v) { v.reject(); });
                else
                    script.expectErrorBox();
                reprint(form, 1);
                QVERIFY(script.done());
            });
        };
        // A reprint that goes through shows where the rebuild's statements stand after the signing.
        QStringList sent;
        // The observer starts inside the signing, so sent[0] is the first statement after it.
        reprintFirstGroup([&] { c.setStatementObserver([&sent](const db::SentStatement &st) { sent << st.sql; }); }, true);
        // The observer refers to the local `sent`; taking it off also keeps later statements out
        // of the list, whose positions are used below.
        c.setStatementObserver({});
        qsizetype cleanUp = -1;
        for (qsizetype i = 0; i < sent.size() && cleanUp < 0; ++i)
            if (sent[i].contains(QStringLiteral("DELETE FROM"), Qt::CaseInsensitive))
                cleanUp = i;
        // Position 0 would leave no room for the transaction's start, which the loop below takes
        // to be the statement just before the DELETE.
        QVERIFY(cleanUp > 0);
        // After the DELETE at cleanUp come the inserts of the three rows at +1 to +3, then the
        // commit at +4. Another statement in the rebuild would move the commit, and the loop's
        // upper bound with it.
        QVERIFY(sent.value(cleanUp + 4).startsWith(QStringLiteral("COMMIT"), Qt::CaseInsensitive));
        // The clean run replaced the earlier row with three new ones, so the starting state is put
        // back before the faults begin.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM LABORATORY..tbLabRequestForm")));
        QVERIFY(m_db.insert(QStringLiteral("LABORATORY..tbLabRequestForm"),
                            {{"UserID", "RN200"}, {"Workstation", c.workstationName()}, {"ExamID", "OLD"}}));
        // The clean run also left a current report, which would fail the check for none in the
        // loop.
        reports::ReleaseCurrentReport();
        // From the transaction's start before the clean-up to its commit after the three rows.
        for (qsizetype at = cleanUp - 1; at <= cleanUp + 4; ++at) {
            // failStatement counts from 1 and the list from 0, hence the + 1: the statement at
            // position 2 is the third one after the signing.
            reprintFirstGroup([&] { c.failStatement(int(at) + 1); }, false);
            // Cleared first, because buffer() sends its own query over the same connection.
            c.clearFault();
            QCOMPARE(buffer(), QStringLiteral("OLD|||||"));
            QVERIFY(!reports::CurrentReport());
        }
    }

    // A new demo hospital: Dela Cruz's two forms are listed, and the first reprints from the Inquiry entry
    // and, as client ZOVA's side button opens it, from its posted exams.
    void theDemoHospitalsFormsReprint()
    {
        // The rows from init() are dropped with their database, so that the demo data stands
        // alone; the hospital settings are then loaded again from it.
        m_db.close();
        QVERIFY(m_db.open());
        QVERIFY(m_db.loadDemo());
        exam_pickers::registerExamPickersScreens();
        core::LoadHospitalSettings();
        core::session().CurrentPatient.HospNum = QStringLiteral("100001");
        openFor(QStringLiteral("2612001"), QStringLiteral("DELA CRUZ, JUAN CRUZ"), [this](frmReprintLabForm &form) {
            controls::FlexGrid &g = list(form);
            QStringList groups;
            // Stops short of the last row, which is empty, and gathers the groups in the order in
            // which they are listed.
            for (int row = 1; row < g.Rows() - 1; ++row)
                if (!g.TextMatrix(row, 9).isEmpty() && !groups.contains(g.TextMatrix(row, 9)))
                    groups << g.TextMatrix(row, 9);
            QCOMPARE(groups.size(), 2);
            int row = 1;
            // This ends without a bound on the rows because the group searched for was read from
            // this same grid.
            while (g.TextMatrix(row, 9) != groups.first())
                ++row;
            MessageScript script;
            validation::expectValidation(script, QStringLiteral("1001"), QStringLiteral("demo"));
            script.expectDialog<reports::frmReportMedicationsheet>([](reports::frmReportMedicationsheet &viewer) { viewer.reject(); });
            reprint(form, row);
            QVERIFY(script.done());
        });
        // The first group holds two exams, and its rows belong to 1001, who signed.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM LABORATORY..tbLabRequestForm WHERE UserID = '1001'")).toInt(), 2);

        QStringList printed;
        reports::setPrintHandler([&printed](const reports::PageDocument &, const QString &caption) { printed << caption; });
        MessageScript script;
        script.expectDialog<exam_pickers::frmReprintLabFormZOVA>([](exam_pickers::frmReprintLabFormZOVA &form) {
            form.findChild<QPushButton *>(QStringLiteral("cmdOption0"))->click();
            form.accept();
        });
        // This list asks for no signature, so the employee whose rows are written comes from the
        // session.
        core::session().CurrentUser.EmployeeCode = QStringLiteral("1001");
        QVERIFY(core::screens().open(QStringLiteral("frmReprintLabFormZOVA"), nullptr,
                                     {{QStringLiteral("IdNum"), QStringLiteral("2612001")},
                                      {QStringLiteral("HospNum"), QStringLiteral("100001")},
                                      {QStringLiteral("PName"), QStringLiteral("DELA CRUZ, JUAN CRUZ")}}));
        QVERIFY(script.done());
        QCOMPARE(printed, QStringList{QStringLiteral("REPRINT LABORATORY REQUEST FORM")});
        // The print handler refers to the local `printed`, and cleanup() only releases the current
        // report, so the engine is reset before this function returns.
        reports::resetEngine();
    }

    // Twenty users rebuild their forms at once: each user's rows are exactly their own group's.
    void twentyUsersRebuildAtOnce()
    {
        QMutex mutex;
        QStringList wrong;
        // The block runs once for each workstation with a connection of its own. Mismatches are
        // collected under the mutex and checked after all have finished.
        const QStringList errors = runWorkstations(m_db, 20, [&](db::Connection &c, int ws) {
            const QString user = QStringLiteral("U%1").arg(ws);
            // Odd workstations take GroupA and even ones GroupB, so users working at the same time
            // write different rows and a mix-up between them becomes visible.
            const QString group = ws % 2 ? GroupA : GroupB;
            QList<QVariantList> rows;
            QStringList expected;
            // `expected` comes from the same query that feeds the rows, so this test judges the
            // rebuild and the reading back, not the choice of requests.
            for (const auto &r : exam_pickers::printGroupRequests(c, QStringLiteral("A1"), QStringLiteral("OR"), group)) {
                rows << orders::labFormBufferRow({r.Type, r.SectionID, r.Code, r.SpecimenID, r.RequestNum, r.ProcessBy, r.Requestdate},
                                                 {user, QStringLiteral("ACC1"), QStringLiteral("D7"), {}});
                expected << r.RequestNum;
            }
            // A conflict can make this block run again, so the rows are prepared outside it.
            // Inside stands only the rebuild, which replaces the user's rows and therefore does
            // not double them when repeated.
            db::retryOnConflict(c, [&] { orders::rebuildLabRequestForm(c, user, rows); });
            db::ResultSet rs = c.call(QStringLiteral("LABORATORY..Lab_Get_RequestForm"), {user});
            QStringList got;
            while (rs.next())
                got << rs.text(QStringLiteral("RequestNum"));
            // The lists are compared in order, so rows that are complete but come back in another
            // sequence count as wrong too.
            if (got != expected) {
                QMutexLocker lock(&mutex);
                wrong << QStringLiteral("%1: %2 for %3").arg(user, got.join(u','), expected.join(u','));
            }
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }
};

// The moc file is included after this because a class with Q_OBJECT declared in a .cpp file needs
// its generated code in the same unit.
SURGIVANT_TEST_MAIN(tst_frmReprintLabForm)
#include "tst_frmReprintLabForm.moc"
