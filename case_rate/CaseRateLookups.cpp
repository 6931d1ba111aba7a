#include "CaseRateLookups.h"

#include "Connection.h"
#include "ErrorBox.h"
#include "MessageBox.h"
#include "Session.h"
#include "frmCustomMessage.h"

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

bool anyRow(db::Connection &c, const QString &sql, const db::Params &params)
{
    db::ResultSet rs = c.query(sql, params);
    return rs.next();
}

QString upperCased(const QString &text)
{
    return core::session().SystemSettings.DisableAutoUCaseHBPS() ? text : text.toUpper();
}

// The number as the fee is shown before the callers format it: no grouping, no fixed decimals.
QString plainNumber(double value)
{
    return QString::number(value, 'g', 15);
}

struct PackageFees
{
    double amount = 0;
    double pf = 0;
    double caseRatePercentage = 100;
    double hciPercentage = 100;
    double pfPercentage = 100;
};

std::optional<PackageFees> packageFees(db::Connection &c, const QString &packageId)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT Amount, PF, CaseRatePercentage, HCIPercentage, PFPercentage "
                                              "FROM MEDICARE..tbMedPackage WHERE PackageID = ?"),
                               {packageId});
    if (!rs.next())
        return std::nullopt;
    auto read = [&rs](const char *column, double nullAs) {
        const QString name = QLatin1String(column);
        return rs.isNull(name) ? nullAs : rs.number(name);
    };
    return PackageFees{read("Amount", 0), read("PF", 0), read("CaseRatePercentage", 100), read("HCIPercentage", 100),
                       read("PFPercentage", 100)};
}

// Only a second case rate of a half-rate package is split by the package's percentages.
bool splitByPercentage(const PackageFees &f, qint16 caseType)
{
    return caseType == SecondCaseRate && std::abs(f.caseRatePercentage - 50) < 1e-9;
}

} // namespace

QString GetICDPackageID(db::Connection &c, const QString &icdCode)
{
    return firstText(c, QStringLiteral("SELECT PackageId FROM MEDICARE..tbMed_MedicalCaseRates WHERE ICDCode = ?"), {icdCode});
}

bool IsValidICDCode(db::Connection &c, const QString &code)
{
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
    return packageId.isEmpty() ? QString() : GetPackageName(c, packageId);
}

bool IsSecondCaseRateAllowed(db::Connection &c, const QString &packageId)
{
    return anyRow(c, QStringLiteral("SELECT 1 FROM MEDICARE..tbMedPackage WHERE PackageID = ? AND isAllowSecondCR = 1"), {packageId});
}

QString GetHospitalFee(db::Connection &c, const QString &packageId, qint16 caseType)
{
    const std::optional<PackageFees> f = packageFees(c, packageId);
    if (!f)
        return {};
    return plainNumber(splitByPercentage(*f, caseType) ? f->amount * (f->hciPercentage / 100) : f->amount - f->pf);
}

QString GetProfessionalFee(db::Connection &c, const QString &packageId, qint16 caseType)
{
    const std::optional<PackageFees> f = packageFees(c, packageId);
    if (!f)
        return {};
    return plainNumber(splitByPercentage(*f, caseType) ? f->amount * (f->pfPercentage / 100) : f->pf);
}

QString GetFinalICDDescription(db::Connection &c, const QString &icdCode, const QString &idNum)
{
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
        complete = rs.next() && !rs.text(QStringLiteral("Instructions")).isEmpty() && !rs.text(QStringLiteral("Medications")).isEmpty();
    });
    return complete;
}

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
    if (parts.size() <= 1 && mode == 34)
        return choices;
    for (const QString &part : parts)
        if (!part.trimmed().isEmpty())
            choices.descriptions << part.trimmed();
    choices.hasChoice = choices.descriptions.size() >= 2;
    return choices;
}

} // namespace case_rate
