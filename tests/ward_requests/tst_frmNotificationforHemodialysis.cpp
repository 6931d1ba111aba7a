/*
 * Drives the hemodialysis notification screen through its real controls and checks what it shows,
 * asks and stores in a session database. A test queues the expected dialogs and boxes on a
 * MessageScript, opens the screen through the screen registry, works it inside a handler, and then
 * asks the script whether everything expected came. Expectations must therefore be queued before
 * the click or key that raises them. The database is seeded anew before a test and closed after
 * it, with the server clock held at a fixed time. A few tests go past the screen and call the send
 * and revoke functions directly, to check user rights and competing workstations.
 */
#include "ErrorOf.h"
#include "FlexGrid.h"
#include "GridMouse.h"
#include "MessageScript.h"
#include "ResultSet.h"
#include "ScreenRegistry.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "WardRequestsScreens.h"
#include "ProcessState.h"
#include "SharedComponents.h"
#include "frmPickList.h"
#include "Workstations.h"
#include "ChartScreens.h"
#include "frmFinal.h"
#include "frmNotificationforHemodialysis.h"
#include "hemodialysis_queries.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

using ward_requests::frmNotificationforHemodialysis;

namespace {

// Caption of the plain information boxes. The pending notice and the revoke question are expected
// under "Confirmation" instead, so the two captions are not interchangeable in the tests.
const QString Notification = QStringLiteral("Notification");
// init() registers this user with the validation, and notification() puts it in the last value, so
// direct sends and sends through the screen are made by the same accepted user.
const QString User = QStringLiteral("RN1");
const QString Code = QStringLiteral("secret");
// Serves twice: as the box expected after a good save, and as the mark in the unanswered-commit
// test by which a row is known to end with the screen closed.
const QString Saved = QStringLiteral("Notification for Hemodialysis saved.");
const QString RevokeQuestion = QStringLiteral("Are you sure you want to revoke this request?");

// Finds a control by object name and by class, so a control that was renamed or turned into an
// unrelated class is caught as well. A miss aborts the whole run through qFatal, because QVERIFY
// does a bare return and cannot stand in a function that returns a value. Callers may thus use the
// pointer without a check.
template<class W>
W *child(QWidget &form, const QString &name)
{
    W *w = form.findChild<W *>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

// Reads one header label by its number. For admission A1 label 0 is the last name Cruz, 3 the
// birth date, 4 the age, 5 the sex, 6 the station 3N, 7 the room R301 and 8 the patient class.
QString data(QWidget &form, int index)
{
    return child<QLabel>(form, QStringLiteral("lblData%1").arg(index))->text();
}

// The reference points at a child of the form and is good just as long as the form lives; keep it
// inside the dialog handler.
controls::FlexGrid &grid(QWidget &form, const char *name)
{
    return *child<controls::FlexGrid>(form, QString::fromLatin1(name));
}

// Picks by the exact text. findText gives -1 for a text the box does not hold, and
// setCurrentIndex(-1) then clears the choice, so a wrong item does not fail here but shows up
// later as an entry missing at the save.
void choose(QWidget &form, const char *combo, const QString &item)
{
    auto *box = child<QComboBox>(form, QString::fromLatin1(combo));
    box->setCurrentIndex(box->findText(item));
}

// Rows are counted as the grid counts them, with the header as row 0, while the model starts at
// the first data row: clickRow(g, 2) hits model row 1. The click goes to the viewport because an
// item view takes its mouse events there and visualRect() is given in viewport coordinates.
void clickRow(controls::FlexGrid &g, int row)
{
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(row - 1, 1)).center());
}

// The 24 values of a notification of the admission, as a workstation sends them.
QStringList notification(const QString &idNum, const QString &hospNum)
{
    // The order is the contract: hospital number at index 0, admission at 1, user at 23. Station,
    // room, class and patient type are fixed to an out-patient's whatever the admission, which the
    // tests that send directly do not mind. The time at index 2 is the one the pending box is
    // later expected to quote.
    return {hospNum, idNum, "03/05/2023 09:00:00 AM", "OR", "ER/OPD", "P", "03/06/2023 08:00:00 AM", "4", "AV Fistula", "FX60",
            "", "", "CKD", "Bicarb", "Regular/dose", "", "10 mg", "1", "O", "0", "1", "300", "500", User};
}

} // namespace

// Holds the tests as private slots, which Qt Test runs once for each data row with init() before
// and cleanup() after. A row may therefore change or drop tables without touching the next one.
// The helpers at the top stay outside the slots section so that they are not taken for tests.
class tst_frmNotificationforHemodialysis : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // The screen as the chart's side button opens it, with the list's patient type at the chart's opening.
    void open(int patientType, const QString &idNum, const QString &hospNum, MessageScript &script,
              std::function<void(frmNotificationforHemodialysis &)> fill, std::function<void()> whileLoading = {})
    {
        // The handler is queued first so that it is waiting when the screen comes up. Boxes raised
        // by the loading itself have to be queued by whileLoading, since fill gets its turn with
        // the screen already built.
        script.expectDialog<frmNotificationforHemodialysis>(std::move(fill));
        if (whileLoading)
            whileLoading();
        // The patient type is 0 for the in-patient list, 1 for the out-patient list and 2 for ER.
        // InOut knows two values, so type 2 travels as "O" just like type 1.
        core::screens().open(QStringLiteral("frmNotificationforHemodialysis"), nullptr,
                             {{QStringLiteral("txtId"), idNum}, {QStringLiteral("txtPno"), hospNum},
                              {QStringLiteral("InOut"), patientType == 0 ? QStringLiteral("I") : QStringLiteral("O")},
                              {QStringLiteral("PatientType"), patientType}});
    }

    // Everything a complete notification needs, picked and typed as the user does.
    static void fillAll(frmNotificationforHemodialysis &form)
    {
        // The picks are chosen so that the save test can recognise them in the stored row:
        // transaction 0, treatment 2, level 2, duration 4. A test that needs a gap fills
        // everything here first and then blanks one entry.
        choose(form, "cboDuration", QStringLiteral("4"));
        choose(form, "cboAccessType", QStringLiteral("AV Fistula"));
        choose(form, "cboDialyzate", QStringLiteral("Bicarb"));
        choose(form, "cboHeparin", QStringLiteral("Regular/dose"));
        choose(form, "cboBFR", QStringLiteral("300"));
        // A flow rate of "0" is a real choice. It must pass the check for missing entries and be
        // stored as 0.
        choose(form, "cboDFR", QStringLiteral("0"));
        // For A1 the box opens with the admission diagnosis "CKD stage 5". Without the clear() the
        // typed text would be mixed with it. The apostrophe in the new text would break a
        // statement put together from unescaped strings.
        auto *diagnosis = child<QLineEdit>(form, QStringLiteral("txtDiagnosis"));
        diagnosis->clear();
        QTest::keyClicks(diagnosis, QStringLiteral("Patient's CKD"));
        QTest::keyClicks(child<QLineEdit>(form, QStringLiteral("txtPS")), QStringLiteral("10 mg"));
        child<QRadioButton>(form, QStringLiteral("optTransaction0"))->click();
        child<QRadioButton>(form, QStringLiteral("optTreatment2"))->click();
        child<QRadioButton>(form, QStringLiteral("optLevel2"))->click();
        // With the description box still empty the button lists the active dialyzers as AU, AX,
        // FX60, FX80, so row 2 is AX with the description AXB. The save test counts on that code.
        child<QPushButton>(form, QStringLiteral("cmdDialyzer"))->click();
        clickRow(grid(form, "mshflexDialyzer"), 2);
    }

    // Puts a pending notification in place through the stored procedure itself, without the screen
    // or sendNotification(). The comma operator drops the result of the call and yields true, so
    // that the helper can stand inside a QVERIFY; a database error leaves it as an exception.
    bool addPending(const QString &idNum, const QString &hospNum)
    {
        return m_db.conn().call(QStringLiteral("HEMODIALYSIS..sp_Save_Hemodialysis_Request"),
                                [&] {
                                    // The values are handed over by position, so they are appended
                                    // in the very order notification() gives them. The lambda is
                                    // called on the spot to build the list inside the argument.
                                    db::Params p;
                                    for (const QString &v : notification(idNum, hospNum))
                                        p.append(v);
                                    return p;
                                }()),
               true;
    }

