/*
 * Loads the operative record form against a prepared database and reads its widgets back. A test
 * first stores its settings, client code and record, then puts the admission and record number
 * into the shared session with openRecord, sets the form's procedure properties and calls
 * Form_Load. That order matters, because the load is what turns these inputs into fields, pages
 * and captions. Record number 0 starts a new record, while a stored number fills the form from its
 * row. The patient search component, shared by the process, is connected in init and dropped in
 * cleanup before the database closes.
 */
#include "ProcessState.h"
#include "ChartFixture.h"
#include "MessageScript.h"
#include "OperativeRecordScreens.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "ScreenCaptions.h"
#include "SigningRoles.h"
#include "TestMain.h"
#include "clsPatientSearch.h"
#include "frmChart.h"
#include "operative_record_queries.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>

using namespace operative_record;

namespace {

// New records take their dates and times from this value, so a change here also changes the
// expected 2026-12-20 and 09:30:15.
const QDateTime ServerNow(QDate(2026, 12, 20), QTime(9, 30, 15));

bool checked(QWidget &form, const QString &name)
{
    return child<QRadioButton>(form, name)->isChecked();
}

// The names of the notebook's pages that are shown.
QStringList shownPages(QWidget &form, const QString &notebook)
{
    QTabWidget *tabs = child<QTabWidget>(form, notebook);
    QStringList pages;
    // A hidden page keeps its index, so a result of 0, 1, 3 means that page 2 is hidden and not
    // that the pages were renumbered.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i))
            pages << QString::number(i);
    return pages;
}

QColor caption(QWidget &form, const QString &name)
{
    return captionColour(child<QWidget>(form, name));
}

} // namespace

