/*
 * Drives four nursing documents through their menu items and dialogs and compares what the forms
 * show with what the database then holds. A table of expected texts, indexed by the row's "which"
 * value, lets one test body run against the four forms. Before an action the test queues on a
 * script the dialogs and messages it will raise, and the handlers queued for forms do the typing,
 * clicking and checking while the form is open. The tests share one database with a fixed clock,
 * the session and the main window, which are rebuilt around each test row.
 */
#include "ClinicalDocumentForm.h"
#include "ComponentFactory.h"
#include "Connection.h"
#include "ItemList.h"
#include "MessageScript.h"
#include "NursingDocumentsScreens.h"
#include "PageDocument.h"
#include "ReferenceDump.h"
#include "Report.h"
#include "ReportEngine.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "clsCodeSearch.h"
#include "frmPickList.h"
#include "frmPreAnesthetic.h"
#include "frmReportMedicationsheet.h"
#include "mdiORMenu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QToolButton>

using nursing_documents::ClinicalDocumentForm;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
const QString Admission = QStringLiteral("2612001");
// The 30 seconds matter: comparisons of pickers and stored moments with this value fail if seconds
// are lost on the way.
const QDateTime Now(QDate(2026, 12, 26), QTime(9, 0, 30));
const QString NowSent = QStringLiteral("12/26/2026 09:00:30 AM");

// The values are positions in formCases(), so the order here and the order of the rows there must
// change together.
enum Which { PreOp, PreAnes, Safety, LaborRoom };

// What differs between the documents, so that a test body needs a branch only where the forms
// really behave differently. The texts are compared exactly, spaces and punctuation included. The
// rows are filled by position, so a new field has to be added at the same place in every row.
struct FormCase
{
    // Object name by which the main window finds the menu item that opens the form.
    const char *menu;
    // Expected object name of the form; it also names the test rows.
    const char *form;
    const char *table;
    const char *question; // the second line after a cancelled validation
    const char *saved;
    // A column of its own because the checklist's title differs from that of the other three.
    const char *savedTitle;
    // Title of the print viewer. The form's own title is the same, except for the checklist, whose
    // form adds "Entry".
    const char *caption;
    // Name of the reference that the printed pages are compared with.
    const char *reference;
    const char *deleteQuestion;
    // Besides being expected as a message, this text is how the delete test recognises the moment
    // at which to count the log rows.
    const char *deleted;
    // The Remarks value expected in the station log after a delete.
    const char *remark;
};

// Gives a reference into a list that lives until the program ends, so tests and their handlers may
// hold references to its rows.
const QList<FormCase> &formCases()
{
    static const QList<FormCase> cases{
        {"mnuPreOp", "frmNursePreopChecklist", "STATION..tbNursePreOp", "Do you want to save Nurse Pre-Operative Checklist?",
         "Nurse Pre-Operative Checklist successfully saved.", "Notification", "Nurse Pre-Operative Checklist", "NursePreOp",
         "Are you sure you want to delete Nurse's Pre-Operative Checklist record for this patient?",
         "Nurse's Pre-Operative Checklist record deleted.", "DELETE NURSE PRE-OP"},
        {"mnuPreAnesFirst", "frmPreAnesthetic", "STATION..tbNursePreAnesthetic",
         "Do you want to save Pre-Anesthetic evaluation record?", "Pre-Anesthetic evaluation successfully saved.",
         "Notificatioin", "Pre-Anesthetic Evaluation", "PreAnesthetic",
         "Are you sure you want to delete Preanesthetic Evaluation record for this patient?",
         "Pre-Anesthetic evaluation record successfully deleted.", "Deleted Preanesthetic Evaluation"},
        {"mnuSSC", "frmSSC", "STATION..tbORSSC", "Do you want to save Surgical safety checklist record?",
         "Surgical safety checklist successfully saved.", "Notificatioin", "Surgical Safety Checklist", "SurgicalSafety",
         "Are you sure you want to delete Surgical safety checklist record for this patient?",
         "Surgical safety checklist record successfully deleted.", "Deleted Surgical Safety Checklist"},
        {"mnuLRForm", "frmLRForm", "STATION..tbLRForm", "Do you want to save Labor Room Form record?",
         "Labor Room Form successfully saved.", "Notificatioin", "Labor Room Form", "LaborRoomForm",
         "Are you sure you want to delete Labor Room Form record?", "Labor Room Form record successfully deleted.",
         "Deleted Labor Room Form"},
    };
    return cases;
}

void formsAsRows()
{
    // The column name must match the one formCase() and which() fetch; the value is the index into
    // formCases().
    QTest::addColumn<int>("which");
    for (int i = 0; i < formCases().size(); ++i)
        QTest::newRow(formCases().at(i).form) << i;
}

void formsWithAndWithoutRecord()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("withRecord");
    // Two rows for each form, so four forms give eight rows. The suffix keeps their names apart in
    // the test output.
    for (int i = 0; i < formCases().size(); ++i) {
        QTest::newRow(qPrintable(QLatin1String(formCases().at(i).form) + QStringLiteral(", none"))) << i << false;
        QTest::newRow(qPrintable(QLatin1String(formCases().at(i).form) + QStringLiteral(", stored"))) << i << true;
    }
}

QString repeated(const char *item, int n)
{
    // The separator stands before each item, not between items: repeated("N", 3) is ":;N:;N:;N",
    // and repeated("", 3) is ":;:;:;", three empty items. Counting separators therefore counts
    // items.
    return QString(QStringLiteral(":;") + QLatin1String(item)).repeated(n);
}

template<class W = QLineEdit>
W *child(const QWidget &form, const QString &name)
{
    // Both the type and the object name must match, and the search goes down through nested
    // widgets.
    W *w = form.findChild<W *>(name);
    // Callers use the pointer at once, so the logged name is what tells which lookup failed.
    if (!w)
        qWarning("No %s in the form", qPrintable(name));
    return w;
}

QLineEdit *box(const QWidget &form, const QString &name)
{
    return child<QLineEdit>(form, name);
}

QPushButton *button(const QWidget &form, int index)
{
    // The indexes as the tests use them: 0 closes, 1 saves, 2 prints, 3 deletes, and 4 is the
    // evaluation's "2nd Page>>".
    return child<QPushButton>(form, QStringLiteral("Command1_%1").arg(index));
}

QString saveQuestion(const FormCase &c)
{
    // The space before the line break belongs to the expected text.
    return QStringLiteral("Entered data will not be saved! \r\n") + QLatin1String(c.question);
}

// The script; a "Warning" box (the checklist's failure) is answered and its text kept.
class ProbedScript : public MessageScript
{
public:
    // Texts of the boxes that message() answered by itself, in the order they came.
    QStringList warnings;
    // Called with each message before it is answered, so a test can look at the database at the
    // moment the user would be reading the box. May be left empty.
    std::function<void(const ui::MessageRequest &)> probe;

