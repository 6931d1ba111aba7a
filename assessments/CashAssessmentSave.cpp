/*
 * Writes one assessment, with its lines, oxygen readings and package items, under a single number
 * in one transaction. The caller picks a SlipNumberShape, which names the series to draw from and
 * how the drawn value becomes text; saveCashAssessment then checks the lines, tests the users,
 * draws the number and writes. The whole transaction body can run again after a conflict, so it
 * builds its result afresh each time.
 */
#include "CashAssessmentSave.h"

#include "AssessmentPackageItems.h"
#include "Connection.h"
#include "LineValues.h"
#include "Transaction.h"
#include "assessment_queries.h"
#include "posting_queries.h"

#include <QLocale>

namespace assessments {

using namespace charges;

SlipNumberShape cashAssessmentShape(const QString &cslipFormat, bool fifteenFormat, const QString &birFormat)
{
    // This test comes first, so an empty cslipFormat gives the plain "OR" shape even when
    // fifteenFormat is set.
    if (cslipFormat.isEmpty())
        return {ChargeSlipSeries::AssessNum, QStringLiteral("OR"), QString(), QString()};
    // Here birFormat shapes the number and cslipFormat is not used beyond having been non-empty.
    if (fifteenFormat)
        return {ChargeSlipSeries::IChargeSlip, QStringLiteral("OC2"), birFormat, QString()};
    return {ChargeSlipSeries::AssessNum, QStringLiteral("OR"), cslipFormat, QString()};
}

SlipNumberShape walkInAssessmentShape()
{
    return {ChargeSlipSeries::ChargeSlip, QStringLiteral("C"), QString(), QStringLiteral("O")};
}

bool hasOxygenReading(const ChargeLine &line)
{
    // Both conditions are needed: department " OX " with the value "1" counts, while "OX" with "0"
    // does not, nor does another department with "1".
    return line.DeptCode.trimmed() == u"OX" && cellNumber(line.IsPSIOxygen.trimmed()) > 0;
}

std::optional<SavedCashAssessment> saveCashAssessment(db::Connection &connection, const CashAssessmentSave &save)
{
    if (save.Lines.isEmpty())
        return std::nullopt;
    // A line the screen should have refused stops the save before anything is written.
    for (const ChargeLine &line : save.Lines)
        core::CheckedLineValues(line.Quantity, line.Amount, core::LineName(line.Description, line.ItemCode));
    const QString transDate = QLocale::c().toString(save.ServerDate, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    return db::retryOnConflict(connection, [&]() -> std::optional<SavedCashAssessment> {
        // The lines' items are named and the clock read once for the whole save.
        db::OneAction action(connection);
        db::Transaction tx(connection, db::Isolation::Default, db::Steps::AllOrNothing);
        // Tested inside the transaction, before a number is drawn, so a refusal uses up none and a
        // retry tests the right again.
        if (save.SignedIn)
            core::RequireRight(connection, *save.SignedIn);
        core::RequireStationUser(connection, save.ValidatedUserID);
        const std::optional<qint64> value = drawChargeSlipSeries(connection, save.Shape.series);
        if (!value)
            return std::nullopt;
        // Local to the attempt, so a retry cannot carry over the number of an attempt that was
        // given up.
        SavedCashAssessment saved;
        saved.AssessmentNumber = save.Shape.text(*value);
        for (const ChargeLine &line : save.Lines) {
            appendAssessmentEntry(connection, {save.HospNum, save.IdNum, save.PatientName, transDate, line.ItemCode,
                                               line.Quantity, saved.AssessmentNumber, line.Amount, save.ValidatedUserID,
                                               line.DeptCode, save.RequestingDoctorCode, save.RequestingDoctorName,
                                               save.WithRemarks, line.MarkUp, line.PackageID});
            if (hasOxygenReading(line))
                saveOxygenMonitoring(connection, {save.IdNum.trimmed(), saved.AssessmentNumber, line.ItemCode.trimmed(),
                                                  cellNumber(line.InitialReading.trimmed()),
                                                  cellNumber(line.LastReading.trimmed()), line.Quantity.trimmed(),
                                                  line.Amount.trimmed(), line.Tank.trimmed(), save.ValidatedUserID});
        }
        // Once per assessment, after all its lines, under the same number.
        SavePackageItems(connection, {save.HospNum, save.IdNum, save.PatientName}, save.ServerDate,
                         saved.AssessmentNumber, save.ValidatedUserID, save.PackageItems);
        // If the commit goes unanswered, the look-up asks for this admission, number and user
        // together, trimmed, on the connection it is handed.
        saved.Commit = db::commitOrLookUp(tx, connection, [&](db::Connection &c) {
            return assessmentLinesStand(c, save.IdNum.trimmed(), saved.AssessmentNumber, save.ValidatedUserID.trimmed());
        });
        return saved;
    });
}

} // namespace assessments
