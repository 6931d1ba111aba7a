/*
 * Works the operating room record from its opening to its save, and to the chart and patient list
 * behind it, on a session database that init() seeds with one open visit, V1B of patient H1. A
 * test sets the hospital's client code, the settings and the visit's status first, because the
 * screen takes them up as it opens; open() then queues a callback and opens the record through the
 * registry. The callback clicks, types and compares, queues further boxes right before the action
 * that raises them, and must leave the window closed. ORRecordResetPending in the session decides
 * whether an opening resets the options.
 */
#include "AllScreens.h"
#include "Connection.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "ScreenRegistry.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "StatementLog.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "frmFinal.h"
#include "frmPastConsultaion.h"
#include "frmPickList.h"
#include "frmSearch.h"
#include "frmUpdateORRecord.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>

using discharge::frmUpdateORRecord;

namespace {

// User and Code serve both as the signed-in user that init() adds and as the answer to the
// validation dialog before a save, so the two must agree.
const QString User = QStringLiteral("1001");
const QString Code = QStringLiteral("demo");
// The pinned server clock. A visit without its own dates shows it as 12/27/2026 and 09:30:15, and
// it is "today" for the check of the discharge date.
const QDateTime Now(QDate(2026, 12, 27), QTime(9, 30, 15));
const QString Notification = QStringLiteral("Notification");
const QString ForAdmission = QStringLiteral(
    "Are you sure that this patient is for admission? \n\nThis will prompt the Admitting department to admit this patient.\n"
    "Please verify correctly that the discharge date is the same as current date.");

// A name the form lacks is written to the log before the null goes back. The callers use the
// result untested, so the warning is what tells which widget was missing.
template<class W>
W *child(const QWidget &form, const QString &name)
{
    W *w = form.findChild<W *>(name);
    if (!w)
        qWarning("no %s", qPrintable(name));
    return w;
}
QRadioButton *option(const QWidget &f, const QString &name) { return child<QRadioButton>(f, name); }
QLineEdit *box(const QWidget &f, const QString &name) { return child<QLineEdit>(f, name); }
// Tries a label, then a multi-line box, and last a line edit, since each gives its text by another
// method. The last step goes through box(), so a name that fits none of them is reported in the
// log.
QString text(const QWidget &f, const QString &name)
{
    if (auto *l = f.findChild<QLabel *>(name))
        return l->text();
    if (auto *e = f.findChild<QPlainTextEdit *>(name))
        return e->toPlainText();
    return box(f, name)->text();
}
// The checked options and boxes of the form, by name.
QString checked(const QWidget &f)
{
    // The names come out in the order of the prefixes and then of the indexes, and expected
    // strings must follow it, as in "optPatient3,chkERClass3,chkERClass12". Indexes that a group
    // does not have are skipped. Visibility plays no part: an option checked inside a hidden frame
    // is listed too.
    QStringList names;
    for (const char *prefix : {"optPatient", "optERClass", "chkERClass", "optCondition"})
        for (int i = 0; i < 14; ++i)
            if (auto *b = f.findChild<QAbstractButton *>(QLatin1String(prefix) + QString::number(i)); b && b->isChecked())
                names.append(b->objectName());
    return names.join(u',');
}

} // namespace

