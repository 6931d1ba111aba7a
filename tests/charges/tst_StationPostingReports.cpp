/*
 * Posts two OR charge slips into a fresh test database, then renders the station's reports and
 * checks the figures they print. Each test starts from the same two postings, and the first one
 * also revokes a procedure line. Reports are compared as dumped text: a helper fills and renders a
 * report file, and another reads the last printed amount as its grand total. The two patient
 * ledgers give the expected sum that the income and audit reports must match.
 */
#include "ChargeSlipFixture.h"
#include "Connection.h"
#include "PageDocument.h"
#include "Report.h"
#include "RevokeCharges.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// First and last day as month/day/year text. The income and audit reports take these two as their
// leading values, so other values are appended after them.
const QVariantList Period{QStringLiteral("12/26/2026"), QStringLiteral("12/27/2026")};

// Renders one report to text. The file is looked up in the Reports folder beside the test
// executable, and heading and parameters are set before the pages are produced from the
// connection.
QString dumpOf(db::Connection &c, const QString &file, const QVariantList &values)
{
    std::shared_ptr<reports::Report> report =
        reports::Report::open(QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/") + file);
    report->setHeading(QStringLiteral("Riverside Medical Center"), QStringLiteral("1 River Road"));
    report->setParameters(values);
    return report->pages(c)->dump();
}

// The grand total: the last amount the report prints (its report footer stands above the page footer).
double grandTotal(const QString &dump)
{
    // Only an amount that fills a whole quoted string matches, with two decimals and optional
    // commas and minus sign, so counts and dates are passed over. With no match the result is 0.
    static const QRegularExpression amount(QStringLiteral("\"(-?[0-9,]+\\.[0-9]{2})\""));
    QString last;
    for (const QRegularExpressionMatch &m : amount.globalMatch(dump))
        last = m.captured(1);
    return QString(last).remove(u',').toDouble();
}

// Values are matched by position, so the blanks must stay. The two patient numbers appear twice,
// in opposite order: idNum then hospNum at 9 and 10, hospNum then idNum at 14 and 15.
QVariantList ledgerValues(const QString &idNum, const QString &hospNum)
{
    return {QStringLiteral("Riverside Medical Center"), QStringLiteral("1 River Road"), QString(),
            QStringLiteral("PATIENT'S OR LEDGER"), QString(), QString(), QString(), QString(), idNum, hospNum, QString(),
            QString(), QString(), hospNum, idNum, QStringLiteral("OR")};
}

} // namespace

// The income and ledger reports read what the Post Charges save and the revocation write.
class tst_StationPostingReports : public QObject
{
    Q_OBJECT

