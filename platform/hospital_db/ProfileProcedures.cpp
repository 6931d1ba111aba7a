/*
 * Saves a patient's allergies and an admission's nursing profile, and reads the medicines posted
 * to an admission. Both saves are single upserts whose values are bound by position, so the
 * parameter order given at registration has to match the order in which each handler reads its
 * arguments. The profile's column array feeds both the registration and the SQL, which keeps the
 * two in step.
 */
#include "Connection.h"
#include "DbError.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

#include <QDateTime>
#include <QLocale>

namespace hospital_db {

namespace {

using db::value::text;

// The nurses' profile columns in the order of the save's arguments 3 to 23.
const char *const profileColumns[] = {
    "BriefHistory", "PEskin", "PEheadneck", "PEthorax", "PEabdomen", "PEextremeties", "PElympnodes",
    "PEgenitalia",  "PErectal", "PEneurological", "PH1", "PH2", "PH3", "PH4", "PSH1", "PSH2", "PSH3",
    "FH1", "FH2", "FH3", "FH4",
};

// Takes a value that is already a QDateTime as it is and parses anything else as text in the C
// locale. Blank or unreadable text throws with code 241, so no default date is ever stored in its
// place.
QDateTime stamp(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    const QString t = text(v).trimmed();
    const QDateTime parsed = QLocale::c().toDateTime(t, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    if (!parsed.isValid())
        throw db::DbError(QStringLiteral("Conversion failed when converting date and/or time from character string: ") + t,
                          QStringLiteral("241"));
    return parsed;
}

// Hospital number, five allergy slots, other allergies: one row per patient, replaced whole.
db::ResultSet saveAllergy(db::Connection &c, const db::Params &a)
{
    // The arguments are bound in the order they arrive, which must be that of the column list
    // below: hospital number, five slots, others.
    db::Params values;
    for (const QVariant &v : a)
        values.append(text(v));
    // The conflict target needs a unique key on Hospnum. An allergy slot sent empty overwrites the
    // stored one, so a caller has to send the full set, not just the changes.
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMasterAllergies "
                             "(Hospnum, AllergyID1, AllergyID2, AllergyID3, AllergyID4, AllergyID5, Others) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (Hospnum) DO UPDATE SET "
                             "AllergyID1 = excluded.AllergyID1, AllergyID2 = excluded.AllergyID2, "
                             "AllergyID3 = excluded.AllergyID3, AllergyID4 = excluded.AllergyID4, "
                             "AllergyID5 = excluded.AllergyID5, Others = excluded.Others"),
              values);
    return {};
}

// The admission's profile, replaced whole; inserting and updating in one statement keeps two
// workstations saving the same profile from both inserting.
db::ResultSet saveProfile(db::Connection &c, const db::Params &a)
{
    // Columns and values grow side by side; an entry added to one needs its partner at the same
    // position in the other.
    QStringList columns = {QStringLiteral("Hospnum"), QStringLiteral("IDNum")};
    db::Params values = {text(a.at(0)), text(a.at(1))};
    // The 21 is the length of profileColumns and has to change with it. Arguments count from 0
    // here: i = 0 reads argument 2 into BriefHistory, i = 20 reads argument 22 into FH4.
    for (int i = 0; i < 21; ++i) {
        columns.append(QString::fromLatin1(profileColumns[i]));
        values.append(text(a.at(2 + i)));
    }
    columns << QStringLiteral("TransDate") << QStringLiteral("UserID") << QStringLiteral("Others")
            << QStringLiteral("PEOthers");
    // A bad date throws here, before the statement runs, so the stored profile stays untouched.
    values << stamp(a.at(23)) << text(a.at(24)) << text(a.at(25)) << text(a.at(26));
    QStringList updates;
    // Starts at 2 to leave out Hospnum and IDNum, the conflict key, which identify the row and are
    // not updated.
    for (int i = 2; i < columns.size(); ++i)
        updates.append(columns[i] + QStringLiteral(" = excluded.") + columns[i]);
    // The column names come from constants and are joined into the text, while the values go
    // through placeholders: 2 + 21 + 4 = 27 of each.
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseProfile (%1) VALUES (%2) ON CONFLICT (Hospnum, IDNum) DO UPDATE SET %3")
                  .arg(columns.join(QStringLiteral(", ")),
                       QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")),
                       updates.join(QStringLiteral(", "))),
              values);
    return {};
}

// The medicines posted to the admission from the pharmacies, net of reversals.
db::ResultSet postedMedicines(db::Connection &c, const db::Params &a)
{
    // The inner joins drop a stock card line whose item or location has no master row.
    // SequenceNumber settles the order of lines with the same TransDate.
    return c.query(QStringLiteral("SELECT s.TransDate, s.ItemId, m.ItemName, s.Quantity, s.Amount, s.RefNum "
                                  "FROM INVENTORY..tbInvStockcard s "
                                  "JOIN INVENTORY..tbInvMaster m ON m.ItemID = s.ItemId "
                                  "JOIN INVENTORY..tbInvLocation l ON l.LocationID = s.LocationID "
                                  "WHERE s.IDNum = ? AND s.MovementType = 1 AND l.InventoryType = 'P' "
                                  "ORDER BY s.TransDate, s.SequenceNumber"),
                   {text(a.at(0)).trimmed()});
}

// Keeps the order of the names, since the handlers read their arguments by index.
QList<db::ProcedureParam> params(const QStringList &names)
{
    QList<db::ProcedureParam> out;
    for (const QString &n : names)
        out.append(db::param(n));
    return out;
}

} // namespace

void registerProfileProcedures(db::ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..Nurse_Save_Allergy"),
                 params({QStringLiteral("Hospnum"), QStringLiteral("Allergy1"), QStringLiteral("Allergy2"),
                         QStringLiteral("Allergy3"), QStringLiteral("Allergy4"), QStringLiteral("Allergy5"),
                         QStringLiteral("Others")}),
                 db::ProcAccess::Writes, saveAllergy);
    // Must mirror the indexes in saveProfile: keys at 0 and 1, the profile columns at 2 to 22,
    // then TransDate at 23 through PEOthers at 26.
    QStringList profile = {QStringLiteral("Hospnum"), QStringLiteral("IDNum")};
    for (const char *column : profileColumns)
        profile.append(QString::fromLatin1(column));
    profile << QStringLiteral("TransDate") << QStringLiteral("UserID") << QStringLiteral("Others")
            << QStringLiteral("PEOthers");
    registry.add(QStringLiteral("STATION..Nurse_Save_Profile"), params(profile), db::ProcAccess::Writes, saveProfile);
    registry.add(QStringLiteral("STATION..Nurse_GetPostedMedicines"), params({QStringLiteral("IDNum")}),
                 db::ProcAccess::Reads, postedMedicines);
}

} // namespace hospital_db
