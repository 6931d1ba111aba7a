/*
 * Checks that a clinical assessment of three lines goes through saveCashAssessment whole or not at
 * all. The tests build their save with clinicalSave, run it on a database that init opens and
 * seeds, and compare the stored rows, the oxygen monitoring count and the slip counter. That
 * counter is the state the saves share: it starts at 800, a save takes the number it finds and
 * leaves the next, and a failed save must leave it alone.
 */
#include "CashAssessmentFixture.h"
#include "CashAssessmentSave.h"
#include "ClinicalAssessmentPosting.h"
#include "Connection.h"
#include "DbError.h"
#include "TestMain.h"
#include "Workstations.h"

#include <QSet>

using assessments::CashAssessmentSave;
using assessments::saveCashAssessment;

namespace {

// A clinical save: an LB line with remarks and its specimen, an XR line without, an oxygen reading.
CashAssessmentSave clinicalSave()
{
    // PackageID ends up in the stored Specimen column and MarkUp in Remarks, as the first test's
    // rows show: SER and the fasting note for LB, both empty for the other two lines.
    charges::ChargeLine lab = assessmentLine(QStringLiteral("LB"), QStringLiteral("LB001"), QStringLiteral("1"),
                                             QStringLiteral("350"), QStringLiteral("350"));
    lab.PackageID = QStringLiteral("SER");
    lab.MarkUp = QStringLiteral("fasting since 10");
    CashAssessmentSave save = assessmentSave({lab, assessmentLine(QStringLiteral("XR"), QStringLiteral("XR001"), QStringLiteral("1"),
                                                                  QStringLiteral("400"), QStringLiteral("400")),
                                              oxygenLine()});
    save.WithRemarks = true;
    return save;
}

} // namespace

// The clinical assessment's lines through the one assessment save.
class tst_ClinicalAssessmentSave : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

    // The counter holds the next number to hand out, not the last one used: the first save is
    // stored as OR800 and leaves 801 here.
    qint64 assessNum() { return m_db.scalar(QStringLiteral("SELECT AssessNum FROM STATION..tbORChargeSlip")).toLongLong(); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(addChargingStation(m_db));
        QVERIFY(setAssessmentCounters(m_db));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, LabExam) VALUES ('LB001', 'Lipid profile')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoXrayExam (XrayExamID, XrayExam) VALUES ('XR001', 'Chest PA')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID) "
                                         "VALUES ('OX01', 'Oxygen per 100 PSI', 'OX')")));
    }
    void cleanup() { m_db.close(); }

    // Each line passes its remarks and specimen; the slip's remarks name every line, in order, an
    // empty one ending in its colon.
    void theLinesCarryTheirRemarksAndSpecimens()
    {
        const CashAssessmentSave save = clinicalSave();
        QVERIFY(saveCashAssessment(m_db.conn(), save));
        QCOMPARE(rowsOf(m_db, QStringLiteral("SELECT Refnum, RevenueID, Description, Remarks, Specimen FROM BILLING..tbCashAssessment "
                                             "ORDER BY AssessmentID")),
                 QStringLiteral("OR800|LB|Lipid profile|fasting since 10|SER\nOR800|XR|Chest PA||\nOR800|OX|Oxygen per 100 PSI||"));
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurseOxygenMonitoring")), 1);
        QCOMPARE(assessments::clinicalSlipRemarks(save.Lines), QStringLiteral("FOR LB: fasting since 10, FOR XR: , FOR OX: "));
    }

    // A failure at any statement of a save with an oxygen line stores nothing, the number included.
    void aFaultAtAnyStatementStoresNothing()
    {
        const CashAssessmentSave save = clinicalSave();
        int k = 1;
        // The fault moves one statement further on each pass, and the loop ends at the first save
        // that meets none, when k has passed the last statement the save runs. That save stores
        // the three rows and the counter of 801 checked after the loop.
        for (;; ++k) {
            m_db.conn().failStatement(k, db::Fault::Once, db::ErrorKind::Other);
            bool failed = false;
            try {
                saveCashAssessment(m_db.conn(), save);
            } catch (const db::DbError &) {
                failed = true;
            }
            // Cleared before the queries below, since on the last pass the fault has not been used
            // up and is still armed.
            m_db.conn().clearFault();
            if (!failed)
                break;
            QVERIFY2(m_db.count(QStringLiteral("BILLING..tbCashAssessment")) == 0
                         && m_db.count(QStringLiteral("STATION..tbNurseOxygenMonitoring")) == 0 && assessNum() == 800,
                     qPrintable(QStringLiteral("after a fault at statement %1").arg(k)));
        }
        // At least five passes must have failed, or the loop has shown little.
        QVERIFY2(k > 5, qPrintable(QString::number(k)));
        QCOMPARE(m_db.count(QStringLiteral("BILLING..tbCashAssessment")), 3);
        QCOMPARE(assessNum(), 801);
    }

    // Twenty workstations save clinical assessments while twenty save cash ones: one AssessNum series,
    // every number once.
    void clinicalAndCashAssessmentsShareTheSeries()
    {
        constexpr int Each = 20;
        QMutex mutex;
        QStringList numbers;
        const QStringList errors = runWorkstations(m_db, 2 * Each, [&](db::Connection &c, int i) {
            CashAssessmentSave save = i % 2 == 0 ? clinicalSave()
                                                 : assessmentSave({assessmentLine(QStringLiteral("LB"), QStringLiteral("LB001"),
                                                                                  QStringLiteral("1"), QStringLiteral("350"),
                                                                                  QStringLiteral("350"))});
            // Gives each save its own IdNum, padded to two digits: i = 7 makes 2612007.
            save.IdNum = QStringLiteral("26120%1").arg(i, 2, 10, QLatin1Char('0'));
            const auto saved = saveCashAssessment(c, save);
            if (!saved)
                throw std::runtime_error("no counter row");
            QMutexLocker lock(&mutex);
            numbers.append(saved->AssessmentNumber);
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        // A number handed out twice would collapse in the set and leave fewer than 40; the counter
        // at 840 then shows that none was skipped.
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), 2 * Each);
        QCOMPARE(assessNum(), 800 + 2 * Each);
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(DISTINCT Refnum) FROM BILLING..tbCashAssessment")).toInt(), 2 * Each);
        // 20 clinical saves of three lines and 20 cash saves of one make 80 rows.
        QCOMPARE(m_db.count(QStringLiteral("BILLING..tbCashAssessment")), Each * 3 + Each);
    }
};

SURGIVANT_TEST_MAIN(tst_ClinicalAssessmentSave)
#include "tst_ClinicalAssessmentSave.moc"
