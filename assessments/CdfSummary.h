#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
}

// The CDF summary: a patient's hospital bill set beside the patient's CDF, a fund the billing database
// credits by hospital number.
namespace assessments {

// One billing row of the admission as the summary reads it.
struct CdfBillingRow
{
    QString RevenueID;
    QString ItemID;
    QString DrCr;
    QString LGRP;
    QString LocationID;
    QVariant hemorequest;
    double Amount = 0;
};

// The group a billing row adds to: a charge group C1 to C17, a deduction group D1 to D9, or none.
struct CdfGroup
{
    enum Kind { None, Charge, Deduction };
    Kind kind = None;
    int number = 0;
    bool operator==(const CdfGroup &) const = default;
};

// Upper case, without blanks before or after.
QString NormalizeCode(const QString &text);
// The classification of a billing row, by its normalised revenue code and, for some codes, its item,
// location, hemodialysis mark, debit or credit and ledger group.
CdfGroup classifyBillingRow(const CdfBillingRow &row);

// The five figures of the summary, and whether the patient has a CDF at all.
struct CdfFigures
{
    double HospBill = 0;
    double TotalCDF = 0;
    double PaidCDF = 0;
    double CDFBalance = 0;
    double NetHospBill = 0;
    bool CdfExists = false;
    // A CDF stands with a balance other than zero: the hosts show their "CDF" button.
    bool shown() const { return CdfExists && CDFBalance != 0; }
};

// Computes the admission's figures: its billing rows (the out-patient search for an admission number
// ending in an upper-case "B"), the patient's CDF entries and what has been used of them. A billing row
// or CDF entry without an amount, or a failing statement, throws.
CdfFigures computeCdfSummary(db::Connection &c, const QString &idNum, const QString &hospNum);

// Computes the admission's figures and keeps them for the admission's window; true when its host shows
// "CDF". Each admission keeps its own figures, so two hosts of two patients show their own.
bool LoadCDFSummary(const QString &idNum, const QString &hospNum);
// The figures last computed for the admission, or nothing yet.
std::optional<CdfFigures> storedCdfSummary(const QString &idNum, const QString &hospNum);

} // namespace assessments
