#pragma once

#include "CashAssessmentSave.h"
#include "ChargeLine.h"
#include "ChargeSlipFixture.h"

// One line of a cash assessment as the grid holds it.
inline charges::ChargeLine assessmentLine(const QString &dept, const QString &item, const QString &quantity,
                                          const QString &unitPrice, const QString &amount)
{
    charges::ChargeLine l = chargeLine(dept, item, QStringLiteral("Item ") + item, quantity, amount);
    l.UnitPrice = unitPrice;
    return l;
}

// An oxygen line with its tank reading.
inline charges::ChargeLine oxygenLine()
{
    charges::ChargeLine l = assessmentLine(QStringLiteral("OX"), QStringLiteral("OX01"), QStringLiteral("150"),
                                           QStringLiteral("40"), QStringLiteral("60"));
    l.IsPSIOxygen = QStringLiteral("1");
    l.InitialReading = QStringLiteral("2000");
    l.LastReading = QStringLiteral("1850");
    l.Tank = QStringLiteral("T-7");
    return l;
}

inline assessments::CashAssessmentSave assessmentSave(const QList<charges::ChargeLine> &lines)
{
    assessments::CashAssessmentSave save;
    save.HospNum = QStringLiteral("H2612001");
    save.IdNum = QStringLiteral("2612001");
    save.PatientName = QStringLiteral("DELA CRUZ, JUAN");
    save.ValidatedUserID = QStringLiteral("RN100");
    save.RequestingDoctorCode = QStringLiteral("D100");
    save.RequestingDoctorName = QStringLiteral("Dela Cruz, Jose");
    save.ServerDate = QDateTime(QDate(2026, 12, 26), QTime(14, 30, 5));
    save.Shape = assessments::cashAssessmentShape({}, false, {});
    save.Lines = lines;
    return save;
}

// The assessment counters the tests draw from: AssessNum on 800, IChargeSlip on 3300.
inline bool setAssessmentCounters(TestDatabase &db)
{
    return db.exec(QStringLiteral("UPDATE STATION..tbORChargeSlip SET AssessNum = 800, IChargeSlip = 3300"));
}

// The package "PKG1" of the charging station's package revenue "PK": three items with a stock
// location, one without.
inline bool addPackage(TestDatabase &db)
{
    return db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID) "
                                     "VALUES ('PKG1', 'Appendectomy package', 'PK')"))
           && db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, RevenueID, ItemID, Quantity, LocationID) VALUES "
                                     "('PKG1', 'CX', 'I1', 2, 'CXOR'), ('PKG1', 'CX', 'I2', 1, 'CXOR'), "
                                     "('PKG1', 'LB', 'I3', 1, 'LBLOC'), ('PKG1', 'CX', 'I4', 1, NULL)"));
}

// A receipt, OR-558812, of admission 2612001: two items on no memo yet (one of quantity 2 for 150),
// one on a pending memo (OR41), one the cashier has credited, one without a quantity; another receipt;
// the advice counter on 50.
inline bool addReceipt(TestDatabase &db)
{
    return db.exec(QStringLiteral(
               "INSERT INTO BILLING..tbCashAssessment (IDNum, HospNum, PatientName, TransDate, RevenueID, ItemID, Refnum, Quantity, "
               "Amount, UserID, Description, ORNumber) VALUES "
               "('2612001', 'H2612001', 'DELA CRUZ, JUAN', '2026-12-20 09:05:00', 'LB', 'CBC', 'OR700', 2, 150, 'RN100', 'Complete blood count', 'OR-558812'), "
               "('2612001', 'H2612001', 'DELA CRUZ, JUAN', '2026-12-20 09:05:00', 'LB', 'UA', 'OR700', 1, 80, 'RN100', 'Urinalysis', 'OR-558812'), "
               "('2612001', 'H2612001', 'DELA CRUZ, JUAN', '2026-12-20 09:05:00', 'OX', 'OX01', 'OR700', 150, 60, 'RN100', 'Oxygen per 100 PSI', 'OR-558812'), "
               "('2612001', 'H2612001', 'DELA CRUZ, JUAN', '2026-12-20 09:05:00', 'OR', 'P100', 'OR700', 1, 15000, 'RN100', 'Appendectomy', 'OR-558812'), "
               "('2612001', 'H2612001', 'DELA CRUZ, JUAN', '2026-12-20 09:05:00', 'LB', 'XZ', 'OR700', 0, 0, 'RN100', 'Blood typing', 'OR-558812'), "
               "('2612001', 'H2612001', 'DELA CRUZ, JUAN', '2026-12-21 09:05:00', 'LB', 'CBC', 'OR701', 1, 75, 'RN100', 'Complete blood count', 'OR-558900')"))
           && db.exec(QStringLiteral(
               "INSERT INTO BILLING..tbCashCMAdvise (ItemID, AdviseNum, ORNumber, PatientName, RevenueID, UnitPrice, Quantity, Amount, "
               "UserID, TransDate, ProcessedDate) VALUES "
               "('OX01', 'OR41', 'OR-558812', 'DELA CRUZ, JUAN', 'OX', 0.4, 150, 60, 'RN100', '2026-12-22 08:00:00', NULL), "
               "('P100', 'OR40', 'OR-558812', 'DELA CRUZ, JUAN', 'OR', 15000, 1, 15000, 'RN100', '2026-12-21 08:00:00', '2026-12-21 10:00:00')"))
           && db.exec(QStringLiteral("INSERT INTO BILLING..tbAssessmentNum (AssessmentNum, CMAdvisenum) VALUES (900, 50)"));
}
