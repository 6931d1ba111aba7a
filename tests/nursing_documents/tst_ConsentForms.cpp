/*
 * Drives the four consent forms through the OR menu window against a test database, while a script
 * answers each dialog and message box. A table of form cases holds what differs between the
 * consents, and most tests pick their row through the data column "which". init() builds the
 * database, session, patient, search component and window afresh for each run, and open() triggers
 * the menu item, works in the form and closes it. Expectations must be queued in the script in the
 * order the boxes will come, before the click that raises them. The tests then read the tables
 * directly to see what was saved, kept or logged.
 */
#include "ConsentForm.h"
#include "ComponentFactory.h"
#include "ConsentTable.h"
#include "Connection.h"
#include "KeyFilter.h"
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
#include "frmReportMedicationsheet.h"
#include "mdiORMenu.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

using nursing_documents::ConsentForm;
using nursing_documents::ConsentTable;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
const QString InvalidUser = QStringLiteral("Invalid user information! \r\nDo you really want to save this transaction?");
// The one admission used here: init() stores it as a patient and puts it in the session, and
// storeConsents() and stored() use it as the key.
const QString Admission = QStringLiteral("2612001");
// The server's time in each test until a test moves it. It gives a form without a record its date,
// so the age shown there is 17.
const QDateTime Now(QDate(2026, 12, 26), QTime(9, 0));
// The record's own date and the other consents' date: the patient is 16, then 17.
const QDate RecordDate(2026, 12, 10);
// Lies after the patient's birthday on 20 December while RecordDate lies before it, so using the
// wrong consent's date changes the age by a year.
const QDate OtherDate(2026, 12, 24);

// A box the user types into (in lower case), the column it is stored in (upper case, as typed).
struct Box
{
    // Object name of the line edit, as box() looks it up.
    const char *name;
    // Goes through ConsentTable::sqlName before it is used in a statement. storeConsents() also
    // builds the stored sample text from it, such as "STORED WITNESS".
    const char *column;
    const char *typed;
};

// A required box and the refusal while it holds only blanks.
struct Check
{
    const char *box;
    // Compared with the text of the information box, so it must match the form's wording exactly.
    const char *message;
};

// One consent form as the tests see it: how it is opened, what is typed, what is refused and which
// texts come back. A new consent needs a row here, not a new test, as long as it behaves like the
// others.
struct FormCase
{
    const char *menu;
    const char *form;
    // Also serves as the identity of the case: tests compare this address to tell one consent from
    // another, so each row must point at a table object of its own.
    const ConsentTable *table;
    // The order matters at both ends: the refused insert is checked on the first box, and the
    // second save types its extra word into the last one. Each list therefore needs at least one
    // box.
    QList<Box> boxes;
    // In the order the form checks them. An empty list means that nothing is required, and the
    // field check test then expects a plain save instead.
    QList<Check> checks;
    // Object names in Tab order. The first one is where the walk along the focus chain starts, so
    // it must exist on the form.
    QStringList tabs;
    const char *caption;
    // Names two things: the reference the printed dump is compared with, and the template file,
    // with .rpt added, in the Reports folder.
    const char *reference;
    const char *question;
    // The message after a delete. The probe in the delete test recognises the box by this exact
    // text.
    const char *deleted;
    const char *remark;
    // Whether the form has dtpDate and its table the column DateSigned.
    bool dated = false;
    // Whether the form has txtMinor with the computed age. That box is not listed in boxes,
    // because the tests expect its text to be worked out and not read from a column.
    bool aged = false;
};

// Typed with blanks around it on purpose: the column is expected to hold "  MARIA SANTOS ", upper
// case but not trimmed.
const Box Witness{"txtWitness", "Witness", "  maria santos "};
const Box Reason{"txtReason", "Reason", "under sedation"};
const Box Representative{"txtRepresentative", "Representative", "pedro cruz"};
const Box Relation{"txtRelation", "Relation", "father"};
const Check Surgeon{"txtSurgeon", "Please provide name of surgeon."};
const Check Operation{"txtOperation", "Please provide procedure details."};
// The run of boxes about a minor that three of the forms share. txtMinor is a Tab stop although it
// is filled by the form.
const QStringList MinorTabs{"txtMinor", "txtReason", "txtRepresentative", "txtRelation"};
const QStringList ButtonTabs{"cmdButton0", "cmdButton1", "cmdButton2"};

