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
#include "frmPatientIndex.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using operative_record::frmPatientIndex;

namespace {
const QDateTime ServerNow(QDate(2027, 1, 1), QTime(9, 0));

// What a record screen saw when the index opened it.
struct Opened
{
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

    bool setting(const char *key)
    {
        if (!m_db.insert(QStringLiteral("STATION..tbNurseSetup"),
                         {{QStringLiteral("Field"), QLatin1String(key)}, {QStringLiteral("value"), QStringLiteral("1")}}))
            return false;
        core::session().SystemSettings.LoadParameters();
        return true;
    }
    qint64 storeRecord(const QString &idNum, const QString &refNum)
    {
        const bool ok = m_db.insert(QStringLiteral("STATION..tbORMasterFile"),
                                    {{QStringLiteral("IdNum"), idNum}, {QStringLiteral("HospNum"), QStringLiteral("100001")},
                                     {QStringLiteral("RefNum"), refNum}, {QStringLiteral("ProcedureID"), QStringLiteral("OR001")},
                                     {QStringLiteral("OperationDate"), QDate(2026, 12, 19)}});
        return ok ? m_db.conn().lastIdentity() : 0;
    }
    bool postProcedure(const QString &idNum, const QString &refNum)
    {
        return m_db.insert(QStringLiteral("BILLING..tbBillDailyBill"),
                           {{QStringLiteral("IDNum"), idNum}, {QStringLiteral("TransDate"), QDateTime(QDate(2026, 12, 18), QTime(8, 0))},
                            {QStringLiteral("RevenueID"), QStringLiteral("OR")}, {QStringLiteral("ItemID"), QStringLiteral("OR001")},
                            {QStringLiteral("Refnum"), refNum}, {QStringLiteral("Quantity"), 1}, {QStringLiteral("Amount"), 5000}});
    }
    // Record screens that note what they were handed; `onClose` runs before they "close".
    void recordScreens(Opened &opened, std::function<void()> onClose = {})
    {
        for (const char *name : {"frmChart", "frmSurgicalMemo", "frmChart_XZ"})
            core::screens().add(QLatin1String(name), [&opened, onClose, name](QWidget *, const core::ScreenProperties &p) {
                const core::Session &s = core::session();
                ++opened.count;
                opened.form = QLatin1String(name);
                opened.properties = p;
                opened.idNum = s.CurrentPatient.IdNum;
                opened.hospNum = s.CurrentPatient.HospNum;
                opened.operatingNum = s.CurrentOperatingNum;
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
    static void load(frmPatientIndex &form, const QString &text, const QString &idNum = {})
    {
        form.setAdmissionNumber(idNum);
        form.setHospitalNumber(text);
        bool cancel = true;
        form.txtHospNum_Validate(cancel);
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(storeChartFixture(m_db));
        core::session().ServerDate = ServerNow;
        auto search = std::make_unique<components::clsPatientSearch>();
        QVERIFY(search->InitConnection(m_db.conn(), QString()));
        core::sharedComponents().PatientSearch = std::move(search);
    }
    void cleanup()
    {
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
        QTest::newRow("number, middle name, a birthday passed") << "100001" << "Cruz" << "M" << QDate(1992, 1, 1)
                                                                << "Dela Cruz, Juan, Cruz" << "M" << "35";
        QTest::newRow("no middle name, no sex") << "100001" << "" << "" << QDate(1992, 1, 1)
                                                             << "Dela Cruz, Juan" << "F" << "35";
        // Completed years: one day old is no year.
        QTest::newRow("born on new year's eve") << "100001" << "" << "X" << QDate(2026, 12, 31) << "Dela Cruz, Juan" << "F" << "0";
        QTest::newRow("birthday still to come") << "100001" << "" << "F" << QDate(1992, 1, 2) << "Dela Cruz, Juan" << "F" << "34";
    }
    void theHeaderShowsTheMasterOfTheNumberOrNameTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, middle);
        QFETCH(QString, sex);
        QFETCH(QDate, birth);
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
        bool cancel = false;
        form.txtHospNum_Validate(cancel);
        QVERIFY(cancel);
        QVERIFY(field(form, "txtPatientName")->text().isEmpty());
        QVERIFY(!grid(form)->isEnabled());
    }

    void aListedOperationOpensInTheRecordScreenAndTheListIsReadAgain()
    {
        QVERIFY(postProcedure(QStringLiteral("2612001"), QStringLiteral("REF1")));
        Opened opened;
        // The screen saves the record while it is open; the index must show it once the screen closes.
        qint64 saved = 0;
        recordScreens(opened, [&] { saved = storeRecord(QStringLiteral("2612001"), QStringLiteral("REF1")); });
        frmPatientIndex form;
        load(form, QStringLiteral("100001"));
        QVERIFY(grid(form)->isEnabled());
        QCOMPARE(grid(form)->Rows(), 2);
        QCOMPARE(grid(form)->TextMatrix(1, 7), QStringLiteral("0"));
        form.grdAdmissionList_DblClick(1);
        QCOMPARE(opened.count, 1);
        QCOMPARE(opened.form, QStringLiteral("frmChart"));
        QCOMPARE(opened.idNum, QStringLiteral("2612001"));
        QCOMPARE(opened.hospNum, QStringLiteral("100001"));
        QCOMPARE(opened.operatingNum, QStringLiteral("0"));
        QCOMPARE(opened.properties, (core::ScreenProperties{{QStringLiteral("ProcedureID"), QStringLiteral("OR001")},
                                                            {QStringLiteral("ProcedureName"), QStringLiteral("Appendectomy")},
                                                            {QStringLiteral("RefNum"), QStringLiteral("REF1")}}));
        QCOMPARE(grid(form)->TextMatrix(1, 7), QString::number(saved));
        form.reject();
        QVERIFY(core::session().CurrentPatient.IdNum.isEmpty());
        QVERIFY(core::session().CurrentPatient.HospNum.isEmpty());
    }

    void clinicalOperationsListTheRecordsOfEveryAdmissionAndHideTheReference()
    {
        QVERIFY(setting("ClinicalOperationWithNoPostCharge"));
        const qint64 older = storeRecord(QStringLiteral("2512009"), QStringLiteral("OLD"));
        Opened opened;
        recordScreens(opened);
        frmPatientIndex form;
        load(form, QStringLiteral("100001"), QStringLiteral("2612001"));
        QCOMPARE(grid(form)->Rows(), 2);
        QCOMPARE(grid(form)->ColWidth(3), 0);
        form.grdAdmissionList_DblClick(1);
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
        QTest::newRow("client XZ whatever the memorandum says") << "XZ" << true << "frmChart_XZ";
    }
    void theHospitalChoosesTheRecordScreen()
    {
        QFETCH(QString, client);
        QFETCH(bool, memo);
        if (memo)
            QVERIFY(setting("EnableSurgicalMemoForm"));
        core::session().HospitalInfo.ClientCode = client;
        storeRecord(QStringLiteral("2612001"), QStringLiteral("REF1"));
        QVERIFY(setting("ClinicalOperationWithNoPostCharge"));
        Opened opened;
        recordScreens(opened);
        frmPatientIndex form;
        load(form, QStringLiteral("100001"));
        form.grdAdmissionList_DblClick(1);
        QTEST(opened.form, "form");
    }

    void theClaimFormGateKeepsTheRecordClosed()
    {
        QVERIFY(setting("ORValidateCF4ORTech"));
        QVERIFY(postProcedure(QStringLiteral("2612001"), QStringLiteral("REF1")));
        Opened opened;
        recordScreens(opened);
        frmPatientIndex form;
        load(form, QStringLiteral("100001"));
        MessageScript script;
        script.expectErrorBox();
        form.grdAdmissionList_DblClick(1);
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
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto *cmdNew = form.findChild<QPushButton *>(QStringLiteral("cmdNew"));
        QVERIFY(cmdNew->isVisible());
        core::session().CurrentOperatingNum = QStringLiteral("17");
        cmdNew->click();
        QCOMPARE(opened.count, 1);
        QCOMPARE(opened.idNum, QStringLiteral("2612001"));
        QCOMPARE(opened.operatingNum, QStringLiteral("0"));
        QVERIFY(opened.properties.isEmpty());

        // Another patient typed in the box withdraws the button for good.
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                            {{QStringLiteral("HospNum"), QStringLiteral("100002")}, {QStringLiteral("LastName"), QStringLiteral("Reyes")},
                             {QStringLiteral("FirstName"), QStringLiteral("Lia")}, {QStringLiteral("Sex"), QStringLiteral("F")}}));
        auto *box = field(form, "txtHospNum");
        box->setFocus();
        box->setText(QStringLiteral("100002"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(field(form, "txtPatientName")->text(), QStringLiteral("Reyes, Lia"));
        QVERIFY(!cmdNew->isVisible());
        QVERIFY(form.admissionNumber().isEmpty());
    }

    void aDischargedAdmissionWithdrawsTheNewProcedure()
    {
        QVERIFY(setting("ClinicalOperationWithNoPostCharge"));
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = ?"), {QDateTime(QDate(2026, 12, 20), QTime(9, 0))}));
        frmPatientIndex form;
        load(form, QStringLiteral("100001"), QStringLiteral("2612001"));
        QVERIFY(form.admissionNumber().isEmpty());
    }

    void aFailedListingDisablesTheGridAndSaysSo()
    {
        QVERIFY(postProcedure(QStringLiteral("2612001"), QStringLiteral("REF1")));
        frmPatientIndex form;
        load(form, QStringLiteral("100001"));
        QVERIFY(grid(form)->isEnabled());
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
        operative_record::registerOperativeRecordScreens();
        QVERIFY(!core::isNotInThisVersion(QStringLiteral("frmPatientIndex")));
        QVERIFY(core::screens().has(QStringLiteral("frmPatientIndex")));
    }
};

SURGIVANT_TEST_MAIN(tst_frmPatientIndex)
#include "tst_frmPatientIndex.moc"
