/*
 * Sorts a patient's billing rows into charge and deduction groups and works out the CDF figures
 * from them. computeCdfSummary reads the rows, has classifyBillingRow place them by the tables
 * here, then brings in the CDF entries and the use made of them. LoadCDFSummary keeps the result
 * in a map that lasts as long as the process; storedCdfSummary answers from that map without
 * touching the database, so it has nothing for an admission until a load has succeeded.
 */
#include "CdfSummary.h"

#include "Connection.h"
#include "ResultSet.h"
#include "Session.h"

#include <QHash>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <stdexcept>

namespace assessments {

namespace {

// How a revenue code's rows are classified.
enum class Rule {
    Fixed,      // the one group of the line
    Pharmacy,   // by the stock location
    Supply,     // by the hemodialysis mark, then the stock location
    SeniorItem, // by the item code: SS1 to SS4, else not counted
    Unlisted,   // any code the table does not name
};

// The group counts only under Rule::Fixed; the pharmacy, supply and senior rules choose theirs
// while classifying, so their lines leave it empty.
struct Classification
{
    std::initializer_list<const char *> codes;
    Rule rule;
    CdfGroup group;
};

constexpr CdfGroup C(int n) { return {CdfGroup::Charge, n}; }
constexpr CdfGroup D(int n) { return {CdfGroup::Deduction, n}; }

// Top to bottom; the first line that holds the code decides.
const Classification classification[] = {
    {{"CP"}, Rule::Fixed, D(9)},
    {{"X1", "RA"}, Rule::Fixed, C(1)},
    {{"X2", "PH", "PC"}, Rule::Pharmacy, {}},
    {{"X3", "CS", "CC", "NS"}, Rule::Supply, {}},
    {{"X4", "OR", "OS", "RM"}, Rule::Fixed, C(4)},
    {{"X5"}, Rule::Fixed, C(5)},
    {{"X6"}, Rule::Fixed, C(6)},
    {{"X7", "DI", "KS"}, Rule::Fixed, C(7)},
    {{"X8", "XR", "US", "CT"}, Rule::Fixed, C(8)},
    {{"X9", "NU"}, Rule::Fixed, C(9)},
    {{"Y1", "LB"}, Rule::Fixed, C(10)},
    {{"Y2", "PT"}, Rule::Fixed, C(11)},
    {{"Y3", "NE"}, Rule::Fixed, C(12)},
    {{"Y4", "EL", "HS"}, Rule::Fixed, C(13)},
    {{"Y5", "PA"}, Rule::Fixed, C(14)},
    {{"Y6", "PN"}, Rule::Fixed, C(15)},
    {{"SS"}, Rule::SeniorItem, {}},
    {{"Z1"}, Rule::Fixed, D(1)},
    {{"Z2"}, Rule::Fixed, D(2)},
    {{"Z3"}, Rule::Fixed, D(3)},
    {{"Z4"}, Rule::Fixed, D(4)},
    {{"Z5", "PY"}, Rule::Fixed, D(5)},
    {{"Z6", "CD"}, Rule::Fixed, D(6)},
    {{"Z7", "PP"}, Rule::Fixed, D(7)},
    {{"Z8", "QF"}, Rule::Fixed, D(8)},
    {{"MD"}, Rule::Fixed, C(16)},
};

struct ByCode
{
    std::initializer_list<const char *> codes;
    CdfGroup group;
};

// The pharmacy's and the supplies' groups by stock location; any other location takes the last line.
const ByCode pharmacyLocations[] = {{{"114"}, C(17)}, {{"93", "109", "110"}, C(8)}, {{"113"}, C(14)}, {{"103"}, C(4)}};
const ByCode supplyLocations[] = {{{"22"}, C(17)}, {{"100"}, C(4)}, {{"30", "26", "43"}, C(8)}, {{"41"}, C(7)},
                                  {{"31"}, C(14)}, {{"36"}, C(4)}};
const ByCode seniorItems[] = {{{"SS1"}, D(1)}, {{"SS2"}, D(2)}, {{"SS3"}, D(3)}, {{"SS4"}, D(4)}};

// Compares exactly, case included, so codes must pass NormalizeCode first.
bool holds(std::initializer_list<const char *> codes, const QString &code)
{
    for (const char *c : codes)
        if (code == QLatin1StringView(c))
            return true;
    return false;
}

// A miss gives nullopt and no default, because the fallback differs by caller: C(2) for pharmacy,
// C(3) for supplies, no group for "SS".
template<std::size_t N>
std::optional<CdfGroup> byCode(const ByCode (&table)[N], const QString &code)
{
    for (const ByCode &line : table)
        if (holds(line.codes, code))
            return line.group;
    return std::nullopt;
}

bool isHemodialysis(const QVariant &mark)
{
    return !mark.isNull() && mark.toString().trimmed() == u"1";
}

QHash<QString, CdfFigures> &store()
{
    static QHash<QString, CdfFigures> figures;
    return figures;
}

// The separator keeps pairs apart that would otherwise join alike, such as "12" with "3" and "1"
// with "23".
QString admissionKey(const QString &idNum, const QString &hospNum)
{
    return idNum.trimmed() + u'\x1f' + hospNum.trimmed();
}

double requiredAmount(const db::ResultSet &rs, const char *what)
{
    if (rs.isNull(QStringLiteral("Amount")))
        throw std::runtime_error(std::string(what) + " has no amount.");
    return rs.number(QStringLiteral("Amount"));
}

} // namespace

QString NormalizeCode(const QString &text)
{
    return text.toUpper().trimmed();
}

// A revenue code "ph " at location "109" becomes "PH", takes the pharmacy rule and lands in C(8);
// at a location the pharmacy table does not name it lands in C(2).
CdfGroup classifyBillingRow(const CdfBillingRow &row)
{
    const QString revenue = NormalizeCode(row.RevenueID);
    const QString item = NormalizeCode(row.ItemID);
    const QString location = NormalizeCode(row.LocationID);
    for (const Classification &line : classification) {
        if (!holds(line.codes, revenue))
            continue;
        switch (line.rule) {
        case Rule::Fixed: return line.group;
        case Rule::Pharmacy: return byCode(pharmacyLocations, location).value_or(C(2));
        case Rule::Supply:
            // The hemodialysis mark wins over the location: a marked supply at "22" is C(7), not
            // C(17).
            if (isHemodialysis(row.hemorequest))
                return C(7);
            return byCode(supplyLocations, location).value_or(C(3));
        case Rule::SeniorItem: return byCode(seniorItems, item).value_or(CdfGroup{});
        case Rule::Unlisted: break;
        }
    }
    // Reached only by revenue codes the table does not name. The order decides: a senior item
    // beats the "P" mark, and "P" beats ledger group "D", so a row with both is C(16).
    if (const std::optional<CdfGroup> senior = byCode(seniorItems, item))
        return *senior;
    if (NormalizeCode(row.DrCr) == u"P")
        return C(16);
    if (NormalizeCode(row.LGRP) == u"D")
        return D(6);
    return C(17);
}

CdfFigures computeCdfSummary(db::Connection &c, const QString &idNum, const QString &hospNum)
{
    // Only an upper-case "B" makes an out-patient registration here.
    const bool outpatient = idNum.trimmed().endsWith(u'B');
    // The two procedures take the admission number in different positions: second for the
    // out-patient search, first for the other.
    db::ResultSet rows = outpatient
                             ? c.call(QStringLiteral("BILLING..sp_billing_search_for_patient_transactions_Ulsomir_Consolidated"),
                                      {QString(), idNum})
                             : c.call(QStringLiteral("BILLING..sp_billing_search_for_patient_transactions_Ulsomir"), {idNum, QString()});
    // Deductions are summed with their signs and made positive only as a total, so rows of -200
    // and 50 lower the bill by 150.
    double charges = 0;
    double deductions = 0;
    double cp = 0;
    while (rows.next()) {
        // Filled by position, so the order must match the fields of CdfBillingRow.
        CdfBillingRow row{rows.text(QStringLiteral("RevenueID")), rows.text(QStringLiteral("ItemID")), rows.text(QStringLiteral("DrCr")),
                          rows.text(QStringLiteral("LGRP")), rows.text(QStringLiteral("LocationID")),
                          rows.value(QStringLiteral("hemorequest")), requiredAmount(rows, "A billing row")};
        const CdfGroup group = classifyBillingRow(row);
        if (group.kind == CdfGroup::Charge)
            charges += row.Amount;
        else if (group.kind == CdfGroup::Deduction)
            deductions += row.Amount;
        // A "CP" row, group D(9), counts both as a deduction and towards the starting value of the
        // used CDF.
        if (group == D(9))
            cp += row.Amount;
    }
    CdfFigures f;
    // Deductions stored as positive or as negative amounts lower the bill alike.
    f.HospBill = charges - std::fabs(deductions);
    double utilized = cp;

    // One entry gives its amount, several their sum.
    db::ResultSet entries = c.query(QStringLiteral("SELECT COUNT(*) AS Entries, SUM(Amount) AS Amount "
                                                   "FROM BILLING..tbParsCDFTransaction WHERE hospnum = ?"),
                                    {hospNum.trimmed()});
    // A SUM over no rows still returns one row, with a null amount, so the count is what tells a
    // patient without entries.
    if (entries.next() && entries.integer64(QStringLiteral("Entries")) > 0) {
        f.CdfExists = true;
        f.TotalCDF = requiredAmount(entries, "The CDF entry");
    }

    db::ResultSet used = c.call(QStringLiteral("BILLING..sp_Pars_Get_UtilizedCDF"), {hospNum});
    if (!used.next())
        throw std::runtime_error("The utilized CDF was not found.");
    // A missing row is an error, but a null amount only means that no use is added.
    if (!used.isNull(QStringLiteral("Amount"))) {
        // The utilised CDF grows in size in the direction of its sign.
        const double amount = used.number(QStringLiteral("Amount"));
        // A use of 100 takes 50 to 150 and -50 to -150; zero or less is ignored.
        if (amount > 0)
            utilized = utilized >= 0 ? utilized + amount : utilized - amount;
    }
    f.PaidCDF = utilized;
    f.CDFBalance = f.TotalCDF - f.PaidCDF;
    f.NetHospBill = f.HospBill - f.TotalCDF - f.PaidCDF;
    return f;
}

// The insert comes after the computation, so a throw leaves the figures of an earlier load in
// place.
bool LoadCDFSummary(const QString &idNum, const QString &hospNum)
{
    const CdfFigures figures = computeCdfSummary(core::connection(), idNum, hospNum);
    store().insert(admissionKey(idNum, hospNum), figures);
    return figures.shown();
}

std::optional<CdfFigures> storedCdfSummary(const QString &idNum, const QString &hospNum)
{
    const auto it = store().constFind(admissionKey(idNum, hospNum));
    if (it == store().constEnd())
        return std::nullopt;
    return *it;
}

} // namespace assessments
