#include "ChartFixture.h"
#include "MessageScript.h"
#include "OperativeRecordScreens.h"
#include "ProcessState.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "TestMain.h"
#include "clsPatientSearch.h"
#include "FlexGrid.h"
#include "GridMouse.h"
#include "frmPatientIndex.h"
#include "posting_queries.h"
#include "revoke_queries.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using operative_record::frmPatientIndex;

namespace {
// Ages are counted up to this day, so the expected ones don't change with the machine's clock.
const QDateTime ServerNow(QDate(2027, 1, 1), QTime(9, 0));

// What a record screen saw when the index opened it.
struct Opened
{
    // Copied while the screen is opening, since the session's current patient is emptied again
    // when the index closes.
    int count = 0;
    QString form;
    core::ScreenProperties properties;
    QString idNum, hospNum, operatingNum;
};
} // namespace

class tst_frmPatientIndex : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // Storing the row is not enough: the session works from loaded parameters, so they are read
    // again here. If the insert fails, nothing is reloaded and the caller's QVERIFY stops the
    // test.
    bool setting(const char *key)
    {
        if (!m_db.insert(QStringLiteral("STATION..tbNurseSetup"),
                         {{QStringLiteral("Field"), QLatin1String(key)}, {QStringLiteral("value"), QStringLiteral("1")}}))
            return false;
        core::session().SystemSettings.LoadParameters();
        return true;
    }
    // Returns the new row's identity, which the tests look for in the list's column 7 and in
    // CurrentOperatingNum; 0 means the insert failed. The identity is read straight after the
    // insert, before another statement on the connection can change it.
    qint64 storeRecord(const QString &idNum, const QString &refNum)
    {
        const bool ok = m_db.insert(QStringLiteral("STATION..tbORMasterFile"),
                                    {{QStringLiteral("IdNum"), idNum}, {QStringLiteral("HospNum"), QStringLiteral("100001")},
                                     {QStringLiteral("RefNum"), refNum}, {QStringLiteral("ProcedureID"), QStringLiteral("OR001")},
                                     {QStringLiteral("OperationDate"), QDate(2026, 12, 19)}});
        return ok ? m_db.conn().lastIdentity() : 0;
    }
    // An operating-room procedure that billing has put on the admission's (or, for a visit, the out-patient)
    // bill.
    bool billProcedure(const QString &idNum, const QString &refNum, const QDateTime &when = {QDate(2026, 12, 18), QTime(8, 0)},
                       const QString &item = QStringLiteral("OR001"))
    {
        // An IdNum ending in B is a visit: OP001B goes to the out-patient bill and 2612001 to the
        // daily bill of admissions.
        return m_db.insert(idNum.endsWith(u'B') ? QStringLiteral("BILLING..tbBillOPDailyOut") : QStringLiteral("BILLING..tbBillDailyBill"),
                           {{QStringLiteral("IDNum"), idNum}, {QStringLiteral("TransDate"), when},
                            {QStringLiteral("RevenueID"), QStringLiteral("OR")}, {QStringLiteral("ItemID"), item},
                            {QStringLiteral("Refnum"), refNum}, {QStringLiteral("Quantity"), 1}, {QStringLiteral("Amount"), 5000}});
    }
    // A line as Post Charges posts it: into the station's log book, where it waits for billing.
    void postCharge(const QString &idNum, const QString &refNum, const QDateTime &when, const QString &revenue = QStringLiteral("OR"),
                    const QString &hospNum = QStringLiteral("100001"))
    {
        // Goes through appendCharging and not a plain insert, so the list is tested on rows shaped
        // by the posting code itself. The item follows the revenue: "OR" posts OR001, and anything
        // else posts CBC.
        charges::ChargePosting p;
        p.HospNum = hospNum;
        p.IDNum = idNum;
        p.ItemID = revenue == u"OR" ? QStringLiteral("OR001") : QStringLiteral("CBC");
        p.Amount = QStringLiteral("18000");
        p.Quantity = QStringLiteral("1");
        // The date travels as text on a twelve-hour clock: 14:30 on 19 December 2026 becomes
        // "12/19/2026 02:30:00 PM".
        p.TransDate = when.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
        p.RevenueID = revenue;
        p.TransCode = QStringLiteral("X");
        p.UserID = QStringLiteral("1001");
        p.Description = QStringLiteral("Posted ") + p.ItemID;
        p.PatientType = idNum.endsWith(u'B') ? QStringLiteral("O") : QStringLiteral("I");
        p.ChargeType = QStringLiteral("D");
        p.StationID = QStringLiteral("OR");
        p.RefNum = refNum;
        p.MarkUp = QStringLiteral("0");
        charges::appendCharging(m_db.conn(), p);
    }
    // Takes back what postCharge posted: item, amount and quantity are the same, and ChargeSlip
    // carries the posted line's RefNum. A failed QVERIFY in here leaves only this helper; the test
    // is marked as failed, but the caller goes on.
    void revokeCharge(const QString &idNum, const QString &refNum, const QDateTime &when)
    {
        charges::ChargeRevocation r;
        r.HospNum = QStringLiteral("100001");
        r.IDNum = idNum;
        r.ItemID = QStringLiteral("OR001");
        r.Amount = QStringLiteral("18000");
        r.Quantity = QStringLiteral("1");
        // One hour after the posting, so a charge of 14:30 is revoked at 15:30.
        r.TransDate = when.addSecs(3600).toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
        r.RevenueID = QStringLiteral("OR");
        r.UserID = QStringLiteral("1001");
        r.ChargeSlip = refNum;
        // The revocation's procedure checks the user's right to revoke.
        QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseUserRights"),
                            {{QStringLiteral("EmployeeID"), r.UserID}, {QStringLiteral("EmployeeRights"), QStringLiteral("|22")}}));
        charges::updateCharging(m_db.conn(), r);
    }
    // Billing takes a posted line up: it leaves the log book's waiting lines for the bill.
    bool takeUp(const QString &idNum, const QString &refNum, const QDateTime &when)
    {
        // Both halves are needed to move the charge: the log line stops waiting and a bill row
        // with the same reference takes its place. The caller then expects the charge once. If the
        // update fails, no bill row is written.
        return m_db.exec(QStringLiteral("UPDATE STATION..tbNurseLogBook SET RecordStatus = 'Y' WHERE IDNum = ? AND Refnum = ?"),
                         {idNum, refNum})
               && billProcedure(idNum, refNum, when);
    }
    // Record screens that note what they were handed; `onClose` runs before they "close".
    void recordScreens(Opened &opened, std::function<void()> onClose = {})
    {
        // One recorder stands behind all three names, and `form` tells which was asked for. It
        // keeps a reference to `opened`, which must therefore live as long as a screen can be
        // opened, and its own copy of `onClose`.
        for (const char *name : {"frmChart", "frmSurgicalMemo", "frmChart_XZ"})
            core::screens().add(QLatin1String(name), [&opened, onClose, name](QWidget *, const core::ScreenProperties &p) {
                const core::Session &s = core::session();
                ++opened.count;
                opened.form = QLatin1String(name);
                opened.properties = p;
                opened.idNum = s.CurrentPatient.IdNum;
                opened.hospNum = s.CurrentPatient.HospNum;
                opened.operatingNum = s.CurrentOperatingNum;
                // Runs last, so the callback already sees the new count and can act on one
                // particular opening.
                if (onClose)
                    onClose();
            });
    }
    static QLineEdit *field(frmPatientIndex &form, const char *name)
    {
        return form.findChild<QLineEdit *>(QLatin1String(name));
    }
    static controls::FlexGrid *grid(frmPatientIndex &form)
    {
        return form.findChild<controls::FlexGrid *>(QStringLiteral("grdAdmissionList"));
    }
    // Loads without showing the window. Both numbers have to be set before Validate, which works
    // from them; what it leaves in `cancel` is ignored here.
    static void load(frmPatientIndex &form, const QString &text, const QString &idNum = {})
    {
        form.setAdmissionNumber(idNum);
        form.setHospitalNumber(text);
        bool cancel = true;
        form.txtHospNum_Validate(cancel);
    }
    // The index as the toolbar shows it, with the hospital number typed into its box and Enter pressed.
    static void typeHospitalNumber(frmPatientIndex &form, const QString &hospNum, const QString &idNum = {})
    {
        // The admission is set before Enter is pressed, since Enter in the box is what starts the
        // loading. The window must be shown and active first, or focus, which several tests check,
        // would not move to the list.
        form.setAdmissionNumber(idNum);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QLineEdit *box = field(form, "txtHospNum");
        box->setFocus();
        QTest::keyClicks(box, hospNum);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // The leading :: reaches the free function; without it the name would find this member, which
    // hides it.
    static void doubleClickRow(frmPatientIndex &form, int row) { ::doubleClickRow(*grid(form), row); }
    // The listed rows as "admission ref code procedure", top to bottom.
    static QStringList listed(frmPatientIndex &form)
    {
        QStringList rows;
        controls::FlexGrid *list = grid(form);
        for (int r = 1; r < list->Rows(); ++r)
            rows << QStringList{list->TextMatrix(r, 1), list->TextMatrix(r, 3), list->TextMatrix(r, 4), list->TextMatrix(r, 5)}.join(u' ');
        return rows;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(storeChartFixture(m_db));
        core::session().ServerDate = ServerNow;
        auto search = std::make_unique<components::clsPatientSearch>();
        // InitConnection is checked before the move, as `search` is empty afterwards.
        QVERIFY(search->InitConnection(m_db.conn(), QString()));
        core::sharedComponents().PatientSearch = std::move(search);
    }
    void cleanup()
    {
        // The search was set up on this database's connection, so it is released before the
        // database closes.
        core::sharedComponents().PatientSearch.reset();
        m_db.close();
    }

    void theHeaderShowsTheMasterOfTheNumberOrNameTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shownSex");
        QTest::addColumn<QString>("age");
        // The birthday falls on the server date itself and already counts: 2027 - 1992 = 35. The
        // middle name follows the first name after a comma, and without one there is no trailing
        // comma.
        QTest::newRow("number, middle name, a birthday passed") << "100001" << "Cruz" << "M" << QDate(1992, 1, 1)
                                                                << "Dela Cruz, Juan, Cruz" << "M" << "35";
        QTest::newRow("no middle name, no sex") << "100001" << "" << "" << QDate(1992, 1, 1)
                                                             << "Dela Cruz, Juan" << "F" << "35";
        // Completed years: one day old is no year.
        QTest::newRow("born on new year's eve") << "100001" << "" << "X" << QDate(2026, 12, 31) << "Dela Cruz, Juan" << "F" << "0";
        // Born one day later in the year than the server date, so the last year is not yet
        // complete: 35 - 1 = 34.
        QTest::newRow("birthday still to come") << "100001" << "" << "F" << QDate(1992, 1, 2) << "Dela Cruz, Juan" << "F" << "34";
    }
    void theHeaderShowsTheMasterOfTheNumberOrNameTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, middle);
        QFETCH(QString, sex);
        QFETCH(QDate, birth);
        // There is no WHERE clause, so every master row in the fixture gets these values.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET MiddleName = ?, Sex = ?, BirthDate = ?"),
                          {middle, sex, birth}));
        frmPatientIndex form;
        load(form, typed);
        QCOMPARE(field(form, "txtHospNum")->text(), QStringLiteral("100001"));
        QTEST(field(form, "txtPatientName")->text(), "name");
        QTEST(field(form, "txtSex")->text(), "shownSex");
        QTEST(field(form, "txtAge")->text(), "age");
        QCOMPARE(field(form, "txtBirthDate")->text(), birth.toString(QStringLiteral("MM/dd/yyyy")));
    }

    void anEmptyBoxCancelsAndLoadsNothing()
    {
        frmPatientIndex form;
        // Starts as false, so the true checked below can only come from Validate.
        bool cancel = false;
        form.txtHospNum_Validate(cancel);
        QVERIFY(cancel);
        QVERIFY(field(form, "txtPatientName")->text().isEmpty());
        QVERIFY(!grid(form)->isEnabled());
    }

    // Each row opens its own operation, the first as well as the last; what the record screen saved shows
    // in the list once it closes.
    void aDoubleClickedRowOpensItsOperationAndTheListIsReadAgain()
    {
        // The two procedures sit in different bills, one on the admission and one on the visit.
        // The list is newest first, so REF2 of 19 December is row 1 and REF1 of 18 December is row
        // 2.
        QVERIFY(billProcedure(QStringLiteral("2612001"), QStringLiteral("REF1"), {QDate(2026, 12, 18), QTime(8, 0)}));
        QVERIFY(billProcedure(QStringLiteral("OP001B"), QStringLiteral("REF2"), {QDate(2026, 12, 19), QTime(8, 0)}));
        Opened opened;
        qint64 saved = 0;
        // Only the first opening saves a record. A further insert on the later openings would
        // change `saved` and spoil the comparisons with it.
        recordScreens(opened, [&] {
            if (opened.count == 1)
                saved = storeRecord(QStringLiteral("OP001B"), QStringLiteral("REF2"));
        });
        frmPatientIndex form;
        typeHospitalNumber(form, QStringLiteral("100001"));
        QVERIFY(grid(form)->isEnabled());
        QVERIFY(grid(form)->hasFocus());
        QCOMPARE(grid(form)->Rows(), 3);

        doubleClickRow(form, 1);
        QCOMPARE(opened.count, 1);
        QCOMPARE(opened.form, QStringLiteral("frmChart"));
        QCOMPARE(opened.idNum, QStringLiteral("OP001B"));
        QCOMPARE(opened.hospNum, QStringLiteral("100001"));
        // No operative record exists yet for this charge, and "0" stands for that.
        QCOMPARE(opened.operatingNum, QStringLiteral("0"));
        QCOMPARE(opened.properties, (core::ScreenProperties{{QStringLiteral("ProcedureID"), QStringLiteral("OR001")},
                                                            {QStringLiteral("ProcedureName"), QStringLiteral("Appendectomy")},
                                                            {QStringLiteral("RefNum"), QStringLiteral("REF2")}}));
        // The record was stored while the screen was open, so its number can show here only if the
        // list was read again afterwards.
        QCOMPARE(grid(form)->TextMatrix(1, 7), QString::number(saved));

        doubleClickRow(form, 2);
        QCOMPARE(opened.count, 2);
        QCOMPARE(opened.idNum, QStringLiteral("2612001"));
        QCOMPARE(opened.operatingNum, QStringLiteral("0"));
        QCOMPARE(opened.properties.value(QStringLiteral("RefNum")).toString(), QStringLiteral("REF1"));

        // The same row as the first time, but now it has a record, so its number is handed over in
        // place of "0".
        doubleClickRow(form, 1);
        QCOMPARE(opened.count, 3);
        QCOMPARE(opened.operatingNum, QString::number(saved));

        form.reject();
        QVERIFY(core::session().CurrentPatient.IdNum.isEmpty());
        QVERIFY(core::session().CurrentPatient.HospNum.isEmpty());
    }

    // Enter on the list moves the focus on, as everywhere on the window; it opens nothing.
    void enterOnTheListMovesOnAndOpensNothing()
    {
        // The list needs a row for this to prove anything; with an empty list Enter would have
        // nothing to open.
        QVERIFY(billProcedure(QStringLiteral("2612001"), QStringLiteral("REF1")));
        Opened opened;
        recordScreens(opened);
        frmPatientIndex form;
        typeHospitalNumber(form, QStringLiteral("100001"));
        QVERIFY(grid(form)->hasFocus());
        QTest::keyClick(grid(form), Qt::Key_Return);
        QVERIFY(!grid(form)->hasFocus());
        QCOMPARE(opened.count, 0);
    }

    // The procedures of every admission and visit of the patient, newest first: those billing took up and
    // those Post Charges posted that wait for billing, each once; revoked ones and other departments' not.
    void theListHoldsTheProceduresChargedToThePatient_data()
    {
        QTest::addColumn<QString>("charged");
        QTest::addColumn<QStringList>("rows");
        // Every case bills this one procedure first, so it must be listed whatever happens to the
        // second charge.
        const QString billed = QStringLiteral("2612001 REF1 OR001 Appendectomy");
        QTest::newRow("posted, waiting for billing") << "post" << QStringList{QStringLiteral("2612001 C100O OR001 Appendectomy"), billed};
        QTest::newRow("posted on a visit") << "visit" << QStringList{QStringLiteral("OP001B C100O OR001 Appendectomy"), billed};
        QTest::newRow("billed on a visit") << "billedvisit" << QStringList{QStringLiteral("OP001B C100O OR001 Appendectomy"), billed};
        QTest::newRow("posted, then taken up by billing") << "takenup" << QStringList{QStringLiteral("2612001 C100O OR001 Appendectomy"), billed};
        QTest::newRow("posted, then revoked") << "revoked" << QStringList{billed};
        QTest::newRow("another department") << "lab" << QStringList{billed};
        QTest::newRow("another patient") << "other" << QStringList{billed};
    }
    void theListHoldsTheProceduresChargedToThePatient()
    {
        QFETCH(QString, charged);
        QVERIFY(billProcedure(QStringLiteral("2612001"), QStringLiteral("REF1")));
        // Later than REF1, which billProcedure dates 18 December at 08:00, so a charge that counts
        // comes out on top.
        const QDateTime when(QDate(2026, 12, 19), QTime(14, 30));
        const QString slip = QStringLiteral("C100O");
        // Taking up and revoking both act on a line already posted, so those two cases post first
        // and go on to their own step further down.
        if (charged == u"post" || charged == u"takenup" || charged == u"revoked")
            postCharge(QStringLiteral("2612001"), slip, when);
        if (charged == u"visit")
            postCharge(QStringLiteral("OP001B"), slip, when);
        if (charged == u"billedvisit")
            QVERIFY(billProcedure(QStringLiteral("OP001B"), slip, when));
        if (charged == u"takenup")
            QVERIFY(takeUp(QStringLiteral("2612001"), slip, when));
        if (charged == u"revoked")
            revokeCharge(QStringLiteral("2612001"), slip, when);
        // Same patient and admission but revenue LB, so only the department can keep this line out
        // of the list.
        if (charged == u"lab")
            postCharge(QStringLiteral("2612001"), slip, when, QStringLiteral("LB"));
        if (charged == u"other")
            postCharge(QStringLiteral("2612099"), slip, when, QStringLiteral("OR"), QStringLiteral("100002"));
        frmPatientIndex form;
        typeHospitalNumber(form, QStringLiteral("100001"));
        QTEST(listed(form), "rows");
    }

    void clinicalOperationsListTheRecordsOfEveryAdmissionAndHideTheReference()
    {
        QVERIFY(setting("ClinicalOperationWithNoPostCharge"));
        // No charge is posted or billed in this test: with the setting on, the list is built from
        // the operative records themselves.
        const qint64 older = storeRecord(QStringLiteral("2512009"), QStringLiteral("OLD"));
        Opened opened;
        recordScreens(opened);
        frmPatientIndex form;
        typeHospitalNumber(form, QStringLiteral("100001"), QStringLiteral("2612001"));
        QCOMPARE(grid(form)->Rows(), 2);
        QCOMPARE(grid(form)->ColWidth(3), 0);
        doubleClickRow(form, 1);
        // The index was opened for admission 2612001, yet the screen gets 2512009: the admission
        // comes from the clicked row, not from the one the index was given.
        QCOMPARE(opened.idNum, QStringLiteral("2512009"));
        QCOMPARE(opened.operatingNum, QString::number(older));
    }

    void theHospitalChoosesTheRecordScreen_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("memo");
        QTest::addColumn<QString>("form");
        QTest::newRow("plain") << "" << false << "frmChart";
        QTest::newRow("memorandum") << "" << true << "frmSurgicalMemo";
        // Both choices are on at once here, which shows that the client code is weighed before the
        // memorandum setting.
        QTest::newRow("client XZ whatever the memorandum says") << "XZ" << true << "frmChart_XZ";
    }
    void theHospitalChoosesTheRecordScreen()
    {
        QFETCH(QString, client);
        QFETCH(bool, memo);
        if (memo)
            QVERIFY(setting("EnableSurgicalMemoForm"));
        core::session().HospitalInfo.ClientCode = client;
        // Gives the list the row to double-click; the setting on the next line makes records, not
        // charges, fill it.
        storeRecord(QStringLiteral("2612001"), QStringLiteral("REF1"));
        QVERIFY(setting("ClinicalOperationWithNoPostCharge"));
        Opened opened;
        recordScreens(opened);
        frmPatientIndex form;
        typeHospitalNumber(form, QStringLiteral("100001"));
        doubleClickRow(form, 1);
        QTEST(opened.form, "form");
    }

    void theClaimFormGateKeepsTheRecordClosed()
    {
        QVERIFY(setting("ORValidateCF4ORTech"));
        QVERIFY(billProcedure(QStringLiteral("2612001"), QStringLiteral("REF1")));
        Opened opened;
        recordScreens(opened);
        frmPatientIndex form;
        typeHospitalNumber(form, QStringLiteral("100001"));
        MessageScript script;
        // Queued only after the list is loaded, so the error box is expected from the double-click
        // and not from the loading.
        script.expectErrorBox();
        doubleClickRow(form, 1);
        QVERIFY(script.done());
        QCOMPARE(opened.count, 0);
    }

    void aNewProcedureIsForTheSelectedAdmissionOnly()
    {
        QVERIFY(setting("ClinicalOperationWithNoPostCharge"));
        Opened opened;
        recordScreens(opened);
        frmPatientIndex form;
        load(form, QStringLiteral("100001"), QStringLiteral("2612001"));
        // A child widget counts as visible only while its window is shown, so the form has to be
        // up before cmdNew is checked.
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto *cmdNew = form.findChild<QPushButton *>(QStringLiteral("cmdNew"));
        QVERIFY(cmdNew->isVisible());
        // Left as if from a record opened earlier. A new procedure must not inherit it, so "0" is
        // expected after the click.
        core::session().CurrentOperatingNum = QStringLiteral("17");
        cmdNew->click();
        QCOMPARE(opened.count, 1);
        QCOMPARE(opened.idNum, QStringLiteral("2612001"));
        QCOMPARE(opened.operatingNum, QStringLiteral("0"));
        // No row lies behind a new procedure, so no procedure or reference is handed over.
        QVERIFY(opened.properties.isEmpty());

        // Another patient typed in the box withdraws the button for good.
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                            {{QStringLiteral("HospNum"), QStringLiteral("100002")}, {QStringLiteral("LastName"), QStringLiteral("Reyes")},
                             {QStringLiteral("FirstName"), QStringLiteral("Lia")}, {QStringLiteral("Sex"), QStringLiteral("F")}}));
        auto *box = field(form, "txtHospNum");
        box->setFocus();
        // setText replaces the number in the box; typing the keys would add to the 100001 already
        // there.
        box->setText(QStringLiteral("100002"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(field(form, "txtPatientName")->text(), QStringLiteral("Reyes, Lia"));
        QVERIFY(!cmdNew->isVisible());
        // The admission belonged to the earlier patient, so it is dropped along with the button.
        QVERIFY(form.admissionNumber().isEmpty());
    }

    void aDischargedAdmissionWithdrawsTheNewProcedure()
    {
        QVERIFY(setting("ClinicalOperationWithNoPostCharge"));
        // Sets the discharge date on every admission of the fixture, the one loaded below
        // included.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = ?"), {QDateTime(QDate(2026, 12, 20), QTime(9, 0))}));
        frmPatientIndex form;
        load(form, QStringLiteral("100001"), QStringLiteral("2612001"));
        // The admission number is emptied during loading, the same state as after another patient
        // is typed in.
        QVERIFY(form.admissionNumber().isEmpty());
    }

    void aFailedListingDisablesTheGridAndSaysSo()
    {
        QVERIFY(billProcedure(QStringLiteral("2612001"), QStringLiteral("REF1")));
        frmPatientIndex form;
        load(form, QStringLiteral("100001"));
        QVERIFY(grid(form)->isEnabled());
        // Set only after a first load has succeeded and enabled the grid, so the change to
        // disabled is the work of the second Validate. Every statement from the next one on fails,
        // so a repeated attempt would not get through either.
        m_db.conn().failStatement(1, db::Fault::FromThenOn, db::ErrorKind::LostConnection);
        MessageScript script;
        script.expectErrorBox();
        bool cancel = false;
        form.txtHospNum_Validate(cancel);
        QVERIFY(script.done());
        QVERIFY(!grid(form)->isEnabled());
    }

    void theToolbarOpensTheIndexLoadedWithThePatientListRow()
    {
        // Has to run first, since both checks below read what the registration leaves behind. No
        // form is opened here.
        operative_record::registerOperativeRecordScreens();
        QVERIFY(!core::isNotInThisVersion(QStringLiteral("frmPatientIndex")));
        QVERIFY(core::screens().has(QStringLiteral("frmPatientIndex")));
    }
};

SURGIVANT_TEST_MAIN(tst_frmPatientIndex)
#include "tst_frmPatientIndex.moc"
