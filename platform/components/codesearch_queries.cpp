/*
 * Searches many code catalogues with two statements, built from a table of descriptors that name
 * each catalogue's table and columns. A kind number selects the descriptor; catalogueRows then
 * feeds the pick list and catalogueEntry reads one exact code. Both add the same filter
 * conditions, so an entry the filter hides from the list cannot be fetched by its code either.
 */
#include "codesearch_queries.h"

#include "CodeRecords.h"
#include "Connection.h"
#include "search_text.h"

namespace components {

namespace {

// The catalogues are fixed here, never taken from input; only the searched values are bound.
struct Catalogue
{
    // The key catalogueOf searches by; it must be unique, since the first descriptor with the
    // number wins.
    int kind;
    const char *title;
    const char *table;
    // Serves both as the column searched and as the one returned under the alias Code or
    // ResultCode.
    const char *code;
    const char *description; // an expression of the table's columns
    const char *columns;     // the entry's own columns, after its code
    // Makes catalogueEntry select RateA to RateI, so set it only for a table that has all nine
    // columns.
    bool priced;
};

// Rows are found by their kind and not by position, so gaps in the numbers do no harm and a new
// catalogue can go anywhere in the list.
const Catalogue catalogues[] = {
    {1, "Doctors", "BUILD_FILE..tbCoDoctor", "DoctorID",
     "LastName || ', ' || COALESCE(FirstName, '') || ' ' || COALESCE(MiddleName, '')", "LastName, FirstName, MiddleName",
     false},
    {6, "Diets", "BUILD_FILE..tbCoDiet", "DietID", "Diet", "Diet, Remarks", false},
    {9, "Services", "BUILD_FILE..tbCoService", "ServiceID", "Service", "Service", false},
    {10, "Stations", "BUILD_FILE..tbCoStation", "StationID", "Station", "Station", false},
    {14, "CT Exams", "BUILD_FILE..tbCoCTExam", "CTExamID", "CTExam", "CTExam", true},
    {16, "Dosages", "BUILD_FILE..tbCoDosage", "DosageID", "Frequency", "Frequency", false},
    {17, "Heart Station Exams", "BUILD_FILE..tbCoHSExam", "HSExamID", "HSExam", "HSExam", true},
    {18, "Laboratory Exams", "BUILD_FILE..tbCoLabExam", "LabExamID", "LabExam", "LabExam, LabSectionID", true},
    {20, "Nuclear Medicine Exams", "BUILD_FILE..tbCoNucExam", "NucExamID", "NuclearExam", "NuclearExam", true},
    {21, "Other Revenues", "BUILD_FILE..tbCoOtherRevenue", "OtherRevenueID", "OtherRevenue",
     "OtherRevenue, OtherSectionID", true},
    {23, "Physical Therapy Exams", "BUILD_FILE..tbCoPTExam", "PTExamID", "PTExam", "PTExam", true},
    {25, "Respiratory Therapy Exams", "BUILD_FILE..tbCoRtsExam", "RTSExamID", "RTSExam", "RTSExam", true},
    {27, "Ultrasound Exams", "BUILD_FILE..tbCoUltraExam", "UltraExamID", "UltraExam", "UltraExam", true},
    {29, "X-ray Exams", "BUILD_FILE..tbCoXrayExam", "XrayExamID", "XrayExam", "XrayExam", true},
};

// The pointer leads into the static table, so it stays valid and nobody has to free it; an unknown
// kind gives nullptr, which callers must test.
const Catalogue *catalogueOf(int kind)
{
    for (const Catalogue &c : catalogues)
        if (c.kind == kind)
            return &c;
    return nullptr;
}

// The filter's conditions after WHERE, with their values appended to `params`.
QString conditions(const Catalogue &catalogue, const CatalogueFilter &filter, db::Params &params)
{
    // Each condition starts with AND, so the caller's WHERE must already hold one. A value has to
    // be appended in the same order as its question mark, because binding goes by position.
    QString where;
    // The kind is tested as well as the value, so a section left in the filter has no effect on
    // other catalogues, whose descriptors name no OtherSectionID.
    if (catalogue.kind == OtherRevenues && !filter.sectionId.trimmed().isEmpty()) {
        where += QStringLiteral(" AND OtherSectionID = ?");
        params.append(filter.sectionId.trimmed());
    }
    if (catalogue.kind == Doctors && filter.affiliatedOnly) {
        where += QStringLiteral(" AND Affiliated = ?");
        params.append(1);
    }
    return where;
}

} // namespace

bool isCatalogueKind(int kind)
{
    return catalogueOf(kind) != nullptr;
}

QString catalogueTitle(int kind)
{
    const Catalogue *catalogue = catalogueOf(kind);
    return catalogue ? QString::fromLatin1(catalogue->title) : QString();
}

QList<QStringList> catalogueRows(db::Connection &c, const CatalogueFilter &filter, const QString &text)
{
    const Catalogue *catalogue = catalogueOf(filter.kind);
    if (!catalogue)
        return {};
    const QString description = QString::fromLatin1(catalogue->description);
    const QString code = QString::fromLatin1(catalogue->code);
    const db::Condition match = codeOrDescription(c.dialect(), code, description, text);
    // Starts with the match's values because its placeholders come first in the statement;
    // conditions appends its own behind them.
    db::Params params = match.params;
    // The numbered markers are filled before match.sql is joined on, so a percent sign in that
    // text is not taken for a marker. With section "5" of kind 21 the text after the match is "
    // AND OtherSectionID = ?", followed by the ordering and the row limit.
    const QString sql = QStringLiteral("SELECT %1 AS Code, %2 AS Description FROM %3 WHERE ")
                            .arg(code, description, QString::fromLatin1(catalogue->table))
                        + match.sql
                        + conditions(*catalogue, filter, params) + QStringLiteral(" ORDER BY Description, Code")
                        + c.dialect().limit(PickListRows);
    db::ResultSet rs = c.query(sql, params);
    return pickListRows(rs);
}

db::ResultSet catalogueEntry(db::Connection &c, const CatalogueFilter &filter, const QString &code)
{
    // An unknown kind gives a result with a ResultCode column and no rows, without running a
    // query.
    const Catalogue *catalogue = catalogueOf(filter.kind);
    if (!catalogue)
        return db::ResultSet::fromRows({QStringLiteral("ResultCode")}, {});
    // The code is bound as given, without trimming, and comes first because its placeholder stands
    // before those of conditions.
    db::Params params = {code};
    // Begins with a comma because it is set directly behind the catalogue's own columns.
    const QString rates = catalogue->priced
                              ? QStringLiteral(", RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI")
                              : QString();
    // Marker 1 is used twice, for the column returned and the column compared. Kind 9 gives SELECT
    // ServiceID AS ResultCode, Service FROM BUILD_FILE..tbCoService WHERE ServiceID = ?
    const QString sql = QStringLiteral("SELECT %1 AS ResultCode, %2%3 FROM %4 WHERE %1 = ?")
                            .arg(QString::fromLatin1(catalogue->code), QString::fromLatin1(catalogue->columns), rates,
                                 QString::fromLatin1(catalogue->table))
                        + conditions(*catalogue, filter, params);
    return c.query(sql, params, db::Cursor::Client);
}

} // namespace components
