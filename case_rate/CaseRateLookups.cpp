/*
 * Answers the case-rate order's questions about codes, packages, fees and discharge rules from the
 * database. The free functions read afresh on each call, while CaseRateCatalogue reads an
 * admission's saved rows and a set of codes together in load and then answers from memory. A
 * catalogue lookup that the loaded data does not cover falls back to the matching free function,
 * and both ways share the same fee arithmetic and upper-casing, so they format results alike.
 * Codes and packages are held under codeKey, and an entry without a value means the database was
 * asked and had nothing, which is different from having no entry.
 */
#include "CaseRateLookups.h"

#include "Connection.h"
#include "ErrorBox.h"
#include "MessageBox.h"
#include "Session.h"
#include "frmCustomMessage.h"

#include <QSet>

#include <cmath>
#include <optional>

namespace case_rate {

int ICDPopupAction = 0;

namespace {

// The first column of the first row as text; empty for no row or a Null.
QString firstText(db::Connection &c, const QString &sql, const db::Params &params)
{
    db::ResultSet rs = c.query(sql, params);
    return rs.next() ? rs.text(0) : QString();
}

// Tells only whether a row exists; the columns are not looked at, so callers select a constant 1.
bool anyRow(db::Connection &c, const QString &sql, const db::Params &params)
{
    db::ResultSet rs = c.query(sql, params);
    return rs.next();
}

// Applied as a text is handed out, not as it is stored, so the catalogue keeps texts as read and a
// changed setting takes effect without a new load.
QString upperCased(const QString &text)
{
    return core::session().SystemSettings.DisableAutoUCaseHBPS() ? text : text.toUpper();
}

// The number as the fee is shown before the callers format it: no grouping, no fixed decimals.
QString plainNumber(double value)
{
    // Fifteen significant digits hide the rounding noise of binary fractions: 0.1 + 0.2 gives
    // "0.3", and 12000.0 gives "12000".
    return QString::number(value, 'g', 15);
}

using PackageFees = CaseRateCatalogue::Package;

// The package's columns of a read (Amount, PF and the percentages), a Null as the package has none.
PackageFees readFees(const db::ResultSet &rs)
{
    auto read = [&rs](const char *column, double nullAs) {
        const QString name = QLatin1String(column);
        return rs.isNull(name) ? nullAs : rs.number(name);
    };
    PackageFees f;
    f.amount = read("Amount", 0);
    f.pf = read("PF", 0);
    // A Null percentage counts as 100 and not 0, so a package without one is not taken for a
    // half-rate package and its amount is not reduced to nothing.
    f.caseRatePercentage = read("CaseRatePercentage", 100);
    f.hciPercentage = read("HCIPercentage", 100);
    f.pfPercentage = read("PFPercentage", 100);
    return f;
}

// No value means there is no such package. That is kept apart from a package whose amounts are
// Null: the first leads to an empty fee, the second to "0".
std::optional<PackageFees> packageFees(db::Connection &c, const QString &packageId)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT Amount, PF, CaseRatePercentage, HCIPercentage, PFPercentage "
                                              "FROM MEDICARE..tbMedPackage WHERE PackageID = ?"),
                               {packageId});
    if (!rs.next())
        return std::nullopt;
    return readFees(rs);
}

// Only a second case rate of a half-rate package is split by the package's percentages.
bool splitByPercentage(const PackageFees &f, qint16 caseType)
{
    // Compared within a small tolerance, because the percentage arrives as a double and an exact
    // test against 50 could miss it.
    return caseType == SecondCaseRate && std::abs(f.caseRatePercentage - 50) < 1e-9;
}

} // namespace

QString GetICDPackageID(db::Connection &c, const QString &icdCode)
{
    return firstText(c, QStringLiteral("SELECT PackageId FROM MEDICARE..tbMed_MedicalCaseRates WHERE ICDCode = ?"), {icdCode});
}

bool IsValidICDCode(db::Connection &c, const QString &code)
{
    // The second catalogue is asked only when the first does not have the code; being in either
    // one is enough.
    return anyRow(c, QStringLiteral("SELECT 1 FROM BUILD_FILE..tbicddiagmain WHERE code = ?"), {code})
        || anyRow(c, QStringLiteral("SELECT 1 FROM MEDICARE..tbMed_MedicalCaseRates WHERE ICDCode = ?"), {code});
}

