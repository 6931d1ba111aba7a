#pragma once

#include "ConsentTable.h"

#include <QDate>
#include <QString>
#include <QVariantHash>
#include <optional>

namespace db {
class Connection;
}

namespace nursing_documents {

// An admission's stored consent, its values by the table's column names.
struct StoredConsent
{
    QVariantHash values;

    // The column's text; a Null as empty text.
    QString text(const QString &column) const;
    QDate date(const QString &column) const;
};

// The admission's consent in `table`; nothing when it has none.
std::optional<StoredConsent> storedConsent(db::Connection &c, const ConsentTable &table, const QString &idNum);

// The patient's age text on the admission's consent: at the consent's date when the admission has
// one, else at the server's date. Empty for an unknown birth date; nothing when the admission (or its
// patient) is not found. An admission number ending in "B" is an out-patient visit.
std::optional<QString> consentAge(db::Connection &c, const ConsentTable &table, const QString &idNum);

// Replaces the admission's consent by one row of `entries` (by column; texts as typed), stamped with
// the server's clock, this workstation and the transaction user. The old row stays unless the new one
// is stored.
void saveConsent(db::Connection &c, const ConsentTable &table, const QString &idNum, const QVariantHash &entries,
                 const QString &userId);

// Deletes the admission's consent (there may be none) and writes its station-log row, both or
// neither.
void deleteConsent(db::Connection &c, const ConsentTable &table, const QString &idNum, const QString &remark,
                   const QString &userId, const QString &station);

} // namespace nursing_documents