// The operative record screen's layout and load: a new record's defaults, a stored record in every
// field, and what the settings and the client change.
class tst_frmChart : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // Adds a row and does not replace one, so a key should be set once per test. It takes effect
    // on forms loaded afterwards.
    bool setting(const char *key, const char *value = "1")
    {
        return m_db.insert(QStringLiteral("STATION..tbNurseSetup"),
                           {{QStringLiteral("Field"), QLatin1String(key)}, {QStringLiteral("value"), QLatin1String(value)}});
    }
    // There is no WHERE clause, so every row of the table gets the code.
    bool client(const QString &code)
    {
        return m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = ?"), {code});
    }

    // The form takes its admission and record from the session, not from arguments. The session
    // outlives a test, so each test calls this before it loads a form. The hospital number stays
    // 100001 whatever admission is passed.
    void openRecord(qint64 operatingNum, const QString &idNum = QStringLiteral("2612001"))
    {
        core::Session &s = core::session();
        s.CurrentPatient.IdNum = idNum;
        s.CurrentPatient.HospNum = QStringLiteral("100001");
        s.CurrentOperatingNum = QString::number(operatingNum);
    }

    // A record with a value in every column the screen reads.
    qint64 storeFullRecord()
    {
        // Columns and values match by position only, so a new column needs its value at the same
        // place in the second list. Neighbouring fields hold different values, such as D1, D2 and
        // D3 for the surgeons, so that two swapped fields show up in the test.
        const bool ok = m_db.exec(QStringLiteral(
            "INSERT INTO STATION..tbORMasterFile (IdNum, HospNum, RefNum, UserID, ProcedureID, PHICCode, Category, ORNumber, "
            "SurgeonID1, SurgeonID2, SurgeonID3, OtherSurgeons, AnestheID, Anesth1, Anesth2, Anesthesia, CnurseID1, CnurseID2, "
            "CNOthers, SnurseID1, SnurseID2, SNOthers, Nurse3, AsstNurseID1, AsstNurseID2, ANOthers, AROD, "
            "OperationDate, PatientIn, AnesthesiaDate, AnesthesiaTime, CuttingDate, OperationTime1, ClosingDate, OperationTime2, "
            "AnesDoneDate, AnesthesiaEndTime, OperationDateEnd, PatientOut, SC, Instrument, Sutures, Prophylaxis, Remarks, "
            "prod, psod, procnd, psoc, meds, drains, PF, ot, Opfindings, SpecificDesc, preopdxlat, postopdxlat, opperformedlat, "
            "SpecimenInDate, SpecimenInTime, SpecimenOutDate, SpecimenOutTime, SpecimenText, OperationProposed, FoodIntake, "
            "ManualORNo, TotalFluids, BloodLoss, BloodProducts, PreOPBP, PreOPTemp, PreOPPR, PreOPRR, PostOPRR, PostOPPR, "
            "PostOPO2Sat, PostOPBP, PostOPStatus, PostOPTO, SystemReview, Premedication, Inductions, Maintenance, AnestSignID) "
            "VALUES ('2612001', '100001', 'REF1', '1001', 'OR001', '44950', '1', 'OR 9 (CLOSED)', "
            "'D1', 'D2', 'D3', 'Dr. Uy', 'D2', 'D3', 'D1', 'General anesthesia', '1001', '1002', "
            "'Nurse Other', '1002', '1001', 'Scrub Other', '1003', '1001', '1003', 'Assist Other', 'D3', "
            "'2026-12-19', '08:00:00', '2026-12-19', '08:15:00', '2026-12-19', '08:30:00', '2026-12-19', '10:00:00', "
            "'2026-12-19', '10:10:00', '2026-12-19', '10:40:00', 'Y', 'N', 'Y', 'Cefazolin', 'Stable`s', "
            "'pre dx', 'post dx', 'pre cond', 'post cond', 'meds', 'drains', 'path', 'technique', 'findings', 'done', "
            "'L', 'R', 'B', '2026-12-18', '09:00:00', '2026-12-19', '11:00:00', 'specimen', 'proposed', 'NPO', "
            "'OR-2', '1 L', '200 mL', 'None', '120/80', '36.8', '80', '18', '16', '78', '98', '110/70', 'Awake', '1', "
            "'review', 'premed', 'induction', 'maintenance', 'D2')"));
        // The identity is read straight after the insert, before another one can change it. A
        // failed insert gives 0, which openRecord would treat as a new record.
        return ok ? m_db.conn().lastIdentity() : 0;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        // Set before any form loads, since a new record copies the server time into its pickers.
        m_db.conn().setFixedServerTime(ServerNow);
        QVERIFY(storeChartFixture(m_db));
        // The search component is connected before it is handed over, so the form never meets one
        // without a connection. The shared components own it from then on.
        auto search = std::make_unique<components::clsPatientSearch>();
        QVERIFY(search->InitConnection(m_db.conn(), QString()));
        core::sharedComponents().PatientSearch = std::move(search);
    }
    void cleanup()
    {
        // The component was initialised with m_db's connection, so it goes before that connection
        // is closed.
        core::sharedComponents().PatientSearch.reset();
        m_db.close();
    }

    void aNewRecordStartsFromTheDefaults()
    {
        openRecord(0);
        frmChart form;
        // Properties come before Form_Load, which copies them into the code and name fields; set
        // later, they would miss the load.
        form.setProcedureID(QStringLiteral("OR001"));
        form.setProcedureName(QStringLiteral("Appendectomy"));
        QVERIFY(form.Form_Load());
        QCOMPARE(form.windowTitle(), QStringLiteral("Operation Procedures Entry"));
        QCOMPARE(textOf(form, "txtPatient"), QStringLiteral("Dela Cruz, Juan Cruz"));
        QCOMPARE(textOf(form, "txtId"), QStringLiteral("2612001"));
        QCOMPARE(textOf(form, "txtDateAdmitted"), QStringLiteral("12/01/2026 02:05:00 PM"));
        QCOMPARE(textOf(form, "txtDiagnosis"), QStringLiteral("Acute appendicitis"));
        QCOMPARE(textOf(form, "txtRoom"), QStringLiteral("201"));
        QCOMPARE(textOf(form, "txtDoctor1"), QStringLiteral("Castillo, Roberto"));
        QCOMPARE(core::session().CurrentPatient.InOut, QStringLiteral("I"));
        for (const char *picker : {"dtpOp", "dtpOut", "dtpAnesDate", "dtpCutDate", "dtpCloseDate", "dateSpecimenIn"})
            QCOMPARE(textOf(form, picker), QStringLiteral("2026-12-20"));
        for (const char *picker : {"dtpTimeIn", "dtpTimeOut", "dtpAnesTime", "dtpCuttingTime", "dtpClosingTime"})
            QCOMPARE(textOf(form, picker), QStringLiteral("09:30:15"));
        // The specimen time starts at midnight although its date starts as today, unlike the other
        // pairs of date and time.
        QCOMPARE(textOf(form, "dtpSpecimenIn"), QStringLiteral("00:00:00"));
        // The earliest date allowed is the day of admission, 1 December, so an operation cannot be
        // dated before the stay.
        QCOMPARE(child<QDateEdit>(form, "dtpOperation0")->minimumDate(), QDate(2026, 12, 1));
        QVERIFY(checked(form, "optSponge0"));
        QCOMPARE(textOf(form, "cboCategory"), QString());
        QCOMPARE(textOf(form, "txtOPerformed"), QStringLiteral("OR001"));
        QCOMPARE(textOf(form, "lblInfo9"), QStringLiteral("Appendectomy"));
        QCOMPARE(textOf(form, "txtPhicCode"), QString());
        QCOMPARE(child<QComboBox>(form, "cboORRoom")->count(), 1);
        // These are the pages shown when no setting is stored; the tests of the pages below add to
        // them.
        QCOMPARE(shownPages(form, "SSTab2"), (QStringList{"0", "1"}));
        QCOMPARE(child<QTabWidget>(form, "SSTab1")->currentIndex(), 1);
        QVERIFY(child<QPushButton>(form, "cmdReset")->isHidden());
        QVERIFY(child<QPushButton>(form, "cmdOption2")->isHidden());
        QVERIFY(child<QGroupBox>(form, "fraAROD")->isHidden());
        QCOMPARE(caption(form, "Frame1"), QColor(Qt::red));
        // A child of a window that is not shown is never visible, so without this the signature
        // buttons would pass the check below even if the form left them on.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (const SigningRoleColumns &role : signingRoles)
            QVERIFY(!child<QPushButton>(form, QStringLiteral("cmdSignature%1").arg(role.button))->isVisible());
        // The signing roles' names stand as wide as their partners'.
        QCOMPARE(child<QLabel>(form, "lblInfo0")->width(), child<QLabel>(form, "lblInfo2")->width());
        QCOMPARE(child<QLabel>(form, "lblInfo5")->width(), child<QLabel>(form, "lblInfo6")->width());
    }

    void aStoredRecordFillsEveryField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        // Pairs each widget with the text expected from storeFullRecord. Labels beside an ID show
        // the name looked up for it, so D1 gives Castillo, Roberto. Two pickers repeat others:
        // dtpTimeStart shows the anesthesia time, 08:15, and dtpTimeEnd its end, 10:10.
        const std::pair<const char *, const char *> fields[] = {
            {"txtSurgeon0", "D1"}, {"lblInfo0", "Castillo, Roberto"}, {"txtSurgeon1", "D2"}, {"lblInfo1", "Navarro, Elisa"},
            {"txtSurgeon2", "D3"}, {"lblInfo2", "Ramos, Antonio"}, {"txtOtherSurgeons", "Dr. Uy"},
            {"txtAnesthesiologist", "D2"}, {"lblInfo7", "Navarro, Elisa"}, {"txtAnesth0", "D3"}, {"lblInfo10", "Ramos, Antonio"},
            {"txtAnesth1", "D1"}, {"lblInfo12", "Castillo, Roberto"}, {"txtAnesthesia", "General anesthesia"},
            {"txtCNurse0", "1001"}, {"lblInfo5", "Santos, Maria B"}, {"txtCNurse1", "1002"}, {"lblInfo6", "Reyes, Jose B"},
            {"txtCOthers", "Nurse Other"}, {"txtSNurse0", "1002"}, {"lblInfo3", "Reyes, Jose B"}, {"txtSNurse1", "1001"},
            {"lblInfo4", "Santos, Maria B"}, {"txtSOthers", "Scrub Other"}, {"txtSNurse2", "1003"},
            {"lblInfo13", "Villanueva, Ana B"}, {"txtANurse0", "1001"}, {"lblInfo11", "Santos, Maria B"},
            {"txtANurse1", "1003"}, {"lblInfo14", "Villanueva, Ana B"}, {"txtAOthers", "Assist Other"},
            {"txtAROD", "D3"}, {"lblInfo8", "Ramos, Antonio"},
            {"dtpOp", "2026-12-19"}, {"dtpTimeIn", "08:00:00"}, {"dtpAnesDate", "2026-12-19"}, {"dtpAnesTime", "08:15:00"},
            {"dtpTimeStart", "08:15:00"}, {"dtpCutDate", "2026-12-19"}, {"dtpCuttingTime", "08:30:00"},
            {"dtpCloseDate", "2026-12-19"}, {"dtpClosingTime", "10:00:00"}, {"dtpAnesDoneDate", "2026-12-19"},
            {"dtpAnesDone", "10:10:00"}, {"dtpTimeEnd", "10:10:00"}, {"dtpOut", "2026-12-19"}, {"dtpTimeOut", "10:40:00"},
            {"lblInfo9", "Appendectomy"}, {"txtOPerformed", "OR001"}, {"txtPhicCode", "44950"},
            {"txtRVSDescription", "APPENDECTOMY"}, {"lblInfo15", "90"}, {"cboCategory", "Medium"},
            {"cboORRoom", "OR 9 (CLOSED)"}, {"txtProphylaxis", "Cefazolin"}, {"txtRemarks", "Stable`s"},
            {"txtEntry0", "pre dx"}, {"txtEntry1", "post dx"}, {"txtEntry2", "pre cond"}, {"txtEntry3", "post cond"},
            {"txtEntry4", "meds"}, {"txtEntry5", "drains"}, {"txtEntry6", "path"}, {"txtEntry7", "technique"},
            {"txtEntry8", "findings"}, {"txtEntry9", "done"}, {"txtEntry10", "specimen"},
            {"dateSpecimenIn", "2026-12-18"}, {"dtpSpecimenIn", "09:00:00"}, {"dateSpecimenOut", "2026-12-19"},
            {"dtpSpecimenOut", "11:00:00"}, {"txtProposed", "proposed"}, {"txtFoodIntake", "NPO"}, {"txtORNo", "OR-2"},
            {"txtFluids", "1 L"}, {"txtBloodLoss", "200 mL"}, {"txtBloodProd", "None"}, {"txtPreop0", "120/80"},
            {"txtPreop1", "36.8"}, {"txtPreop2", "80"}, {"txtPreop3", "18"}, {"txtPreop4", "16"}, {"txtPreop5", "78"},
            {"txtPreop6", "98"}, {"txtPreop7", "110/70"}, {"txtStatus", "Awake"}, {"txtSystemReview", "review"},
            {"txtPremedication", "premed"}, {"txtInductions", "induction"}, {"txtMaintenance", "maintenance"},
        };
        // Every field becomes a data row named after its widget, so a failure names the field. The
        // whole form is loaded again for each one.
        for (const auto &[field, shown] : fields)
            QTest::newRow(field) << QString::fromLatin1(field) << QString::fromLatin1(shown);
    }
    void aStoredRecordFillsEveryField()
    {
        QFETCH(QString, field);
        QFETCH(QString, shown);
        // Stored before the load because several of the fields, such as the specimen and signature
        // ones, depend on a setting.
        for (const char *key : {"EnableORPrcAsstNurse", "ORShowSpecimen", "ORShowAnesthesiaDone", "ORShowCompleteInc",
                                "EnableLateralCheckBox", "ORShowSignature", "ORShowOperationDone", "ORHideOpenHeartCategory"})
            QVERIFY(setting(key));
        openRecord(storeFullRecord());
        frmChart form;
        form.setProcedureID(QStringLiteral("OR001"));
        // This differs on purpose from the stored procedure's name: lblInfo9 is expected to show
        // Appendectomy, so the stored record wins over the property.
        form.setProcedureName(QStringLiteral("APPENDECTOMY (POSTED)"));
        QVERIFY(form.Form_Load());
        QCOMPARE(textOf(form, field), shown);
        // The coded values, once for the whole record.
        QVERIFY(checked(form, "optSpongeCount0") && checked(form, "optInstruments1") && checked(form, "optSutures0"));
        // The letters L, R and B, stored for the diagnosis before, the diagnosis after and the
        // operation performed, select left, right and both.
        QVERIFY(checked(form, "cmbPreOpLatLeft") && checked(form, "cmbPostOpLatRight") && checked(form, "cmbOpTechLatBoth"));
        QVERIFY(checked(form, "optTO1"));
        // The form is not shown here, so isVisible would be false for any button; isVisibleTo
        // tells whether it would appear together with the form.
        QVERIFY(child<QPushButton>(form, "cmdSignature3")->isVisibleTo(&form));
        // AnestSignID is the only signature stored, so one button looks signed while the surgeon's
        // side of the row, button 0, does not.
        QVERIFY(isSignedButton(*child<QPushButton>(form, "cmdSignature3")));
        QVERIFY(!isSignedButton(*child<QPushButton>(form, "cmdSignature0")));
    }

    void theCategoryFollowsTheUnitOrTheStoredCode_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("category");
        // The four whole units mark the limits: up to 30 is Minor, 31 to 80 is Medium and from 81
        // on is Major.
        QTest::newRow("unit 30") << true << QVariant(30) << "Minor";
        QTest::newRow("unit 31") << true << QVariant(31) << "Medium";
        QTest::newRow("unit 80") << true << QVariant(80) << "Medium";
        QTest::newRow("unit 81") << true << QVariant(81) << "Major";
        // 30.5 lies above the Minor limit and below the start of Medium, so it matches neither and
        // the category stays blank.
        QTest::newRow("unit 30.5") << true << QVariant(30.5) << "";
        QTest::newRow("no unit") << true << QVariant() << "";
        QTest::newRow("code 1") << false << QVariant(QStringLiteral("1")) << "Medium";
        QTest::newRow("code 2") << false << QVariant(QStringLiteral("2")) << "Minor";
        // Open Heart is not in the default list, yet a record stored with it must still show it
        // and not come up blank.
        QTest::newRow("code 4, off the list") << false << QVariant(QStringLiteral("4")) << "Open Heart";
        QTest::newRow("unknown code") << false << QVariant(QStringLiteral("7")) << "";
    }
    void theCategoryFollowsTheUnitOrTheStoredCode()
    {
        QFETCH(bool, automatic);
        QFETCH(QVariant, value);
        QFETCH(QString, category);
        QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET ORCategoryAuto = ?"), {automatic ? 1 : 0}));
        // In the rows by stored code the unit is 99, which would read as Major; none of them
        // expects that, so a form using the unit by mistake would fail.
        QVERIFY(m_db.insert(QStringLiteral("MEDICARE..TBMEDRVS"), {{QStringLiteral("NODE_KEY"), QStringLiteral("X1")},
                                                                   {QStringLiteral("UNIT"), automatic ? value : QVariant(99)}}));
        QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseUserRights"),
                            {{QStringLiteral("EmployeeID"), QStringLiteral("1001")}, {QStringLiteral("EmployeeRights"), QStringLiteral("|36")}}));
        const qint64 n = saveOperativeRecord(m_db.conn(), [&] {
            // Arguments go by position, so all start as empty strings and only those this test
            // needs are filled in.
            QVariantList v(SaveArgumentCount, QString());
            v[0] = QStringLiteral("100001");
            v[1] = QStringLiteral("2612001");
            v[3] = QStringLiteral("1001");
            // The automatic rows all store the same code, 3, so the differences between their
            // expected categories can come only from the unit.
            v[17] = automatic ? QStringLiteral("3") : value.toString();
            v[30] = 0;
            // This code matches the NODE_KEY inserted above, which is how the record reaches its
            // unit.
            v[35] = QStringLiteral("X1");
            return v;
        }());
        openRecord(n);
        frmChart form;
        QVERIFY(form.Form_Load());
        QCOMPARE(textOf(form, "cboCategory"), category);
        // A category worked out from the unit is locked, while one taken from the stored code can
        // still be changed.
        QCOMPARE(child<QComboBox>(form, "cboCategory")->isEnabled(), !automatic);
    }

    void theCategoryListFollowsItsSettings_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("defaults: no Open Heart") << QStringList() << QStringList{"Major", "Medium", "Minor", "NSVD"};
        // Going by the expected list, storing this key keeps Open Heart, and without it the entry
        // is left out. The Medium key below works the other way round: storing it removes the
        // entry.
        QTest::newRow("Open Heart kept") << QStringList{"ORHideOpenHeartCategory"}
                                         << QStringList{"Major", "Medium", "Minor", "NSVD", "Open Heart"};
        QTest::newRow("no Medium") << QStringList{"ORHideMediumCategory"} << QStringList{"Major", "Minor", "NSVD"};
    }
    void theCategoryListFollowsItsSettings()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, entries);
        for (const QString &key : keys)
            QVERIFY(setting(qPrintable(key)));
        openRecord(0);
        frmChart form;
        QVERIFY(form.Form_Load());
        QComboBox *category = child<QComboBox>(form, "cboCategory");
        QStringList listed;
        for (int i = 0; i < category->count(); ++i)
            listed << category->itemText(i);
        QCOMPARE(listed, entries);
    }

    void thePagesFollowTheClientAndTheSettings_data()
    {
        QTest::addColumn<QString>("clientCode");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("mainPages");
        QTest::addColumn<QStringList>("narrativePages");
        QTest::addColumn<bool>("spongeOptions");
        // Pages 0 to 8 are the usual narrative pages. Pages 9 and 10 turn up only in the rows that
        // turn on ORShowOperationDone and ORShowSpecimen.
        const QStringList usual{"0", "1", "2", "3", "4", "5", "6", "7", "8"};
        QTest::newRow("defaults") << QString() << QStringList() << QStringList{"0", "1"} << usual << true;
        // The setting adds main pages 2 and 3 and takes the sponge options off the form, since
        // this row expects them hidden.
        QTest::newRow("counts page") << QString() << QStringList{"ORShowCompleteInc"} << QStringList{"0", "1", "2", "3"}
                                     << usual << false;
        // This client gets main page 3 without any setting, and loses narrative pages 2 and 3.
        QTest::newRow("ZOVA") << QStringLiteral("ZOVA") << QStringList() << QStringList{"0", "1", "3"}
                              << QStringList{"0", "1", "4", "5", "6", "7", "8"} << true;
        QTest::newRow("TQB") << QStringLiteral("TQB") << QStringList{"ORShowOperationDone"} << QStringList{"0", "1"}
                             << QStringList{"0", "1", "4", "5", "7", "8", "9"} << true;
        QTest::newRow("specimen") << QString() << QStringList{"ORShowSpecimen"} << QStringList{"0", "1"}
                                  << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "10"} << true;
        // The same setting as in the row above adds page 10 there but not here, so the client's
        // choice of pages outranks it.
        QTest::newRow("JOLRE keeps the specimen page hidden") << QStringLiteral("JOLRE") << QStringList{"ORShowSpecimen"}
                                                              << QStringList{"0", "1"} << QStringList{"0", "1", "3", "7", "8"} << true;
    }
    void thePagesFollowTheClientAndTheSettings()
    {
        QFETCH(QString, clientCode);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, mainPages);
        QFETCH(QStringList, narrativePages);
        QFETCH(bool, spongeOptions);
        QVERIFY(client(clientCode));
        for (const QString &key : keys)
            QVERIFY(setting(qPrintable(key)));
        openRecord(0);
        frmChart form;
        QVERIFY(form.Form_Load());
        QCOMPARE(shownPages(form, "SSTab2"), mainPages);
        QCOMPARE(shownPages(form, "SSTab1"), narrativePages);
        // The form is never shown in this test, so isHidden is used: it reports whether the widget
        // itself was hidden, whatever its window does.
        QCOMPARE(!child<QRadioButton>(form, "optSponge0")->isHidden(), spongeOptions);
        // The button and main page 3 must come and go together, whether the page is there through
        // the setting or through the client.
        QCOMPARE(!child<QPushButton>(form, "cmdOption3")->isHidden(), mainPages.contains(QStringLiteral("3")));
        if (clientCode == QLatin1String("TQB"))
            QCOMPARE(child<QRadioButton>(form, "optSponge0")->text(), QStringLiteral("Complete"));
        if (clientCode == QLatin1String("JOLRE"))
            QCOMPARE(child<QTabWidget>(form, "SSTab1")->tabText(1), QStringLiteral("Operative Diagnosis"));
        if (clientCode == QLatin1String("ZOVA"))
            QCOMPARE(caption(form, "fraScrub"), QColor(Qt::black));
    }

    void theCaptionsShowWhatTheSettingsRequire_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("text");
        QTest::newRow("designed") << QString() << QString() << "lblRVSCode" << QColor(Qt::red) << "RVS Code (PHIC)";
        QTest::newRow("code not required") << "ORDontRequirePHICCode" << "1" << "lblRVSPoints" << QColor(Qt::black) << "RVS Points";
        QTest::newRow("category required") << "ORRequireChartCategory" << "1" << "lblCategory" << QColor(Qt::red) << "Category";
        QTest::newRow("prophylaxis required") << "ORRequireAntibioticGiven" << "1" << "Frame5" << QColor(Qt::red)
                                              << "Antibiotic Prophylaxis Given";
        // The value of this key is a client code, not a switch. The test's client is XZ, so XZ
        // changes RVS to RUV, while GXE in the next row leaves the words alone.
        QTest::newRow("this client's RUV words") << "ORClientRUVtext" << "XZ" << "lblRVSCode" << QColor(Qt::red) << "RUV Code (PHIC)";
        QTest::newRow("another client's") << "ORClientRUVtext" << "GXE" << "lblRVSDescription" << QColor(Qt::red) << "RVS Description";
    }
    void theCaptionsShowWhatTheSettingsRequire()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, widget);
        QFETCH(QColor, colour);
        QFETCH(QString, text);
        QVERIFY(client(QStringLiteral("XZ")));
        // The first row has no key and checks the form as it looks with no setting stored.
        if (!key.isEmpty())
            QVERIFY(setting(qPrintable(key), qPrintable(value)));
        openRecord(0);
        frmChart form;
        QVERIFY(form.Form_Load());
        QCOMPARE(caption(form, widget), colour);
        QWidget *w = child<QWidget>(form, widget);
        // A group box carries its caption as a title, so it is read differently from a label.
        if (auto *group = qobject_cast<QGroupBox *>(w))
            QCOMPARE(group->title(), text);
        else
            QCOMPARE(textOf(form, widget), text);
        // A group's colour is its title's: the fields inside keep theirs.
        QCOMPARE(child<QLabel>(form, "lblInfo0")->palette().color(QPalette::WindowText),
                 form.palette().color(QPalette::WindowText));
    }

    void postedProcedureCodesStandInForTheStoredOne_data()
    {
        QTest::addColumn<QString>("clientCode");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("points");
        // For GXE and TQB the form shows the posted code OR001, with the name passed in and 25
        // points. Other clients get the record's own 44950, with the description and the 90 points
        // that belong to it.
        QTest::newRow("GXE") << QStringLiteral("GXE") << "OR001" << "Appendectomy (posted)" << "25";
        QTest::newRow("TQB") << QStringLiteral("TQB") << "OR001" << "Appendectomy (posted)" << "25";
        QTest::newRow("any other client") << QStringLiteral("XZ") << "44950" << "APPENDECTOMY" << "90";
    }
    void postedProcedureCodesStandInForTheStoredOne()
    {
        QFETCH(QString, clientCode);
        QFETCH(QString, code);
        QFETCH(QString, description);
        QFETCH(QString, points);
        QVERIFY(client(clientCode));
        openRecord(storeFullRecord());
        frmChart form;
        form.setProcedureID(QStringLiteral("OR001"));
        // Unlike the stored name, this one ends in (posted), so the description tells which source
        // was used.
        form.setProcedureName(QStringLiteral("Appendectomy (posted)"));
        QVERIFY(form.Form_Load());
        QCOMPARE(textOf(form, "txtPhicCode"), code);
        QCOMPARE(textOf(form, "txtRVSDescription"), description);
        QCOMPARE(textOf(form, "lblInfo15"), points);
    }

    void noTransferOptionForAStoredFive()
    {
        QVERIFY(setting("ORShowCompleteInc"));
        const qint64 n = storeFullRecord();
        // The full record stores 1 here, which selects optTO1, so it is overwritten with 5; the
        // result of 1 confirms that one row changed.
        QCOMPARE(updateRecordColumn(m_db.conn(), n, {"PostOPTO"}, QStringLiteral("5")), 1);
        openRecord(n);
        frmChart form;
        QVERIFY(form.Form_Load());
        // A value with no matching option must leave all three clear and not fall back to one of
        // them.
        QVERIFY(!checked(form, "optTO0") && !checked(form, "optTO1") && !checked(form, "optTO2"));
    }

    void anOutPatientVisitShowsTheOutPatientDepartment()
    {
        // An out-patient visit has no room, so the form shows OPD. Its date comes without a time,
        // whereas an admission shows both.
        openRecord(0, QStringLiteral("OP001B"));
        frmChart form;
        QVERIFY(form.Form_Load());
        QCOMPARE(textOf(form, "txtRoom"), QStringLiteral("OPD"));
        QCOMPARE(textOf(form, "txtDateAdmitted"), QStringLiteral("12/19/2026"));
        QCOMPARE(textOf(form, "txtDoctor1"), QStringLiteral("Navarro, Elisa"));
        QCOMPARE(core::session().CurrentPatient.InOut, QStringLiteral("O"));
    }

    void anAdmissionNotOnFileStopsTheLoad()
    {
        openRecord(0, QStringLiteral("9999999"));
        MessageScript script;
        // The error box opens during Form_Load, so it is expected first. The load then returns
        // false, which a caller has to check before showing the form.
        script.expectErrorBox();
        frmChart form;
        QVERIFY(!form.Form_Load());
        QVERIFY(script.done());
    }

    void aDischargedPatientsRecordCannotBeSaved_data()
    {
        QTest::addColumn<bool>("discharged");
        QTest::newRow("discharged") << true;
        QTest::newRow("still admitted") << false;
    }
    void aDischargedPatientsRecordCannotBeSaved()
    {
        QFETCH(bool, discharged);
        // The setting is on in both rows, so the discharge date alone decides whether the button
        // is enabled.
        QVERIFY(setting("ORDontAllowDischargedClinicalOperation"));
        // The update has no WHERE clause and so discharges every patient in the table, including
        // the one opened below.
        if (discharged)
            QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = ?"), {QDateTime(QDate(2026, 12, 19), QTime(8, 0))}));
        openRecord(0);
        frmChart form;
        QVERIFY(form.Form_Load());
        QCOMPARE(child<QPushButton>(form, "cmdOption0")->isEnabled(), !discharged);
        QCOMPARE(textOf(form, "txtDateDischarged"), discharged ? QStringLiteral("12/19/2026 08:00:00 AM") : QString());
    }

    // The height changes as pages are switched: page 0 is compact when the assistant nurse group
    // is hidden, and page 1 takes the full height. The counts page is the exception, as coming
    // back from it to page 0 does not shrink the notebook.
    void theNotebookHeightFollowsThePageLeft()
    {
        openRecord(0);
        frmChart form;
        QVERIFY(form.Form_Load());
        QTabWidget *notebook = child<QTabWidget>(form, "SSTab2");
        QVERIFY(child<QGroupBox>(form, "fraAssistNurse")->isHidden());
        QCOMPARE(notebook->height(), form.compactNotebookHeight());
        notebook->setCurrentIndex(1);
        QCOMPARE(notebook->height(), form.fullNotebookHeight());
        notebook->setCurrentIndex(0);
        QCOMPARE(notebook->height(), form.compactNotebookHeight());
        // The first form has already loaded without this setting, so a second one is needed to get
        // the counts page.
        QVERIFY(setting("ORShowCompleteInc"));
        frmChart counts;
        QVERIFY(counts.Form_Load());
        notebook = child<QTabWidget>(counts, "SSTab2");
        notebook->setCurrentIndex(2);
        QCOMPARE(notebook->height(), counts.fullNotebookHeight());
        // Leaving the counts page keeps whatever height the notebook had.
        notebook->setCurrentIndex(0);
        QCOMPARE(notebook->height(), counts.fullNotebookHeight());
    }

    void theRegistryOpensTheScreenWithItsProperties()
    {
        // The registry knows the screen by name only after this call, so it comes before open.
        registerOperativeRecordScreens();
        openRecord(0);
        MessageScript script;
        // The handler runs once the registry has passed on the properties and loaded the form,
        // which the filled code field shows. Rejecting clears the reference number, so a value
        // from one opening cannot carry over to the next.
        script.expectDialog<frmChart>([](frmChart &form) {
            QCOMPARE(textOf(form, "txtOPerformed"), QStringLiteral("OR001"));
            QCOMPARE(form.RefNum(), QStringLiteral("REF7"));
            form.reject();
            QCOMPARE(form.RefNum(), QString());
        });
        // Open is expected to return true even though the dialog was rejected, so its result does
        // not tell whether the user saved.
        QVERIFY(core::screens().open(QStringLiteral("frmChart"), nullptr,
                                     {{QStringLiteral("ProcedureID"), QStringLiteral("OR001")},
                                      {QStringLiteral("ProcedureName"), QStringLiteral("Appendectomy")},
                                      {QStringLiteral("RefNum"), QStringLiteral("REF7")}}));
        QVERIFY(script.done());
        // The screen leaves the registry while the database is still open, as cleanup closes it
        // next.
        core::screens().remove(QStringLiteral("frmChart"));
    }
};

SURGIVANT_TEST_MAIN(tst_frmChart)
#include "tst_frmChart.moc"