QString GetCaseRateDescription(db::Connection &c, const QString &icdCode)
{
    return upperCased(
        firstText(c, QStringLiteral("SELECT Description FROM MEDICARE..tbMed_MedicalCaseRates WHERE ICDCode = ?"), {icdCode}));
}

QString GetICDDescription(db::Connection &c, const QString &code)
{
    return upperCased(firstText(c, QStringLiteral("SELECT Description FROM BUILD_FILE..tbicddiagmain WHERE code = ?"), {code}));
}

QString GetRVSPackageID(db::Connection &c, const QString &rvsCode)
{
    return firstText(c, QStringLiteral("SELECT PackageID FROM MEDICARE..tbMed_Procedures WHERE rvscode = ?"), {rvsCode});
}

QString GetPackageName(db::Connection &c, const QString &packageId)
{
    return upperCased(firstText(c, QStringLiteral("SELECT Package FROM MEDICARE..tbMedPackage WHERE PackageID = ?"), {packageId}));
}

QString GetRVSPackageName(db::Connection &c, const QString &rvsCode)
{
    const QString packageId = GetRVSPackageID(c, rvsCode);
    // Without a package there is no name to look up, so the second query is saved.
    return packageId.isEmpty() ? QString() : GetPackageName(c, packageId);
}

bool IsSecondCaseRateAllowed(db::Connection &c, const QString &packageId)
{
    return anyRow(c, QStringLiteral("SELECT 1 FROM MEDICARE..tbMedPackage WHERE PackageID = ? AND isAllowSecondCR = 1"), {packageId});
}

namespace {

// An unsplit fee is the amount less the professional part: 10000 with a PF of 3000 gives "7000". A
// second case rate at 50 percent with a hospital share of 60 gives 10000 * 0.6, "6000", and PF is
// then not used. An unknown package gives empty text, not "0".
QString hospitalFeeOf(const std::optional<PackageFees> &f, qint16 caseType)
{
    if (!f)
        return {};
    return plainNumber(splitByPercentage(*f, caseType) ? f->amount * (f->hciPercentage / 100) : f->amount - f->pf);
}

// The counterpart of hospitalFeeOf, and it must choose by the same test so that the two parts
// belong together. With an amount of 10000 and a professional share of 40, a split gives "4000";
// otherwise PF is returned as it stands.
QString professionalFeeOf(const std::optional<PackageFees> &f, qint16 caseType)
{
    if (!f)
        return {};
    return plainNumber(splitByPercentage(*f, caseType) ? f->amount * (f->pfPercentage / 100) : f->pf);
}

} // namespace

// Reads the package on each call, so asking for both fees this way costs two queries; the
// catalogue's versions take both from one loaded package.
QString GetHospitalFee(db::Connection &c, const QString &packageId, qint16 caseType)
{
    return hospitalFeeOf(packageFees(c, packageId), caseType);
}

QString GetProfessionalFee(db::Connection &c, const QString &packageId, qint16 caseType)
{
    return professionalFeeOf(packageFees(c, packageId), caseType);
}

QString GetFinalICDDescription(db::Connection &c, const QString &icdCode, const QString &idNum)
{
    // The values follow the order of the markers in the query, admission first and code second,
    // which is the reverse of the function's own parameters. Both are QString, so a swap would
    // compile and simply find nothing.
    return upperCased(firstText(
        c, QStringLiteral("SELECT ICDDescription FROM STATION..tbPxICDRVS WHERE IDNUM = ? AND ICD = ?"), {idNum, icdCode}));
}

QString GetFinalRVSDescription(db::Connection &c, const QString &rvsCode, const QString &idNum)
{
    return upperCased(firstText(
        c, QStringLiteral("SELECT RVSDescription FROM STATION..tbPxICDRVS WHERE IDNUM = ? AND RVS = ?"), {idNum, rvsCode}));
}

bool HasComputedBenefits(db::Connection &c, const QString &idNum)
{
    return anyRow(c, QStringLiteral("SELECT 1 FROM MEDICARE..TBMEDACTUAL WHERE IDNUM = ?"), {idNum});
}

