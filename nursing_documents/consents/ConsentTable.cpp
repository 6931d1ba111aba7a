/*
 * Describes the four consent tables as data, so that one set of read, save and delete queries
 * serves them all. Each column is paired with the source of its value, and the queries walk the
 * list to build their statements. Each accessor builds its table on the first call and then hands
 * out the same constant, which lives until the program ends.
 */
#include "ConsentTable.h"

namespace nursing_documents {

namespace {

using S = ConsentSource;

// A form must bind a box under exactly this name, since saveConsent looks the value up by it and
// throws when it is absent.
ConsentColumn entry(const char *name)
{
    return {QString::fromLatin1(name), S::Entry};
}

ConsentColumn key(const char *name)
{
    return {QString::fromLatin1(name), S::Admission};
}

// The stamp of every save.
ConsentColumn transdate() { return {QStringLiteral("Transdate"), S::ServerClock}; }
ConsentColumn hostName() { return {QStringLiteral("HostName"), S::Workstation}; }
ConsentColumn userId() { return {QStringLiteral("UserID"), S::TransactionUser}; }

} // namespace

// The tables spell their key differently: the surgical and treatment consents give "IDNum", the
// other two "IDnum".
QString ConsentTable::keyColumn() const
{
    for (const ConsentColumn &c : columns)
        if (c.source == ConsentSource::Admission)
            return c.name;
    return QStringLiteral("IDNum");
}

// For statements only; the lookup of a form's entries uses the plain name. Whatever case comes in,
// the quoted result has this one spelling, which matters because PostgreSQL matches quoted names
// by exact case.
QString ConsentTable::sqlName(const QString &column)
{
    // Reserved words of SQL: both engines take them in standard quotes (PostgreSQL takes no brackets).
    if (column.compare(u"Procedure", Qt::CaseInsensitive) == 0)
        return QStringLiteral("\"Procedure\"");
    if (column.compare(u"Exception", Qt::CaseInsensitive) == 0)
        return QStringLiteral("\"Exception\"");
    return column;
}

const ConsentTable &surgicalAuthorizationTable()
{
    static const ConsentTable t{QStringLiteral("STATION..tbSurgicalAuthorization"),
                                {key("IDNum"), entry("Surgeon"), entry("Exception"), entry("Witness"), entry("DateSigned"),
                                 entry("Reason"), entry("Representative"), entry("Relation"), transdate(), hostName(), userId(),
                                 entry("Operation")},
                                AgeReference::DateSigned};
    return t;
}

const ConsentTable &treatmentConsentTable()
{
    static const ConsentTable t{QStringLiteral("STATION..tbConsentTreatment"),
                                {key("IDNum"), entry("Witness"), entry("DateSigned"), entry("Reason"), entry("Representative"),
                                 entry("Relation"), transdate(), hostName(), userId()},
                                AgeReference::DateSigned};
    return t;
}

const ConsentTable &specialTreatmentConsentTable()
{
    // There is no DateSigned here, so the age follows Transdate, which each save stamps anew.
    static const ConsentTable t{QStringLiteral("STATION..tbSpecialTreatmentConsent"),
                                {key("IDnum"), entry("Doctor"), entry("Procedure"), entry("Witness"), entry("Reason"),
                                 entry("Representative"), entry("Relation"), entry("MinorAge"), transdate(), hostName(), userId()},
                                AgeReference::Transdate};
    return t;
}

const ConsentTable &sterilizationConsentTable()
{
    // With AgeReference::None the age query takes the server's current date.
    static const ConsentTable t{QStringLiteral("STATION..tbSterilizationConsent"),
                                {key("IDnum"), entry("Procedure"), entry("Witness"), entry("Authorized"),
                                 entry("ConsentingSpouse"), transdate(), hostName(), userId()},
                                AgeReference::None};
    return t;
}

} // namespace nursing_documents
