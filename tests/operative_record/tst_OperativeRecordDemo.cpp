#include "Connection.h"
#include "GridMouse.h"
#include "HospitalConfiguration.h"
#include "MessageScript.h"
#include "OperativeRecordScreens.h"
#include "ReferenceDump.h"
#include "Report.h"
#include "ReportEngine.h"
#include "RecordSignOff.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "TestMain.h"
#include "clsPatientSearch.h"
#include "frmChart.h"
#include "frmPatientIndex.h"
#include "modEncryption.h"
#include "operative_record_queries.h"

#include <QCoreApplication>
#include <QLineEdit>

using namespace operative_record;

// The demo hospital's operations: their team signs as the demo's users, and a signed one prints.
class tst_OperativeRecordDemo : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    qint64 operation(const QString &idNum)
    {
        return m_db.scalar(QStringLiteral("SELECT OperatingNum FROM STATION..tbORMasterFile WHERE IdNum = ?"), {idNum}).toLongLong();
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(m_db.loadDemo());
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 20), QTime(16, 45)));
        reports::setContext({&m_db.conn(), QStringLiteral("Mercy Valley General Hospital"),
                             QStringLiteral("1200 Riverside Avenue, Northfield"), nullptr});
    }
    void cleanup()
    {
        core::sharedComponents().PatientSearch.reset();
        reports::resetEngine();
        m_db.close();
    }

    void theDemoTeamSignsAsItsUsers_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("code");
        QTest::newRow("surgeon") << int(SigningRole::Surgeon) << "D001" << "3001" << "castillo";
        QTest::newRow("surgical assistant") << int(SigningRole::SurgicalAssistant) << "D008" << "3008" << "sofia";
        QTest::newRow("anesthesiologist") << int(SigningRole::Anesthesiologist) << "D002" << "3002" << "navarro";
        QTest::newRow("circulating nurse") << int(SigningRole::CirculatingNurse) << "1001" << "1001" << "demo";
        QTest::newRow("scrub nurse") << int(SigningRole::ScrubNurse) << "1002" << "1002" << "nurse2";
    }
    void theDemoTeamSignsAsItsUsers()
    {
        QFETCH(int, role);
        QFETCH(QString, person);
        QFETCH(QString, user);
        QFETCH(QString, code);
        const qint64 n = operation(QStringLiteral("2612001"));
        QVERIFY(n > 0);
        QCOMPARE(writeSignOff(m_db.conn(), {n, SigningRole(role), user, components::EncipherAccessCode(m_db.conn(), code), person,
                                            QStringLiteral("2612001"), QStringLiteral("OR")}),
                 SignOffResult::Signed);
    }

    void theSignedDemoOperationPrints()
    {
        reports::LoadReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\OperationProcedure.RPT"),
                            {QStringLiteral("2612002"), QString::number(operation(QStringLiteral("2612002")))});
        QVERIFY(matchesReference(reports::CurrentReport()->pages(m_db.conn())->dump(), QStringLiteral(SURGIVANT_TEST_SOURCE_DIR),
                                 QStringLiteral("demo_operation_procedure")));
        reports::LoadReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\AnesthesiaRecord.RPT"),
                            {QStringLiteral("2612002"), QString::number(operation(QStringLiteral("2612002")))});
        QVERIFY(matchesReference(reports::CurrentReport()->pages(m_db.conn())->dump(), QStringLiteral(SURGIVANT_TEST_SOURCE_DIR),
                                 QStringLiteral("demo_anesthesia_record")));
    }

    // The toolbar opens the index on the demo patient chosen in the patient list; a double-click on the
    // listed appendectomy opens its operative record in the screen the demo hospital uses.
    void theDemoIndexOpensAListedOperationInItsRecordScreen()
    {
        core::LoadHospitalSettings();
        auto search = std::make_unique<components::clsPatientSearch>();
        QVERIFY(search->InitConnection(m_db.conn(), QString()));
        core::sharedComponents().PatientSearch = std::move(search);
        registerOperativeRecordScreens();
        MessageScript script;
        script.expectDialog<frmPatientIndex>([](frmPatientIndex &index) {
            auto *list = index.findChild<controls::FlexGrid *>(QStringLiteral("grdAdmissionList"));
            int row = 1;
            while (row < list->Rows() && list->TextMatrix(row, 3) != u"OR-0000101")
                ++row;
            QVERIFY(row < list->Rows());
            doubleClickRow(*list, row);
            index.reject();
        });
        script.expectDialog<frmChart>([this](frmChart &record) {
            QCOMPARE(record.findChild<QLineEdit *>(QStringLiteral("txtId"))->text(), QStringLiteral("2612001"));
            QCOMPARE(record.RefNum(), QStringLiteral("OR-0000101"));
            QCOMPARE(core::session().CurrentOperatingNum.toLongLong(),
                     m_db.scalar(QStringLiteral("SELECT OperatingNum FROM STATION..tbORMasterFile WHERE IdNum = '2612001' "
                                                "AND RefNum = 'OR-0000101'")).toLongLong());
            record.reject();
        });
        QVERIFY(core::screens().open(QStringLiteral("frmPatientIndex"), nullptr,
                                     {{QStringLiteral("txtId"), QStringLiteral("2612001")},
                                      {QStringLiteral("txtHospNum"), QStringLiteral("100001")}}));
        QVERIFY(script.done());
    }
};

SURGIVANT_TEST_MAIN(tst_OperativeRecordDemo)
#include "tst_OperativeRecordDemo.moc"