// Any row from the procedure means yes. On a no it also tells the user, so callers need no message
// of their own. The call is not wrapped in ui::attempt, so a database error goes on to the caller.
bool HasStayedOneDay(db::Connection &c, const QString &idNum, QWidget *parent)
{
    if (c.call(QStringLiteral("STATION..CheckIfStayedOneDay"), {idNum}).next())
        return true;
    ui::showMessage(parent, QStringLiteral("PhilHealth requires a 24 hour hospital stay: you may not proceed until the time has expired."),
                    QStringLiteral("Notification"), ui::Icon::Information);
    return false;
}

bool IsEmployeeDoctor(db::Connection &c, const QString &employeeId, QWidget *parent)
{
    // Starts as no and is changed only inside the attempt, so a failed read gives the same answer
    // as finding no doctor. A DoctorID of blanks counts as none.
    bool doctor = false;
    ui::attempt(parent, [&] {
        doctor = anyRow(c,
                        QStringLiteral("SELECT 1 FROM PASSWORD..tbpasswordmain WHERE EmployeeID = ? "
                                       "AND DoctorID IS NOT NULL AND TRIM(DoctorID) <> ''"),
                        {employeeId});
    });
    return doctor;
}

bool IsTimeDifferenceOver30(db::Connection &c, const QString &fromText, const QString &toText, QWidget *parent)
{
    bool over = false;
    ui::attempt(parent, [&] {
        db::ResultSet rs = c.call(QStringLiteral("STATION..GetTimeDifference"), {fromText, toText});
        // Strictly more than 30: a difference of 30 gives false and 31 gives true. No row, a Null
        // or a failed call also gives false.
        over = rs.next() && !rs.isNull(QStringLiteral("Difference")) && rs.number(QStringLiteral("Difference")) > 30;
    });
    return over;
}

void ShowCustomMessage(const QString &text, QWidget *parent)
{
    frmCustomMessage dialog(parent);
    dialog.setMessage(text);
    ui::execModal(dialog);
}

bool RequiresDischargeInstructions(db::Connection &c)
{
    // Errors are swallowed here and count as not required; there is no parent window to report
    // them on. Only the first settings row, by its key, is looked at, and a Null in it also means
    // no.
    try {
        db::ResultSet rs = c.query(QStringLiteral("SELECT RequireDcrInstructionsBeforeClearance FROM STATION..tbNursing_Settings "
                                                  "ORDER BY NursingSettingsID"));
        return rs.next() && !rs.isNull(QStringLiteral("RequireDcrInstructionsBeforeClearance"))
               && rs.flag(QStringLiteral("RequireDcrInstructionsBeforeClearance"));
    } catch (const std::exception &) {
        return false;
    }
}

bool HasDischargeInstructions(db::Connection &c, const QString &idNum, QWidget *parent)
{
    bool found = false;
    ui::attempt(parent, [&] {
        found = c.query(QStringLiteral("SELECT 1 FROM STATION..tbNurseDischargeInstructions WHERE IDNum = ?"), {idNum}).next();
    });
    return found;
}

bool AreDischargeInstructionsComplete(db::Connection &c, const QString &idNum, QWidget *parent)
{
    bool complete = false;
    ui::attempt(parent, [&] {
        db::ResultSet rs = c.query(QStringLiteral("SELECT Instructions, Medications FROM STATION..tbNurseDischargeInstructions "
                                                  "WHERE IDNum = ? ORDER BY InstructionKey"),
                                   {idNum});
        // Only the admission's first row by InstructionKey is judged, and both texts have to be
        // filled. They are not trimmed, so blanks alone count as filled.
        complete = rs.next() && !rs.text(QStringLiteral("Instructions")).isEmpty() && !rs.text(QStringLiteral("Medications")).isEmpty();
    });
    return complete;
}