private Q_SLOTS:
    // Seeds the smallest hospital the tests need: in-patient A1 of H1, out-patient visit V1B of
    // H2, the accepted user, the operating room station and the two catalogues. Class and type
    // values are left to the tests, which set them as their rows demand.
    void init()
    {
        QVERIFY(m_db.open());
        ward_requests::registerWardRequestScreens();
        // Half an hour before midnight, so that adding one hour changes the day too. The same
        // instant is expected as DateSent when the screen saves.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2023, 3, 5), QTime(23, 30)));
        QVERIFY(validation::addUser(m_db, User, Code));
        QVERIFY(validation::addOperatingRoomStation(m_db));
        // The blanks around Cruz show that the header trims names. H2 has neither middle name nor
        // birth date, which must come out as empty labels.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) "
                                         "VALUES ('H1', ' Cruz ', 'Ana', 'Reyes', 'F', '1980-03-05'), "
                                         "('H2', 'Lim', 'Bo', NULL, 'X', NULL)")));
        // The admission carries just its room; the station 3N in the header is reached through
        // this row for R301.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('R301', 'A', '3N')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID) "
                                         "VALUES ('A1', 'H1', '2023-03-01 08:00:00', 'R301')")));
        // Source of the diagnosis the screen opens with for A1. V1B has no such row, so its
        // diagnosis box opens empty.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, AdmDiagnosis) VALUES ('A1', 'CKD stage 5')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate) "
                                         "VALUES ('V1B', 'H2', '2023-03-05 08:00:00')")));
        // Inserted out of order and with an AccessID of 10 on purpose: sorted as text the ids run
        // 1, 10, 2, sorted as numbers 1, 2, 10, which gives Fistula, Graft, Temporary. The NULL
        // and the 0 in STATUS must both keep a type out of the box.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO HEMODIALYSIS..tbHemoAccess (AccessID, Description, STATUS) VALUES "
                                         "('10', 'Temporary Catheter', 1), ('2', 'AV Graft', 1), ('1', 'AV Fistula', 1), "
                                         "('3', 'Permanent Catheter', NULL), ('4', 'Peritoneal', 0)")));
        // A_B and AXB differ just where a LIKE pattern would take "_" for any character, which
        // tells a literal search from a wildcard one. FX 99 is inactive and must not be listed
        // beside the other two FX entries.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO HEMODIALYSIS..tbHemoDialyzer (DialyzerID, Description, Status) VALUES "
                                         "('FX60', 'FX 60', 1), ('FX80', 'FX 80', 1), ('AU', 'A_B', 1), ('AX', 'AXB', 1), "
                                         "('OLD', 'FX 99', 0)")));
    }
    // Qt Test runs this after a failed test as well, so the next init() does not meet a database
    // left open.
    void cleanup() { m_db.close(); }

    // One row is one way of opening the screen, with the class or type value placed in the table
    // that list should read. Eight labels are expected; the age is checked apart from them.
    void loadShowsThePatientByTheListsType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("hospNum");
        // These three columns are QVariants so that a row can tell "nothing stored" from an empty
        // string. The two give different headers.
        QTest::addColumn<QVariant>("inClass");
        QTest::addColumn<QVariant>("outType");
        QTest::addColumn<QVariant>("erClass");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QString>("diagnosis");
        QTest::addColumn<bool>("noRecord");
        using L = QStringList;
        const L ana{"Cruz", "Ana", "Reyes", "03/05/1980", "FEMALE", "3N", "R301"};
        const L bo{"Lim", "Bo", "", "", "FEMALE", "OR", "ER/OPD"};
        // An invalid QVariant, for which isNull() is true; the test then leaves the table as
        // init() seeded it. QVariant("") is not null and is written.
        const QVariant none;
        QTest::newRow("in-patient, class P") << 0 << "A1" << "H1" << QVariant("P") << none << none << (ana + L{"P-ay Patient"}) << "CKD stage 5" << false;
        QTest::newRow("in-patient, class S") << 0 << "A1" << "H1" << QVariant("S") << none << none << (ana + L{"S-ervice Patient"}) << "CKD stage 5" << false;
        // An empty class counts as service, while in the next row the absence of a class record
        // leaves the label blank.
        QTest::newRow("in-patient, empty class") << 0 << "A1" << "H1" << QVariant("") << none << none << (ana + L{"S-ervice Patient"}) << "CKD stage 5" << false;
        QTest::newRow("in-patient, no class row") << 0 << "A1" << "H1" << none << none << none << (ana + L{""}) << "CKD stage 5" << false;
        // A9 has no admission, so the name comes from the master record by hospital number and
        // station, room and class stay blank. No box is expected here, unlike for an unknown visit
        // opened from the out-patient list.
        QTest::newRow("admission not found: master only, class read") << 0 << "A9" << "H1" << none << none << none
                                                                       << L{"Cruz", "Ana", "Reyes", "03/05/1980", "FEMALE", "", "", ""} << "" << false;
        // The stored type is the word "pay" and not a single capital P, yet it has to come out as
        // pay. A type that is neither pay nor service leaves the label blank in the rows for "C"
        // and for an empty type.
        QTest::newRow("out-patient, type p") << 1 << "V1B" << "H2" << none << QVariant("pay") << none << (bo + L{"P-ay Patient"}) << "" << false;
        QTest::newRow("out-patient, type S") << 1 << "V1B" << "H2" << none << QVariant("S") << none << (bo + L{"S-ervice Patient"}) << "" << false;
        QTest::newRow("out-patient, type s") << 1 << "V1B" << "H2" << none << QVariant("s") << none << (bo + L{"S-ervice Patient"}) << "" << false;
        QTest::newRow("out-patient, other type") << 1 << "V1B" << "H2" << none << QVariant("C") << none << (bo + L{""}) << "" << false;
        QTest::newRow("out-patient, empty type") << 1 << "V1B" << "H2" << none << QVariant("") << none << (bo + L{""}) << "" << false;
        // The out-patient type is set to S and the ER class to P, so that the answer shows which
        // of the two was read: for ER it is tbERMaster. The next row turns them round, and there a
        // class other than P falls back to service instead of blank.
        QTest::newRow("ER, class P") << 2 << "V1B" << "H2" << none << QVariant("S") << QVariant("P") << (bo + L{"P-ay Patient"}) << "" << false;
        QTest::newRow("ER, other class") << 2 << "V1B" << "H2" << none << QVariant("P") << QVariant("X") << (bo + L{"S-ervice Patient"}) << "" << false;
        // A1 is an admission and is not among the out-patients, so type 1 finds no visit. The
        // master data is still shown, after the "No record found." box.
        QTest::newRow("admission opened from the out-patient list") << 1 << "A1" << "H1" << QVariant("P") << none << none
                                                                   << L{"Cruz", "Ana", "Reyes", "03/05/1980", "FEMALE", "", "", ""} << "" << true;
    }
    // The header as the list's type at the chart's opening loads it; the age comes from the record.
    void loadShowsThePatientByTheListsType()
    {
        QFETCH(int, type);
        QFETCH(QString, idNum);
        QFETCH(QString, hospNum);
        QFETCH(QVariant, inClass);
        QFETCH(QVariant, outType);
        QFETCH(QVariant, erClass);
        QFETCH(QStringList, header);
        QFETCH(QString, diagnosis);
        QFETCH(bool, noRecord);
        // A separate insert, and not an update, because init() gives A1 no class record; the row
        // with no class depends on that absence.
        if (!inClass.isNull())
            QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, PatientClass) VALUES (?, ?)"), {idNum, inClass}));
        // Needs no WHERE, as V1B is the one out-patient seeded.
        if (!outType.isNull())
            QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET PatientType = ?"), {outType}));
        if (!erClass.isNull())
            QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbERMaster (HospNum, IDNum, patientclassification) VALUES ('H2', 'V1B', ?)"),
                              {erClass}));
        MessageScript script;
        // Handed to open() as whileLoading, because this box comes while the screen loads, before
        // the handler could queue it.
        const auto noRecordBox = [&] {
            if (noRecord)
                script.expectMessage(QStringLiteral("No record found."), Notification, ui::Icon::Information);
        };
        // QCOMPARE and QVERIFY return from the function they stand in, which here is the lambda. A
        // failed check therefore skips the rest of the handler, the closing click included, and
        // the test goes on after open().
        open(type, idNum, hospNum, script, [&](frmNotificationforHemodialysis &form) {
            QStringList shown;
            for (int i : {0, 1, 2, 3, 5, 6, 7, 8})
                shown << data(form, i);
            QCOMPARE(shown, header);
            QCOMPARE(child<QLineEdit>(form, QStringLiteral("txtDiagnosis"))->text(), diagnosis);
            // Position 5 of the expected header is label 6, the station, since label 4 was skipped
            // above. So the age is asked for where an in-patient's admission was found, and tested
            // just for being there, because its value depends on the day it is worked out for.
            if (type == 0 && !header.at(5).isEmpty())
                QVERIFY(!data(form, 4).isEmpty());
            // cmdOption1 leaves the screen without sending; cmdOption0 is the save.
            child<QPushButton>(form, QStringLiteral("cmdOption1"))->click();
        }, noRecordBox);
        QVERIFY(script.done());
    }

    // One server time plus an hour: 23:30 gives tomorrow 00:30, no earlier day than today; the active
    // access types by number; no choice made; the list out of view and not loaded.
    void openingState()
    {
        MessageScript script;
        open(0, QStringLiteral("A1"), QStringLiteral("H1"), script, [&](frmNotificationforHemodialysis &form) {
            auto *date = child<QDateEdit>(form, QStringLiteral("dtpHemo0"));
            QCOMPARE(date->date(), QDate(2023, 3, 6));
            QCOMPARE(date->minimumDate(), QDate(2023, 3, 5));
            QCOMPARE(child<QTimeEdit>(form, QStringLiteral("dtpHemo1"))->time(), QTime(0, 30));
            auto *access = child<QComboBox>(form, QStringLiteral("cboAccessType"));
            QStringList items;
            for (int i = 0; i < access->count(); ++i)
                items << access->itemText(i);
            QCOMPARE(items, (QStringList{"AV Fistula", "AV Graft", "Temporary Catheter"}));
            QCOMPARE(access->currentText(), QString());
            // Goes through the radio buttons found on the form and not through a list of names, so
            // a newly added option is covered too. The object name in the message tells which one
            // was set.
            for (QRadioButton *option : form.findChildren<QRadioButton *>())
                QVERIFY2(!option->isChecked(), qPrintable(option->objectName()));
            // The first item is the literal "0" that fillAll() picks by its text.
            QCOMPARE(child<QComboBox>(form, QStringLiteral("cboDFR"))->itemText(0), QStringLiteral("0"));
            QVERIFY(!child<QGroupBox>(form, QStringLiteral("fraList"))->isVisible());
            QVERIFY(!child<QFrame>(form, QStringLiteral("Picture6"))->isVisible());
            child<QPushButton>(form, QStringLiteral("cmdOption1"))->click();
        });
        QVERIFY(script.done());
    }

    // Dropping the table makes the query for the access types fail during the load. One error box
    // must follow and the screen must go by itself, so the handler presses nothing.
    void aFailingAccessCatalogueClosesTheScreen()
    {
        m_db.conn().executeScript(QStringLiteral("DROP TABLE HEMODIALYSIS..tbHemoAccess"));
        MessageScript script;
        open(0, QStringLiteral("A1"), QStringLiteral("H1"), script, [&](frmNotificationforHemodialysis &form) {
            // QTRY_VERIFY keeps the event loop running while it waits, which a close that is still
            // queued needs in order to happen.
            QTRY_VERIFY(!form.isVisible());
        }, [&] { script.expectErrorBox(); });
        // The error box was queued through whileLoading, so done() confirms here that it really
        // came up.
        QVERIFY(script.done());
    }

    // Typed letters do nothing; an empty box lists every active dialyzer; a pick fills both boxes and
    // closes the panel; Backspace shortens the pick and Enter searches with the rest, "_" as a letter;
    // a search without a match tells so and keeps the earlier pick.
    void theDialyzerComesFromAPick()
    {
        MessageScript script;
        open(0, QStringLiteral("A1"), QStringLiteral("H1"), script, [&](frmNotificationforHemodialysis &form) {
            auto *description = child<QLineEdit>(form, QStringLiteral("txtDialyzer0"));
            auto *code = child<QLineEdit>(form, QStringLiteral("txtDialyzer1"));
            auto *panel = child<QFrame>(form, QStringLiteral("Picture6"));
            controls::FlexGrid &pick = grid(form, "mshflexDialyzer");
            QTest::keyClicks(description, QStringLiteral("FX"));
            QCOMPARE(description->text(), QString());
            QTest::keyClick(description, Qt::Key_Return);
            QVERIFY(panel->isVisible());
            QStringList listed;
            // Row 0 is the header. Column 1 holds the code and column 2 the description, while the
            // two boxes on the form stand the other way round: txtDialyzer0 takes the description,
            // txtDialyzer1 the code.
            for (int row = 1; row < pick.Rows(); ++row)
                listed << pick.TextMatrix(row, 1) + u'=' + pick.TextMatrix(row, 2);
            QCOMPARE(listed, (QStringList{"AU=A_B", "AX=AXB", "FX60=FX 60", "FX80=FX 80"}));
            clickRow(pick, 1);
            QCOMPARE(description->text(), QStringLiteral("A_B"));
            QCOMPARE(code->text(), QStringLiteral("AU"));
            QVERIFY(!panel->isVisible());

            // end(false) puts the cursor behind the last letter without selecting anything, so
            // that Backspace takes off one letter, from "A_B" to "A_", and not the whole text.
            description->setFocus();
            description->end(false);
            QTest::keyClick(description, Qt::Key_Backspace);
            QCOMPARE(description->text(), QStringLiteral("A_"));
            // Key_Enter is the keypad key; the earlier search used Key_Return, so both are
            // covered. Were "_" a wildcard, "A_" would find AXB too and the grid would have three
            // rows; two means the header and A_B alone.
            QTest::keyClick(description, Qt::Key_Enter);
            QCOMPARE(pick.Rows(), 2);
            QCOMPARE(pick.TextMatrix(1, 2), QStringLiteral("A_B"));
            // Return in the grid has to do what a click on the row does: fill the boxes and close
            // the panel.
            QTest::keyClick(&pick, Qt::Key_Return);
            QCOMPARE(description->text(), QStringLiteral("A_B"));
            QVERIFY(!panel->isVisible());

            // The box still reads A_B. With AU inactive the search by that text finds nothing, as
            // AXB does not match literally, and this brings up the box for an empty result.
            QVERIFY(m_db.exec(QStringLiteral("UPDATE HEMODIALYSIS..tbHemoDialyzer SET Status = 0 WHERE DialyzerID = 'AU'")));
            script.expectMessage(QStringLiteral("Please check build file of dialyzers."), Notification, ui::Icon::Information);
            child<QPushButton>(form, QStringLiteral("cmdDialyzer"))->click();
            QVERIFY(!panel->isVisible());
            QCOMPARE(description->text(), QStringLiteral("A_B"));
            QCOMPARE(code->text(), QStringLiteral("AU"));
            child<QPushButton>(form, QStringLiteral("cmdOption1"))->click();
        });
        QVERIFY(script.done());
    }

    // The list comes into view and goes again, loaded each time: empty, one empty row and disabled;
    // with a notification, its key in column 2.
    void theListTogglesAndReloads()
    {
        MessageScript script;
        open(0, QStringLiteral("A1"), QStringLiteral("H1"), script, [&](frmNotificationforHemodialysis &form) {
            auto *toggle = child<QPushButton>(form, QStringLiteral("cmdList"));
            controls::FlexGrid &list = grid(form, "mshflexLsitHemodialysis");
            // The first click shows the list while no notification exists, which is the one moment
            // the blank, disabled state can be seen.
            toggle->click();
            QVERIFY(form.isExpanded());
            QVERIFY(child<QGroupBox>(form, QStringLiteral("fraList"))->isVisible());
            QCOMPARE(list.Rows(), 2);
            QVERIFY(!list.isEnabled());
            // Stored while the list is in view. The next click hides the list, yet the row must be
            // in it afterwards, which proves that hiding reloads too.
            QVERIFY(addPending(QStringLiteral("V1B"), QStringLiteral("H2")));
            toggle->click();
            QVERIFY(!form.isExpanded());
            QVERIFY(!child<QGroupBox>(form, QStringLiteral("fraList"))->isVisible());
            QVERIFY(list.isEnabled());
            // The row count is 2 both for the empty list and for one notification, header
            // included, so it proves nothing by itself. The enabled state and the key in column 2
            // make the difference.
            QCOMPARE(list.Rows(), 2);
            QCOMPARE(list.Cols(), 11);
            const QString key = m_db.conn().scalar(QStringLiteral("SELECT RequestID FROM HEMODIALYSIS..tbHemodialysisRequest")).toString();
            QCOMPARE(list.TextMatrix(1, 2), key);
            // Column 3 is the patient's name as "Last, First", column 9 the status in words, here
            // for a recordstatus of NULL. The demo test reads the visit from column 10.
            QCOMPARE(list.TextMatrix(1, 3), QStringLiteral("Lim, Bo"));
            QCOMPARE(list.TextMatrix(1, 9), QStringLiteral("PENDING"));
            child<QPushButton>(form, QStringLiteral("cmdOption1"))->click();
        });
        QVERIFY(script.done());
    }

    // The blank column names the gap the test makes: "all" leaves the form unfilled, the other
    // words blank one entry of a complete form.
    void eachMissingEntryIsListedInOneBox_data()
    {
        QTest::addColumn<QString>("blank");
        QTest::addColumn<QString>("message");
        // The order of the lines is part of the check. The line for the transaction type, which is
        // the first, has no break ahead of it; the later ones bring their own.
        QTest::newRow("everything empty")
            << "all"
            << "Please enter Transaction Type.\r\nPlease enter Duration.\r\nPlease enter Type of Access.\r\n"
               "Please enter Diagnosis.\r\nPlease enter Dialyzate.\r\nPlease enter Protamine Sulfate.\r\n"
               "Please enter Blood Flow Rate/BFR.\r\nPlease enter Dialysis Flow Rate/DFR.\r\nPlease enter Priority Level.\r\n"
               "Please enter Type of Treatment.\r\nPlease choose Dialyzer.\r\nPlease enter Heparin.";
        // Since a later line carries its leading break even when it is alone, the text starts with
        // an empty line. The expected strings keep it, because the box is compared as a whole.
        QTest::newRow("only the heparin") << "heparin" << "\r\nPlease enter Heparin.";
        // Three blanks are typed into the box, so the entry is judged by its trimmed text.
        QTest::newRow("protamine sulfate of blanks") << "ps" << "\r\nPlease enter Protamine Sulfate.";
        QTest::newRow("dialyzer description backspaced away") << "dialyzer" << "\r\nPlease choose Dialyzer.";
    }
    void eachMissingEntryIsListedInOneBox()
    {
        QFETCH(QString, blank);
        QFETCH(QString, message);
        MessageScript script;
        open(0, QStringLiteral("A1"), QStringLiteral("H1"), script, [&](frmNotificationforHemodialysis &form) {
            if (blank != u"all") {
                fillAll(form);
                if (blank == u"heparin")
                    child<QComboBox>(form, QStringLiteral("cboHeparin"))->setCurrentIndex(-1);
                if (blank == u"ps") {
                    child<QLineEdit>(form, QStringLiteral("txtPS"))->clear();
                    QTest::keyClicks(child<QLineEdit>(form, QStringLiteral("txtPS")), QStringLiteral("   "));
                }
                if (blank == u"dialyzer") {
                    auto *description = child<QLineEdit>(form, QStringLiteral("txtDialyzer0"));
                    description->setFocus();
                    description->end(false);
                    // "AXB" is gone after three presses; the other five fall on an empty box and
                    // must do no harm.
                    for (int i = 0; i < 8; ++i)
                        QTest::keyClick(description, Qt::Key_Backspace);
                    QCOMPARE(description->text(), QString());
                }
            } else {
                // Of the entries asked for, the diagnosis is the one that opens filled for A1. The
                // rest start without a value, so nothing else needs clearing.
                child<QLineEdit>(form, QStringLiteral("txtDiagnosis"))->clear();
            }
            script.expectMessage(message, Notification, ui::Icon::Information);
            child<QPushButton>(form, QStringLiteral("cmdOption0"))->click();
            // The refused save leaves the screen open, which is why it has to be left by hand.
            QVERIFY(form.isVisible());
            child<QPushButton>(form, QStringLiteral("cmdOption1"))->click();
        });
        QVERIFY(script.done());
        QCOMPARE(m_db.count(QStringLiteral("HEMODIALYSIS..tbHemodialysisRequest")), 0);
    }

    // The stored list follows the order of the column names the test reads: ward, room, class,
    // transaction, patient type, treatment, priority, then the three optional values.
    void theSaveSendsTheNotification_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<bool>("charge");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("in-patient, cash") << 0 << "A1" << "H1" << false
                                          << QStringList{"3N", "R301", "P", "0", "I", "2", "2", "", "", ""};
        // Differs from the in-patient row in ward, room, patient type and transaction: "charge"
        // picks the second transaction option, which must arrive as 1.
        QTest::newRow("out-patient list, charge") << 1 << "V1B" << "H2" << true
                                                  << QStringList{"OR", "ER/OPD", "P", "1", "O", "2", "2", "", "", ""};
    }
    // Optional consultant, fellow and others go empty; the apostrophe as typed; the schedule as picked.
    void theSaveSendsTheNotification()
    {
        QFETCH(int, type);
        QFETCH(QString, idNum);
        QFETCH(QString, hospNum);
        QFETCH(bool, charge);
        QFETCH(QStringList, stored);
        // Both patients get class P, each in the table its own list reads, so one expected class
        // serves the two rows.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, PatientClass) VALUES ('A1', 'P')")));
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET PatientType = 'P'")));
        MessageScript script;
        open(type, idNum, hospNum, script, [&](frmNotificationforHemodialysis &form) {
            fillAll(form);
            // fillAll() has already picked transaction 0. The options exclude one another, so a
            // stored 1 shows that the later pick replaced it.
            if (charge)
                child<QRadioButton>(form, QStringLiteral("optTransaction1"))->click();
            // Neither value is the one the screen opens with, 6 March 00:30, so the stored
            // schedule can come from the pickers alone. 5 March is also the earliest day the date
            // box takes.
            child<QDateEdit>(form, QStringLiteral("dtpHemo0"))->setDate(QDate(2023, 3, 5));
            child<QTimeEdit>(form, QStringLiteral("dtpHemo1"))->setTime(QTime(14, 30));
            // The validation comes first and the saved box after it. The user given here is the
            // one expected in the stored UserID.
            validation::expectValidation(script, User, Code);
            script.expectMessage(Saved, Notification, ui::Icon::Information);
            child<QPushButton>(form, QStringLiteral("cmdOption0"))->click();
            QVERIFY(!form.isVisible());
        });
        QVERIFY(script.done());
        // The join gives a row just when the request and its communication record both exist under
        // the same RequestID. The visit of the second table is renamed because both tables have a
        // column of that name, and r.* already brings the first.
        db::ResultSet rs = m_db.conn().query(QStringLiteral(
            "SELECT r.*, h.idnum AS PendingFor, h.recordstatus FROM HEMODIALYSIS..tbHemodialysisRequest r "
            "JOIN HEMODIALYSIS..tbHemo_Communication h ON h.RequestID = r.RequestID"));
        QVERIFY(rs.next());
        QStringList got;
        for (const char *column : {"Ward", "Room", "PatientClass", "TransactionType", "PatientType", "TreatmentType",
                                   "PriorityLevel", "ConsultantID", "ResidentID", "Others"})
            got << rs.text(QString::fromLatin1(column));
        QCOMPARE(got, stored);
        QCOMPARE(rs.text(QStringLiteral("HospNum")), hospNum);
        QCOMPARE(rs.text(QStringLiteral("PendingFor")), idNum);
        // NULL is how a notification waits: the list calls it PENDING, and the unit or a
        // revocation later writes a letter here.
        QVERIFY(rs.isNull(QStringLiteral("recordstatus")));
        QCOMPARE(rs.dateTime(QStringLiteral("ScheduleDate")), QDateTime(QDate(2023, 3, 5), QTime(14, 30)));
        // DateSent is the fixed server time set in init(), 23:30, and not the clock of the machine
        // that runs the test.
        QCOMPARE(rs.dateTime(QStringLiteral("DateSent")), QDateTime(QDate(2023, 3, 5), QTime(23, 30)));
        QCOMPARE(rs.text(QStringLiteral("Diagnosis")), QStringLiteral("Patient's CKD"));
        // The code of the picked row is stored, not its description AXB.
        QCOMPARE(rs.text(QStringLiteral("DialyzerID")), QStringLiteral("AX"));
        // Joined into one string so that a failure prints the eight values together. The bar keeps
        // neighbouring values from running into each other.
        QCOMPARE(rs.text(QStringLiteral("Duration")) + u'|' + rs.text(QStringLiteral("AccessType")) + u'|'
                     + rs.text(QStringLiteral("Dialyzate")) + u'|' + rs.text(QStringLiteral("Heparin")) + u'|'
                     + rs.text(QStringLiteral("ProtamineSulfate")) + u'|' + rs.text(QStringLiteral("BloodFlowRate")) + u'|'
                     + rs.text(QStringLiteral("DialysateFlowRate")) + u'|' + rs.text(QStringLiteral("UserID")),
                 QStringLiteral("4|AV Fistula|Bicarb|Regular/dose|10 mg|300|0|RN1"));
        // One notification and no second: a doubled request or communication record would give
        // another row here.
        QVERIFY(!rs.next());
    }

    // A pending notification alone is told, whatever else is missing; a cancelled validation sends
    // nothing and keeps the entries.
    void pendingOrCancelledSendsNothing()
    {
        QVERIFY(addPending(QStringLiteral("A1"), QStringLiteral("H1")));
        MessageScript script;
        open(0, QStringLiteral("A1"), QStringLiteral("H1"), script, [&](frmNotificationforHemodialysis &form) {
            // The quoted time is the text addPending() sent, not the server time, and the two
            // blanks before "and" belong to the expected wording.
            script.expectMessage(QStringLiteral("A notification was previously sent to HEMODIALYSIS at 03/05/2023 09:00:00 AM  and it is Pending."),
                                 QStringLiteral("Confirmation"), ui::Icon::Question);
            child<QPushButton>(form, QStringLiteral("cmdOption0"))->click();
            QVERIFY(script.done());
            // A blank status has to count as pending, just as NULL does.
            QVERIFY(m_db.exec(QStringLiteral("UPDATE HEMODIALYSIS..tbHemo_Communication SET recordstatus = ' '")));
            script.expectMessage(QStringLiteral("A notification was previously sent to HEMODIALYSIS at 03/05/2023 09:00:00 AM  and it is Pending."),
                                 QStringLiteral("Confirmation"), ui::Icon::Question);
            child<QPushButton>(form, QStringLiteral("cmdOption0"))->click();
            QVERIFY(script.done());

            // With any other status the notification is no longer pending, so the save gets past
            // that check and as far as the validation.
            QVERIFY(m_db.exec(QStringLiteral("UPDATE HEMODIALYSIS..tbHemo_Communication SET recordstatus = 'X'")));
            fillAll(form);
            validation::expectValidationCancelled(script);
            child<QPushButton>(form, QStringLiteral("cmdOption0"))->click();
            QVERIFY(form.isVisible());
            QCOMPARE(child<QLineEdit>(form, QStringLiteral("txtDiagnosis"))->text(), QStringLiteral("Patient's CKD"));
            child<QPushButton>(form, QStringLiteral("cmdOption1"))->click();
        });
        QVERIFY(script.done());
        // The one request is the seeded one; the cancelled send added none.
        QCOMPARE(m_db.count(QStringLiteral("HEMODIALYSIS..tbHemodialysisRequest")), 1);
    }

    // The notification and its pending row are one: a failed commit stores neither and the screen keeps
    // every entry for another try.
    void aFailedSaveKeepsTheScreenAndStoresNothing()
    {
        MessageScript script;
        open(0, QStringLiteral("A1"), QStringLiteral("H1"), script, [&](frmNotificationforHemodialysis &form) {
            fillAll(form);
            // The fault is set from inside the validation step, after the form is filled and the
            // user given, so that the COMMIT it strikes is the one of the send and not an earlier
            // one. BeforeEngine means that the database does not get to see it.
            validation::expectValidationThen(script, User, Code, [&] {
                m_db.conn().failStatement(QStringLiteral("COMMIT"), db::ErrorKind::Other, db::FaultPoint::BeforeEngine);
            });
            script.expectErrorBox();
            child<QPushButton>(form, QStringLiteral("cmdOption0"))->click();
            QVERIFY(form.isVisible());
            // Code and option are read back as samples of what has to survive for another try.
            QCOMPARE(child<QLineEdit>(form, QStringLiteral("txtDialyzer1"))->text(), QStringLiteral("AX"));
            QVERIFY(child<QRadioButton>(form, QStringLiteral("optLevel2"))->isChecked());
            child<QPushButton>(form, QStringLiteral("cmdOption1"))->click();
        });
        QVERIFY(script.done());
        // Both tables are counted, since the request and its pending record are written in one
        // transaction and must vanish together.
        QCOMPARE(m_db.count(QStringLiteral("HEMODIALYSIS..tbHemodialysisRequest")), 0);
        QCOMPARE(m_db.count(QStringLiteral("HEMODIALYSIS..tbHemo_Communication")), 0);
    }

    // A send whose COMMIT goes unanswered is looked up: found, it is saved as ever; otherwise the error
    // box says what became of it and the entries stay.
    void aSendWhoseCommitGoesUnansweredIsLookedUp_data()
    {
        // The point says whether the COMMIT reached the database before the answer was lost, the
        // fault whether the database answers again afterwards. Together they give the three
        // endings: stored, not stored, and not to be found out.
        QTest::addColumn<db::FaultPoint>("point");
        QTest::addColumn<db::Fault>("fault");
        QTest::addColumn<QString>("told");
        QTest::addColumn<int>("stored");
        const QString box = QStringLiteral("\r\n\r\nPlease notify your IT department.");
        // AfterEngine: the commit took effect and just its answer was lost, so the look-up finds
        // the notification and the usual saved box is due.
        QTest::newRow("made") << db::FaultPoint::AfterEngine << db::Fault::Once << Saved << 1;
        QTest::newRow("not made") << db::FaultPoint::BeforeEngine << db::Fault::Once
                                  << "The database stopped answering while the notification was being sent. Once it "
                                     "answered again, the notification was found not sent. Please send it again." + box
                                  << 0;
        // FromThenOn makes the look-up fail as well, so the screen cannot tell what happened. The
        // test itself knows: the COMMIT did not reach the database, hence 0 rows.
        QTest::newRow("cannot be asked") << db::FaultPoint::BeforeEngine << db::Fault::FromThenOn
                                         << "The database stopped answering while the notification was being sent, and it "
                                            "cannot be found out whether it was sent. The list of requests entered shows it "
                                            "once the database answers again." + box
                                         << 0;
    }
    void aSendWhoseCommitGoesUnansweredIsLookedUp()
    {
        QFETCH(db::FaultPoint, point);
        QFETCH(db::Fault, fault);
        QFETCH(QString, told);
        MessageScript script;
        // The underscore keeps the name apart from the open() method, which a local variable
        // called open would hide in the next statement.
        bool open_ = true;
        open(0, QStringLiteral("A1"), QStringLiteral("H1"), script, [&](frmNotificationforHemodialysis &form) {
            fillAll(form);
            validation::expectValidationThen(script, User, Code, [&] {
                // LostConnection is the kind of error that leads to the look-up. The test before
                // this one uses ErrorKind::Other and expects a plain error box.
                m_db.conn().failStatement(QStringLiteral("COMMIT"), db::ErrorKind::LostConnection, point, fault);
            });
            script.expectMessage(told, Notification, ui::Icon::Information);
            child<QPushButton>(form, QStringLiteral("cmdOption0"))->click();
            // A fault that goes on from then on would also strike the count at the end of the
            // test, so it is lifted as soon as the save is over.
            m_db.conn().clearFault();
            open_ = form.isVisible();
            // After a save the screen has closed by itself; in the other two cases it is still
            // open and has to be left.
            if (open_)
                child<QPushButton>(form, QStringLiteral("cmdOption1"))->click();
        });
        QVERIFY(script.done());
        // QTEST takes the expected value straight from the data column "stored" of the current
        // row, which is why that column is not fetched above.
        QTEST(m_db.count(QStringLiteral("HEMODIALYSIS..tbHemo_Communication")), "stored");
        QCOMPARE(open_, told != Saved);
    }

    // No right opens the notification, but below the screen neither the send nor the revoke is made in the
    // name of a user the validation would not accept; nothing is written.
    void noWriteIsInTheNameOfNobody_data()
    {
        QTest::addColumn<bool>("revoke");
        QTest::addColumn<QString>("user");
        QTest::newRow("send, nobody known") << false << "NOBODY";
        QTest::newRow("send, nobody") << false << "";
        QTest::newRow("revoke, nobody known") << true << "NOBODY";
    }
    void noWriteIsInTheNameOfNobody()
    {
        QFETCH(bool, revoke);
        QFETCH(QString, user);
        // Pending for V1B, so that the revoke has something to act on, while A1 stays free and a
        // send for it cannot be refused for being pending already.
        QVERIFY(addPending(QStringLiteral("V1B"), QStringLiteral("H2")));
        QStringList values = notification(QStringLiteral("A1"), QStringLiteral("H1"));
        // Index 23 is the user, the last of the 24 values; the others stay acceptable, so the user
        // is the sole ground for refusal.
        values[23] = user;
        const QString key = m_db.scalar(QStringLiteral("SELECT MAX(RequestID) FROM HEMODIALYSIS..tbHemo_Communication")).toString();
        const db::DbError e = errorOf([&] {
            if (revoke)
                ward_requests::revokeNotification(m_db.conn(), key, user);
            else
                ward_requests::sendNotification(m_db.conn(), values);
        });
        QCOMPARE(e.message(), QStringLiteral("Unauthorized User for this department(OR-Operating Room)"));
        // The kind is checked beside the text, since it is what tells a missing right from another
        // database error.
        QCOMPARE(e.kind(), db::ErrorKind::Permission);
        QCOMPARE(m_db.count(QStringLiteral("HEMODIALYSIS..tbHemodialysisRequest")), 1);
        // Still NULL: the refused revoke left the seeded notification pending, and the refused
        // send added no second one.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM HEMODIALYSIS..tbHemo_Communication WHERE recordstatus IS NULL")).toInt(), 1);
    }

    // Two workstations send for one admission at once: one notification is pending, the other refused.
    void twoWorkstationsLeaveOneNotification()
    {
        // Each workstation works on a connection of its own. One error is the right number: none
        // would mean two pending notifications, two would mean that both were turned away.
        const QStringList errors = runWorkstations(m_db, 2, [](db::Connection &c, int) {
            ward_requests::sendNotification(c, notification(QStringLiteral("A1"), QStringLiteral("H1")));
        });
        QCOMPARE(errors.size(), 1);
        QCOMPARE(m_db.count(QStringLiteral("HEMODIALYSIS..tbHemo_Communication")), 1);
        // The refused send must not leave a request behind without its communication record.
        QCOMPARE(m_db.count(QStringLiteral("HEMODIALYSIS..tbHemodialysisRequest")), 1);
    }

    // Another workstation sends between this one's check and its save: the pending box, nothing more.
    void aNotificationSentMeanwhileShowsThePendingBox()
    {
        MessageScript script;
        open(0, QStringLiteral("A1"), QStringLiteral("H1"), script, [&](frmNotificationforHemodialysis &form) {
            fillAll(form);
            // At this step the screen has already found nothing pending for A1. The second
            // connection then sends and commits, so the save has to look again for itself.
            validation::expectValidationThen(script, User, Code, [&] {
                std::unique_ptr<db::Connection> other = m_db.connect();
                ward_requests::sendNotification(*other, notification(QStringLiteral("A1"), QStringLiteral("H1")));
            });
            // 09:00 is the time in the other workstation's notification; the screen's own would
            // carry 23:30. The box therefore speaks of the stored one.
            script.expectMessage(QStringLiteral("A notification was previously sent to HEMODIALYSIS at 03/05/2023 09:00:00 AM  and it is Pending."),
                                 QStringLiteral("Confirmation"), ui::Icon::Question);
            child<QPushButton>(form, QStringLiteral("cmdOption0"))->click();
            QVERIFY(form.isVisible());
            child<QPushButton>(form, QStringLiteral("cmdOption1"))->click();
        });
        QVERIFY(script.done());
        QCOMPARE(m_db.count(QStringLiteral("HEMODIALYSIS..tbHemodialysisRequest")), 1);
    }

    // No calls nothing; Yes revokes the row's key, logs it with the revocation and reloads; one the unit
    // took up meanwhile is neither revoked nor logged.
    void revokeAsksValidatesAndLogs()
    {
        QVERIFY(addPending(QStringLiteral("V1B"), QStringLiteral("H2")));
        QVERIFY(addPending(QStringLiteral("V2B"), QStringLiteral("H2")));
        // Sorted by RequestID upwards, while the list shows the newest first: list row 1 is the
        // last entry here and list row 2 the first. COALESCE turns a pending NULL into "-" so that
        // it can be compared as text.
        const auto status = [this] {
            QStringList out;
            db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT COALESCE(recordstatus, '-') AS s FROM HEMODIALYSIS..tbHemo_Communication ORDER BY RequestID"));
            while (rs.next())
                out << rs.text(QStringLiteral("s"));
            return out;
        };
        const auto logs = [this] {
            QStringList out;
            db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT Idnum, Remarks, UserID, StationID FROM STATION..tbStationLogs"));
            while (rs.next())
                out << QStringList{rs.text(QStringLiteral("Idnum")), rs.text(QStringLiteral("Remarks")), rs.text(QStringLiteral("UserID")),
                                   rs.text(QStringLiteral("StationID"))}.join(u'|');
            return out;
        };
        MessageScript script;
        open(0, QStringLiteral("A1"), QStringLiteral("H1"), script, [&](frmNotificationforHemodialysis &form) {
            child<QPushButton>(form, QStringLiteral("cmdList"))->click();
            controls::FlexGrid &list = grid(form, "mshflexLsitHemodialysis");
            QCOMPARE(list.Rows(), 3);
            const QString newest = list.TextMatrix(1, 2);
            // The last argument is the answer the script gives to the question. After No neither a
            // validation nor another box may follow.
            script.expectMessage(RevokeQuestion, QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::No);
            doubleClickRow(list, 1);
            QVERIFY(script.done());
            QCOMPARE(status(), (QStringList{"-", "-"}));

            script.expectMessage(RevokeQuestion, QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::Yes);
            validation::expectValidation(script, User, Code);
            script.expectMessage(QStringLiteral("Request successfully revoked."), Notification, ui::Icon::Information);
            doubleClickRow(list, 1);
            QVERIFY(script.done());
            QCOMPARE(status(), (QStringList{"-", "R"}));
            // The Idnum column of the log takes the request's key, read from the list before the
            // revocation, and not the visit. The station is the operating room's.
            QCOMPARE(logs(), QStringList{newest + QStringLiteral("|Revoked Hemo Notification|RN1|OR")});
            // The revoked row stays in the list under its new status, which shows that the list
            // was loaded again.
            QCOMPARE(list.TextMatrix(1, 9), QStringLiteral("REVOKED"));

            // Stands for the unit taking up the request that is left: the status changes in the
            // database while the list on screen still shows it as pending. The revoked row has R
            // and is not touched by the condition.
            QVERIFY(m_db.exec(QStringLiteral("UPDATE HEMODIALYSIS..tbHemo_Communication SET recordstatus = 'Y' WHERE recordstatus IS NULL")));
            script.expectMessage(RevokeQuestion, QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::Yes);
            validation::expectValidation(script, User, Code);
            // Question and validation still come, because the list knows nothing of the change;
            // the refusal falls at the write. The log keeps its single entry.
            script.expectErrorBox();
            doubleClickRow(list, 2);
            QVERIFY(script.done());
            QCOMPARE(status(), (QStringList{"Y", "R"}));
            QCOMPARE(logs().size(), 1);
            child<QPushButton>(form, QStringLiteral("cmdOption1"))->click();
        });
        QVERIFY(script.done());
    }

    // Enter in the name or the button looks the doctor up in the component's list; a pick fills the name
    // as "Last, First" and the code, a list left without a pick changes nothing.
    void theDoctorsComeFromTheDoctorLookUp()
    {
        // The blanks around Ramos and Jose must be gone in the name the pick fills in.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, Affiliated) "
                                         "VALUES ('D1', ' Ramos ', ' Jose ', 1), ('D2', 'Uy', 'Grace', 1)")));
        auto search = std::make_unique<components::clsCodeSearch>();
        // The connection is set before the object is moved into the shared components, which own
        // it from then on and leave the local pointer empty.
        search->setConnection(m_db.conn());
        core::sharedComponents().CodeSearch = std::move(search);
        MessageScript script;
        open(0, QStringLiteral("A1"), QStringLiteral("H1"), script, [&](frmNotificationforHemodialysis &form) {
            auto *name = child<QLineEdit>(form, QStringLiteral("txtConsultant0"));
            // Unlike the dialyzer box this one takes typed letters, and the list must open with
            // them as its search text.
            QTest::keyClicks(name, QStringLiteral("Ra"));
            QCOMPARE(name->text(), QStringLiteral("Ra"));
            script.expectDialog<components::frmPickList>([](components::frmPickList &list) {
                QCOMPARE(list.searchText(), QStringLiteral("Ra"));
                QVERIFY(list.selectCode(QStringLiteral("D1")));
                QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
            });
            QTest::keyClick(name, Qt::Key_Return);
            QVERIFY(script.done());
            QCOMPARE(name->text(), QStringLiteral("Ramos, Jose"));
            QCOMPARE(child<QLineEdit>(form, QStringLiteral("txtConsultant1"))->text(), QStringLiteral("D1"));

            // The second list is left without a pick and is reached by the button of the other
            // doctor, so button and Enter are both tried.
            script.expectDialog<components::frmPickList>([](components::frmPickList &list) { list.reject(); });
            child<QPushButton>(form, QStringLiteral("cmdResident"))->click();
            QVERIFY(script.done());
            QCOMPARE(child<QLineEdit>(form, QStringLiteral("txtResident0"))->text(), QString());
            QCOMPARE(child<QLineEdit>(form, QStringLiteral("txtResident1"))->text(), QString());
            child<QPushButton>(form, QStringLiteral("cmdOption1"))->click();
        });
        QVERIFY(script.done());
    }

    // The chart opened from the out-patient list keeps that type when the list moves on: its side
    // button opens the screen on the chart's visit, loaded and sent as an out-patient's.
    void theChartsSideButtonOpensTheScreenForItsVisit()
    {
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, clientname) VALUES ('H', 'ZOVA')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNursing_Settings (PrintPHCSRequest) VALUES (0)")));
        // Type S gives a service patient here, so the class at the end can be told from the P used
        // in the other tests.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET PatientType = 'S', RateType = 'H'")));
        chart::registerChartScreens();
        core::session().HospitalInfo.ClientCode = QStringLiteral("ZOVA");
        QMainWindow main;
        main.setCentralWidget(new QMdiArea(&main));
        main.show();
        {
            // A script without expectations: opening the chart must not bring up any box. The
            // braces end it before the next script is made.
            MessageScript quiet;
            core::screens().open(QStringLiteral("frmFinal"), &main,
                                 {{QStringLiteral("txtPno"), QStringLiteral("H2")}, {QStringLiteral("txtId"), QStringLiteral("V1B")},
                                  {QStringLiteral("PatientType"), 1}});
            auto *chart = main.findChild<chart::frmFinal *>();
            // The chart goes on loading after open() has returned, so the test waits until it
            // reports ready before using its button.
            QVERIFY(chart && QTest::qWaitFor([chart] { return chart->isReady(); }));
            QVERIFY(quiet.done());
        }
        // The session now points at in-patient A1, as when the list moves on. Were the button to
        // read the session and not the chart, the screen would open on A1 and the next checks
        // would fail.
        core::session().CurrentPatient.IdNum = QStringLiteral("A1");
        core::session().CurrentPatient.InOut = QStringLiteral("I");
        auto *button = main.findChild<chart::frmFinal *>()->findChild<QPushButton *>(QStringLiteral("cmdNextPatient10"));
        QVERIFY(button->isVisible());
        MessageScript script;
        script.expectDialog<frmNotificationforHemodialysis>([&](frmNotificationforHemodialysis &form) {
            QCOMPARE(form.IdNum(), QStringLiteral("V1B"));
            QCOMPARE(data(form, 0) + u'|' + data(form, 6) + u'|' + data(form, 7) + u'|' + data(form, 8),
                     QStringLiteral("Lim|OR|ER/OPD|S-ervice Patient"));
            fillAll(form);
            QTest::keyClicks(child<QLineEdit>(form, QStringLiteral("txtDiagnosis")), QStringLiteral("ESRD"));
            // Queued from inside the handler, because these boxes belong to the save that is
            // pressed next. That save closes the screen, so no leaving click follows.
            validation::expectValidation(script, User, Code);
            script.expectMessage(Saved, Notification, ui::Icon::Information);
            child<QPushButton>(form, QStringLiteral("cmdOption0"))->click();
        });
        button->click();
        QVERIFY(script.done());
        // V1B, O and S all come from the chart's visit; the session patient would have given A1
        // and I.
        QCOMPARE(m_db.conn().scalar(QStringLiteral("SELECT IDNum || '|' || PatientType || '|' || PatientClass "
                                                   "FROM HEMODIALYSIS..tbHemodialysisRequest")).toString(),
                 QStringLiteral("V1B|O|S"));
    }

    // The demo hospital walks the screen: its catalogues in order and its pending notification listed.
    void theDemoHospitalShowsItsPendingNotification()
    {
        // Closed and opened again to be rid of the rows init() seeded, so that the demo data
        // stands alone and its counts hold.
        m_db.close();
        QVERIFY(m_db.open());
        ward_requests::registerWardRequestScreens();
        QVERIFY(m_db.loadDemo());
        MessageScript script;
        open(1, QStringLiteral("2615001B"), QStringLiteral("100036"), script, [&](frmNotificationforHemodialysis &form) {
            auto *access = child<QComboBox>(form, QStringLiteral("cboAccessType"));
            QCOMPARE(access->count(), 3);
            QCOMPARE(access->itemText(2), QStringLiteral("Temporary Catheter (Femoral)"));
            QCOMPARE(data(form, 8), QStringLiteral("P-ay Patient"));
            child<QPushButton>(form, QStringLiteral("cmdList"))->click();
            controls::FlexGrid &list = grid(form, "mshflexLsitHemodialysis");
            QVERIFY(list.isEnabled());
            // Row 1 is the newest entry, and column 10 names the visit it was sent for, the same
            // one the screen was opened on.
            QCOMPARE(list.TextMatrix(1, 10), QStringLiteral("2615001B"));
            QCOMPARE(list.TextMatrix(1, 9), QStringLiteral("PENDING"));
            child<QPushButton>(form, QStringLiteral("cmdOption1"))->click();
        });
        QVERIFY(script.done());
    }
};

// The .moc file is included at the end because the Q_OBJECT class is declared in this .cpp and not
// in a header; its generated code needs the full class above it.
SURGIVANT_TEST_MAIN(tst_frmNotificationforHemodialysis)
#include "tst_frmNotificationforHemodialysis.moc"
