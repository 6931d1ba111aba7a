/*
 * Runs the queries behind the code searches in two shapes: short look-ups that return code and
 * description entries, and full lists of text rows for the pick list. A look-up stops at two
 * entries because its caller needs to tell just none, one and several apart. Both shapes pass
 * through small converters that drain the result set, and text from the user travels as a
 * parameter, apart from the statement.
 */
#include "searcher_queries.h"

#include "Connection.h"
#include "search_text.h"

namespace discharge {

namespace {

// Columns are read by name, so a statement may select them in either order, as the membership
// look-up does with its description first.
QList<CodeEntry> entries(db::ResultSet rs, const QString &code, const QString &description)
{
    QList<CodeEntry> found;
    while (rs.next())
        found.append({rs.text(code), rs.text(description)});
    return found;
}

// The statements written here select the description before the code, which is the order in which
// the pick list fills its columns.
QList<QStringList> rows(db::ResultSet rs)
{
    return components::pickListRows(rs);
}

} // namespace

QList<CodeEntry> admissionTypes(db::Connection &c, const QString &typed)
{
    QList<CodeEntry> found = entries(c.call(QStringLiteral("PATIENT_DATA..sp_Adm_SearchAdmissionType"), {typed}), QStringLiteral("Code"),
                                     QStringLiteral("Description"));
    // The procedure is called without a row limit, so the cut is made here: seven entries become
    // two, and mid() leaves a shorter list as it is.
    return found.mid(0, 2);
}

namespace {

// The entries of a catalogue whose name (with its folded copy) begins with the text typed, at most two.
QList<CodeEntry> namedBeginning(db::Connection &c, const QString &table, const QString &code, const QString &name,
                                const QString &foldedName, const QString &beginning)
{
    // The condition carries its SQL and its parameters together; both halves must go into the same
    // query. It tests the folded column, while the plain name is what gets returned and sorted.
    const db::Condition begins = c.dialect().startsWithFolded(foldedName, beginning);
    // The names are filled in before the condition is appended, so a percent sign inside the
    // condition cannot be mistaken for a placeholder. Table and column names become part of the
    // statement text and must come from constants, as they do in both callers.
    return entries(c.query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE ").arg(code, name, table) + begins.sql
                               + QStringLiteral(" ORDER BY %1").arg(name) + c.dialect().limit(2),
                           begins.params),
                   code, name);
}

} // namespace

QList<CodeEntry> vesselsNamed(db::Connection &c, const QString &beginning)
{
    return namedBeginning(c, QStringLiteral("BUILD_FILE..tbCoVessel"), QStringLiteral("vesselcode"), QStringLiteral("vesselname"),
                          QStringLiteral("FoldedVesselName"), beginning);
}

QList<CodeEntry> hospitalsNamed(db::Connection &c, const QString &beginning)
{
    return namedBeginning(c, QStringLiteral("BUILD_FILE..tbcoHospital"), QStringLiteral("HospitalID"), QStringLiteral("HospitalName"),
                          QStringLiteral("FoldedHospitalName"), beginning);
}

QList<CodeEntry> activeMembership(db::Connection &c, const QString &code)
{
    // The code must match exactly, unlike the name look-ups, which accept a beginning. Entries
    // whose Status is not 1 are left out, here and in the pick list alike.
    return entries(c.query(QStringLiteral("SELECT PHICDescription, PHICCode FROM MEDICARE..tbAdmPHICTable WHERE Status = 1 AND PHICCode = ?")
                               + c.dialect().limit(2),
                           {code}),
                   QStringLiteral("PHICCode"), QStringLiteral("PHICDescription"));
}

QList<QStringList> admissionTypeRows(db::Connection &c, const QString &searchText)
{
    // The same procedure as the direct look-up, without the cut to two, so the list shows all the
    // entries it returned.
    return rows(c.call(QStringLiteral("PATIENT_DATA..sp_Adm_SearchAdmissionType"), {searchText}));
}

QList<QStringList> vesselRows(db::Connection &c)
{
    return rows(c.query(QStringLiteral("SELECT vesselname, vesselcode FROM BUILD_FILE..tbCoVessel ORDER BY vesselcode")));
}

QList<QStringList> hospitalRows(db::Connection &c, const QString &beginning)
{
    // The same test as the direct hospital look-up but with no limit: a beginning shared by five
    // hospitals gives two entries there and five rows here.
    const db::Condition name = c.dialect().startsWithFolded(QStringLiteral("FoldedHospitalName"), beginning);
    return rows(c.query(QStringLiteral("SELECT HospitalName, HospitalID FROM BUILD_FILE..tbcoHospital WHERE ") + name.sql
                            + QStringLiteral(" ORDER BY HospitalName"),
                        name.params));
}

QList<QStringList> membershipRows(db::Connection &c, const QString &part)
{
    // Matches the text anywhere in the description rather than against the code, so a user can
    // find a membership type by part of its wording.
    const db::Condition description = c.dialect().contains(QStringLiteral("PHICDescription"), part);
    return rows(c.query(QStringLiteral("SELECT PHICDescription, PHICCode FROM MEDICARE..tbAdmPHICTable WHERE Status = 1 AND ")
                            + description.sql + QStringLiteral(" ORDER BY PHICDescription"),
                        description.params));
}

} // namespace discharge
