#include "CaseRateLookups.h"
#include "Connection.h"
#include "SessionDatabase.h"
#include "TestMain.h"

namespace {

QStringList records(db::ResultSet rs)
{
    QStringList out;
    while (rs.next()) {
        QStringList fields;
        for (int i = 0; i < rs.columnCount(); ++i)
            fields << rs.text(i);
        out << fields.join(u'|');
    }
    return out;
}

} // namespace

// The demo admissions as their case-rate orders open: 2612011's saved diagnoses in their order and tags,
// 2612001's posted appendectomy with its case rate, and pneumonia's sub-descriptions.
class tst_CaseRateDemo : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(m_db.loadDemo());
    }
    void cleanup() { m_db.close(); }

    void theDemoOrderHasItsDiagnosesAndProcedures()
    {
        db::Connection &c = m_db.conn();
        QStringList diagnoses;
        for (const QString &row : records(c.call(QStringLiteral("STATION..Nurse_GetICDDiagnosis"), {QStringLiteral("2612011")})))
            diagnoses << row.section(u'|', 1, 1);
        QCOMPARE(diagnoses, (QStringList{QStringLiteral("K35.8"), QStringLiteral("J18.9")}));
        QCOMPARE(c.scalar(QStringLiteral("SELECT CaseType FROM STATION..tbPxICDRVS WHERE IDNUM = '2612011' AND ICD = 'K35.8'")).toString(),
                 QStringLiteral("1"));
        // The first admission's appendectomy with its operative record; its room charges carry no RVS code.
        const QStringList posted = records(c.call(QStringLiteral("STATION..sp_Get_Patient_CurrentPostedProcedure"), {QStringLiteral("2612001")}));
        QVERIFY(posted.contains(QStringLiteral("44950|Appendectomy|90|12/02/2026|15600|8400|Appendectomy")));
        const case_rate::DiagnosisChoices pneumonia =
            case_rate::LoadDiagnosisChoices(c, case_rate::GetCaseRateDescription(c, QStringLiteral("J18.9")), QStringLiteral("J18.9"), 0);
        QVERIFY(pneumonia.hasChoice);
        QCOMPARE(pneumonia.descriptions.size(), 2);
        QVERIFY(case_rate::LoadDiagnosisChoices(c, case_rate::GetCaseRateDescription(c, QStringLiteral("K35.8")), QStringLiteral("K35.8"), 34)
                    .hasChoice);
    }
};

SURGIVANT_TEST_MAIN(tst_CaseRateDemo)
#include "tst_CaseRateDemo.moc"
