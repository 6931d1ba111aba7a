/*
 * Fills the session's two configuration records by walking tables of columns instead of naming
 * each field in code. Each table entry ties a column name to a pointer to the record's member, and
 * the templates clear, read and readFirstRow work on either record through its table.
 * LoadHospitalSettings clears both records before it queries anything, then reads one row into
 * each and last has SystemSettings load its parameters. These three loads are guarded separately,
 * so a failure in one still lets the next run.
 */
#include "HospitalConfiguration.h"

#include "Connection.h"
#include "Session.h"
#include "ValueConversion.h"

#include <QList>
#include <exception>
#include <variant>

namespace core {

namespace {

// Decides what a field holds when the new row gives it no value: Clear leaves it at its empty
// value, Keep at whatever it held before the load.
enum class OnLoad { Clear, Keep };

// The member's type, held as the variant's alternative, later selects the conversion. A field of a
// sixth type needs an alternative here and its own branch in converted, whose last branch takes
// whatever is left as a date.
template<class Record>
using Field = std::variant<QString Record::*, bool Record::*, qint16 Record::*, double Record::*, QDateTime Record::*>;

// One table entry; a new setting needs its member in the record and an entry like this, and then
// takes part in both clearing and reading.
template<class Record>
struct Column
{
    // Only points at its characters and does not own them, so it must be given a string literal or
    // other text that outlives the table.
    QLatin1String name;
    Field<Record> field;
    // An entry that says nothing is cleared; keeping has to be asked for.
    OnLoad onLoad = OnLoad::Clear;
};

using H = HospitalInfoRecord;
using N = NursingSettingsRecord;

// Name and member need not agree: clientname goes into ClientCode. Among the kept entries are
// three flags, Bygeneric, OREditSchedProcedure and OR_AllowEditScheduleDateTime, so a True from an
// earlier load survives a Null in the new row.
const QList<Column<H>> &hospitalColumns()
{
    // Built once, on the first call, and alive until the program ends, so the returned reference
    // stays valid.
    static const QList<Column<H>> columns = {
        {QLatin1String("Company"), &H::Company, OnLoad::Keep},
        {QLatin1String("Address1"), &H::Address1, OnLoad::Keep},
        {QLatin1String("Bygeneric"), &H::Bygeneric, OnLoad::Keep},
        {QLatin1String("MTSServerName"), &H::MTSServerName, OnLoad::Keep},
        {QLatin1String("IsNursePrint"), &H::IsNursePrint},
        {QLatin1String("PhoneNum"), &H::PhoneNum, OnLoad::Keep},
        {QLatin1String("clientname"), &H::ClientCode, OnLoad::Keep},
        {QLatin1String("IsLBDirectCharging"), &H::IsLBDirectCharging},
        {QLatin1String("IsXRDirectCharging"), &H::IsXRDirectCharging},
        {QLatin1String("IsUSDirectCharging"), &H::IsUSDirectCharging},
        {QLatin1String("IsCTDirectCharging"), &H::IsCTDirectCharging},
        {QLatin1String("IsHSDirectCharging"), &H::IsHSDirectCharging},
        {QLatin1String("IsShowAmount"), &H::IsShowAmount},
        {QLatin1String("IsPrintChargeSlip"), &H::IsPrintChargeSlip},
        {QLatin1String("IsCutoffClearance"), &H::IsCutoffClearance},
        {QLatin1String("CutoffClearanceTime"), &H::CutoffClearanceTime, OnLoad::Keep},
        {QLatin1String("IsValidateRoomTransfer"), &H::IsValidateRoomTransfer},
        {QLatin1String("IsShowBillClaimSlip"), &H::IsShowBillClaimSlip},
        {QLatin1String("IsAllowRoomTransferWithPendingRequest"), &H::IsAllowRoomTransferWithPendingRequest},
        {QLatin1String("IsAllowBillingCheckListEntry"), &H::IsAllowBillingCheckListEntry},
        {QLatin1String("IsAllowZeroAmountForORProcedures"), &H::IsAllowZeroAmountForORProcedures},
        {QLatin1String("IsAllowORPostChargesIfCashBasis"), &H::IsAllowORPostChargesIfCashBasis},
        {QLatin1String("IsAllowSupervisorCodeForCancellationOfCharges"), &H::IsAllowSupervisorCodeForCancellationOfCharges},
        {QLatin1String("IsAllowPostReturnMedicinesInOR"), &H::IsAllowPostReturnMedicinesInOR},
        {QLatin1String("IsAllowClinicalAssessmentWithoutValidation"), &H::IsAllowClinicalAssessmentWithoutValidation},
        {QLatin1String("IsAllowEntryOfReasonForCancellation"), &H::IsAllowEntryOfReasonForCancellation},
        {QLatin1String("IsAllowByPassClinicalDepartmentCashBasis"), &H::IsAllowByPassClinicalDepartmentCashBasis},
        {QLatin1String("PSIOxygenComputationType"), &H::PSIOxygenComputationType},
        {QLatin1String("isallowopenclosetank"), &H::isallowopenclosetank},
        {QLatin1String("isstat"), &H::isstat},
        {QLatin1String("CashStatRate"), &H::CashStatRate, OnLoad::Keep},
        {QLatin1String("chargeStatRate"), &H::chargeStatRate, OnLoad::Keep},
        {QLatin1String("AllowZeroOnHand"), &H::AllowZeroOnHand},
        {QLatin1String("isORTechPrint"), &H::isORTechPrint},
        {QLatin1String("isListCost"), &H::isListCost},
        {QLatin1String("IsCompanyPrice"), &H::IsCompanyPrice},
        {QLatin1String("IsAllowEditAmount"), &H::IsAllowEditAmount},
        {QLatin1String("IsAllowTaggingORPrc"), &H::IsAllowTaggingORPrc},
        {QLatin1String("IsShowMarkUp"), &H::IsShowMarkUp},
        {QLatin1String("IsAllowOREntry"), &H::IsAllowOREntry},
        {QLatin1String("IsAntiBiotic"), &H::IsAntiBiotic},
        {QLatin1String("isAllowLowerUnitPrice"), &H::isAllowLowerUnitPrice},
        {QLatin1String("blnRequireRadioReason"), &H::blnRequireRadioReason},
        {QLatin1String("HighAlert"), &H::HighAlert},
        {QLatin1String("IsAllowOPDShowLabSpecimen"), &H::IsAllowOPDShowLabSpecimen},
        {QLatin1String("OREditSchedProcedure"), &H::OREditSchedProcedure, OnLoad::Keep},
        {QLatin1String("OR_AllowEditScheduleDateTime"), &H::OR_AllowEditScheduleDateTime, OnLoad::Keep},
        {QLatin1String("VSAllowINC"), &H::VSAllowINC},
    };
    return columns;
}

// No entry here is kept, so after a failed read these fields stand at their empty values and not
// at those of the previous load.
const QList<Column<N>> &nursingColumns()
{
    static const QList<Column<N>> columns = {
        {QLatin1String("ORNoPreprinted"), &N::ORNoPreprinted},
        {QLatin1String("ValidateUnusedMedClearance"), &N::ValidateUnusedMedClearance},
        {QLatin1String("isRequireAdmittingDiagnosis"), &N::isRequireAdmittingDiagnosis},
        {QLatin1String("AllowAfterTimeRate"), &N::AllowAfterTimeRate},
        {QLatin1String("ORAfterTime"), &N::ORAfterTime},
        {QLatin1String("ORAfterTimeRate"), &N::ORAfterTimeRate},
        {QLatin1String("AutoORMarkUp"), &N::AutoORMarkUp},
        {QLatin1String("AfterTimeStatHours"), &N::AfterTimeStatHours},
        {QLatin1String("SecProcPercentDiscount"), &N::SecProcPercentDiscount},
        {QLatin1String("ORProceduresAllSection"), &N::ORProceduresAllSection},
        {QLatin1String("ShowPrecautions"), &N::ShowPrecautions},
        {QLatin1String("ORCategoryAuto"), &N::ORCategoryAuto},
        {QLatin1String("NoRequestingAfterFinalNotice"), &N::NoRequestingAfterFinalNotice},
        {QLatin1String("PrintPHCSRequest"), &N::PrintPHCSRequest},
        {QLatin1String("AppendDrugDescCharge"), &N::AppendDrugDescCharge},
        {QLatin1String("AssessmentMaxItems"), &N::AssessmentMaxItems},
        {QLatin1String("ORHidePatientClass"), &N::ORHidePatientClass},
        {QLatin1String("EditVSByAuthor"), &N::EditVSByAuthor},
        {QLatin1String("AllowEditDeleteVitalSigns"), &N::AllowEditDeleteVitalSigns},
    };
    return columns;
}

// An empty result tells read to leave the field alone. The branches are chosen at compile time
// because they return different types. Text is tested for Null first, so that a Null cannot
// overwrite a kept Company with an empty string.
template<class T>
std::optional<T> converted(const QVariant &v)
{
    if constexpr (std::is_same_v<T, QString>)
        return v.isNull() ? std::nullopt : std::optional<QString>(convert::text(v));
    else if constexpr (std::is_same_v<T, bool>)
        return convert::boolean(v);
    else if constexpr (std::is_same_v<T, qint16>)
        return convert::integer16(v);
    else if constexpr (std::is_same_v<T, double>)
        return convert::number(v);
    else
        return convert::dateTime(v);
}

// Must run before read: it is what gives a cleared field its value when the row has none.
template<class Record>
void clear(Record &record, const QList<Column<Record>> &columns)
{
    for (const Column<Record> &column : columns) {
        if (column.onLoad == OnLoad::Keep)
            continue;
        // The lambda is compiled for each member type, and the empty braces give that type's own
        // empty value: False, 0, empty text or a null date.
        std::visit([&record](auto member) { record.*member = {}; }, column.field);
    }
}

// Each column on its own: one that is missing, Null or does not convert leaves its field alone.
template<class Record>
void read(const db::ResultSet &row, Record &record, const QList<Column<Record>> &columns)
{
    for (const Column<Record> &column : columns) {
        // The queries select every column, so the table of the database decides which are there;
        // asking by name first lets an absent one be passed over.
        if (!row.hasColumn(column.name))
            continue;
        const QVariant v = row.value(column.name);
        // Visiting recovers the member's real type, from which T and so the matching conversion
        // follow.
        std::visit(
            [&record, &v](auto member) {
                using T = std::remove_reference_t<decltype(record.*member)>;
                // This tests whether there is a value, not what it is: a stored 0 for CashStatRate
                // replaces an earlier 1.5, while a Null leaves the 1.5 standing.
                if (const std::optional<T> value = converted<T>(v))
                    record.*member = *value;
            },
            column.field);
    }
}

// The first row by primary key, as a read without order would give it on the hospital's server.
template<class Record>
void readFirstRow(const QString &sql, Record &record, const QList<Column<Record>> &columns)
{
    // The connection is fetched here, inside the caller's try block, so failing to get one is
    // handled like a failing query.
    db::ResultSet rs = connection().query(sql);
    // A table without rows is no error; the record simply stays as clear left it.
    if (rs.next())
        read(rs, record, columns);
}

} // namespace

void LoadHospitalSettings()
{
    Session &s = session();
    // Cleared outside the try blocks and ahead of both queries, so a flag that was True before
    // does not linger when the database cannot be read.
    clear(s.HospitalInfo, hospitalColumns());
    clear(s.NursingSettings, nursingColumns());
    // Configuration never stops the station: whatever fails leaves the fields as far as they were filled.
    try {
        readFirstRow(QStringLiteral("SELECT * FROM PATIENT_DATA..tbHospitalInfo ORDER BY HospitalInfoID"),
                     s.HospitalInfo, hospitalColumns());
    } catch (const std::exception &) {
    }
    // A block of its own: with a shared one, a failure on the hospital row would also skip the
    // nursing settings.
    try {
        readFirstRow(QStringLiteral("SELECT * FROM STATION..tbNursing_Settings ORDER BY NursingSettingsID"),
                     s.NursingSettings, nursingColumns());
    } catch (const std::exception &) {
    }
    // Reached whatever became of the two reads above.
    try {
        s.SystemSettings.LoadParameters();
    } catch (const std::exception &) {
    }
}

} // namespace core