// The code's own sub-descriptions come first, and even a single one counts as a choice. Only
// without them is the diagnosis text split at semicolons, and then at least two parts are needed.
// "Pneumonia; Asthma" gives two parts and a choice; "Pneumonia;" gives one part and no choice.
DiagnosisChoices LoadDiagnosisChoices(db::Connection &c, const QString &diagnosisText, const QString &icdCode, int mode)
{
    DiagnosisChoices choices;
    db::ResultSet rs = c.query(QStringLiteral("SELECT SubDesc AS Description FROM STATION..TBPHICSUBDESC WHERE CODE = ? "
                                              "ORDER BY \"Order\", SubDescKey"),
                               {icdCode.trimmed()});
    while (rs.next())
        choices.descriptions << rs.text(QStringLiteral("Description"));
    if (!choices.descriptions.isEmpty()) {
        choices.hasChoice = true;
        return choices;
    }
    const QStringList parts = diagnosisText.split(u';');
    // In mode 34 a text without a semicolon gives back an empty list. In other modes that text is
    // returned as the single description, with hasChoice still false.
    if (parts.size() <= 1 && mode == 34)
        return choices;
    for (const QString &part : parts)
        if (!part.trimmed().isEmpty())
            choices.descriptions << part.trimmed();
    choices.hasChoice = choices.descriptions.size() >= 2;
    return choices;
}

namespace {

// A code as the catalogues' text columns compare it: letters in either case alike.
QString codeKey(const QString &code)
{
    // Only ASCII letters are lowered, so "A09" and "a09" meet under one key and other characters
    // stay distinct. The catalogue's hashes are filled and searched through this function; a raw
    // code used as a key would miss its entry.
    QString key = code;
    for (QChar &ch : key)
        if (ch.unicode() < 128)
            ch = ch.toLower();
    return key;
}

// "?, ?, ..." for the codes, each once, and their values.
QString markers(const QStringList &codes, db::Params &values)
{
    // Markers and values grow together, so the nth marker belongs to the nth value. The codes A09,
    // a09 and J18 give "?, ?" with the values A09 and J18, the first spelling being the one kept.
    // An empty list gives empty text, which is not valid inside IN (), so callers have to rule
    // that out.
    QStringList marks;
    QSet<QString> seen;
    for (const QString &code : codes) {
        if (seen.contains(codeKey(code)))
            continue;
        seen.insert(codeKey(code));
        marks << QStringLiteral("?");
        values << code;
    }
    return marks.join(QStringLiteral(", "));
}

} // namespace

void CaseRateCatalogue::clear()
{
    *this = CaseRateCatalogue();
}

void CaseRateCatalogue::load(db::Connection &c, const QString &idNum, const QStringList &icdCodes, const QStringList &rvsCodes)
{
    // Cleared first so that nothing of an earlier admission remains if one of the reads below
    // throws.
    clear();
    // Read in key order, because firstSaved returns the first match and so the row with the lowest
    // key.
    db::ResultSet saved = c.query(QStringLiteral("SELECT ICD, RVS, CaseType, ICDDescription, RVSDescription FROM STATION..tbPxICDRVS "
                                                 "WHERE IDNUM = ? ORDER BY PxICDRVSKey"),
                                  {idNum});
    while (saved.next())
        m_saved.append({saved.text(QStringLiteral("ICD")), saved.text(QStringLiteral("RVS")), saved.text(QStringLiteral("CaseType")),
                        saved.text(QStringLiteral("ICDDescription")), saved.text(QStringLiteral("RVSDescription"))});
    // Each code's first row, with the package it names when that package exists.
    const auto readCodes = [&](const QStringList &codes, const QString &table, const QString &codeColumn,
                               const QString &descriptionColumn, const QString &order, QHash<QString, std::optional<CodeRow>> &into) {
        db::Params values;
        const QString list = markers(codes, values);
        // With no codes the query would read IN (), which is not valid SQL.
        if (values.isEmpty())
            return;
        // Each code asked for gets an empty entry before the rows arrive. One that has no row
        // keeps it, and later lookups answer with empty text instead of asking the database again.
        for (const QVariant &code : std::as_const(values))
            into.insert(codeKey(code.toString()), std::nullopt);
        // Table and column names cannot be bound as parameters, so they are put into the text from
        // the literals of the two calls below, while the codes are bound. The outer join keeps
        // codes whose package does not exist; Found is Null for those.
        db::ResultSet rs = c.query(
            QStringLiteral("SELECT r.%1 AS Code, r.PackageId AS CodePackage, %2 AS Description, p.PackageID AS Found, p.Package, "
                           "p.Amount, p.PF, p.CaseRatePercentage, p.HCIPercentage, p.PFPercentage "
                           "FROM %3 r LEFT OUTER JOIN MEDICARE..tbMedPackage p ON p.PackageID = r.PackageId "
                           "WHERE r.%1 IN (%4) ORDER BY r.%5")
                .arg(codeColumn, descriptionColumn, table, list, order),
            values);
        while (rs.next()) {
            // A reference into the hash, so the assignment below fills the entry. The rows come in
            // key order, and once the entry is filled later rows of the same code are passed over.
            std::optional<CodeRow> &row = into[codeKey(rs.text(QStringLiteral("Code")))];
            if (row)
                continue;
            row = CodeRow{rs.text(QStringLiteral("CodePackage")), rs.text(QStringLiteral("Description"))};
            // A code without a package keeps its row with an empty package id, and no package
            // entry is made for it.
            if (rs.isNull(QStringLiteral("CodePackage")))
                continue;
            std::optional<Package> package;
            if (!rs.isNull(QStringLiteral("Found"))) {
                package = readFees(rs);
                package->name = rs.text(QStringLiteral("Package"));
            }
            // Stored even when the package was not found: the empty entry makes packageKnown true,
            // so its name and fees come out empty without another query.
            m_packages.insert(codeKey(row->packageId), package);
        }
    };
    readCodes(icdCodes, QStringLiteral("MEDICARE..tbMed_MedicalCaseRates"), QStringLiteral("ICDCode"), QStringLiteral("r.Description"),
              QStringLiteral("CaseRateKey"), m_icd);
    // Procedures are read without a description, so NULL stands in for the column and the one
    // query text serves both tables.
    readCodes(rvsCodes, QStringLiteral("MEDICARE..tbMed_Procedures"), QStringLiteral("RVSCODE"), QStringLiteral("NULL"),
              QStringLiteral("ProcedureKey"), m_rvs);
    m_idNum = idNum;
    // Set last, so a read that throws leaves it false and the saved-row lookups go to the database
    // instead of using a partial load.
    m_loaded = true;
}

