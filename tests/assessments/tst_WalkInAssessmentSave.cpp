/*
 * Saves walk-in cash assessments to a test database and checks what reaches the tables and the
 * ChargeSlip counter. The setup seeds the station, the counters and a package; the save data is
 * then built partly from those rows, so the seeding has to come first. One test makes the save
 * fail at one statement after another until it gets through. The other runs walk-in saves and
 * charge-slip saves side by side and compares the numbers they draw from the one counter.
 */
#include "AssessmentPackageItems.h"
#include "CashAssessmentFixture.h"
#include "CashAssessmentSave.h"
#include "ChargeSlipSave.h"
#include "Connection.h"
#include "DbError.h"
#include "TestMain.h"
#include "Workstations.h"
#include "service_entry_queries.h"

#include <QSet>

using assessments::CashAssessmentSave;
using assessments::saveCashAssessment;

namespace {

// A walk-in's package line with its items, under the walk-in's "CASH" numbers.
CashAssessmentSave walkInSave(TestDatabase &db)
{
    CashAssessmentSave save = assessmentSave({assessmentLine(QStringLiteral("PK"), QStringLiteral("PKG1"), QStringLiteral("1"),
                                                             QStringLiteral("30000"), QStringLiteral("30000")),
                                              assessmentLine(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("1"),
                                                             QStringLiteral("350"), QStringLiteral("350"))});
    save.HospNum = save.IdNum = QStringLiteral("CASH");
    save.PatientName = QStringLiteral("REYES, ANA");
    // With this shape the tests expect a number such as C100O, drawn from the ChargeSlip counter.
    save.Shape = assessments::walkInAssessmentShape();
    // The items are read from the database, so the package must have been added before this runs.
    // PKG1 yields the three item rows counted after a successful save.
    save.PackageItems = charges::packageItems(db.conn(), QStringLiteral("PKG1"));
    return save;
}

} // namespace

// The walk-in assessment through the one assessment save, on Post Charges' charge-slip series.
class tst_WalkInAssessmentSave : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

    // The next number to be given out: it reads 100 before the first save and 101 after it.
    qint64 chargeSlip() { return m_db.scalar(QStringLiteral("SELECT ChargeSlip FROM STATION..tbORChargeSlip")).toLongLong(); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(addChargingStation(m_db));
        QVERIFY(setAssessmentCounters(m_db));
        QVERIFY(addPackage(m_db));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID) "
                                         "VALUES ('CBC', 'Complete blood count', 'LB'), ('P1', 'Procedure', 'OR')")));
    }
    void cleanup() { m_db.close(); }

    // A failure at any statement of a walk-in save with a package stores nothing, the number included.
    void aFaultAtAnyStatementStoresNothing()
    {
        const CashAssessmentSave save = walkInSave(m_db);
        int k = 1;
        // The loop has no upper bound: it ends at the first k beyond the save's last statement,
        // when the fault is not met and the save succeeds. That last pass leaves exactly one
        // stored assessment for the checks below.
        for (;; ++k) {
            m_db.conn().failStatement(k, db::Fault::Once, db::ErrorKind::Other);
            bool failed = false;
            try {
                saveCashAssessment(m_db.conn(), save);
            } catch (const db::DbError &) {
                failed = true;
            }
            // The fault is cleared before the counts, so that one not yet met cannot strike the
            // test's own queries.
            m_db.conn().clearFault();
            if (!failed)
                break;
            QVERIFY2(m_db.count(QStringLiteral("BILLING..tbCashAssessment")) == 0
                         && m_db.count(QStringLiteral("STATION..tbORAssessmentPackageItems")) == 0 && chargeSlip() == 100,
                     qPrintable(QStringLiteral("after a fault at statement %1").arg(k)));
        }
        // Guards against a loop that ended early and so tried hardly any statements.
        QVERIFY2(k > 5, qPrintable(QString::number(k)));
        QCOMPARE(rowsOf(m_db, QStringLiteral("SELECT DISTINCT HospNum, IDNum, PatientName, Refnum FROM BILLING..tbCashAssessment")),
                 QStringLiteral("CASH|CASH|REYES, ANA|C100O"));
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbORAssessmentPackageItems")), 3);
        QCOMPARE(chargeSlip(), 101);
    }

    // Twenty workstations save walk-ins while twenty post charges: one ChargeSlip series, every number
    // once.
    void walkInsAndPostChargesShareTheSeries()
    {
        constexpr int Each = 20;
        QMutex mutex;
        QStringList numbers;
        // Built once on the test's own connection before the workstations start; each walk-in then
        // takes its own copy.
        const CashAssessmentSave walkIn = walkInSave(m_db);
        const QStringList errors = runWorkstations(m_db, 2 * Each, [&](db::Connection &c, int i) {
            QString number;
            // Even workstations save walk-ins and odd ones post charges, which gives twenty of
            // each kind.
            if (i % 2 == 0) {
                const CashAssessmentSave save = walkIn;
                const auto saved = saveCashAssessment(c, save);
                if (!saved)
                    throw std::runtime_error("no counter row");
                number = saved->AssessmentNumber;
            } else {
                charges::ChargeSlipSave save = slipSave({chargeLine(QStringLiteral("OR"), QStringLiteral("P1"), QStringLiteral("Procedure"),
                                                                    QStringLiteral("1"), QStringLiteral("1000"))});
                save.PackageItems.clear();
                const auto saved = charges::saveChargeSlip(c, save);
                if (!saved)
                    throw std::runtime_error("no counter row");
                number = saved->SlipNumber;
            }
            // The workstations run at the same time, so the shared list is appended to under the
            // lock.
            QMutexLocker lock(&mutex);
            numbers.append(number);
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), 2 * Each);
        for (const QString &number : std::as_const(numbers))
            QVERIFY2(number.startsWith(u'C') && number.endsWith(u'O'), qPrintable(number));
        // Forty saves move the counter from 100 to 140, so no number was skipped.
        QCOMPARE(chargeSlip(), 100 + 2 * Each);
        // DISTINCT is needed because one assessment can store several rows under the same Refnum.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(DISTINCT Refnum) FROM BILLING..tbCashAssessment WHERE IDNum = 'CASH'")).toInt(), Each);
    }
};

SURGIVANT_TEST_MAIN(tst_WalkInAssessmentSave)
#include "tst_WalkInAssessmentSave.moc"
