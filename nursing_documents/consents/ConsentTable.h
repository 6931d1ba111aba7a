#pragma once

#include <QList>
#include <QString>

// The four consents' records: one row per admission, replaced whole by each save.
namespace nursing_documents {

// Where a column's value comes from when the consent is saved.
enum class ConsentSource {
    Admission,       // the admission number, the row's key
    Entry,           // what the form holds
    ServerClock,     // the database server's clock at the save
    Workstation,     // the workstation's name
    TransactionUser, // the validated transaction user
};

struct ConsentColumn
{
    QString name;
    ConsentSource source = ConsentSource::Entry;
};

// The date the patient's age on a consent is worked out at, when the admission has the consent.
enum class AgeReference { None, DateSigned, Transdate };

struct ConsentTable
{
    QString table;
    // Every column the save writes, in the order it writes them.
    QList<ConsentColumn> columns;
    AgeReference ageAt = AgeReference::None;

    QString keyColumn() const;
    // The column as a statement names it: the database's reserved words quoted.
    static QString sqlName(const QString &column);
};

const ConsentTable &surgicalAuthorizationTable();
const ConsentTable &treatmentConsentTable();
const ConsentTable &specialTreatmentConsentTable();
const ConsentTable &sterilizationConsentTable();

} // namespace nursing_documents
