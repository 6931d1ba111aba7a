/*
 * Answers yes-or-no questions about a patient's account, picks the price class and HMO rate, and
 * builds the refusal texts. Most answers come from one look-up on the session's connection that
 * gives nothing when there is no row, and each rule decides what that absence means. The HMO and
 * insurer checks exist twice: the local ones let a database error through, and the public ones
 * wrap them in the error box and give false. Code that must not mistake a failed read for a "no"
 * has to call the local ones.
 */
#include "AccountRules.h"

#include "ChargeLookups.h"
#include "ClientCodes.h"
#include "Connection.h"
#include "LookupFailure.h"
#include "PatientLookups.h"
#include "Session.h"
#include "ValueConversion.h"
#include "account_queries.h"

namespace core {

namespace {

// A column that the rule needs recorded: a Null there fails the rule as an unreadable value would.
QVariant recorded(const QVariant &value, const char *what)
{
    // Only a Null is refused; an empty text passes and is left to the calling rule.
    if (value.isNull())
        throw db::DbError(QStringLiteral("%1 is not recorded.").arg(QLatin1StringView(what)), QStringLiteral("22004"));
    return value;
}

// Lets a database error through; the public function of nearly the same name adds the error box.
bool isHmoOutpatient(const QString &idNum)
{
    const std::optional<QVariant> type = opdRateType(connection(), idNum.trimmed());
    return type && convert::text(*type) == u"H";
}

bool isHmoPatient(const QString &idNum)
{
    const std::optional<QVariant> hmo = hmoClass(connection(), idNum.trimmed());
    return hmo && convert::text(*hmo) == u"P";
}

bool isPhicPatient(const QString &idNum)
{
    return isValidInsurerMember(connection(), idNum);
}

} // namespace

bool IsDepartmentCleared(const QString &idNum, const QString &departmentCode)
{
    const std::optional<QVariant> cleared = departmentClearDate(connection(), idNum.trimmed(), departmentCode.trimmed());
    // A row alone is not a clearance: the date in it must also be neither Null nor empty text.
    return cleared && !cleared->isNull() && !convert::text(*cleared).isEmpty();
}

bool HasDischargeNotice(const QString &idNum)
{
    return hasFinalDischargeNotice(connection(), idNum.trimmed());
}

bool IsORCashBasis(const QString &idNum)
{
    const std::optional<QVariant> okey = operatingRoomChargeFlag(connection(), idNum.trimmed());
    // The flag works in reverse: a row with 0 means cash basis, a row with 1 does not. A value
    // that cannot be read as a flag also counts as cash basis, whereas a missing row does not.
    return okey && !convert::boolean(*okey).value_or(false);
}

QString GetOPDRateType(const QString &idNum)
{
    const std::optional<QVariant> type = opdRateType(connection(), idNum.trimmed());
    return type ? convert::text(recorded(*type, "The visit's rate type")) : QString();
}

bool IsHMOOutpatient(const QString &idNum)
{
    return withErrorBox([&] { return isHmoOutpatient(idNum); }, false);
}

bool IsHMOPatient(const QString &idNum)
{
    return withErrorBox([&] { return isHmoPatient(idNum); }, false);
}

bool IsForReceivableUpdate(const QString &idNum)
{
    const std::optional<QVariant> flag = receivableUpdateFlag(connection(), idNum.trimmed());
    // No row is an ordinary "no", while a row with a Null or unreadable flag throws below, so the
    // two cases stay apart for the caller.
    if (!flag)
        return false;
    const std::optional<bool> value = convert::boolean(recorded(*flag, "The account's receivable-update flag"));
    if (!value)
        throw db::DbError(QStringLiteral("The account's receivable-update flag is not a flag."), QStringLiteral("22018"));
    return *value;
}

bool IsOutpatientCompanyAccount(const QString &idNum, const QString &hospNum)
{
    const std::optional<QVariant> account = visitAccountNum(connection(), idNum.trimmed());
    if (!account)
        return false;
    // Both numbers are trimmed before they are compared, so padding in a column cannot make the
    // patient's own account look like a company's.
    const QString number = convert::text(*account).trimmed();
    return number != hospNum.trimmed() && number != ClientCodes::CompanyAccountNotCounted;
}

bool IsPHICPatient(const QString &idNum)
{
    return withErrorBox([&] { return isPhicPatient(idNum); }, false);
}

bool IsInternationalPatient(const QString &idNum)
{
    return withErrorBox(
        [&] {
            const std::optional<QVariant> flag = internationalFlag(connection(), idNum);
            return flag && convert::text(*flag) == u"Y";
        },
        false);
}

bool IsCF4PHICPatient(const QString &idNum)
{
    return withErrorBox(
        [&] {
            const QString start = session().SystemSettings.RequireCF4Start().trimmed();
            // With a start of "2024-03-01", an admission on 2024-02-29 gives false and one on
            // 2024-03-01 goes on to the membership check. An admission without a date also gives
            // false, but only while a start is set.
            if (!start.isEmpty()) {
                const std::optional<QDateTime> admitted = admissionDate(connection(), idNum);
                // Both dates are written "YYYY-MM-DD", so comparing the texts compares the days.
                if (!admitted || admitted->date().toString(QStringLiteral("yyyy-MM-dd")) < start)
                    return false;
            }
            // The local check is enough, since the error box around this block already handles a
            // failure.
            return isPhicPatient(idNum);
        },
        false);
}

QString GetPatientRateClass(const QString &idNum, const QString &patientType, const QString &roomId)
{
    // The special code decides first. No row gives "A" whatever the room; 0 leaves the choice to
    // the patient type; 1 and 9 give "F"; any other code, or one that is not a number, falls
    // through to the room's class at the end.
    const std::optional<QVariant> special = specialPatientCode(connection(), idNum.trimmed(), patientType.trimmed());
    if (!special)
        return QStringLiteral("A");
    // The code is compared as a number, whether the row holds it as a number or as text.
    const std::optional<double> code = convert::number(*special);
    if (code == 0.0) {
        if (patientType != u"O")
            return GetRoomClassification(roomId);
        // Reached only for code 0 with type "O". The client is tested first, so other clients'
        // patients cost no second look-up and get "A".
        return ClientCodes::IsClient(ClientCodes::KAVIN) && IsHMOOutpatient(idNum) ? QStringLiteral("H")
                                                                                   : QStringLiteral("A");
    }
    if (code == 1.0 || code == 9.0)
        return QStringLiteral("F");
    return GetRoomClassification(roomId);
}

double GetHMORate(const QString &idNum, const QString &roomId, const QString &departmentCode, const QString &itemCode)
{
    // Uses the local check so that a failed read throws; the public one would give false and the
    // item would be priced at 0.
    if (!isHmoPatient(idNum))
        return 0;
    QString rateClass;
    // An out-patient number has no room class to go by: it gets "A", or "I" when the setting is on
    // and the patient is an emergency one. The setting is tested first, so the patient is not
    // looked up while it is off.
    if (IsOutpatientId(idNum))
        rateClass = session().SystemSettings.RateIforER() && IsERPatient(idNum) ? QStringLiteral("I") : QStringLiteral("A");
    else
        rateClass = GetRoomClassification(roomId);
    // A room without a class ends here, before a rate is searched for under a blank class.
    if (rateClass.trimmed().isEmpty())
        return 0;
    const std::optional<QVariant> rate = hmoRateByClass(connection(), departmentCode, itemCode, rateClass);
    return rate ? convert::number(*rate).value_or(0) : 0;
}

QString GetAccountCompanies(const QString &idNum)
{
    QString holders;
    try {
        const std::optional<AccountHolderRows> rows = accountHolders(connection(), idNum);
        if (!rows)
            return holders;
        const AccountHolderRow &first = rows->first;
        // An account number equal to the hospital number means the patient is the holder, so the
        // word "PERSONAL" stands in for a company name. The second holder is judged in the same
        // way and added after a slash, as in "PERSONAL/PERSONAL"; a blank second account number
        // adds nothing.
        holders = first.accountNum == first.hospNum ? QStringLiteral("PERSONAL") : first.company;
        const AccountHolderRow &second = rows->second;
        if (second.accountNum == second.hospNum)
            holders += QStringLiteral("/PERSONAL");
        else if (!second.accountNum.trimmed().isEmpty())
            holders += u'/' + second.company;
    } catch (const std::exception &) {
    }
    return holders;
}

bool HasAdmittingDiagnosis(const QString &admittingDiagnosis)
{
    return !session().NursingSettings.isRequireAdmittingDiagnosis || !admittingDiagnosis.trimmed().isEmpty();
}

QString ClearedDepartmentMessage(const QString &department, const QString &what, const QString &please)
{
    // The caller's last part runs straight into "notify", so it must end with a blank: "please "
    // gives "to make, please notify", and an empty text gives "to make, notify".
    return QStringLiteral("Patient is already cleared by (") + department + QStringLiteral(" Department). ")
           + QStringLiteral("If you have ") + what + QStringLiteral(" to make, ") + please
           + QStringLiteral("notify the Billing staff") + QStringLiteral(" immediately for further instructions.");
}

QString CashBasisMessage(const QString &charges, const QString &advice, const QString &officer, const QString &lineBreak)
{
    // The break goes in twice, before "for (" and before the advice. A blank already stands ahead
    // of each, so an empty break still gives a well-spaced single line.
    return QStringLiteral("The patient's account has been placed under cash basis ") + lineBreak + QStringLiteral("for ( ")
           + charges + QStringLiteral(" ) by the ") + officer + QStringLiteral(". ") + lineBreak + advice;
}

QString FinalDischargeMessage(const QString &patientName)
{
    return QStringLiteral("Final discharge order was already sent for ") + patientName
           + QStringLiteral(".\r\n\r\nYou have to revoke the discharge order to send additional requests.");
}

} // namespace core