// True also for a package that was looked for and not found; it says whether the answer is in
// memory, not whether the package exists.
bool CaseRateCatalogue::packageKnown(const QString &packageId) const
{
    return m_packages.contains(codeKey(packageId));
}

// Compares by codeKey, as the hashes do. The pointer leads into m_saved and holds only until the
// next load or clear; null means that no saved row has the code.
const CaseRateCatalogue::SavedRow *CaseRateCatalogue::firstSaved(bool byIcd, const QString &code) const
{
    const QString key = codeKey(code);
    for (const SavedRow &row : m_saved)
        if (codeKey(byIcd ? row.icd : row.rvs) == key)
            return &row;
    return nullptr;
}

// There are three cases: a code that was not loaded is read from the database, one loaded without
// a row gives empty text, and one with a row gives its package id, which can itself be empty.
QString CaseRateCatalogue::icdPackageId(db::Connection &c, const QString &icdCode) const
{
    const auto it = m_icd.constFind(codeKey(icdCode));
    if (it == m_icd.cend())
        return GetICDPackageID(c, icdCode);
    return *it ? (*it)->packageId : QString();
}

QString CaseRateCatalogue::caseRateDescription(db::Connection &c, const QString &icdCode) const
{
    const auto it = m_icd.constFind(codeKey(icdCode));
    if (it == m_icd.cend())
        return GetCaseRateDescription(c, icdCode);
    // The stored text is upper-cased here, as GetCaseRateDescription does with what it reads, so
    // both ways give the same form.
    return upperCased(*it ? (*it)->description : QString());
}

QString CaseRateCatalogue::icdDescription(db::Connection &c, const QString &code) const
{
    // The shared read below serves only loaded codes without a case-rate package. A code with a
    // package, one that was not loaded, or a catalogue before its load is read singly.
    if (!m_loaded || icdPackageId(c, code) != QString() || !m_icd.contains(codeKey(code)))
        return GetICDDescription(c, code);
    // Filled at the first need and kept for later codes, so a form full of such codes costs one
    // query, and one without any costs none. The list cannot be empty here, because the code asked
    // for has just passed the same test.
    if (!m_icdDescriptions) {
        // Only a code without a case rate is described by the hospital's catalogue.
        QStringList codes;
        for (auto it = m_icd.cbegin(); it != m_icd.cend(); ++it)
            if (!*it || (*it)->packageId.isEmpty())
                codes << it.key();
        db::Params values;
        const QString list = markers(codes, values);
        m_icdDescriptions.emplace();
        db::ResultSet rs = c.query(QStringLiteral("SELECT code, Description FROM BUILD_FILE..tbicddiagmain WHERE code IN (%1)").arg(list),
                                   values);
        while (rs.next())
            m_icdDescriptions->insert(codeKey(rs.text(QStringLiteral("code"))), rs.text(QStringLiteral("Description")));
    }
    // A code the hospital's catalogue does not have gives empty text, as a single read finding no
    // row would.
    return upperCased(m_icdDescriptions->value(codeKey(code)));
}