// Returns a static list, so references to its rows stay valid after a test function or a helper
// has returned. Lambdas that run later rely on that.
const QList<FormCase> &formCases()
{
    // The order is fixed: some tests name a row by its index, 0 for surgical, 1 for regular
    // treatment, 2 for special treatment and 3 for sterilization. Inserting a row in the middle
    // would silently point them at another form.
    static const QList<FormCase> cases{
        {"mnuSurgicalTreatment", "frmSurgicalTreatment", &nursing_documents::surgicalAuthorizationTable(),
         {{"txtSurgeon", "Surgeon", "reyes, jose"}, {"txtOperation", "Operation", "appendectomy"},
          {"txtException", "Exception", "lidocaine"}, Witness, Reason, Representative, Relation},
         {Surgeon, Operation},
         QStringList{"txtSurgeon", "txtOperation", "txtException", "txtWitness", "dtpDate"} + MinorTabs + ButtonTabs,
         "Authorization for Surgical Treatment", "SurgicalTreatmentConsent",
         "Are you sure you want to delete Authorization record for this patient?",
         "Authorization for Surgical Treatment record deleted.", "Deleted Surgical Treatment Consent", true, true},
        {"mnuConsentTreatment", "frmTreatment", &nursing_documents::treatmentConsentTable(),
         {Witness, Reason, Representative, Relation},
         {},
         QStringList{"txtWitness", "dtpDate"} + MinorTabs + ButtonTabs,
         "Consent for Treatment", "RegularTreatmentConsent",
         "Are you sure you want to delete consent record for this patient?",
         "Consent for treatment record was deleted.", "Deleted Treatment Consent", true, true},
        {"mnuSpecialTreatment", "frmSpecialTreatment", &nursing_documents::specialTreatmentConsentTable(),
         {{"txtSurgeon", "Doctor", "reyes, jose"}, {"txtOperation", "Procedure", "blood transfusion"}, Witness, Reason,
          Representative, Relation},
         {Surgeon, Operation},
         QStringList{"txtSurgeon", "txtOperation", "txtWitness"} + MinorTabs + ButtonTabs,
         "Consent for Special Treatment", "SpecialTreatmentConsent",
         "Are you sure you want to delete consent record for this patient?",
         "Consent for Special Treatment record deleted.", "Deleted Special Treatment Consent", false, true},
        {"mnuSterilizationConsent", "frmSterilization", &nursing_documents::sterilizationConsentTable(),
         {{"txtOperation", "Procedure", "bilateral tubal ligation"}, {"txtSpouse", "ConsentingSpouse", "jun cruz"},
          {"txtAuthorized", "Authorized", "dr. lim"}, {"txtWitness", "Witness", "  maria santos "}},
         {{"txtOperation", "Please specify name of procedure."}},
         QStringList{"txtOperation", "txtSpouse", "txtAuthorized", "txtWitness"} + ButtonTabs,
         "Consent for Sterilization Procedure", "SterilizationConsent",
         "Are you sure you want to delete consent record for this patient?",
         "Consent for Sterilization Procedure record deleted.", "Deleted Sterilization Consent", false, false},
    };
    return cases;
}

// Runs a test once for each form, labelled with the form's object name. The column must be called
// "which", since formCase() fetches it by that name.
void formsAsRows()
{
    QTest::addColumn<int>("which");
    for (int i = 0; i < formCases().size(); ++i)
        QTest::newRow(formCases().at(i).form) << i;
}

// Runs a test twice for each form, with and without a stored consent, which makes eight runs for
// the four cases.
void formsWithAndWithoutRecord()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("withRecord");
    for (int i = 0; i < formCases().size(); ++i) {
        QTest::newRow(qPrintable(QLatin1String(formCases().at(i).form) + QStringLiteral(", none"))) << i << false;
        QTest::newRow(qPrintable(QLatin1String(formCases().at(i).form) + QStringLiteral(", stored"))) << i << true;
    }
}

// findChild gives null for an unknown name and the callers use the result at once, so a box
// renamed on the form must be renamed in the case table too.
QLineEdit *box(const QWidget &form, const char *name)
{
    return form.findChild<QLineEdit *>(QString::fromLatin1(name));
}

// The buttons are told apart by number: 0 is "Save/Print", 1 is "Close" and 2 is "Delete".
QPushButton *button(const QWidget &form, int index)
{
    return form.findChild<QPushButton *>(QStringLiteral("cmdButton%1").arg(index));
}

// What the user typed, as the upper-casing boxes show it.
QString shown(const Box &b)
{
    // Only the case changes; blanks stay, so "  maria santos " becomes "  MARIA SANTOS ".
    return QString::fromLatin1(b.typed).toUpper();
}

// The script, with a look at the database as each box comes up.
class ProbedScript : public MessageScript
{
public:
    // Optional: while it is empty, the script behaves as a plain MessageScript.
    std::function<void(const ui::MessageRequest &)> probe;

    QMessageBox::StandardButton message(QWidget *parent, const ui::MessageRequest &request) override
    {
        // The probe runs before the scripted answer is given, so it sees the database as it stands
        // while the box is up and before the form goes on.
        if (probe)
            probe(request);
        return MessageScript::message(parent, request);
    }
};

} // namespace

