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

// The demo admission 2612011 as its case-rate order opens: its saved diagnoses in their order, the
// procedures the operating room posted with their case rates, and pneumonia's sub-descriptions.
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
        QCOMPARE(records(c.call(QStringLiteral("STATION..sp_Get_Patient_CurrentPostedProcedure"), {QStringLiteral("2612011")})),
                 (QStringList{QStringLiteral("44950|Appendectomy|90|12/12/2026|15600|8400|Appendectomy"),
                              QStringLiteral("47562|Laparoscopic cholecystectomy|120|12/14/2026|20800|10200|Cholecystectomy"),
                              QStringLiteral("42826|Tonsillectomy, age 12 or over|30|12/15/2026|||")}));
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
