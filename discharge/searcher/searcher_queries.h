#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// The reads of the record searcher. Each direct look-up gives at most two rows, enough to tell none,
// one and several apart; each pick-list read gives every matching row, description and code.
namespace discharge {

struct CodeEntry
{
    QString Code;
    QString Description;
};

QList<CodeEntry> admissionTypes(db::Connection &c, const QString &typed);
QList<CodeEntry> vesselsNamed(db::Connection &c, const QString &beginning);
QList<CodeEntry> hospitalsNamed(db::Connection &c, const QString &beginning);
QList<CodeEntry> activeMembership(db::Connection &c, const QString &code);

QList<QStringList> admissionTypeRows(db::Connection &c, const QString &searchText);
// Every vessel by code, whatever is searched.
QList<QStringList> vesselRows(db::Connection &c);
QList<QStringList> hospitalRows(db::Connection &c, const QString &beginning);
QList<QStringList> membershipRows(db::Connection &c, const QString &part);

} // namespace discharge