QString CaseRateCatalogue::rvsPackageId(db::Connection &c, const QString &rvsCode) const
{
    const auto it = m_rvs.constFind(codeKey(rvsCode));
    if (it == m_rvs.cend())
        return GetRVSPackageID(c, rvsCode);
    return *it ? (*it)->packageId : QString();
}

QString CaseRateCatalogue::packageName(db::Connection &c, const QString &packageId) const
{
    if (!packageKnown(packageId))
        return GetPackageName(c, packageId);
    const std::optional<Package> &p = m_packages[codeKey(packageId)];
    return upperCased(p ? p->name : QString());
}

QString CaseRateCatalogue::rvsPackageName(db::Connection &c, const QString &rvsCode) const
{
    // Both steps go through the catalogue, so a loaded procedure with a loaded package needs no
    // query; either step can fall back to the database by itself.
    const QString packageId = rvsPackageId(c, rvsCode);
    return packageId.isEmpty() ? QString() : packageName(c, packageId);
}

QString CaseRateCatalogue::hospitalFee(db::Connection &c, const QString &packageId, qint16 caseType) const
{
    // Memory and database differ only in where the package comes from; hospitalFeeOf does the
    // arithmetic for both, so a change to the rule belongs there.
    return packageKnown(packageId) ? hospitalFeeOf(m_packages[codeKey(packageId)], caseType) : GetHospitalFee(c, packageId, caseType);
}

QString CaseRateCatalogue::professionalFee(db::Connection &c, const QString &packageId, qint16 caseType) const
{
    return packageKnown(packageId) ? professionalFeeOf(m_packages[codeKey(packageId)], caseType)
                                   : GetProfessionalFee(c, packageId, caseType);
}

QString CaseRateCatalogue::finalIcdDescription(db::Connection &c, const QString &icdCode, const QString &idNum) const
{
    // The saved rows belong to the one admission that was loaded. For another idNum they would
    // give a different patient's text, so that case is read directly.
    if (!m_loaded || idNum != m_idNum)
        return GetFinalICDDescription(c, icdCode, idNum);
    const SavedRow *row = firstSaved(true, icdCode);
    return upperCased(row ? row->icdDescription : QString());
}

QString CaseRateCatalogue::finalRvsDescription(db::Connection &c, const QString &rvsCode, const QString &idNum) const
{
    if (!m_loaded || idNum != m_idNum)
        return GetFinalRVSDescription(c, rvsCode, idNum);
    const SavedRow *row = firstSaved(false, rvsCode);
    return upperCased(row ? row->rvsDescription : QString());
}

// Finds the row by either code but returns the procedure code and the case type both ways. No
// value means no such row; a row with empty columns still gives a value, with empty texts.
std::optional<CaseRateCatalogue::Saved> CaseRateCatalogue::savedRow(db::Connection &c, const QString &idNum, bool byIcd,
                                                                    const QString &code) const
{
    if (m_loaded && idNum == m_idNum) {
        const SavedRow *row = firstSaved(byIcd, code);
        if (!row)
            return std::nullopt;
        return Saved{row->rvs, row->caseType};
    }
    // The flag picks one of two fixed column names for the query text, while the admission and the
    // code are bound as values.
    db::ResultSet saved = c.query(QStringLiteral("SELECT RVS, CaseType FROM STATION..tbPxICDRVS WHERE IDNUM = ? AND %1 = ?")
                                      .arg(byIcd ? QStringLiteral("ICD") : QStringLiteral("RVS")),
                                  {idNum, code});
    if (!saved.next())
        return std::nullopt;
    return Saved{saved.text(QStringLiteral("RVS")), saved.text(QStringLiteral("CaseType"))};
}

} // namespace case_rate