    TestDatabase m_db;
    QString m_firstSlip;

private Q_SLOTS:
    // Qt Test runs this before each test function, and a failed check here skips that test.
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(addChargingStation(m_db));
        QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseUserRights"),
                            {{QStringLiteral("EmployeeID"), QStringLiteral("RN100")}, {QStringLiteral("EmployeeRights"), QStringLiteral("|3|22")}}));
        // 27,400.00 for the first admission, 12,075.00 for the second.
        const auto first = charges::saveChargeSlip(m_db.conn(), slipSave(everyLineKind()));
        QVERIFY(first);
        // Kept because the revocation has to name the slip it takes the line from.
        m_firstSlip = first->SlipNumber;
        charges::ChargeSlipSave second = slipSave({chargeLine(QStringLiteral("OR"), QStringLiteral("P200"), QStringLiteral("Cholecystectomy"),
                                                              QStringLiteral("1"), QStringLiteral("12000")),
                                                   stockLine(QStringLiteral("CS"), QStringLiteral("S001"), QStringLiteral("CSOR"),
                                                             QStringLiteral("3"), QStringLiteral("75"))});
        second.IdNum = QStringLiteral("2612002");
        second.HospNum = QStringLiteral("H2612002");
        // Leaves only the two lines above: 12,000 + 75 = 12,075. The 75 is the amount for all 3
        // pieces, not a unit price.
        second.PackageItems.clear();
        QVERIFY(charges::saveChargeSlip(m_db.conn(), second));
    }
    void cleanup() { m_db.close(); }

    // The first admission's procedure is revoked the next day: its 15,000.00 leaves every total, and the
    // period's income, detailed or summary, old format or new, is the sum of the two ledgers.
    void aRevokedLineNetsOutAndTheIncomeIsTheLedgersSum()
    {
        charges::LineRevocation r;
        charges::ChargeRevocation &c = r.Record;
        c.HospNum = QStringLiteral("H2612001");
        c.IDNum = QStringLiteral("2612001");
        c.ItemID = QStringLiteral("P100");
        c.Amount = QStringLiteral("15000");
        c.Quantity = QStringLiteral("1");
        // Falls on the period's last day, so the counter-entry is inside the range the income
        // reports cover.
        c.TransDate = QStringLiteral("12/27/2026 09:15:00 AM");
        c.RevenueID = QStringLiteral("OR");
        c.UserID = QStringLiteral("RN100");
        c.PatientType = QStringLiteral("I");
        c.RoomID = QStringLiteral("301");
        c.ChargeSlip = m_firstSlip;
        c.Remarks = QStringLiteral("Wrong patient");
        QCOMPARE(charges::revokeChargeLine(m_db.conn(), r), charges::RevocationOutcome::Revoked);

        const double first = grandTotal(dumpOf(m_db.conn(), QStringLiteral("Patient_Ledger.RPT"),
                                               ledgerValues(QStringLiteral("2612001"), QStringLiteral("H2612001"))));
        const double second = grandTotal(dumpOf(m_db.conn(), QStringLiteral("Patient_Ledger.RPT"),
                                                ledgerValues(QStringLiteral("2612002"), QStringLiteral("H2612002"))));
        // 27,400 posted less 15,000 revoked.
        QCOMPARE(first, 12400.0);
        QCOMPARE(second, 12075.0);
        const QVariantList withAmounts = Period + QVariantList{QStringLiteral("OR"), true};
        const QVariantList newFormat = Period + QVariantList{QStringLiteral("OR")};
        // The literals decay to const char*, giving the pairs one common type. Whole amounts are
        // exact in a double, so == is enough: 12,400 + 12,075 = 24,475.
        for (const auto &[file, values] : {std::pair{"Nurse_Station_Income_Detailed.RPT", withAmounts},
                                           std::pair{"Nurse_Station_Income_Summary.RPT", withAmounts},
                                           std::pair{"ProcedureCountYOLT.rpt", newFormat},
                                           std::pair{"IncomeReportYOLT.rpt", newFormat}})
            QVERIFY2(grandTotal(dumpOf(m_db.conn(), QString::fromLatin1(file), values)) == first + second, file);

        // The revoked procedure counts for nothing: P100 stands at 0 times and 0.00 in the new format.
        const QString counts = dumpOf(m_db.conn(), QStringLiteral("ProcedureCountYOLT.rpt"), newFormat);
        // Expects the name and the three zero values on four consecutive dump lines; [^\n]* keeps
        // each step within its own line.
        QVERIFY2(QRegularExpression(QStringLiteral("\"Appendectomy\"\\n[^\\n]*\"0\"\\n[^\\n]*\"0\"\\n[^\\n]*\"0.00\""))
                     .match(counts)
                     .hasMatch(),
                 qPrintable(counts));
        // The audit shows the posting and its counter-entry with the reason.
        const QString audit = dumpOf(m_db.conn(), QStringLiteral("Audit_report.RPT"),
                                     Period + QVariantList{QStringLiteral("Riverside"), QStringLiteral("1 River Road"),
                                                           QStringLiteral("OPERATING ROOM AUDIT REPORT")});
        QVERIFY2(audit.contains(QStringLiteral("\"REVOKED\"")) && audit.contains(QStringLiteral("Wrong patient")), qPrintable(audit));
        // Posting and counter-entry both print, yet the total is net: 27,400 + 12,075 - 15,000 =
        // 24,475.
        QCOMPARE(grandTotal(audit), first + second);
    }

    // Hiding amounts hides them all, the totals too, and keeps the counts.
    void incomeWithoutAmountsShowsNone()
    {
        const QString dump = dumpOf(m_db.conn(), QStringLiteral("Nurse_Station_Income_Summary.RPT"),
                                    Period + QVariantList{QStringLiteral("OR"), false});
        QVERIFY(!QRegularExpression(QStringLiteral("\"-?[0-9,]+\\.[0-9]{2}\"")).match(dump).hasMatch());
        // An empty dump would also contain no amounts, so this proves the report still printed its
        // rows.
        QVERIFY(dump.contains(QStringLiteral("\"Operating Room\"")));
    }
};

SURGIVANT_TEST_MAIN(tst_StationPostingReports)
#include "tst_StationPostingReports.moc"