class tst_frmUpdateORRecord : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Parent of the screens opened here, among them the chart and the patient list. cleanup()
    // destroys it before the database closes.
    std::unique_ptr<QMainWindow> m_main;

    // Stores one setting and loads the parameters again, since the session works from its loaded
    // copy and not from the table. Call it before open(). A QVERIFY that fails in here leaves this
    // helper but not the calling test, which runs on although it is already marked as failed.
    void setting(const char *key, const QString &value = QStringLiteral("1"))
    {
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value) VALUES (?, ?)"), {QLatin1String(key), value}));
        core::session().SystemSettings.LoadParameters();
    }
    // The client code selects captions, visible options and the meaning of a status, so it has to
    // be set before the record opens.
    void client(const QString &code) { core::session().HospitalInfo.ClientCode = code; }
    // Opens the record as the chart opens it, for its admission; `act` drives it and must close it.
    bool open(MessageScript &script, std::function<void(frmUpdateORRecord &)> act, const QString &idNum = QStringLiteral("V1B"))
    {
        // Queued before the opening, because `act` runs while open() is still waiting for the
        // window to close. Whatever `act` needs by reference has to outlive that call.
        script.expectDialog<frmUpdateORRecord>(std::move(act));
        return core::screens().open(QStringLiteral("frmUpdateORRecord"), m_main.get(),
                                    {{QStringLiteral("IdNum"), idNum}, {QStringLiteral("HospNum"), QStringLiteral("H1")},
                                     {QStringLiteral("PName"), QStringLiteral("CRUZ, ANA REYES")}, {QStringLiteral("InOut"), QStringLiteral("O")}});
    }
    // Has no condition and so changes the status of all visits; init() leaves just V1B in the
    // table.
    bool visitStatus(const QString &status) { return m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET OPDStatus = ?"), {status}); }

private Q_SLOTS:
    // The order matters: the database opens first, since the users, the look-up components and the
    // rows below all go through its connection. A check that fails here keeps the test function
    // from running.
    void init()
    {
        QVERIFY(m_db.open());
        app::registerAllScreens();
        m_db.conn().setFixedServerTime(Now);
        core::Session &s = core::session();
        s.CurrentUser.EmployeeCode = User;
        QVERIFY(validation::addUser(m_db, User, Code, QStringLiteral("|6")));
        QVERIFY(validation::addOperatingRoomStation(m_db));
        components::SharedComponents &c = core::sharedComponents();
        c.CodeSearch = std::make_unique<components::clsCodeSearch>();
        c.CodeSearch->setConnection(m_db.conn());
        // With search mode off, a code in a box is looked up directly.
        // aLookUpResultSurvivesItsDialog() switches it on to get the pick list instead.
        c.CodeSearch->setSearchMode(false);
        c.PatientSearch = std::make_unique<components::clsPatientSearch>();
        QVERIFY(c.PatientSearch->InitConnection(m_db.conn(), QString()));
        c.IcdSearch = std::make_unique<components::ICDCodeSearch>();
        c.IcdSearch->setActiveConnection(&m_db.conn());
        c.NurseRequests = std::make_unique<components::clsRequest>();
        m_main = std::make_unique<QMainWindow>();
        // The chart and the patient list open inside the main window, which therefore gets an MDI
        // area as its centre. setCentralWidget() takes ownership of it.
        m_main->setCentralWidget(new QMdiArea(m_main.get()));
        m_main->show();
        // Born on 1 June 1990, the patient is 36 on the pinned 27 December 2026, which is the age
        // the loaded record must show.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) "
                                         "VALUES ('H1', 'Cruz', 'Ana', 'Reyes', 'F', '1990-06-01')")));
        // The visit is open: blank status and no discharge date. It carries the number ER-1 but
        // has no row in tbERMaster, so a test that needs the emergency record inserts it itself.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, OPDType, OPDStatus, ERNum, "
                                         "DoctorID1, ServiceID1, RateType) VALUES ('V1B', 'H1', '2026-12-27 08:00:00', 'O', ' ', 'ER-1', 'D001', 'SUR', 'A')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutpatientHistory (IDNum, ChiefComplaints, ChiefComplaintID1, "
                                         "BriefHistory, Findings, Diagnosis1) VALUES ('V1B', 'PAIN', 'AA001', 'SINCE MORNING', 'COLIC', 'K35.8')")));
        // Two rows in each code table: the first belongs to the seeded visit, the second is there
        // to be looked up into an empty box, so a changed name can be told from a loaded one.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES "
                                         "('D001', 'Reyes', 'Jose'), ('D002', 'Santos', 'Maria')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoService (ServiceID, Service) VALUES ('SUR', 'SURGERY'), ('MED', 'MEDICINE')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbicddiagmain (code, Description) VALUES ('K35.8', 'APPENDICITIS'), "
                                         "('I10', 'HYPERTENSION')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoChiefComplaint (ChiefComplaintID, ChiefComplaint) VALUES ('AA001', 'Abdominal pain')")));
        // Complaints are looked up here as well, but by section: AA002 in section AA is accepted
        // as a complaint, while OR001 in section OR must be refused although its code exists.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID) VALUES "
                                         "('AA002', 'Fever', 'AA'), ('OR001', 'Appendectomy', 'OR')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDiet (DietID, Diet, Remarks) VALUES ('SD', 'SOFT DIET', 'NO SPICES')")));
    }
    void cleanup()
    {
        // The windows go while the connection is still open, because a form closed or destroyed
        // later could reach for a database that is no longer there.
        m_main.reset();
        m_db.close();
    }

    // The visit's status selects its option: the Patient Category, or ZOVA's disposition; "For
    // Admission" loaded asks no question.
    void theStatusSelectsItsOption_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("selected");
        // The same letter means different options: "F" is optPatient4 in general but optERClass7
        // for ZOVA, and "R" and "K" are each known to just one of the two sides. An empty last
        // column expects that nothing at all is checked.
        const QList<std::tuple<const char *, const char *, const char *>> rows{
            {"", "E", "optPatient0"}, {"", "D", "optPatient1"}, {"", "A", "optPatient2"}, {"", "M", "optPatient3"},
            {"", "F", "optPatient4"}, {"", "R", "optPatient5"}, {"", "K", ""}, {"ZOVA", "E", "optERClass0"},
            {"ZOVA", "D", "optERClass1"}, {"ZOVA", "A", "optERClass2"}, {"ZOVA", "S", "optERClass3"}, {"ZOVA", "K", "optERClass4"},
            {"ZOVA", "X", "optERClass5"}, {"ZOVA", "M", "optERClass6"}, {"ZOVA", "F", "optERClass7"}, {"ZOVA", "R", ""}};
        // An empty client code would make an unreadable row name, so it is shown as "other",
        // giving names such as "other E" and "ZOVA E".
        for (const auto &[c, status, selected] : rows)
            QTest::addRow("%s %s", *c ? c : "other", status) << QString::fromLatin1(c) << QString::fromLatin1(status)
                                                             << QString::fromLatin1(selected);
    }
    void theStatusSelectsItsOption()
    {
        QFETCH(QString, client);
        QFETCH(QString, status);
        QFETCH(QString, selected);
        // The fetched variable `client` hides the method of the same name, hence this->.
        this->client(client);
        QVERIFY(visitStatus(status));
        core::session().ORRecordResetPending = false; // an opening after Exit keeps the designed layout
        MessageScript script;
        QVERIFY(open(script, [&](frmUpdateORRecord &f) {
            // The whole list of checked names is compared, so a second option left on fails the
            // test as surely as a missing one.
            QCOMPARE(checked(f), selected);
            f.cmdExit_Click();
        }));
        QVERIFY(script.done());
    }

    // The whole visit: the emergency record, the ZOVA procedure boxes, the patient and the chief complaints.
    void theRecordLoadsTheVisitItsEmergencyRecordAndThePatient()
    {
        client(QStringLiteral("ZOVA"));
        // 09:00 here and 08:45 in the emergency record both differ from the pinned 09:30:15, so
        // the two time boxes show whether they were filled from the records or from the clock.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET DcrDate = '2026-12-27 09:00:00'")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbERMaster (HospNum, IDNum, ERNum, ERClassID1, ERClassID2, ReferredTo, "
                                         "DischargeRemarks, DateTimeTransferred) VALUES ('H1', 'V1B', 'ER-1', '3', '12', 'CITY HOSPITAL', "
                                         "'HOME', '2026-12-27 08:45:00')")));
        MessageScript script;
        QVERIFY(open(script, [](frmUpdateORRecord &f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Update Operation Room Record ( Result Entry ) - CRUZ, ANA REYES"));
            // The two boxes come from ERClassID1 = 3 and ERClassID2 = 12. optPatient3 comes from
            // the reset at opening, as the visit's own status is blank; it is checked although
            // ZOVA's layout hides its frame.
            QCOMPARE(checked(f), QStringLiteral("optPatient3,chkERClass3,chkERClass12"));
            // Codes and their descriptions sit five indexes apart: txtService0 holds SUR and
            // txtService5 holds SURGERY, and the doctor and ICD boxes follow the same rule. The
            // complaint instead pairs txtChiefID0 with lblChiefID0.
            for (const auto &[name, value] :
                 {std::pair{"lblHospitalNo", "H1"}, {"lblAdmissionNo", "V1B"}, {"lblERNo", "ER-1"}, {"lblPatientName0", "Cruz"},
                  {"lblPatientName2", "Reyes"}, {"lblBirthDate1", "36"}, {"mskDcrDate", "12/27/2026"}, {"txtService0", "SUR"},
                  {"txtService5", "SURGERY"}, {"txtDoctor5", "Reyes, Jose"}, {"txtICDCode5", "APPENDICITIS"}, {"txtFindings", "COLIC"},
                  {"txtBriefHistory", "SINCE MORNING"}, {"txtChiefID0", "AA001"}, {"lblChiefID0", "Abdominal pain"},
                  {"txtReferredTo", "CITY HOSPITAL"}, {"txtRemarks", "HOME"}})
                QCOMPARE(text(f, QLatin1String(name)), QLatin1String(value));
            QCOMPARE(child<QTimeEdit>(f, QStringLiteral("dtpDcrTime"))->time(), QTime(9, 0));
            QCOMPARE(child<QTimeEdit>(f, QStringLiteral("dtpTimeTransferred"))->time(), QTime(8, 45));
            QVERIFY(option(f, QStringLiteral("optSex1"))->isChecked());
            QVERIFY(option(f, QStringLiteral("optType0"))->isChecked());
            f.cmdExit_Click();
        }));
        QVERIFY(script.done());
    }

    // The load reads the visit, the patient and the clock once each, whichever of its pieces asks.
    void theLoadReadsEachRecordOnce()
    {
        // Takes back the time pinned in init(), so that the load has to ask for the clock and the
        // count of clock reads at the end has something to measure.
        m_db.conn().setFixedServerTime({});
        // Listens from before the opening until the callback starts, when the load is done.
        // Stopping first thing in the callback keeps the statements of the exit out of the count.
        StatementLog log(m_db.conn());
        MessageScript script;
        QVERIFY(open(script, [&](frmUpdateORRecord &f) {
            log.stop();
            QCOMPARE(text(f, QStringLiteral("lblAdmissionNo")), QStringLiteral("V1B"));
            f.cmdExit_Click();
        }));
        QVERIFY(script.done());
        // On failure the message lists the repeated statements themselves, which points to the
        // piece of the load that asks again.
        QVERIFY2(log.repeatedReads().isEmpty(), qPrintable(log.repeatedReads().join(u'\n')));
        QVERIFY(log.clockReads() <= 1);
    }

    // Without an emergency record or a discharge date, the server's clock stands in both.
    void aVisitWithoutDischargeOrEmergencyRecordTakesTheServersClock()
    {
        MessageScript script;
        QVERIFY(open(script, [](frmUpdateORRecord &f) {
            QCOMPARE(text(f, QStringLiteral("mskDcrDate")), QStringLiteral("12/27/2026"));
            QCOMPARE(child<QTimeEdit>(f, QStringLiteral("dtpDcrTime"))->time(), Now.time());
            QCOMPARE(child<QTimeEdit>(f, QStringLiteral("dtpTimeTransferred"))->time(), Now.time());
            // The visit row does carry ER-1, yet the label stays empty: the number shown is that
            // of the emergency record, which is missing here.
            QCOMPARE(text(f, QStringLiteral("lblERNo")), QString());
            // The first opening resets: "Consultation" hidden, "DAMA/HAMA" chosen.
            QVERIFY(option(f, QStringLiteral("optPatient0"))->isHidden());
            // The visit's blank status selects nothing, so this choice is the work of the reset
            // alone. Tests that need a form with nothing chosen clear ORRecordResetPending before
            // opening.
            QCOMPARE(checked(f), QStringLiteral("optPatient3"));
            f.cmdExit_Click();
        }));
        QVERIFY(script.done());
    }

    // Each hospital's captions and options; "+" shown, "-" hidden, "=" the caption.
    void eachHospitalHasItsLayout_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("referredACC");
        QTest::addColumn<QStringList>("expected");
        // The second column switches the setting ERShowReferredACC on. It brings optERClass10 into
        // view here and for XZ, whereas the ZOVA and RUFAT rows expect that option hidden even
        // with the setting on.
        QTest::newRow("other") << "" << false << QStringList{"-optERClass10", "-optPatient5", "-fraERClass", "+optERClass13"};
        QTest::newRow("other, Referred to ACC") << "" << true << QStringList{"+optERClass10"};
        QTest::newRow("XZ") << "XZ" << false
                            << QStringList{"fraPatientType=Disposition", "fraERClassification=Condition on Discharge", "fraReferredTo=Referred To",
                                           "optPatient0=Home", "optPatient1=Transferred", "+optPatient5", "-optERClass2", "-optERClass13",
                                           "optERClass0=Improved", "optERClass1=Died"};
        // With the setting on, optERClass10 appears and optERClass9 has to be hidden in the same
        // layout.
        QTest::newRow("XZ, Referred to ACC") << "XZ" << true << QStringList{"+optERClass10", "-optERClass9"};
        QTest::newRow("ZOVA") << "ZOVA" << true
                              << QStringList{"fraERClassification=ER Patient Disposition", "-fraPatientType", "+fraERClass", "-optERClass8",
                                             "optERClass4=Dialysis Pavendo Program", "optERClass7=Referred/Transferred", "-optERClass11",
                                             "-optERClass10"};
        QTest::newRow("RUFAT, Referred to ACC") << "RUFAT" << true
                                                << QStringList{"optERClass1=Absconded", "-optERClass3", "optERClass6=FERU", "-optERClass10",
                                                               "+optERClass12", "-optERClass13"};
        QTest::newRow("KELV") << "KELV" << false << QStringList{"optPatient3=Minor OR"};
    }
    void eachHospitalHasItsLayout()
    {
        QFETCH(QString, client);
        QFETCH(bool, referredACC);
        QFETCH(QStringList, expected);
        this->client(client);
        // Has to come before the opening, since the layout is settled by the time the callback
        // looks at it.
        if (referredACC)
            setting("ERShowReferredACC");
        MessageScript script;
        QVERIFY(open(script, [&](frmUpdateORRecord &f) {
            for (const QString &e : expected) {
                // isHidden() tells whether the widget itself was hidden. isVisible() would also be
                // false for an option on a tab page not in front or inside a hidden frame, and
                // would say nothing about the option. "-optERClass8" thus passes when the option
                // is hidden, "+optERClass13" when it is not.
                if (e.startsWith(u'+') || e.startsWith(u'-')) {
                    QWidget *w = child<QWidget>(f, e.mid(1));
                    QVERIFY2(w->isHidden() == e.startsWith(u'-'), qPrintable(e));
                    continue;
                }
                // Splits at the first "=": "optERClass1=Died" gives the name optERClass1 and the
                // caption Died. Any later "=" would stay in the caption.
                const QString name = e.section(u'=', 0, 0), caption = e.section(u'=', 1);
                // A frame keeps its caption as a title and an option as its text, so the type
                // found decides which is compared.
                if (auto *box = f.findChild<QGroupBox *>(name))
                    QCOMPARE(box->title(), caption);
                else
                    QCOMPARE(option(f, name)->text(), caption);
            }
            f.cmdExit_Click();
        }));
        QVERIFY(script.done());
    }

    // One client code changes the title's wording, while the patient's name handed in by open()
    // still follows the dash.
    void jolreRetitlesTheRecord()
    {
        client(QStringLiteral("JOLRE"));
        MessageScript script;
        QVERIFY(open(script, [](frmUpdateORRecord &f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Update Discharge Status - CRUZ, ANA REYES"));
            f.cmdExit_Click();
        }));
        QVERIFY(script.done());
    }

    // "For Admission": the question, and what Yes and No leave; TRAW's Yes chooses the first classification.
    void forAdmissionAsksFirst_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("sevenAndEightUsable");
        // Yes keeps "For Admission", drops the classification chosen before and locks options 7
        // and 8. No takes the category back and leaves classification 8 as it was, with both still
        // usable.
        QTest::newRow("yes") << "" << true << "optPatient2" << false;
        QTest::newRow("no") << "" << false << "optERClass8" << true;
        QTest::newRow("TRAW yes") << "TRAW" << true << "optPatient2,optERClass0" << false;
    }
    void forAdmissionAsksFirst()
    {
        QFETCH(QString, client);
        QFETCH(bool, yes);
        QFETCH(QString, selected);
        QFETCH(bool, sevenAndEightUsable);
        this->client(client);
        // Without this the opening would reset and choose optPatient3, which would mix into the
        // names compared below.
        core::session().ORRecordResetPending = false;
        MessageScript script;
        QVERIFY(open(script, [&](frmUpdateORRecord &f) {
            // Chosen first so that there is a classification for the answer to clear or to keep.
            option(f, QStringLiteral("optERClass8"))->click();
            // Queued before the click below, since the question comes up inside that click and
            // must find its answer waiting.
            script.expectMessage(ForAdmission, QStringLiteral("Confirmation"), ui::Icon::Question, yes ? QMessageBox::Yes : QMessageBox::No);
            option(f, QStringLiteral("optPatient2"))->click();
            QCOMPARE(checked(f), selected);
            QCOMPARE(option(f, QStringLiteral("optERClass7"))->isEnabled(), sevenAndEightUsable);
            QCOMPARE(option(f, QStringLiteral("optERClass8"))->isEnabled(), sevenAndEightUsable);
            f.cmdExit_Click();
        }));
        QVERIFY(script.done());
    }

    // With the category deciding the disposition, each category chooses its classification, and
    // "Referred" opens the referral frames.
    void theCategoryChoosesTheDisposition_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("selected");
        // Category 2 has no row here: its click raises the admission question, which
        // forAdmissionAsksFirst() covers. Two categories, 0 and 3, share classification 8.
        QTest::newRow("Consultation") << 0 << "optPatient0,optERClass8";
        QTest::newRow("D.O.A") << 1 << "optPatient1,optERClass2";
        QTest::newRow("DAMA/HAMA") << 3 << "optPatient3,optERClass8";
        QTest::newRow("Absconded") << 4 << "optPatient4,optERClass0";
        QTest::newRow("Referred") << 5 << "optPatient5,optERClass7";
    }
    void theCategoryChoosesTheDisposition()
    {
        QFETCH(int, category);
        QFETCH(QString, selected);
        // Switches on the link from category to classification. Without this setting a category
        // leaves the classification alone: theSaveCarriesTheChosenOptions() clicks optPatient1 and
        // still stores 8.
        setting("ERAdmDcrDisposition");
        core::session().ORRecordResetPending = false;
        MessageScript script;
        QVERIFY(open(script, [&](frmUpdateORRecord &f) {
            // optPatient5 is hidden in the layout of a hospital without a client code, so the
            // option is shown before it is clicked.
            option(f, QStringLiteral("optPatient%1").arg(category))->setVisible(true);
            option(f, QStringLiteral("optPatient%1").arg(category))->click();
            QCOMPARE(checked(f), selected);
            // The referral frame opens for category 5 and stays closed for the others in the
            // table.
            QCOMPARE(child<QGroupBox>(f, QStringLiteral("fraReferredTo"))->isEnabled(), category == 5);
            f.cmdExit_Click();
        }));
        QVERIFY(script.done());
    }

    // Without a discharge date for admission: classification 2 hides and empties the date, which
    // another classification brings back as loaded; the date check does not run meanwhile.
    void forAdmissionNeedsNoDischargeDate()
    {
        setting("ERNoDcrDateForAdm");
        MessageScript script;
        QVERIFY(open(script, [&](frmUpdateORRecord &f) {
            option(f, QStringLiteral("optERClass2"))->click();
            QVERIFY(box(f, QStringLiteral("mskDcrDate"))->isHidden());
            // The emptied date passes here because the check is off while classification 2 is
            // chosen. Under the usual rule an empty date is refused, as
            // theDischargeDateIsChecked() shows.
            QVERIFY(f.mskDcrDate_Validate());
            option(f, QStringLiteral("optERClass0"))->click();
            QVERIFY(!box(f, QStringLiteral("mskDcrDate"))->isHidden());
            // The visit has no discharge date, so the values first loaded, and now restored, are
            // those of the server's clock.
            QCOMPARE(text(f, QStringLiteral("mskDcrDate")), QStringLiteral("12/27/2026"));
            QCOMPARE(child<QTimeEdit>(f, QStringLiteral("dtpDcrTime"))->time(), Now.time());
            f.cmdExit_Click();
        }));
        QVERIFY(script.done());
    }

    // A discharge date may lie neither before the admission nor after today. V1B was admitted on
    // 27 December 2026, which is also the pinned today, so the range is a single day: 12272026
    // passes, while 12262026 and 12282026 are refused on either side.
    void theDischargeDateIsChecked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("today") << "12272026" << true;
        QTest::newRow("the admission date") << "12272026" << true;
        QTest::newRow("tomorrow") << "12282026" << false;
        QTest::newRow("before the admission") << "12262026" << false;
        QTest::newRow("February 30") << "02302026" << false;
        QTest::newRow("empty") << "" << false;
    }
    void theDischargeDateIsChecked()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        MessageScript script;
        QVERIFY(open(script, [&](frmUpdateORRecord &f) {
            QLineEdit *date = box(f, QStringLiteral("mskDcrDate"));
            // Empties the date the load put there, so the digits typed fill the mask from its
            // start; the slashes belong to the mask and are not typed.
            date->clear();
            // The box is expected just for the refused dates, so an accepted date that raised one
            // would fail the test as well.
            if (!accepted)
                script.expectMessage(QStringLiteral("Invalid discharge date."), Notification, ui::Icon::Information);
            // Typed digits set off the check by themselves once the date is complete. An empty box
            // gets no key, so its check is called by hand and must return false.
            if (typed.isEmpty())
                QVERIFY(!f.mskDcrDate_Validate());
            else
                QTest::keyClicks(date, typed);
            // A refused date is wiped, and the masked box then reads as its two bare slashes. An
            // accepted one stays, so the comparison must come out as the opposite of `accepted`.
            QCOMPARE(date->text() == u"//", !accepted);
            f.cmdExit_Click();
        }));
        QVERIFY(script.done());
    }

    // The look-ups by Enter in a code box, their refusals, and the keys of the complaint and referral boxes.
    void theCodeBoxesLookTheirCodesUp()
    {
        MessageScript script;
        QVERIFY(open(script, [&](frmUpdateORRecord &f) {
            QLineEdit *doctor = box(f, QStringLiteral("txtDoctor1"));
            // The code goes into index 1 and the name appears at index 6, five further on, as with
            // the boxes of the loaded visit.
            doctor->setText(QStringLiteral("D002"));
            QTest::keyClick(doctor, Qt::Key_Return);
            QCOMPARE(text(f, QStringLiteral("txtDoctor6")), QStringLiteral("Santos, Maria"));
            // An unknown code raises the box and changes nothing else: the name found for D002
            // stays where it is.
            doctor->setText(QStringLiteral("D999"));
            script.expectMessage(QStringLiteral("Doctor code does not exist."), Notification, ui::Icon::Information);
            QTest::keyClick(doctor, Qt::Key_Return);
            QCOMPARE(text(f, QStringLiteral("txtDoctor6")), QStringLiteral("Santos, Maria"));
            box(f, QStringLiteral("txtService1"))->setText(QStringLiteral("MED"));
            // The button beside the box runs the look-up too, without an Enter in the box.
            child<QPushButton>(f, QStringLiteral("cmdService1"))->click();
            QCOMPARE(text(f, QStringLiteral("txtService6")), QStringLiteral("MEDICINE"));
            box(f, QStringLiteral("txtICDCode1"))->setText(QStringLiteral("I10"));
            QTest::keyClick(box(f, QStringLiteral("txtICDCode1")), Qt::Key_Return);
            QCOMPARE(text(f, QStringLiteral("txtICDCode6")), QStringLiteral("HYPERTENSION"));
            QLineEdit *chief = box(f, QStringLiteral("txtChiefID1"));
            // OR001 is a row of tbCoOtherRevenue but belongs to section OR, so as a complaint it
            // counts as not existing. AA002 below comes from the same table and is found.
            chief->setText(QStringLiteral("OR001"));
            script.expectMessage(QStringLiteral("Chief complaint code does not exist."), Notification, ui::Icon::Information);
            QTest::keyClick(chief, Qt::Key_Return);
            chief->setText(QStringLiteral("AA002"));
            QTest::keyClick(chief, Qt::Key_Return);
            // A looked-up complaint carries a leading blank in its label, unlike the one loaded
            // with the visit, and the comparison includes it.
            QCOMPARE(text(f, QStringLiteral("lblChiefID1")), QStringLiteral(" Fever"));
            // One Backspace clears the whole code and its label together, so no description is
            // left standing beside a half-deleted code. Joining the two texts checks both at once.
            QTest::keyClick(chief, Qt::Key_Backspace);
            QCOMPARE(text(f, QStringLiteral("txtChiefID1")) + text(f, QStringLiteral("lblChiefID1")), QString());
            box(f, QStringLiteral("txtDietID"))->setText(QStringLiteral("SD"));
            QTest::keyClick(box(f, QStringLiteral("txtDietID")), Qt::Key_Return);
            QCOMPARE(text(f, QStringLiteral("txtDietName")) + u'/' + text(f, QStringLiteral("txtDietRemarks")), QStringLiteral("SOFT DIET/NO SPICES"));
            option(f, QStringLiteral("optERClass7"))->click();
            QLineEdit *referred = box(f, QStringLiteral("txtReferredTo"));
            referred->setText(QStringLiteral("CITY"));
            // The referral box takes no typed text: a letter, a digit and a blank all leave CITY
            // as set by the code. Backspace still works and removes one character.
            QTest::keyClicks(referred, QStringLiteral("X1 "));
            QCOMPARE(referred->text(), QStringLiteral("CITY"));
            QTest::keyClick(referred, Qt::Key_Backspace);
            QCOMPARE(referred->text(), QStringLiteral("CIT"));
            // The apostrophe is dropped as it is typed, in the doctor's box as well.
            QTest::keyClicks(box(f, QStringLiteral("txtDoctor2")), QStringLiteral("O'R"));
            QCOMPARE(text(f, QStringLiteral("txtDoctor2")), QStringLiteral("OR"));
            f.cmdExit_Click();
        }));
        QVERIFY(script.done());
    }

    // What the user typed, and a look-up's result, stay through the look-up's own pick list.
    void aLookUpResultSurvivesItsDialog()
    {
        // The component is shared with the screen, so the mode set here applies to the look-up the
        // record starts.
        core::sharedComponents().CodeSearch->setSearchMode(true);
        MessageScript script;
        QVERIFY(open(script, [&](frmUpdateORRecord &f) {
            child<QPlainTextEdit>(f, QStringLiteral("txtFindings"))->setPlainText(QStringLiteral("TYPED FINDINGS"));
            // The load filled in D001. Clearing it makes sure that the D002 found afterwards came
            // from the list.
            box(f, QStringLiteral("txtDoctor0"))->clear();
            script.expectDialog<components::frmPickList>([](components::frmPickList &list) {
                QVERIFY(list.selectCode(QStringLiteral("D002")));
                list.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
            });
            child<QPushButton>(f, QStringLiteral("cmdSearch0"))->click();
            QCOMPARE(text(f, QStringLiteral("txtDoctor0")), QStringLiteral("D002"));
            // The record must not load again when it comes back to the front after the pick list,
            // or the visit's stored COLIC would replace the typed text.
            QCOMPARE(text(f, QStringLiteral("txtFindings")), QStringLiteral("TYPED FINDINGS"));
            f.cmdExit_Click();
        }));
        QVERIFY(script.done());
    }

    // Past Consultations lists the patient's visits newest first; a double-click switches the record to
    // one, "&Select" does not, and Exit gives the station its patient back.
    void pastConsultationsSwitchTheRecord()
    {
        // P3B belongs to another patient and is newer than P1B and P2B, so it would show up
        // between V1B and P2B if the list did not keep to H1.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, OPDStatus, ERNum) VALUES "
                                         "('P1B', 'H1', '2026-03-01 10:00:00', 'E', 'ER-P1'), ('P2B', 'H1', '2026-06-01 10:00:00', 'E', NULL), "
                                         "('P3B', 'H2', '2026-07-01 10:00:00', 'E', NULL)")));
        // A patient with a hospital number but no admission number, unlike the one the record
        // works on. Finding "LIST/" at the end shows that both parts were given back.
        core::session().CurrentPatient = {};
        core::session().CurrentPatient.HospNum = QStringLiteral("LIST");
        MessageScript script;
        QVERIFY(open(script, [&](frmUpdateORRecord &f) {
            script.expectDialog<discharge::frmPastConsultaion>([](discharge::frmPastConsultaion &list) {
                controls::FlexGrid *grid = list.findChild<controls::FlexGrid *>(QStringLiteral("mshflexPast"));
                // Four rows are the heading, row 0, and the three visits of H1, from December back
                // to March.
                QCOMPARE(grid->Rows(), 4);
                QCOMPARE(grid->TextMatrix(1, 1) + u',' + grid->TextMatrix(2, 1) + u',' + grid->TextMatrix(3, 1), QStringLiteral("V1B,P2B,P1B"));
                QCOMPARE(grid->TextMatrix(0, 1), QStringLiteral("ADM Number"));
                // Row 3 is P1B, the oldest visit and not the one already open, so the switch can
                // be seen in the admission number.
                grid->setRow(3);
                list.mshflexPast_DblClick();
            });
            child<QPushButton>(f, QStringLiteral("cmdPastConsultations"))->click();
            QCOMPARE(text(f, QStringLiteral("lblAdmissionNo")), QStringLiteral("P1B"));
            QCOMPARE(text(f, QStringLiteral("lblERNo")), QString()); // the earlier visit has no emergency record
            script.expectDialog<discharge::frmPastConsultaion>([](discharge::frmPastConsultaion &list) {
                // Row 1 is V1B. The button closes the list without switching, so the record must
                // still show P1B afterwards.
                list.findChild<controls::FlexGrid *>(QStringLiteral("mshflexPast"))->setRow(1);
                list.findChild<QPushButton *>(QStringLiteral("cmdOption0"))->click();
            });
            child<QPushButton>(f, QStringLiteral("cmdPastConsultations"))->click();
            QCOMPARE(text(f, QStringLiteral("lblAdmissionNo")), QStringLiteral("P1B"));
            f.cmdExit_Click();
        }));
        QVERIFY(script.done());
        QCOMPARE(core::session().CurrentPatient.HospNum + u'/' + core::session().CurrentPatient.IdNum, QStringLiteral("LIST/"));
    }

    // The status and classification saved are those of the options chosen: the category's status (ZOVA's
    // from its disposition) and the classification's index, "E" and "8" where none is chosen.
    void theSaveCarriesTheChosenOptions_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("stored"); // OPDStatus/ERClassification
        // Reads as status, slash, classification. In the rows without a client code the category
        // gives the status, so optPatient4 with optERClass7 is stored as F/7; for ZOVA a single
        // click gives both parts, optERClass3 becoming S/3.
        QTest::newRow("nothing chosen") << "" << QStringList{} << "E/8";
        QTest::newRow("D.O.A") << "" << QStringList{"optPatient1"} << "D/8";
        QTest::newRow("absconded, referred") << "" << QStringList{"optPatient4", "optERClass7"} << "F/7";
        QTest::newRow("ZOVA, absconded") << "ZOVA" << QStringList{"optERClass3"} << "S/3";
        QTest::newRow("ZOVA, DAMA/HAMA") << "ZOVA" << QStringList{"optERClass6"} << "M/6";
    }
    void theSaveCarriesTheChosenOptions()
    {
        QFETCH(QString, client);
        QFETCH(QStringList, clicks);
        QFETCH(QString, stored);
        this->client(client);
        // A reset would choose optPatient3 at opening, and the row "nothing chosen" would no
        // longer start from an empty choice.
        core::session().ORRecordResetPending = false;
        // The classification is kept in the emergency record, and the query at the end joins the
        // two tables. Without this row the join would return nothing to compare.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbERMaster (HospNum, IDNum, ERNum) VALUES ('H1', 'V1B', 'ER-1')")));
        MessageScript script;
        QVERIFY(open(script, [&](frmUpdateORRecord &f) {
            for (const QString &name : clicks)
                option(f, name)->click();
            validation::expectValidation(script, User, Code);
            script.expectMessage(QStringLiteral("OR record successfully updated."), Notification, ui::Icon::Warning);
            // A save that succeeds closes the window itself, so no exit follows. The validation
            // and the message are queued before it, in the order in which the save meets them.
            f.cmdSave_Click();
        }));
        QVERIFY(script.done());
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT o.OPDStatus || '/' || e.ERClassification FROM PATIENT_DATA..tbOutPatient o "
                                            "JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum"))
                     .toString(),
                 stored);
    }

    // The refusals that the screen makes itself: an empty date turns to its page, pending requests and
    // the CF4 requirements stop the save after the validation; nothing is written.
    void theSaveRefuses()
    {
        // Has no RecordStatus yet, which makes it a pending request; marking it X further down
        // takes it out of the way for the third attempt.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IdNum, ItemID, RevenueID, RequestDate) "
                                         "VALUES ('V1B', 'CBC', 'LB', '2026-12-27 08:10:00')")));
        setting("DcrOrderValidateCF4");
        core::sharedComponents().CurrentUser = std::make_unique<components::clsCurrentuser>();
        MessageScript script;
        QVERIFY(open(script, [&](frmUpdateORRecord &f) {
            auto *tabs = child<QTabWidget>(f, QStringLiteral("tabERRecord"));
            // Moves to the second page so that the jump back to the first one can be seen.
            tabs->setCurrentIndex(1);
            box(f, QStringLiteral("mskDcrDate"))->setText(QStringLiteral("  /  /    "));
            // No validation is queued for this attempt: an empty date is refused before the user
            // is asked to sign.
            script.expectMessage(QStringLiteral("Please provide discharge date."), Notification, ui::Icon::Critical);
            f.cmdSave_Click();
            QCOMPARE(tabs->currentIndex(), 0);
            box(f, QStringLiteral("mskDcrDate"))->setText(QStringLiteral("12/27/2026"));
            // With the date filled in, the save gets as far as the signature and is stopped by the
            // pending request after it.
            validation::expectValidation(script, User, Code);
            script.expectMessage(QStringLiteral("Records indicate that this patient has pending requests. \nYou can`t discharge this patient."),
                                 Notification, ui::Icon::Critical);
            f.cmdSave_Click();
            QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X'")));
            // Nothing is pending any more, so the third attempt signs and then runs into the CF4
            // requirements, which report through the error box. The window is still open after
            // each refusal and is left by Exit.
            validation::expectValidation(script, User, Code);
            script.expectErrorBox();
            f.cmdSave_Click();
            f.cmdExit_Click();
        }));
        QVERIFY(script.done());
        // The blank status from init() is still there: none of the three attempts discharged the
        // visit.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT OPDStatus FROM PATIENT_DATA..tbOutPatient WHERE IDNum = 'V1B'")).toString(), QStringLiteral(" "));
    }

    // The save from the chart's button: the visit closes, the chart closes once its click has returned,
    // and the record resets at its next opening.
    void aSaveClosesTheVisitAndTheChart()
    {
        // A waiting message to the admitting side for this visit. The save has to remove it, which
        // the count of 0 at the end checks.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbER_Admitting_Communication (HospNum, OPDIDnum) VALUES ('H1', 'V1B')")));
        // The patient list on the open out-patient visits, the record's patient clicked.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET ERNum = NULL")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('H9', 'Zamora', 'Luz')")));
        // A second open visit, listed after V1B. It gives the list something to move up when V1B
        // is discharged.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, OPDStatus, RateType) "
                                         "VALUES ('V9B', 'H9', '2026-12-27 07:00:00', ' ', 'A')")));
        MessageScript script;
        QVERIFY(core::screens().open(QStringLiteral("frmSearch"), m_main.get()));
        auto *list = m_main->findChild<shell::frmSearch *>();
        QVERIFY(list);
        list->findChild<QRadioButton *>(QStringLiteral("optPatientType1"))->click();
        list->Command1_Click();
        QCOMPARE(list->grid().TextMatrix(1, 2) + u',' + list->grid().TextMatrix(2, 2), QStringLiteral("V1B,V9B"));
        // Selecting the row makes V1B the station's patient, which the callback below relies on.
        list->grid().setRow(1);
        core::screens().open(QStringLiteral("frmFinal"), m_main.get(),
                             {{QStringLiteral("txtPno"), QStringLiteral("H1")}, {QStringLiteral("txtId"), QStringLiteral("V1B")}});
        auto *chart = m_main->findChild<chart::frmFinal *>();
        // The chart is not ready at once when open() returns. The wait keeps the event loop
        // running until it is; clicking its side button earlier would act on a half-loaded chart.
        QVERIFY(chart && QTest::qWaitFor([chart] { return chart->isReady(); }));
        // Queued directly and not through open(), because here the chart's own button opens the
        // record and supplies its parameters.
        script.expectDialog<frmUpdateORRecord>([&](frmUpdateORRecord &f) {
            QCOMPARE(core::session().CurrentPatient.IdNum, QStringLiteral("V1B"));
            option(f, QStringLiteral("optPatient4"))->click();
            validation::expectValidation(script, User, Code);
            script.expectMessage(QStringLiteral("OR record successfully updated."), Notification, ui::Icon::Warning);
            f.cmdSave_Click();
            // The record has gone but the chart has not: the click on the chart's button is still
            // being handled, and destroying the chart now would pull the button away under its own
            // signal.
            QVERIFY(!f.isVisible());
            QVERIFY(m_main->findChild<chart::frmFinal *>());
        });
        auto *side = chart->findChild<QPushButton *>(QStringLiteral("cmdNextPatient6"));
        // click() does nothing on a disabled button, so it is enabled here whatever state the
        // chart gave it.
        side->setEnabled(true);
        side->click();
        QVERIFY(script.done());
        // The chart's closing was put off until the click was over, so it needs the event loop to
        // run before the chart is gone.
        QVERIFY(QTest::qWaitFor([this] { return !m_main->findChild<chart::frmFinal *>(); }));
        // The list searched again: the visit discharged is gone, and its first row is the station's patient.
        QCOMPARE(list->grid().TextMatrix(1, 2), QStringLiteral("V9B"));
        QCOMPARE(core::session().CurrentPatient.HospNum + u'/' + core::session().CurrentPatient.IdNum, QStringLiteral("H9/V9B"));
        // F is the status of optPatient4, and 1001 is the user who signed the validation.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT OPDStatus || '/' || DischargedBy FROM PATIENT_DATA..tbOutPatient WHERE IDNum = 'V1B'"))
                     .toString(),
                 QStringLiteral("F/1001"));
        QCOMPARE(m_db.count(QStringLiteral("PATIENT_DATA..tbER_Admitting_Communication")), 0);
        // Set again by the save, so the next record to open starts from the reset layout and not
        // from the one left behind.
        QVERIFY(core::session().ORRecordResetPending);
    }
};

SURGIVANT_TEST_MAIN(tst_frmUpdateORRecord)
#include "tst_frmUpdateORRecord.moc"