    QMessageBox::StandardButton message(QWidget *parent, const ui::MessageRequest &request) override
    {
        // The probe runs ahead of both ways of answering, so it also sees the warnings that are
        // kept here.
        if (probe)
            probe(request);
        // Title and icon must both match. Other boxes, the common error box included, go on to the
        // base script and have to be queued there.
        if (request.title == u"Warning" && request.icon == ui::Icon::Critical) {
            warnings << request.text;
            return QMessageBox::Ok;
        }
        return MessageScript::message(parent, request);
    }
};

} // namespace

// The four clinical documents, each opened from its Inquiry item for the current patient as the user
// does: the opening on the admission's record, the save with its validation loop, the print, the delete
// with its log row, and what a failure leaves.
class tst_ClinicalDocumentForms : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Built by init() for each test row and dropped by cleanup() before the database closes.
    std::unique_ptr<shell::mdiORMenu> m_window;

    const FormCase &formCase()
    {
        // The fetch works only in a test whose data function has a "which" column. Tests about a
        // single form take their row from formCases() directly.
        QFETCH(int, which);
        return formCases().at(which);
    }
    int which()
    {
        QFETCH(int, which);
        return which;
    }
    // Counts the whole table, not just the current admission, so a row saved under a wrong number
    // would show as well.
    int rows(const FormCase &c) { return m_db.count(QLatin1String(c.table)); }
    QVariant stored(const FormCase &c, const QString &column)
    {
        // The column goes into the statement as it stands, which is why the caller passes "Time"
        // with its quotes. The admission is bound as a parameter.
        return m_db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE IDNum = ?").arg(column, QLatin1String(c.table)), {Admission});
    }
    QStringList logs()
    {
        QStringList out;
        // The order by the log's own key makes the list comparable as a whole. A row reads like
        // "2612001|DELETE NURSE PRE-OP|RN200|OR".
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT Idnum, Remarks, UserID, StationID FROM STATION..tbStationLogs "
                                                            "ORDER BY StationLogID"));
        while (rs.next())
            out << QStringList{rs.text(0), rs.text(1), rs.text(2), rs.text(3)}.join(u'|');
        return out;
    }

    // A stored record of the document, with lists that try the reading's rules.
    bool storeRecord(int form)
    {
        // Thirty items, one for each check box of the safety checklist, with 0, 2, 10 and 11 set.
        // checkStoredShown() expects exactly these four.
        const QString checks = [] {
            QStringList items(30, QStringLiteral("0"));
            for (int i : {0, 2, 10, 11}) // both boxes of "Known allergy?" checked
                items[i] = QStringLiteral("1");
            return itemlist::pack(items);
        }();
        // The four records are signed RN000, a user who does not sign in any test. A later UserID
        // of RN100 or RN200 thus proves that the record was written again, and RN000 that it was
        // left alone.
        switch (form) {
        case PreOp:
            // Line 1 given YES then NO (the later wins), line 2 YES; three remarks; a surplus medicine; a dose
            // of one character and a Null time, which leave their boxes as they are.
            return m_db.exec(QStringLiteral(
                                 "INSERT INTO STATION..tbNursePreOp (IDNum, Surgeon, Anesthesiologist, TimeSched, DateSched, "
                                 "Operation, Spiritual, ByWhom, YesNo, Remarks, Medicine, Dose, \"Time\", Signs, UserID) "
                                 "VALUES (?, 'REYES, JOSE', 'SANTOS, MARIA', '08:00 AM', '12/27/2026', 'APPENDECTOMY', "
                                 "'PRAYED', 'PATIENT', ':;Y:;Y:;Y:;N', ':;O''BRIEN SIGNED:;:;PREPPED', "
                                 "':;M1:;M2:;M3:;M4:;M5', 'D', NULL, ':;S1:;:;S3:;S4:;S5', 'RN000')"),
                             {Admission});
        case PreAnes:
            return m_db.exec(QStringLiteral("INSERT INTO STATION..tbNursePreAnesthetic (IDNum, Surgeon, Anesthesiologist, "
                                            "TimeSched, DateSched, Operation, PreOperative, YesNo, Remarks, OtherBoxes, UserID) "
                                            "VALUES (?, 'REYES, JOSE', 'SANTOS, MARIA', '8 AM', 'DEC 27', 'APPENDECTOMY', "
                                            "'ACUTE APPENDICITIS', ':;N:;Y:;Y:;N', ':;SINCE 2010', ':;5:;10:;:;:;:;:;:;', 'RN000')"),
                             {Admission});
        // Sign-in and time-out get different times on the same day, so a mix-up of the two would
        // show. The sign-out stays Null to try the fallback to the server's clock.
        case Safety:
            return m_db.exec(QStringLiteral("INSERT INTO STATION..tbORSSC (IDNum, SurgeonSignIn, AnesthesiologistSignIn, "
                                            "NurseSignIn, SurgeonTimeOut, AnesthesiologistTimeOut, NurseTimeOut, SurgeonSignOut, "
                                            "AnesthesiologistSignOut, NurseSignOut, Operation, ChkBoxes, SignIn, TimeOut, SignOut, "
                                            "UserID) VALUES (?, 'S1', 'A1', 'N1', 'S2', 'A2', 'N2', 'S3', 'A3', 'N3', "
                                            "'APPENDECTOMY', ?, '2026-12-20 07:50:00', '2026-12-20 08:05:00', NULL, 'RN000')"),
                             {Admission, checks});
        default:
            // Saved with "Adm to DR?": the labor-room moment not in use is Null.
            return m_db.exec(QStringLiteral("INSERT INTO STATION..tbLRForm (IDNum, HospNum, Gravida, Para, DTAdmittedLR, "
                                            "DTAdmittedDR, NotifiedBy, ReceivedBy, UserID) VALUES (?, '100001', '2', '1', NULL, "
                                            "'2026-12-20 13:05:00', 'ER NURSE', 'MORALES, LIZA', 'RN000')"),
                             {Admission});
        }
    }

    // What the stored record of storeRecord shows.
    static void checkStoredShown(ClinicalDocumentForm &form, int which)
    {
        const auto radio = [&](int i) { return child<QRadioButton>(form, QStringLiteral("optYesNo_%1").arg(i))->isChecked(); };
        // A failed comparison returns from this function only. The test is marked as failed, but
        // the caller carries on with its next step.
        switch (which) {
        case PreOp:
            QCOMPARE(box(form, "txtPx_1")->text(), QStringLiteral("REYES, JOSE"));
            QCOMPARE(box(form, "txtPx_5")->text(), QStringLiteral("12/27/2026"));
            QCOMPARE(box(form, "txtByWhom")->text(), QStringLiteral("PATIENT"));
            // The stored list Y, Y, Y, N first sets button 0, then button 1, which takes the mark
            // from 0; then 2 is set and the N leaves 3 off. That gives off, on, on, off, and the
            // pair 4 and 5, past the end of the list, stays blank.
            QCOMPARE(QList<bool>({radio(0), radio(1), radio(2), radio(3), radio(4), radio(5)}),
                     QList<bool>({false, true, true, false, false, false}));
            QCOMPARE(box(form, "txtRemarks_0")->text(), QStringLiteral("O'BRIEN SIGNED"));
            QCOMPARE(box(form, "txtRemarks_2")->text(), QStringLiteral("PREPPED"));
            // The stored list has three remarks, so the fourth box has nothing to show.
            QCOMPARE(box(form, "txtRemarks_3")->text(), QString());
            // The fourth medicine fills the last box; M5 has no box to go to.
            QCOMPARE(box(form, "txtMeds_3")->text(), QStringLiteral("M4"));
            // The stored dose is a single "D" without a separator, which is not read as an item.
            QCOMPARE(box(form, "txtDose_0")->text(), QString());
            // The second item of the list is empty. It still takes its place, so S3 to S5 do not
            // move up by one.
            QCOMPARE(box(form, "txtSigns_1")->text(), QString());
            // There are five boxes for signs against four for medicines, so the fifth item is
            // shown here.
            QCOMPARE(box(form, "txtSigns_4")->text(), QStringLiteral("S5"));
            return;
        case PreAnes:
            QCOMPARE(box(form, "txtPreOperative")->text(), QStringLiteral("ACUTE APPENDICITIS"));
            QCOMPARE(QList<bool>({radio(0), radio(1), radio(2), radio(3), radio(4)}), QList<bool>({false, true, true, false, false}));
            QCOMPARE(box(form, "txtRemarks_0")->text(), QStringLiteral("SINCE 2010"));
            // These boxes are numbered from 1: the first item, 5, is in txtSmall_1 and the second,
            // 10, in txtSmall_2.
            QCOMPARE(box(form, "txtSmall_1")->text(), QStringLiteral("5"));
            QCOMPARE(box(form, "txtSmall_2")->text(), QStringLiteral("10"));
            QCOMPARE(box(form, "txtSmall_3")->text(), QString());
            return;
        case Safety: {
            QCOMPARE(box(form, "txtPx_1")->text(), QStringLiteral("APPENDECTOMY"));
            QCOMPARE(box(form, "txtPx_14")->text(), QStringLiteral("N3"));
            // The checked indexes are gathered and compared as a whole, so a box checked in excess
            // fails the test as surely as one left out.
            QList<int> checked;
            for (int i = 0; i < 30; ++i)
                if (child<QCheckBox>(form, QStringLiteral("Check1_%1").arg(i))->isChecked())
                    checked << i;
            QCOMPARE(checked, QList<int>({0, 2, 10, 11}));
            QCOMPARE(child<QDateEdit>(form, "dtpDateSignIn")->date(), QDate(2026, 12, 20));
            QCOMPARE(child<QTimeEdit>(form, "dtpTimeSignIn")->time(), QTime(7, 50));
            QCOMPARE(child<QTimeEdit>(form, "dtpTimeOut")->time(), QTime(8, 5));
            // A Null sign-out: its pickers at the server's clock.
            QCOMPARE(child<QDateEdit>(form, "dtpDateSignOut")->date(), Now.date());
            QCOMPARE(child<QTimeEdit>(form, "dtpTimeSignOut")->time(), Now.time());
            return;
        }
        default:
            QCOMPARE(box(form, "txtGravida")->text(), QStringLiteral("2"));
            QCOMPARE(box(form, "txtReceived")->text(), QStringLiteral("MORALES, LIZA"));
            // The box is not stored in the inserted record; it is worked out from a delivery-room
            // moment being there while the labor-room one is Null.
            QVERIFY(child<QCheckBox>(form, "Check1")->isChecked());
            QCOMPARE(child<QDateEdit>(form, "dtpDateDR")->date(), QDate(2026, 12, 20));
            QCOMPARE(child<QTimeEdit>(form, "dtpTimeDR")->time(), QTime(13, 5));
            // The checked box leaves the delivery-room pickers on and turns the labor-room pair
            // off. The pair that is off still shows the server's clock, which becomes the moment
            // saved if the box is unchecked later.
            QVERIFY(child<QDateEdit>(form, "dtpDateDR")->isEnabled());
            QVERIFY(!child<QDateEdit>(form, "dtpDateLR")->isEnabled());
            QVERIFY(!child<QTimeEdit>(form, "dtpTimeLR")->isEnabled());
            QCOMPARE(child<QDateEdit>(form, "dtpDateLR")->date(), Now.date());
            QCOMPARE(child<QTimeEdit>(form, "dtpTimeLR")->time(), Now.time());
            return;
        }
    }

    // Opens the form from its Inquiry item; `act` works in it, and the form is closed afterwards with
    // "Close" unless `act` closed it.
    void open(ProbedScript &script, const FormCase &c, const std::function<void(ClinicalDocumentForm &)> &act)
    {
        // The handler is queued before the menu item is triggered, because it runs while trigger()
        // is still at work. When open() returns the form is done with, and the test can check what
        // the handler left in its own variables.
        script.expectDialog<ClinicalDocumentForm>([&](ClinicalDocumentForm &form) {
            QCOMPARE(form.objectName(), QString::fromLatin1(c.form));
            act(form);
            // A successful save, print or delete has already closed the form. Otherwise "Close"
            // ends it, also when a failed check made `act` return early.
            if (form.isVisible())
                button(form, 0)->click();
        });
        m_window->menuItem(QString::fromLatin1(c.menu))->trigger();
    }

    // Queues the print viewer: its title is checked and it is dismissed, so that the print can
    // finish. With a `dump` the pages are written there; the string must live until the viewer has
    // been shown.
    static void expectViewer(ProbedScript &script, const FormCase &c, QString *dump = nullptr)
    {
        script.expectDialog<reports::frmReportMedicationsheet>([&c, dump](reports::frmReportMedicationsheet &viewer) {
            QCOMPARE(viewer.windowTitle(), QString::fromLatin1(c.caption));
            // The pages are taken while the viewer is open, from the report that is current at
            // that moment.
            if (dump)
                *dump = reports::CurrentReport()->pages(core::connection())->dump();
            viewer.reject();
        });
    }

    // The safety checklist requires its procedure: typed where the form needs it.
    static void giveProcedure(ClinicalDocumentForm &form, int which)
    {
        // Types only into an empty box, so a stored procedure is kept. Lower case is typed on
        // purpose: the save test then shows that the box does not change it.
        if (which == Safety && box(form, "txtPx_1")->text().trimmed().isEmpty())
            QTest::keyClicks(box(form, "txtPx_1"), QStringLiteral("appendectomy"));
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        // With the server's clock standing still, the pickers and the stored moments can be
        // compared for equality.
        m_db.conn().setFixedServerTime(Now);
        // The session is shared by the whole program, so user and patient are set afresh here and
        // a test may change them without touching the next one.
        core::Session &s = core::session();
        // RN100 is the session's user. Several tests sign as RN200 instead, which shows that a
        // record carries the user who validated and not the one who is logged in.
        s.CurrentUser = {QStringLiteral("RN100"), QStringLiteral("CRUZ, ANA"), QStringLiteral("AC"), QStringLiteral("29")};
        // Each user's code is the name followed by "code", as in "RN100code"; the validations
        // queued in the tests rely on it.
        for (const char *user : {"RN100", "RN200"})
            QVERIFY(validation::addUser(m_db, QLatin1String(user), QLatin1String(user) + QStringLiteral("code")));
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                            {{QStringLiteral("HospNum"), QStringLiteral("100001")}, {QStringLiteral("LastName"), QStringLiteral("Reyes")},
                             {QStringLiteral("FirstName"), QStringLiteral("Teresa")}, {QStringLiteral("MiddleName"), QStringLiteral("Lopez")},
                             {QStringLiteral("Sex"), QStringLiteral("F")}, {QStringLiteral("BirthDate"), QDate(1996, 12, 10)}}));
        // 29 at admission, 30 today.
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                            {{QStringLiteral("IDNum"), Admission}, {QStringLiteral("HospNum"), QStringLiteral("100001")},
                             {QStringLiteral("RoomID"), QStringLiteral("204")},
                             {QStringLiteral("AdmDate"), QStringLiteral("2026-12-01 08:00:00")}}));
        // Names are stored in mixed case, so a box filled by a search can be told from one that
        // was typed in and upper-cased.
        for (const auto &[code, last, first] : {std::tuple{"D001", "Castillo", "Roberto"}, std::tuple{"D002", "Santos", "Maria"}})
            QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoDoctor"), {{QStringLiteral("DoctorID"), QLatin1String(code)},
                                                                            {QStringLiteral("LastName"), QLatin1String(last)},
                                                                            {QStringLiteral("FirstName"), QLatin1String(first)}}));
        core::sharedComponents().CodeSearch =
            components::CreateComponentAs<components::clsCodeSearch>(QStringLiteral("Drelbix.clsCodeSearch"));
        core::sharedComponents().CodeSearch->setConnection(m_db.conn());
        // The context keeps a pointer to the connection, so it is set after the database is open.
        reports::setContext({&m_db.conn(), QStringLiteral("Northfield General"), QStringLiteral("8 Harbor Road, Northfield"), nullptr});

        // The forms' opening values come from here and not from the rows above, which is why the
        // print test can change the master row and tell the two sources apart.
        core::PatientContext &p = s.CurrentPatient;
        p.IdNum = Admission;
        p.HospNum = QStringLiteral("100001");
        p.PatientName = QStringLiteral("REYES, TERESA LOPEZ");
        p.Sex = QStringLiteral("F");
        p.RoomID = QStringLiteral("204");
        p.AttendingDoctor = QStringLiteral("FLORES, CARMELA");
        nursing_documents::registerNursingDocumentsScreens();
        m_window = std::make_unique<shell::mdiORMenu>();
    }

    // Undoes init() in reverse: the window and the search go while the connection they work with
    // is still open. Runs after a failed test too.
    void cleanup()
    {
        m_window.reset();
        core::sharedComponents().CodeSearch.reset();
        m_db.close();
    }

    // A new document shows the opener's values only; saved untouched it stores every list of its
    // group's size, all "N" or all "0", and the pickers at the server's clock.
    void anUntouchedFormSavesItsEmptyLists_data() { formsAsRows(); }
    void anUntouchedFormSavesItsEmptyLists()
    {
        const FormCase &c = formCase();
        const int w = which();
        ProbedScript script;
        bool closed = false;
        open(script, c, [&](ClinicalDocumentForm &form) {
            QCOMPARE(form.windowTitle(), QString::fromLatin1(c.caption == QLatin1String("Nurse Pre-Operative Checklist")
                                                                  ? "Nurse Pre-Operative Checklist Entry"
                                                                  : c.caption));
            QVERIFY(!form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
            QVERIFY(!form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
            // The labor room form has a name box of its own; the other three show the patient in
            // txtPx_0.
            const QString name = w == LaborRoom ? QStringLiteral("txtPName") : QStringLiteral("txtPx_0");
            QCOMPARE(box(form, name)->text(), QStringLiteral("REYES, TERESA LOPEZ"));
            QVERIFY(box(form, name)->isReadOnly());
            if (w == PreOp || w == PreAnes) {
                QCOMPARE(box(form, "txtPx_3")->text(), QStringLiteral("204"));
                QCOMPARE(box(form, "txtPx_1")->text(), QString());
                // A new document leaves the pair blank, neither YES nor NO, and a blank button is
                // saved as "N".
                QVERIFY(!child<QRadioButton>(form, "optYesNo_0")->isChecked());
            }
            if (w == Safety) {
                QCOMPARE(box(form, "txtPx_2")->text(), Admission);
                QCOMPARE(box(form, "txtPx_4")->text(), QStringLiteral("100001"));
                // The patient's boxes are already filled, so typing starts at the procedure.
                QCOMPARE(form.focusWidget(), box(form, "txtPx_1"));
            }
            if (w == LaborRoom) {
                QCOMPARE(box(form, "txtPhysician")->text(), QStringLiteral("FLORES, CARMELA"));
                QCOMPARE(box(form, "txtWard")->text(), QStringLiteral("204"));
                QCOMPARE(form.focusWidget(), box(form, "txtGravida"));
                // On a new document both pairs of pickers are on, although the box is unchecked.
                // They are switched when the box is clicked or when a stored record is shown.
                for (const char *picker : {"dtpDateLR", "dtpTimeLR", "dtpDateDR", "dtpTimeDR"})
                    QVERIFY(child<QWidget>(form, QLatin1String(picker))->isEnabled());
                QVERIFY(!child<QCheckBox>(form, "Check1")->isChecked());
            }
            // Without a procedure the safety checklist would refuse the save, and the validation
            // queued next would not come.
            giveProcedure(form, w);
            // Queued in the order they appear: the user signs first, and the message follows once
            // the record is stored.
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("RN100code"));
            script.expectMessage(QString::fromLatin1(c.saved), QString::fromLatin1(c.savedTitle), ui::Icon::Information);
            button(form, 1)->click();
            // Read inside the handler, where the form is at hand; the test checks it after open()
            // has returned.
            closed = !form.isVisible();
        });
        QVERIFY(script.done());
        QVERIFY(closed);
        QCOMPARE(rows(c), 1);
        QCOMPARE(stored(c, QStringLiteral("UserID")).toString(), QStringLiteral("RN100"));
        // A Null and an empty string both come out as an empty text here, so comparisons with
        // QString() do not tell them apart. Where the difference counts, the tests ask isNull() of
        // the stored value.
        const auto text = [&](const char *column) { return stored(c, QLatin1String(column)).toString(); };
        const auto moment = [&](const char *column) { return db::value::dateTime(stored(c, QLatin1String(column))); };
        const QDateTime atNow(Now.date(), Now.time());
        switch (w) {
        case PreOp:
            // Forty items are the buttons of twenty YES/NO lines. The list is saved at full length
            // even when nothing is answered.
            QCOMPARE(text("YesNo"), repeated("N", 40));
            QCOMPARE(text("Remarks"), repeated("", 22));
            QCOMPARE(text("Medicine"), repeated("", 4));
            QCOMPARE(text("Dose"), repeated("", 4));
            QCOMPARE(text("\"Time\""), repeated("", 4));
            QCOMPARE(text("Signs"), repeated("", 5));
            QCOMPARE(text("Surgeon"), QString());
            break;
        case PreAnes:
            // Sixty-eight buttons make thirty-four lines, which agrees with the thirty-four
            // remarks that follow.
            QCOMPARE(text("YesNo"), repeated("N", 68));
            QCOMPARE(text("Remarks"), repeated("", 34));
            QCOMPARE(text("OtherBoxes"), repeated("", 8));
            break;
        case Safety:
            QCOMPARE(text("ChkBoxes"), repeated("0", 30));
            // No box of the checklist filters typing.
            QCOMPARE(text("Operation"), QStringLiteral("appendectomy"));
            QCOMPARE(moment("SignIn"), atNow);
            QCOMPARE(moment("TimeOut"), atNow);
            QCOMPARE(moment("SignOut"), atNow);
            break;
        default:
            QCOMPARE(moment("DTAdmittedLR"), atNow);
            // The box was left unchecked, so the labor-room moment is kept and this one is Null,
            // even though its pickers were on.
            QVERIFY(stored(c, QStringLiteral("DTAdmittedDR")).isNull());
            QCOMPARE(text("HospNum"), QStringLiteral("100001"));
            QCOMPARE(text("Gravida"), QString());
            break;
        }
    }

    // A stored record fills the form by the reading's rules; saved again unchanged, the lists are
    // those the form shows (the surplus medicine dropped, the pair's later "Y" kept).
    void opensOnTheStoredRecord_data() { formsAsRows(); }
    void opensOnTheStoredRecord()
    {
        const FormCase &c = formCase();
        const int w = which();
        QVERIFY(storeRecord(w));
        ProbedScript script;
        open(script, c, [&](ClinicalDocumentForm &form) {
            checkStoredShown(form, w);
            // The second user signs, so the UserID checked below can come neither from the stored
            // record nor from the session.
            validation::expectValidation(script, QStringLiteral("RN200"), QStringLiteral("RN200code"));
            script.expectMessage(QString::fromLatin1(c.saved), QString::fromLatin1(c.savedTitle), ui::Icon::Information);
            button(form, 1)->click();
        });
        QVERIFY(script.done());
        // Still one row: saving over a stored record does not add a second one.
        QCOMPARE(rows(c), 1);
        QCOMPARE(stored(c, QStringLiteral("UserID")).toString(), QStringLiteral("RN200"));
        if (w == PreOp) {
            // Stored Y, Y, Y, N comes back as N, Y, Y, N, because the first pair can hold one mark
            // only. The other 36 items fill the list up to its 40.
            QCOMPARE(stored(c, QStringLiteral("YesNo")).toString(), QStringLiteral(":;N:;Y:;Y:;N") + repeated("N", 36));
            QCOMPARE(stored(c, QStringLiteral("Medicine")).toString(), QStringLiteral(":;M1:;M2:;M3:;M4"));
            // The three stored remarks and nineteen empty ones make up the twenty-two of the form.
            QCOMPARE(stored(c, QStringLiteral("Remarks")).toString(), QStringLiteral(":;O'BRIEN SIGNED:;:;PREPPED") + repeated("", 19));
        }
        if (w == LaborRoom) {
            // Opening showed the server's clock in the labor-room pickers, but with the box
            // checked that value is not saved.
            QVERIFY(stored(c, QStringLiteral("DTAdmittedLR")).isNull());
            QCOMPARE(db::value::dateTime(stored(c, QStringLiteral("DTAdmittedDR"))), QDateTime(QDate(2026, 12, 20), QTime(13, 5)));
        }
        // The sign-out was Null and its pickers showed the server's clock, so an unchanged save
        // turns the Null into that moment.
        if (w == Safety)
            QCOMPARE(db::value::dateTime(stored(c, QStringLiteral("SignOut"))), QDateTime(Now.date(), Now.time()));
    }

    // No user: the question; Yes shows the dialog again, No saves nothing and the form stays with its
    // entries. Then a user signs and the record is saved.
    void theValidationLoopAsksUntilNoOrAUser_data() { formsAsRows(); }
    void theValidationLoopAsksUntilNoOrAUser()
    {
        const FormCase &c = formCase();
        const int w = which();
        const QString question = saveQuestion(c);
        ProbedScript script;
        open(script, c, [&](ClinicalDocumentForm &form) {
            giveProcedure(form, w);
            // First click on save: cancelled, asked, Yes; then a wrong code, which leads to the
            // same question as a cancel; then No, which ends the loop.
            validation::expectValidationCancelled(script);
            script.expectMessage(question, Confirmation, ui::Icon::Question, QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No);
            validation::expectRefusedValidation(script, QStringLiteral("RN100"), QStringLiteral("wrong"));
            script.expectMessage(question, Confirmation, ui::Icon::Question, QMessageBox::No, QMessageBox::Yes | QMessageBox::No);
            button(form, 1)->click();
            // After No the form is still open and nothing is stored, so the same form can go
            // through a second save.
            QVERIFY(form.isVisible());
            QCOMPARE(rows(c), 0);

            // Second click: one cancel answered with Yes, then RN200 signs and the record is
            // saved.
            validation::expectValidationCancelled(script);
            script.expectMessage(question, Confirmation, ui::Icon::Question, QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No);
            validation::expectValidation(script, QStringLiteral("RN200"), QStringLiteral("RN200code"));
            script.expectMessage(QString::fromLatin1(c.saved), QString::fromLatin1(c.savedTitle), ui::Icon::Information);
            button(form, 1)->click();
        });
        QVERIFY(script.done());
        QCOMPARE(rows(c), 1);
        QCOMPARE(stored(c, QStringLiteral("UserID")).toString(), QStringLiteral("RN200"));
    }

    // "Delete": No stops; a cancelled validation stops silently; then the record goes with its log row,
    // the message comes after both are committed and the form closes. Without a record the same.
    void deleteRemovesTheRecordWithItsLogRow_data() { formsWithAndWithoutRecord(); }
    void deleteRemovesTheRecordWithItsLogRow()
    {
        const FormCase &c = formCase();
        QFETCH(bool, withRecord);
        // All four documents are stored for the admission, not just the one under test, so the end
        // of the test can show that the other three tables were left alone.
        if (withRecord)
            for (int i = 0; i < formCases().size(); ++i)
                QVERIFY(storeRecord(i));
        const QString question = QString::fromLatin1(c.deleteQuestion);
        const QString deleted = QString::fromLatin1(c.deleted);
        // Stays at -1 if the message does not come, which cannot be taken for a count of rows.
        int logRowsWhenSaid = -1;
        ProbedScript script;
        // Counts the log rows while the message is being shown. A log row written only after the
        // message would give 0 here.
        script.probe = [&](const ui::MessageRequest &r) {
            if (r.text == deleted)
                logRowsWhenSaid = m_db.count(QStringLiteral("STATION..tbStationLogs"));
        };
        bool closed = false;
        open(script, c, [&](ClinicalDocumentForm &form) {
            // First click: No ends it at once, before a validation is asked for.
            script.expectMessage(question, Confirmation, ui::Icon::Question, QMessageBox::No, QMessageBox::Yes | QMessageBox::No);
            button(form, 3)->click();
            // Second click: Yes, but nobody signs. Unlike the save, the cancelled validation is
            // not followed by a question.
            script.expectMessage(question, Confirmation, ui::Icon::Question, QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No);
            validation::expectValidationCancelled(script);
            button(form, 3)->click();
            QVERIFY(form.isVisible());
            // Neither attempt may have touched the record or the log.
            QCOMPARE(rows(c), withRecord ? 1 : 0);
            QVERIFY(logs().isEmpty());

            // Third click: Yes and a valid user, the one way through to the delete.
            script.expectMessage(question, Confirmation, ui::Icon::Question, QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No);
            validation::expectValidation(script, QStringLiteral("RN200"), QStringLiteral("RN200code"));
            script.expectMessage(deleted, Notification, ui::Icon::Information);
            button(form, 3)->click();
            closed = !form.isVisible();
        });
        QVERIFY(script.done());
        QVERIFY(closed);
        QCOMPARE(logRowsWhenSaid, 1);
        QCOMPARE(rows(c), 0);
        // One log row in both kinds of run: it is written even when there was no record to delete.
        // It names RN200, who signed, not the session's RN100.
        QCOMPARE(logs(), QStringList{Admission + u'|' + QLatin1String(c.remark) + QStringLiteral("|RN200|OR")});
        for (const FormCase &other : formCases())
            if (QLatin1String(other.table) != QLatin1String(c.table))
                QCOMPARE(rows(other), withRecord ? 1 : 0);
    }

    // "Print" saves and shows the template in the viewer without the save message, and the form
    // closes. The prints are compared with their references: the checklist has answers in both columns
    // and remarks; the evaluation prints the names read at print and the age at admission.
    void printSavesAndShowsTheDocument_data() { formsAsRows(); }
    void printSavesAndShowsTheDocument()
    {
        const FormCase &c = formCase();
        const int w = which();
        QVERIFY(storeRecord(w));
        // The names printed are those of the master row at print, not of the opener.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET MiddleName = 'Luna' WHERE HospNum = '100001'")));
        QString dump;
        ProbedScript script;
        bool closed = false;
        open(script, c, [&](ClinicalDocumentForm &form) {
            // Typed just before printing, so the reference also covers an entry that was not yet
            // stored when "Print" was clicked.
            if (w == PreOp)
                QTest::keyClicks(box(form, "txtRemarks_5"), QStringLiteral("clean gown"));
            if (w == LaborRoom)
                QTest::keyClicks(box(form, "txtPara"), QStringLiteral("0"));
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("RN100code"));
            // The viewer is queued straight after the validation, with no save message between
            // them.
            expectViewer(script, c, &dump);
            button(form, 2)->click();
            closed = !form.isVisible();
        });
        QVERIFY(script.done());
        QVERIFY(closed);
        // RN100 in place of the stored RN000 proves that the print saved the record first.
        QCOMPARE(stored(c, QStringLiteral("UserID")).toString(), QStringLiteral("RN100"));
        // The dump was filled by the viewer's handler. The reference is looked up by the form's
        // short name in the test's source directory.
        QVERIFY(matchesReference(dump, QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), QString::fromLatin1(c.reference)));
    }

    // A save the database refuses: the checklist tells the description alone in a "Warning" box, the
    // others the common error box; the form stays open with its entries and nothing is stored. The
    // labor room form is told like the others.
    void aFailedSaveIsToldAndKeepsTheForm_data() { formsAsRows(); }
    void aFailedSaveIsToldAndKeepsTheForm()
    {
        const FormCase &c = formCase();
        const int w = which();
        // An existing record is needed: its RN000 is what shows at the end that the refused save
        // changed nothing.
        QVERIFY(storeRecord(w));
        ProbedScript script;
        open(script, c, [&](ClinicalDocumentForm &form) {
            giveProcedure(form, w);
            // The labor room form has no txtPx_1, so the extra letter goes into another box that
            // is filled from the record.
            const QString typed = w == LaborRoom ? QStringLiteral("txtNotified") : QStringLiteral("txtPx_1");
            QTest::keyClicks(box(form, typed), QStringLiteral("X"));
            // The fault is set once the user has signed. Set earlier, it would hit the reading of
            // the record or the check of the user instead of the save. From the first statement
            // on, everything fails until clearFault().
            validation::expectValidationThen(script, QStringLiteral("RN200"), QStringLiteral("RN200code"),
                                             [this] { m_db.conn().failStatement(1, db::Fault::FromThenOn); });
            // The checklist's own box is answered by ProbedScript and kept in `warnings`, so
            // nothing is queued for it.
            if (w != PreOp)
                script.expectErrorBox();
            button(form, 1)->click();
            // Cleared here because the checks after the dialog read the database over the same
            // connection.
            m_db.conn().clearFault();
            QVERIFY(form.isVisible());
            // The typed X is still at the end of the box, so the form was not read again from the
            // record.
            QVERIFY(box(form, typed)->text().endsWith(u'X'));
        });
        QVERIFY(script.done());
        QCOMPARE(script.warnings.size(), w == PreOp ? 1 : 0);
        // The description comes first in the text, with no heading of the program's own before it.
        if (w == PreOp)
            QVERIFY2(script.warnings.first().startsWith(QStringLiteral("Injected fault")), qPrintable(script.warnings.first()));
        QCOMPARE(stored(c, QStringLiteral("UserID")).toString(), QStringLiteral("RN000"));
    }

    // A database error while the record is read: the common error box, and the form is never shown.
    void anErrorWhileOpeningShowsNoForm_data() { formsAsRows(); }
    void anErrorWhileOpeningShowsNoForm()
    {
        const FormCase &c = formCase();
        ProbedScript script;
        // Only the error box is queued. open() is not used here, as it would also queue the form
        // that must not appear.
        script.expectErrorBox();
        // Set before the menu item is triggered, so the first statement the opening sends already
        // fails.
        m_db.conn().failStatement(1, db::Fault::FromThenOn);
        m_window->menuItem(QString::fromLatin1(c.menu))->trigger();
        m_db.conn().clearFault();
        QVERIFY(script.done());
    }

    // The safety checklist: blanks for the procedure refuse before any question; the time-out is on
    // the sign-in's date.
    void theSafetyChecklistRequiresItsProcedureAndDatesTheTimeOutOnTheSignIn()
    {
        const FormCase &c = formCases().at(Safety);
        ProbedScript script;
        open(script, c, [&](ClinicalDocumentForm &form) {
            QTest::keyClicks(box(form, "txtPx_1"), QStringLiteral("   "));
            script.expectMessage(QStringLiteral("Please provide name of procedure."), Notification, ui::Icon::Information);
            // Clicked on "Print" rather than save, which shows that the procedure is required
            // there too.
            button(form, 2)->click();
            QCOMPARE(rows(c), 0);
            // The three blanks are still in the box, so its text is now "   Cholecystectomy". The
            // test for an empty procedure ignores them, but the stored text below keeps them.
            QTest::keyClicks(box(form, "txtPx_1"), QStringLiteral("Cholecystectomy"));
            // The last of the thirty boxes, so an item lost or shifted in the list would show at
            // its end.
            child<QCheckBox>(form, "Check1_29")->click();
            // Moving the sign-in back to 12/25 separates its date from the clock's 12/26;
            // otherwise the source of the time-out's date could not be told.
            child<QDateEdit>(form, "dtpDateSignIn")->setDate(Now.date().addDays(-1));
            child<QTimeEdit>(form, "dtpTimeOut")->setTime(QTime(14, 20, 5));
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("RN100code"));
            script.expectMessage(QString::fromLatin1(c.saved), QString::fromLatin1(c.savedTitle), ui::Icon::Information);
            button(form, 1)->click();
        });
        QVERIFY(script.done());
        QCOMPARE(stored(c, QStringLiteral("Operation")).toString(), QStringLiteral("   Cholecystectomy"));
        // The time 14:20:05 joined to the sign-in's 12/25, although the clock is at 12/26.
        QCOMPARE(db::value::dateTime(stored(c, QStringLiteral("TimeOut"))), QDateTime(Now.date().addDays(-1), QTime(14, 20, 5)));
        QCOMPARE(db::value::dateTime(stored(c, QStringLiteral("SignIn"))).date(), Now.date().addDays(-1));
        QCOMPARE(stored(c, QStringLiteral("ChkBoxes")).toString(), repeated("0", 29) + QStringLiteral(":;1"));
    }

    // "Adm to DR?" both ways: checked, the labor-room pickers are off and only the delivery-room moment
    // is kept; unchecked again at the next opening, the reverse.
    void adminToTheDeliveryRoomChoosesTheMomentKept()
    {
        const FormCase &c = formCases().at(LaborRoom);
        ProbedScript script;
        open(script, c, [&](ClinicalDocumentForm &form) {
            child<QCheckBox>(form, "Check1")->click();
            QVERIFY(!child<QDateEdit>(form, "dtpDateLR")->isEnabled());
            QVERIFY(!child<QTimeEdit>(form, "dtpTimeLR")->isEnabled());
            QVERIFY(child<QDateEdit>(form, "dtpDateDR")->isEnabled());
            // A moment other than the clock's, so the stored value can come only from these
            // pickers.
            child<QDateEdit>(form, "dtpDateDR")->setDate(QDate(2026, 12, 25));
            child<QTimeEdit>(form, "dtpTimeDR")->setTime(QTime(23, 40, 0));
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("RN100code"));
            script.expectMessage(QString::fromLatin1(c.saved), QString::fromLatin1(c.savedTitle), ui::Icon::Information);
            button(form, 1)->click();
        });
        QVERIFY(stored(c, QStringLiteral("DTAdmittedLR")).isNull());
        QCOMPARE(db::value::dateTime(stored(c, QStringLiteral("DTAdmittedDR"))), QDateTime(QDate(2026, 12, 25), QTime(23, 40)));
        open(script, c, [&](ClinicalDocumentForm &form) {
            QVERIFY(child<QCheckBox>(form, "Check1")->isChecked());
            QCOMPARE(child<QTimeEdit>(form, "dtpTimeDR")->time(), QTime(23, 40));
            // The second opening starts with the box checked by the stored record, so this click
            // unchecks it.
            child<QCheckBox>(form, "Check1")->click();
            QVERIFY(child<QDateEdit>(form, "dtpDateLR")->isEnabled());
            QVERIFY(!child<QDateEdit>(form, "dtpDateDR")->isEnabled());
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("RN100code"));
            script.expectMessage(QString::fromLatin1(c.saved), QString::fromLatin1(c.savedTitle), ui::Icon::Information);
            button(form, 1)->click();
        });
        QVERIFY(script.done());
        // The first save left this moment Null, so its pickers opened at the server's clock, and
        // that is what is saved now.
        QCOMPARE(db::value::dateTime(stored(c, QStringLiteral("DTAdmittedLR"))), QDateTime(Now.date(), Now.time()));
        QVERIFY(stored(c, QStringLiteral("DTAdmittedDR")).isNull());
        // A labor-room moment of the year 1900 (an older station's empty date) reads as none.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..tbLRForm SET DTAdmittedLR = '1900-01-01 00:00:00', "
                                         "DTAdmittedDR = '2026-12-24 06:00:00'")));
        open(script, c, [&](ClinicalDocumentForm &form) {
            // Both moments are filled in now, yet the box is checked and the labor-room pickers
            // show the clock's date, as they would for a Null.
            QVERIFY(child<QCheckBox>(form, "Check1")->isChecked());
            QCOMPARE(child<QDateEdit>(form, "dtpDateLR")->date(), Now.date());
            QCOMPARE(child<QDateEdit>(form, "dtpDateDR")->date(), QDate(2026, 12, 24));
        });
        QVERIFY(script.done());
    }

    // Item-list boxes take no separator: a typed "~", or ";" right after ":", is swallowed; a pasted one
    // is cleaned when the list is packed. Letters arrive upper-cased.
    void itemListBoxesTakeNoSeparator()
    {
        const FormCase &c = formCases().at(PreOp);
        ProbedScript script;
        open(script, c, [&](ClinicalDocumentForm &form) {
            QLineEdit *remark = box(form, "txtRemarks_0");
            QTest::keyClicks(remark, QStringLiteral("bp 120:;80~ok"));
            // The ";" goes because a ":" stands before it and the "~" wherever it is typed; the
            // ":" alone is harmless and stays.
            QCOMPARE(remark->text(), QStringLiteral("BP 120:80OK"));
            remark->setCursorPosition(0);
            // At the start no ":" stands before the ";", so it is accepted and the text begins
            // with it.
            QTest::keyClicks(remark, QStringLiteral(";"));
            remark->setCursorPosition(0);
            // The reverse case: a ":" typed in front of that ";" would complete the separator, so
            // it is swallowed and the text stays as it was.
            QTest::keyClicks(remark, QStringLiteral(":"));
            QCOMPARE(remark->text(), QStringLiteral(";BP 120:80OK"));
            // Setting the text sends no key events, so it stands in for a paste that gets past the
            // typing filter.
            box(form, "txtSigns_0")->setText(QStringLiteral("A:;B~C"));
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("RN100code"));
            script.expectMessage(QString::fromLatin1(c.saved), QString::fromLatin1(c.savedTitle), ui::Icon::Information);
            button(form, 1)->click();
        });
        QVERIFY(script.done());
        // The first separator is the list's own and the second ";" is the typed one. With this
        // remark and twenty-one empty ones the list has its twenty-two items.
        QCOMPARE(stored(c, QStringLiteral("Remarks")).toString(), QStringLiteral(":;;BP 120:80OK") + repeated("", 21));
        // "A:;B~C" is packed as "A:B-C": the ";" after the ":" is dropped and the "~" becomes "-".
        // The item therefore cannot break the list apart when it is read again.
        QCOMPARE(stored(c, QStringLiteral("Signs")).toString(), QStringLiteral(":;A:B-C") + repeated("", 4));
    }

    // The evaluation: the age at admission for the print (an out-patient visit's own date, nothing for
    // an admission no table holds); the boxes' limits; "2nd Page>>" does nothing.
    void thePreAnestheticAgeIsAtAdmission_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("age");
        // Born on 12/10/1996: an admission on 12/01/2026 falls before the birthday and gives 29,
        // the visit on 12/20/2026 after it and gives 30.
        QTest::newRow("in-patient") << Admission << "29";
        QTest::newRow("out-patient visit") << QStringLiteral("2612050B") << "30";
        QTest::newRow("unknown admission") << QStringLiteral("2612999") << "";
    }
    void thePreAnestheticAgeIsAtAdmission()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, age);
        // Stored in all three runs, also where another admission is current. Its hospital number
        // leads to the same master row and so to the same birth date.
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbOutPatient"),
                            {{QStringLiteral("IDNum"), QStringLiteral("2612050B")}, {QStringLiteral("HospNum"), QStringLiteral("100001")},
                             {QStringLiteral("AdmDate"), QStringLiteral("2026-12-20 08:00:00")}}));
        // Changed before the form opens, because the opening reads the current patient; init()
        // puts it back for the next row.
        core::session().CurrentPatient.IdNum = idNum;
        ProbedScript script;
        open(script, formCases().at(PreAnes), [&](ClinicalDocumentForm &form) {
            // The cast relies on the menu item opening this very class; open() has compared the
            // object name just before.
            QCOMPARE(static_cast<nursing_documents::frmPreAnesthetic &>(form).ageText(), age);
            QCOMPARE(box(form, "txtRemarks_33")->maxLength(), 254);
            QCOMPARE(box(form, "txtPx_4")->maxLength(), 50);
            QCOMPARE(box(form, "txtPx_5")->maxLength(), 50);
            QCOMPARE(box(form, "txtOperation")->maxLength(), 500);
            QTest::keyClicks(box(form, "txtPx_4"), QStringLiteral("8 am"));
            // Lower case stays here, unlike in the checklist, whose boxes upper-case what is
            // typed.
            QCOMPARE(box(form, "txtPx_4")->text(), QStringLiteral("8 am"));
            button(form, 4)->click();
            QVERIFY(form.isVisible());
        });
        QVERIFY(script.done());
        // The form was only looked at and closed, so nothing may be stored.
        QCOMPARE(rows(formCases().at(PreAnes)), 0);
    }

    // The doctor searches of the checklist: the trimmed box as criteria; a cancelled search keeps what
    // was typed, a pick names the doctor.
    void theDoctorSearchesNameTheirBoxes()
    {
        ProbedScript script;
        open(script, formCases().at(PreOp), [&](ClinicalDocumentForm &form) {
            // The box upper-cases the letters and keeps the blanks, giving " CAS "; the search
            // below gets "CAS".
            QTest::keyClicks(box(form, "txtPx_1"), QStringLiteral(" cas "));
            // Queued before the button is clicked, since the pick list opens and is answered
            // during the click.
            script.expectDialog<components::frmPickList>([](components::frmPickList &list) {
                QCOMPARE(list.searchText(), QStringLiteral("CAS"));
                list.reject();
            });
            child<QToolButton>(form, "cmdReqDoc")->click();
            // The cancelled search leaves the text with its blanks: the trimming applies to the
            // criteria, not to the box.
            QCOMPARE(box(form, "txtPx_1")->text(), QStringLiteral(" CAS "));
            script.expectDialog<components::frmPickList>([](components::frmPickList &list) {
                QVERIFY(list.selectCode(QStringLiteral("D002")));
                list.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
            });
            child<QToolButton>(form, "cmdRedAnes")->click();
            // The pick puts in last name, comma and first name as the doctor is stored, without
            // the upper-casing applied to typed text.
            QCOMPARE(box(form, "txtPx_2")->text(), QStringLiteral("Santos, Maria"));
        });
        QVERIFY(script.done());
    }
};

SURGIVANT_TEST_MAIN(tst_ClinicalDocumentForms)
#include "tst_ClinicalDocumentForms.moc"
