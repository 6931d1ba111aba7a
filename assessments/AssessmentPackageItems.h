#pragma once

#include "ChargeLine.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace db {
class Connection;
}

// The items of the packages charged on an assessment, kept on record beside its lines under the same
// number. A package line is expanded with charges::AddPackageItems and taken out again with
// charges::RemovePackageItems; these write them.
namespace assessments {

// Whose assessment the items are written for: the cash screen's admission, or a walk-in patient.
struct PackageItemOwner
{
    QString HospNum;
    QString IdNum;
    QString PatientName;
};
inline PackageItemOwner walkInOwner(const QString &name)
{
    return {QStringLiteral("CASH"), QStringLiteral("CASH"), name};
}

// Writes every item under the assessment, each with the quantity of one package and an amount of 0.00,
// for the user who signed the save. Runs inside the caller's transaction.
void SavePackageItems(db::Connection &c, const PackageItemOwner &owner, const QDateTime &serverDate,
                      const QString &assessNum, const QString &userId, const QList<charges::PackageItemLine> &items);
// The same for a revoked package line: every item with its quantity negated.
void SaveCancelledPackageItems(db::Connection &c, const PackageItemOwner &owner, const QDateTime &serverDate,
                               const QString &assessNum, const QString &userId,
                               const QList<charges::PackageItemLine> &items);

// The items recorded for the package when the assessment was saved; empty when the department is not a
// package revenue. A revocation takes back these, whatever the catalogue holds for the package today.
QList<charges::PackageItemLine> recordedPackageItems(db::Connection &c, const QString &revenueCode,
                                                     const QString &packageCode, const QString &assessNum);

} // namespace assessments
