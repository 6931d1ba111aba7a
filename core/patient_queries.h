#pragma once

#include "account_queries.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}

// Reads of an admission that the chart and the charge screens both show: one function per statement,
// values bound, columns read by name. Each throws db::DbError when the database fails.
namespace core {

struct Membership
{
    QString membership;
    QString admType;
};

// What the admission's own records (tbPatient and tbPatient2) and the visit's (tbOutPatient) hold under
// one number, read in one statement: the package, diet, special-status and account look-ups all take
// theirs from it, so that a screen gathering them within one pass of repeated reads reads the records once.
struct PatientRecords
{
    // The admission's two accounts; nothing without an admission row.
    std::optional<AccountHolderRows> holders;
    // The admission's second record; nothing without one. The codes read "0" where none is recorded.
    struct Second
    {
        QString package;
        QString diet;
        QString transplantID;
        QString dialysisID;
        QString executivePackage;
        bool vip = false;
    };
    std::optional<Second> second;
    // The visit's package name; empty without a visit or package.
    QString visitPackage;
};
PatientRecords patientRecords(db::Connection &c, const QString &idNum);

// The diet of the admission's diet row (the number as the header holds it); empty without a row or diet.
QString admissionDiet(db::Connection &c, const QString &idNum);
// The insurer membership and admission type of the admission or visit; nullopt without a row.
std::optional<Membership> admissionMembership(db::Connection &c, const QString &idNum);

} // namespace core