// The four consents, each opened from its Inquiry item for the current patient as the user does.
class tst_ConsentForms : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Made new in init() and dropped in cleanup(), so no form or menu state passes from one test
    // run to the next.
    std::unique_ptr<shell::mdiORMenu> m_window;

    const FormCase &formCase()
    {
        // QFETCH reads the current data row, so only tests whose _data function adds "which" may
        // call this.
        QFETCH(int, which);
        return formCases().at(which);
    }

    // Counts the whole table and not just the admission's rows, so a stray row under another key
    // is noticed as well.
    int rows(const FormCase &c) { return m_db.count(c.table->table); }
    QString stored(const FormCase &c, const QString &column)
    {
        // The key column is asked from the table object because the consents need not share one
        // name for it. The value comes back as text, with Null reading as an empty string.
        const QString key = c.table->keyColumn();
        return m_db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(ConsentTable::sqlName(column), c.table->table, key),
                           {Admission})
            .toString();
    }
    QStringList logs()
    {
        // Each log row becomes one string, for example "2612001|Deleted Treatment
        // Consent|RN200|OR", so a test can compare the whole log with a single list. Sorting by
        // StationLogID makes the order of the rows definite.
        QStringList rows;
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT Idnum, Remarks, UserID, StationID FROM STATION..tbStationLogs "
                                                            "ORDER BY StationLogID"));
        while (rs.next())
            rows << QStringList{rs.text(0), rs.text(1), rs.text(2), rs.text(3)}.join(u'|');
        return rows;
    }

    // A stored consent of every kind for the admission: the form's own on RecordDate, the others on
    // OtherDate, so that an age worked out at another consent's date would show.
    bool storeConsents(const FormCase &own)
    {
        for (const FormCase &c : formCases()) {
            // Compares addresses: own is normally a row of the same static list, so exactly one
            // case matches and gets RecordDate.
            const bool mine = c.table == own.table;
            const QDate date = mine ? RecordDate : OtherDate;
            // RN000 is not one of the users init() adds, so finding it after a test proves that
            // the stored row was left alone.
            QList<std::pair<QString, QVariant>> values{{c.table->keyColumn(), Admission},
                                                       {QStringLiteral("Transdate"), QDateTime(date, QTime(14, 30))},
                                                       {QStringLiteral("UserID"), QStringLiteral("RN000")}};
            if (c.dated)
                values.append({QStringLiteral("DateSigned"), date});
            for (const Box &b : c.boxes)
                values.append({QString::fromLatin1(b.column), QStringLiteral("STORED ") + QString::fromLatin1(b.column).toUpper()});
            // An age that fits neither date. If the form took this column instead of working the
            // age out, it would show 99 years and not 16.
            if (c.table == &nursing_documents::specialTreatmentConsentTable())
                values.append({QStringLiteral("MinorAge"), QStringLiteral("99 years")});
            QStringList columns, marks;
            db::Params params;
            // Columns, marks and parameters grow together, so the nth question mark always belongs
            // to the nth column.
            for (const auto &[column, value] : values) {
                columns << ConsentTable::sqlName(column);
                marks << QStringLiteral("?");
                params << value;
            }
            // Stops at the first insert that fails and returns false, which the callers check with
            // QVERIFY before they go on.
            if (!m_db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(c.table->table, columns.join(u','), marks.join(u',')),
                           params))
                return false;
        }
        return true;
    }

    // Opens the form from its Inquiry item; `act` works in it, and the form is closed afterwards
    // with "Close" unless `act` closed it.
    void open(ProbedScript &script, const FormCase &c, const std::function<void(ConsentForm &)> &act)
    {
        // Queued before the menu item is triggered, because the form comes up during trigger() and
        // the script must already know it. A failing QCOMPARE inside the lambda leaves only the
        // lambda, not the test function.
        script.expectDialog<ConsentForm>([&](ConsentForm &form) {
            QCOMPARE(form.objectName(), QString::fromLatin1(c.form));
            act(form);
            if (form.isVisible())
                button(form, 1)->click();
        });
        m_window->menuItem(QString::fromLatin1(c.menu))->trigger();
    }

    // Types every box of the form.
    static void typeAll(ConsentForm &form, const FormCase &c)
    {
        // Each box is cleared first, since the form may have opened on a stored record and the
        // keys would otherwise be added to its text.
        for (const Box &b : c.boxes) {
            box(form, b.name)->clear();
            QTest::keyClicks(box(form, b.name), QString::fromLatin1(b.typed));
        }
    }

    // "Save/Print" signed by `user`: the viewer shows the consent under its caption; its dump is kept.
    static void expectSaved(ProbedScript &script, const FormCase &c, const QString &user, QString *dump = nullptr)
    {
        // The password is the user's code with "code" added, as init() sets it up: RN100 signs
        // with "RN100code".
        validation::expectValidation(script, user, user + QStringLiteral("code"));
        // Queued after the validation because the viewer comes up only once somebody has signed.
        // The lambda runs after this function has returned, so it copies the pointer dump, and the
        // string behind it must live until the form is closed.
        script.expectDialog<reports::frmReportMedicationsheet>([&c, dump](reports::frmReportMedicationsheet &viewer) {
            QCOMPARE(viewer.windowTitle(), QString::fromLatin1(c.caption));
            // Taken while the viewer is open, when the current report is the consent just printed.
            if (dump)
                *dump = reports::CurrentReport()->pages(core::connection())->dump();
            // Closes the viewer, so that control returns to the form and the click on "Save/Print"
            // can finish.
            viewer.reject();
        });
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        // Makes the date on an empty form, the age and the stored Transdate the same on each run.
        // A test that needs a later save moves it on.
        m_db.conn().setFixedServerTime(Now);
        core::Session &s = core::session();
        // RN100 is logged on, but a save must carry the user who signs, which is why several tests
        // sign as RN200.
        s.CurrentUser = {QStringLiteral("RN100"), QStringLiteral("CRUZ, ANA"), QStringLiteral("AC"), QStringLiteral("29")};
        for (const char *user : {"RN100", "RN200"})
            QVERIFY(validation::addUser(m_db, QLatin1String(user), QLatin1String(user) + QStringLiteral("code")));
        // Born on 20 December 2009, the patient turns 17 on 20 December 2026: still 16 on
        // RecordDate (10 December), already 17 on OtherDate (24 December) and at Now (26
        // December).
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                            {{QStringLiteral("HospNum"), QStringLiteral("100001")}, {QStringLiteral("LastName"), QStringLiteral("Cruz")},
                             {QStringLiteral("FirstName"), QStringLiteral("Ana")}, {QStringLiteral("BirthDate"), QDate(2009, 12, 20)}}));
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                            {{QStringLiteral("IDNum"), Admission}, {QStringLiteral("HospNum"), QStringLiteral("100001")},
                             {QStringLiteral("AdmDate"), QStringLiteral("2026-12-01 08:00:00")}}));
        // Two doctors, of whom only Castillo matches "CAS", so a single row in the pick list shows
        // that the search really filtered.
        for (const auto &[code, last, first] : {std::tuple{"D001", "Castillo", "Roberto"}, std::tuple{"D002", "Santos", "Maria"}})
            QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoDoctor"), {{QStringLiteral("DoctorID"), QLatin1String(code)},
                                                                            {QStringLiteral("LastName"), QLatin1String(last)},
                                                                            {QStringLiteral("FirstName"), QLatin1String(first)}}));
        core::sharedComponents().CodeSearch =
            components::CreateComponentAs<components::clsCodeSearch>(QStringLiteral("Drelbix.clsCodeSearch"));
        // The search component works on the test's own connection, so it must be dropped before
        // the database closes.
        core::sharedComponents().CodeSearch->setConnection(m_db.conn());
        // The reports get a pointer to the test connection, so they print from the same data that
        // the forms have just saved.
        reports::setContext({&m_db.conn(), QStringLiteral("Northfield General"), QStringLiteral("8 Harbor Road, Northfield"), nullptr});

        // What the menu hands to a form as it opens. Tests may still change it after init(), as
        // two of them do with the admission number and the address, provided they do so before
        // open().
        core::PatientContext &p = s.CurrentPatient;
        p.IdNum = Admission;
        p.HospNum = QStringLiteral("100001");
        p.PatientName = QStringLiteral("CRUZ, ANA");
        p.Sex = QStringLiteral("F");
        p.PatientAddress = QStringLiteral("10 Mabini St., Poblacion, Northfield");
        nursing_documents::registerNursingDocumentsScreens();
        m_window = std::make_unique<shell::mdiORMenu>();
    }

    void cleanup()
    {
        // The window and the search component go first, because both were set up for the
        // connection that is closed last.
        m_window.reset();
        core::sharedComponents().CodeSearch.reset();
        m_db.close();
    }

    // A frameless white dialog in the middle of the screen; the boxes in their tab order, each typing
    // in upper case, the patient's name locked.
    void eachFormLooksAndTypesAsItsStation_data() { formsAsRows(); }
    void eachFormLooksAndTypesAsItsStation()
    {
        const FormCase &c = formCase();
        ProbedScript script;
        open(script, c, [&](ConsentForm &form) {
            QVERIFY(form.windowFlags().testFlag(Qt::FramelessWindowHint));
            QCOMPARE(form.palette().color(QPalette::Window), QColor(Qt::white));
            // Allows one pixel of rounding in each direction: a form of odd size cannot sit
            // exactly on the centre of an even screen, and 1 + 1 gives the distance of 2.
            QVERIFY((form.geometry().center() - form.screen()->availableGeometry().center()).manhattanLength() <= 2);
            QVERIFY(box(form, "txtPx")->isReadOnly());
            QCOMPARE(box(form, "txtPx")->text(), QStringLiteral("CRUZ, ANA"));

            // The widgets Tab stops at, in the form's focus chain from the first box.
            QWidget *first = form.findChild<QWidget *>(c.tabs.first());
            QStringList order;
            // Walks the chain, which is a ring, until it returns to the first box. Hidden widgets,
            // those that Tab does not reach and Qt's own inner ones, such as the date box's line
            // edit, are passed over. The walk also ends once one name too many is found: with 9
            // expected stops it gives up at 10, and the comparison fails.
            QWidget *w = first;
            do {
                if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(&form)
                    && !w->objectName().startsWith(QLatin1String("qt_")))
                    order << w->objectName();
                w = w->nextInFocusChain();
            } while (w != first && order.size() <= c.tabs.size());
            QCOMPARE(order, c.tabs);

            for (const Box &b : c.boxes) {
                // Sent as key strokes, so the text takes the same way through the box as a user's
                // typing.
                QTest::keyClicks(box(form, b.name), QString::fromLatin1(b.typed));
                QCOMPARE(box(form, b.name)->text(), shown(b));
            }
            if (c.aged) {
                // One line of the frame speaks of the minor, and the box stands on its blank.
                QList<QLabel *> lines;
                // Looks for both ends of the sentence, so a line split over two labels would count
                // as 2 and fail the check below.
                for (QLabel *label : form.findChild<QGroupBox *>(QStringLiteral("Frame1"))->findChildren<QLabel *>())
                    if (label->text().contains(QLatin1String("minor")) || label->text().contains(QLatin1String("of age")))
                        lines << label;
                QCOMPARE(lines.size(), 1);
                QCOMPARE(lines.first()->text(), QStringLiteral("Patient is a minor ______________________ of age."));
                // Label and box may have different parents, so both rectangles are mapped to the
                // form before they are compared.
                const QRect line(lines.first()->mapTo(&form, QPoint(0, 0)), lines.first()->size());
                QLineEdit *minor = box(form, "txtMinor");
                const QRect onForm(minor->mapTo(&form, QPoint(0, 0)), minor->size());
                QVERIFY(line.contains(onForm.center()));
                // The box must start after the printed words and, by the next check, end before
                // "of age.", so that it covers the blank and hides no text.
                QVERIFY(onForm.left() >= line.left() + lines.first()->fontMetrics().horizontalAdvance(QStringLiteral("Patient is a minor")));
                QVERIFY(onForm.right() <= line.right() - lines.first()->fontMetrics().horizontalAdvance(QStringLiteral("of age.")));
                // Shows that the computed age can still be edited and that only typed letters turn
                // to upper case: "17 years" keeps its small letters and gains " X".
                QTest::keyClicks(box(form, "txtMinor"), QStringLiteral(" x"));
                QCOMPARE(box(form, "txtMinor")->text(), QStringLiteral("17 years X"));
            }
        });
        QVERIFY(script.done());
        // Typing and then closing must not write anything.
        QCOMPARE(rows(c), 0);
    }

    // Without a record: empty boxes, the server's date, the age at that date. With one: its texts,
    // its date signed, and the age at the record's own date (never another consent's, nor the minor
    // box stored with a special consent).
    void opensOnTheAdmissionsRecord_data() { formsWithAndWithoutRecord(); }
    void opensOnTheAdmissionsRecord()
    {
        const FormCase &c = formCase();
        QFETCH(bool, withRecord);
        // Stores the other consents as well, all dated OtherDate, so a form that reads the wrong
        // table would show 17 years instead of 16.
        if (withRecord)
            QVERIFY(storeConsents(c));
        ProbedScript script;
        open(script, c, [&](ConsentForm &form) {
            for (const Box &b : c.boxes)
                QCOMPARE(box(form, b.name)->text(),
                         withRecord ? QStringLiteral("STORED ") + QString::fromLatin1(b.column).toUpper() : QString());
            if (c.dated)
                QCOMPARE(form.findChild<QDateEdit *>(QStringLiteral("dtpDate"))->date(), withRecord ? RecordDate : Now.date());
            if (c.aged)
                QCOMPARE(box(form, "txtMinor")->text(), withRecord ? QStringLiteral("16 years") : QStringLiteral("17 years"));
        });
        QVERIFY(script.done());
    }

    // A database error while the form opens: the surgical consent does not open, the error box says
    // why; the sterilization consent says it itself and opens with what it holds.
    void anErrorWhileOpening_data()
    {
        QTest::addColumn<int>("which");
        // The numbers are indexes into formCases(), the first row and the last.
        QTest::newRow("frmSurgicalTreatment") << 0;
        QTest::newRow("frmSterilization") << 3;
    }
    void anErrorWhileOpening()
    {
        const FormCase &c = formCase();
        const bool opens = c.table == &nursing_documents::sterilizationConsentTable();
        QVERIFY(storeConsents(c));
        ProbedScript script;
        // Expected ahead of the form, since the sterilization consent reports the error before it
        // shows itself.
        script.expectErrorBox();
        // Makes the next statement on the connection fail, which is the first one the opening form
        // runs. It is set after storeConsents(), whose own inserts would otherwise use it up.
        m_db.conn().failStatement(1);
        if (opens) {
            open(script, c, [&](ConsentForm &form) {
                // Cleared while the form is up, so that nothing done from here on can run into the
                // fault.
                m_db.conn().clearFault();
                QCOMPARE(box(form, "txtOperation")->text(), QString());
                QCOMPARE(box(form, "txtPx")->text(), QString());
            });
        } else {
            m_window->menuItem(QString::fromLatin1(c.menu))->trigger();
        }
        m_db.conn().clearFault();
        QVERIFY(script.done());
    }

    // Blanks only in a required box: its refusal, in order, and nothing asked or written. The
    // treatment consent requires nothing: all boxes empty, it is saved and printed.
    void theFieldChecksComeInOrder_data() { formsAsRows(); }
    void theFieldChecksComeInOrder()
    {
        const FormCase &c = formCase();
        ProbedScript script;
        open(script, c, [&](ConsentForm &form) {
            // All required boxes are blanked before the first click, so the order of the refusals
            // comes from the form and not from the order of filling.
            for (const Check &check : c.checks)
                box(form, check.box)->setText(QStringLiteral("   "));
            // Each refusal is answered by filling just that box, which lets the next click reach
            // the next check. For the surgical consent, click one names the surgeon and click two
            // the operation; there is no third click, so no validation comes up.
            for (const Check &check : c.checks) {
                script.expectMessage(QString::fromLatin1(check.message), Notification, ui::Icon::Information);
                button(form, 0)->click();
                QTest::keyClicks(box(form, check.box), QStringLiteral("given"));
            }
            QCOMPARE(rows(c), 0);
            if (c.checks.isEmpty()) {
                expectSaved(script, c, QStringLiteral("RN100"));
                button(form, 0)->click();
            }
        });
        QVERIFY(script.done());
        if (c.checks.isEmpty()) {
            QCOMPARE(rows(c), 1);
            QCOMPARE(stored(c, QStringLiteral("Witness")), QString());
            QCOMPARE(stored(c, QStringLiteral("UserID")), QStringLiteral("RN100"));
        }
    }

    // The special consent opens without a patient: nothing found, and "Save/Print" stops after its
    // checks.
    void theSpecialConsentWithoutAPatientSavesNothing()
    {
        const FormCase &c = formCases().at(2);
        QVERIFY(storeConsents(c));
        // Cleared after the records are stored and before the form opens, so a consent exists that
        // the form must not find.
        core::session().CurrentPatient.IdNum.clear();
        ProbedScript script;
        open(script, c, [&](ConsentForm &form) {
            QCOMPARE(box(form, "txtSurgeon")->text(), QString());
            QCOMPARE(box(form, "txtMinor")->text(), QString());
            typeAll(form, c);
            // Nothing is queued in the script here: the required boxes are filled, and still no
            // validation or message is expected.
            button(form, 0)->click();
        });
        QVERIFY(script.done());
        // The stored row still has its old user, so the click did not replace it.
        QCOMPARE(stored(c, QStringLiteral("UserID")), QStringLiteral("RN000"));
    }

    // No user: the question; Yes shows the dialog again, No saves nothing. Then a user signs.
    void theValidationLoopAsksUntilNoOrAUser_data() { formsAsRows(); }
    void theValidationLoopAsksUntilNoOrAUser()
    {
        const FormCase &c = formCase();
        ProbedScript script;
        open(script, c, [&](ConsentForm &form) {
            typeAll(form, c);
            // First click: the dialog is cancelled, Yes brings it back, a wrong password fails,
            // and No ends the attempt with no row written.
            validation::expectValidationCancelled(script);
            script.expectMessage(InvalidUser, Confirmation, ui::Icon::Question, QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No);
            validation::expectRefusedValidation(script, QStringLiteral("RN100"), QStringLiteral("wrong"));
            script.expectMessage(InvalidUser, Confirmation, ui::Icon::Question, QMessageBox::No, QMessageBox::Yes | QMessageBox::No);
            button(form, 0)->click();
            QCOMPARE(rows(c), 0);

            // The second click starts the loop again from the beginning: cancelled, Yes, and this
            // time RN200 signs and the consent prints.
            validation::expectValidationCancelled(script);
            script.expectMessage(InvalidUser, Confirmation, ui::Icon::Question, QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No);
            expectSaved(script, c, QStringLiteral("RN200"));
            button(form, 0)->click();
        });
        QVERIFY(script.done());
        QCOMPARE(rows(c), 1);
        // RN100 is the one logged on, so RN200 here shows that the signer is stored and not the
        // session's user.
        QCOMPARE(stored(c, QStringLiteral("UserID")), QStringLiteral("RN200"));
    }

    // Each save replaces the record whole: one row, the second save's texts, user and time; the form
    // stays open between them. The first print is the consent's form.
    void twoSavesLeaveOneRowOfTheSecond_data() { formsAsRows(); }
    void twoSavesLeaveOneRowOfTheSecond()
    {
        const FormCase &c = formCase();
        QVERIFY(storeConsents(c));
        QString dump;
        ProbedScript script;
        open(script, c, [&](ConsentForm &form) {
            typeAll(form, c);
            // 21 December is neither the stored date nor today's, so finding it in the column
            // proves that it came from the date box.
            if (c.dated)
                form.findChild<QDateEdit *>(QStringLiteral("dtpDate"))->setDate(QDate(2026, 12, 21));
            // Only the first print is kept. The reference therefore holds the texts as first
            // typed, without the word added for the second save.
            expectSaved(script, c, QStringLiteral("RN100"), &dump);
            button(form, 0)->click();
            QVERIFY(form.isVisible());
            QCOMPARE(stored(c, QStringLiteral("UserID")), QStringLiteral("RN100"));

            // An hour later, so the Transdate checked below, 10:00, can only come from the second
            // save.
            m_db.conn().setFixedServerTime(Now.addSecs(3600));
            // Added at the end of the text already there: "FATHER" becomes "FATHER AGAIN", and the
            // sterilization witness, who ends in a blank, gets two blanks before the word.
            QTest::keyClicks(box(form, c.boxes.last().name), QStringLiteral(" again"));
            expectSaved(script, c, QStringLiteral("RN200"));
            button(form, 0)->click();
            QVERIFY(form.isVisible());
        });
        QVERIFY(script.done());
        QVERIFY(matchesReference(dump, QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), QString::fromLatin1(c.reference)));
        QCOMPARE(rows(c), 1);
        QCOMPARE(stored(c, QStringLiteral("UserID")), QStringLiteral("RN200"));
        // Needs no key, because the count above has shown that the table holds a single row.
        QCOMPARE(db::value::dateTime(m_db.scalar(QStringLiteral("SELECT Transdate FROM %1").arg(c.table->table))),
                 Now.addSecs(3600));
        QCOMPARE(stored(c, QStringLiteral("HostName")), db::Dialect::workstationName());
        // The last box is left out here and checked separately below, as it alone was changed
        // between the saves.
        for (const Box &b : c.boxes.mid(0, c.boxes.size() - 1))
            QCOMPARE(stored(c, QString::fromLatin1(b.column)), shown(b));
        QCOMPARE(stored(c, QString::fromLatin1(c.boxes.last().column)), shown(c.boxes.last()) + QStringLiteral(" AGAIN"));
        if (c.dated)
            QCOMPARE(db::value::dateTime(m_db.scalar(QStringLiteral("SELECT DateSigned FROM %1").arg(c.table->table))).date(),
                     QDate(2026, 12, 21));
    }

    // "Delete": No stops; a cancelled validation stops silently; then the record goes with its log
    // row, the message comes and the form closes. Without a record the log row and message come all
    // the same. The message follows the commit of the delete with its log row, for every consent.
    void deleteRemovesTheRecordWithItsLogRow_data() { formsWithAndWithoutRecord(); }
    void deleteRemovesTheRecordWithItsLogRow()
    {
        const FormCase &c = formCase();
        QFETCH(bool, withRecord);
        if (withRecord)
            QVERIFY(storeConsents(c));
        const QString question = QString::fromLatin1(c.question);
        const QString deleted = QString::fromLatin1(c.deleted);
        // Stays at -1 if the message is never shown, so a missing message fails the check as
        // surely as a missing log row.
        int logRowsWhenSaid = -1;
        ProbedScript script;
        // Counts the log at the moment the message comes up; 1 means that the row was written
        // before the user was told.
        script.probe = [&](const ui::MessageRequest &r) {
            if (r.text == deleted)
                logRowsWhenSaid = m_db.count(QStringLiteral("STATION..tbStationLogs"));
        };
        bool closed = false;
        open(script, c, [&](ConsentForm &form) {
            // Three clicks on "Delete" in turn: No to the question, Yes with a cancelled
            // validation, and Yes with RN200 signing. Only the last may change anything, and the
            // checks before it confirm that.
            script.expectMessage(question, Confirmation, ui::Icon::Question, QMessageBox::No, QMessageBox::Yes | QMessageBox::No);
            button(form, 2)->click();
            script.expectMessage(question, Confirmation, ui::Icon::Question, QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No);
            validation::expectValidationCancelled(script);
            button(form, 2)->click();
            QCOMPARE(rows(c), withRecord ? 1 : 0);
            QVERIFY(logs().isEmpty());

            script.expectMessage(question, Confirmation, ui::Icon::Question, QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No);
            validation::expectValidation(script, QStringLiteral("RN200"), QStringLiteral("RN200code"));
            script.expectMessage(deleted, Notification, ui::Icon::Information);
            button(form, 2)->click();
            // Noted inside the lambda, while the form can still be asked; the check itself waits
            // until open() has returned.
            closed = !form.isVisible();
        });
        QVERIFY(script.done());
        QVERIFY(closed);
        QCOMPARE(logRowsWhenSaid, 1);
        QCOMPARE(rows(c), 0);
        // The whole log is compared, so the two stopped attempts must have left no row of their
        // own. Without a stored consent the same single row is expected.
        QCOMPARE(logs(), QStringList{Admission + u'|' + QLatin1String(c.remark) + QStringLiteral("|RN200|OR")});
        // The other consents of the admission stay.
        for (const FormCase &other : formCases())
            if (other.table != c.table)
                QCOMPARE(rows(other), withRecord ? 1 : 0);
    }

    // The database refusing the new row after the old one was deleted: the common error box, and the
    // stored consent as it was.
    void aRefusedInsertKeepsTheStoredConsent_data() { formsAsRows(); }
    void aRefusedInsertKeepsTheStoredConsent()
    {
        const FormCase &c = formCase();
        QVERIFY(storeConsents(c));
        ProbedScript script;
        open(script, c, [&](ConsentForm &form) {
            // The new texts differ from the stored ones, so the check on the first box would show
            // a replacement that was not undone.
            typeAll(form, c);
            // Begin, delete, then the insert.
            validation::expectValidationThen(script, QStringLiteral("RN200"), QStringLiteral("RN200code"),
                                             [this] { m_db.conn().failStatement(3); });
            script.expectErrorBox();
            button(form, 0)->click();
            QVERIFY(form.isVisible());
        });
        // Cleared before the table is read, so the checks cannot meet a fault that is still
        // waiting.
        m_db.conn().clearFault();
        QVERIFY(script.done());
        QCOMPARE(rows(c), 1);
        QCOMPARE(stored(c, QStringLiteral("UserID")), QStringLiteral("RN000"));
        QCOMPARE(stored(c, QString::fromLatin1(c.boxes.first().column)),
                 QStringLiteral("STORED ") + QString::fromLatin1(c.boxes.first().column).toUpper());
    }

    // The consent is stored before it prints: without its template the error box stands over a saved
    // record, and the form stays open.
    void aMissingTemplateShowsTheErrorOverTheSavedRecord()
    {
        // The regular treatment consent has no required boxes, so it can be saved without typing
        // anything.
        const FormCase &c = formCases().at(1);
        const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/") + QLatin1String(c.reference)
                             + QStringLiteral(".rpt");
        // Moved aside and not deleted, because other tests print from the same template.
        QVERIFY(QFile::rename(path, path + QStringLiteral(".away")));
        // Puts the template back however the function ends, including an early return from a
        // failing QVERIFY.
        const auto restore = qScopeGuard([&] { QFile::rename(path + QStringLiteral(".away"), path); });
        ProbedScript script;
        open(script, c, [&](ConsentForm &form) {
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("RN100code"));
            // The error box takes the place of the viewer, so no report dialog is queued.
            script.expectErrorBox();
            button(form, 0)->click();
            QVERIFY(form.isVisible());
        });
        QVERIFY(script.done());
        QCOMPARE(rows(c), 1);
    }

    // The doctor search lists the doctors found by the trimmed box; a pick names the doctor, a
    // cancelled search keeps what was typed. Enter in the box searches as the button does.
    void theDoctorSearchTakesTheTypedName_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("frmSurgicalTreatment") << 0;
        QTest::newRow("frmSpecialTreatment") << 2;
    }
    void theDoctorSearchTakesTheTypedName()
    {
        const FormCase &c = formCase();
        ProbedScript script;
        open(script, c, [&](ConsentForm &form) {
            QLineEdit *surgeon = box(form, "txtSurgeon");
            // The box shows "  CAS ", while the list must have been asked for "CAS": the blanks
            // are cut for the search only.
            QTest::keyClicks(surgeon, QStringLiteral("  cas "));
            script.expectDialog<components::frmPickList>([](components::frmPickList &list) {
                QCOMPARE(list.searchText(), QStringLiteral("CAS"));
                QCOMPARE(list.rowCount(), 1);
                list.reject();
            });
            form.findChild<QToolButton *>(QStringLiteral("cmdReqDoc"))->click();
            QCOMPARE(surgeon->text(), QStringLiteral("  CAS "));

            // Queued separately for the second search, which is started with Enter. It must be in
            // place before the key is sent.
            script.expectDialog<components::frmPickList>([](components::frmPickList &list) {
                QVERIFY(list.selectCode(QStringLiteral("D001")));
                list.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
            });
            QTest::keyClick(surgeon, Qt::Key_Return);
            // The picked name keeps its mixed case, unlike typed text, and replaces the search
            // letters completely.
            QCOMPARE(surgeon->text(), QStringLiteral("Castillo, Roberto"));
        });
        QVERIFY(script.done());
        // Enter in the surgeon box must start the search and not press "Save/Print", so the table
        // is still empty.
        QCOMPARE(rows(c), 0);
    }

    // The printed sterilization consent carries the address the menu handed, not one of the record.
    void theSterilizationConsentPrintsTheOpenersAddress()
    {
        const FormCase &c = formCases().at(3);
        // Changed after init() has built the window, so the form must take the address from the
        // session when it opens.
        core::session().CurrentPatient.PatientAddress = QStringLiteral("22 Luna St., Santa Cruz");
        QString printed;
        ProbedScript script;
        open(script, c, [&](ConsentForm &form) {
            typeAll(form, c);
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("RN100code"));
            script.expectDialog<reports::frmReportMedicationsheet>([&](reports::frmReportMedicationsheet &viewer) {
                printed = reports::CurrentReport()->pages(core::connection())->dump();
                viewer.reject();
            });
            button(form, 0)->click();
        });
        QVERIFY(script.done());
        // The quotation marks are part of the dump and are searched for too, so the address has to
        // be a whole printed text and not a piece of a longer one.
        QVERIFY(printed.contains(QStringLiteral("\"22 Luna St., Santa Cruz\"")));
    }
};

// The class is declared in a source file and has Q_OBJECT, so its generated moc code must be
// included here, after the class.
SURGIVANT_TEST_MAIN(tst_ConsentForms)
#include "tst_ConsentForms.moc"
