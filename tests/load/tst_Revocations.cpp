// Many workstations revoking posted charges at once, each on a connection of its own.
#include "ChargeSlipFixture.h"
#include "RevokeCharges.h"
#include "TestMain.h"
#include "Workstations.h"

#include <QMutex>

using charges::LineRevocation;
using charges::RevocationOutcome;

namespace {

constexpr int Patients = 20;

QString admissionOf(int patient) { return QStringLiteral("26120%1").arg(patient + 1, 2, 10, QLatin1Char('0')); }

// A procedure and a medicine for one patient under one slip.
QList<charges::ChargeLine> patientLines()
{
    return {chargeLine(QStringLiteral("OR"), QStringLiteral("P100"), QStringLiteral("Appendectomy"), QStringLiteral("1"),
                       QStringLiteral("15000")),
            stockLine(QStringLiteral("PH"), QStringLiteral("D001"), QStringLiteral("PHOR"), QStringLiteral("1"),
                      QStringLiteral("350"))};
}

// The revocation of one of the patient's lines as the list shows it.
LineRevocation revocationOf(int patient, const QString &slip, bool stock)
{
    LineRevocation r;
    charges::ChargeRevocation &c = r.Record;
    c.HospNum = QStringLiteral("H") + admissionOf(patient);
    c.IDNum = admissionOf(patient);
    c.ItemID = stock ? QStringLiteral("D001") : QStringLiteral("P100");
    c.Amount = stock ? QStringLiteral("350") : QStringLiteral("15000");
    c.Quantity = QStringLiteral("1");
    c.TransDate = QStringLiteral("12/27/2026 09:15:00 AM");
    c.RevenueID = stock ? QStringLiteral("PH") : QStringLiteral("OR");
    c.UserID = QStringLiteral("RN100");
    c.PatientType = QStringLiteral("I");
    c.RoomID = QStringLiteral("301");
    c.ChargeSlip = slip;
    c.Remarks = QStringLiteral("Wrong patient");
    r.LocationID = stock ? QStringLiteral("PHOR") : QString();
    r.StockRoom = QStringLiteral("301");
    return r;
}

} // namespace

class tst_Revocations : public QObject
{
    Q_OBJECT

    TestDatabase m_db;
    QStringList m_slips; // by patient

    int count(const QString &sql) { return m_db.scalar(sql).toInt(); }

private Q_SLOTS:
    void initTestCase() { qInfo("engine: %s", qPrintable(TestDatabase::engineName())); }
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(addChargingStation(m_db));
        QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseUserRights"),
                            {{QStringLiteral("EmployeeID"), QStringLiteral("RN100")}, {QStringLiteral("EmployeeRights"), QStringLiteral("|3|22")}}));
        m_slips.clear();
        for (int p = 0; p < Patients; ++p) {
            charges::ChargeSlipSave save = slipSave(patientLines());
            save.IdNum = admissionOf(p);
            save.HospNum = QStringLiteral("H") + save.IdNum;
            save.PackageItems.clear();
            const std::optional<charges::SavedChargeSlip> saved = charges::saveChargeSlip(m_db.conn(), save);
            QVERIFY(saved);
            m_slips.append(saved->SlipNumber);
        }
    }
    void cleanup() { m_db.close(); }

    // Twenty workstations, each revoking a procedure and a medicine of its own patient at the same time:
    // different patients never stand in each other's way, so every one goes through.
    void workstationsRevokingDifferentPatientsAllGoThrough()
    {
        QMutex mutex;
        int revoked = 0;
        const QStringList errors = runWorkstations(m_db, Patients, [&](db::Connection &c, int p) {
            int mine = 0;
            for (bool stock : {false, true})
                mine += charges::revokeChargeLine(c, revocationOf(p, m_slips.at(p), stock)) == RevocationOutcome::Revoked;
            QMutexLocker lock(&mutex);
            revoked += mine;
        });
        QVERIFY2(errors.isEmpty(), qPrintable(QStringLiteral("%1 of %2 workstations failed:\n").arg(errors.size()).arg(Patients)
                                              + errors.join(u'\n')));
        QCOMPARE(revoked, 2 * Patients);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE Quantity < 0")), Patients);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockcard WHERE Quantity < 0")), Patients);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillAdjustInfo")), Patients);
        // Every medicine posted is back on the shelf.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvent WHERE ItemID = 'D001'")).toDouble(), 100.0);
    }
};

SURGIVANT_TEST_MAIN(tst_Revocations)
#include "tst_Revocations.moc"
