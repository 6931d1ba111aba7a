/*
 * Turns the complete lines of a request grid into log book entries and saves them as one unit.
 * completeLines collects the lines, SendWardRequests checks and writes them in a transaction, and
 * ReportCommitOutcome tells the user how the commit ended. The request number returned for each
 * log book entry links its bypass note to it and later serves to find out whether a doubtful
 * commit went through.
 */
#include "WardRequestSave.h"

#include "ChargeEntryGrid.h"
#include "ChargeLine.h"
#include "Connection.h"
#include "EntryGridPolicy.h"
#include "LineValues.h"
#include "FlexGrid.h"
#include "RequestEntryGridPolicy.h"
#include "MessageBox.h"
#include "ScreenRights.h"
#include "Transaction.h"

#include <QWidget>
#include "ward_request_queries.h"

#include <QLocale>

namespace ward_requests {

namespace {

// The leading blank separates the note from the supervisor's remarks, which are trimmed before it
// is added.
const QString BypassNote = QStringLiteral(" Note: By pass Cash Basis Condition For STAT Request.");

// The log book's 23 values of one line; the cells go as they stand.
QVariantList logBookValues(const WardRequestSave &save, const WardRequestLine &line, const QString &when)
{
    return {save.HospNum,
            save.IdNum,
            save.InOut,
            line.Code,
            line.Amount,
            line.Quantity,
            line.Dosage,
            QStringLiteral(" "),
            when,
            save.RevenueID,
            save.RequestingDoctorCode,
            QStringLiteral(" "),
            save.ValidatedUserID,
            line.Remarks,
            line.Description,
            save.StationCode,
            line.Stat,
            line.Generic.trimmed(),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            0,
            save.RequestingDoctorName};
}

// Amount and Quantity go as numbers here, while the log book takes them as text.
QVariantList bypassValues(const WardRequestSave &save, const WardRequestLine &line, const QString &requestNum)
{
    return {save.IdNum.trimmed(),
            save.RevenueID,
            line.Code.trimmed(),
            charges::cellNumber(line.Amount.trimmed()),
            save.SupervisorID.trimmed(),
            charges::cellNumber(line.Quantity.trimmed()),
            requestNum.trimmed(),
            save.ValidationRemarks.trimmed() + BypassNote};
}

} // namespace

// Incomplete lines are skipped without a message, so a caller that must refuse them has to check
// first.
QList<WardRequestLine> completeLines(const charges::ChargeEntryGrid &entry)
{
    const controls::FlexGrid &grid = entry.grid();
    const RequestEntryGridPolicy &policy = requestPolicy(entry);
    QList<WardRequestLine> lines;
    for (int row = 1; row < grid.Rows(); ++row) {
        if (!entry.policy().isRowComplete(entry, row))
            continue;
        // The values follow the field order of WardRequestLine. A grid without a generic column
        // sends "0" for the flag.
        lines.append({grid.TextMatrix(row, CodeColumn), grid.TextMatrix(row, ItemDescriptionColumn),
                      grid.TextMatrix(row, DosageColumn), grid.TextMatrix(row, RequestQuantityColumn),
                      grid.TextMatrix(row, RequestAmountColumn), grid.TextMatrix(row, RemarksColumn),
                      policy.genericColumn() < 0 ? QStringLiteral("0") : grid.TextMatrix(row, policy.genericColumn()),
                      policy.statColumn() < 0 ? QString() : grid.TextMatrix(row, policy.statColumn())});
    }
    return lines;
}

// Any revenue other than "PH" asks for the central-supply right.
const core::ScreenRight &requestingRight(const QString &revenue)
{
    return revenue.trimmed() == u"PH" ? core::rights::RequestMedicines : core::rights::RequestCentralSupplies;
}

SentWardRequests SendWardRequests(db::Connection &connection, const WardRequestSave &save)
{
    // A line the screen should have refused stops the save before anything is written.
    for (const WardRequestLine &line : save.Lines)
        core::CheckedLineValues(line.Quantity, line.Amount, core::LineName(line.Description, line.Code));
    // A conflict runs the whole block again, so whatever belongs to one attempt is created inside
    // it.
    return db::retryOnConflict(connection, [&] {
        // One time stamps every line, in the log book too.
        db::OneAction action(connection);
        db::Transaction tx(connection, db::Isolation::Default, db::Steps::AllOrNothing);
        // The rights are checked again on each attempt, for three separate users: the one signed
        // in, the one validated and the supervisor.
        core::RequireRight(connection, save.SignedInUserID, requestingRight(save.RevenueID));
        core::RequireStationUser(connection, save.ValidatedUserID);
        core::RequireSupervisor(connection, save.SupervisorID);
        // Declared inside the block so that a repeated attempt does not keep request numbers from
        // the one before.
        SentWardRequests sent;
        sent.RequestDate = connection.serverNow();
        // The C locale keeps the text the same on every workstation: 14:05:09 is written as
        // "02:05:09 PM".
        const QString when = QLocale::c().toString(sent.RequestDate, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
        // A supervisor ID of blanks only counts as no approval, and no bypass notes are written.
        const bool approved = !save.SupervisorID.trimmed().isEmpty();
        for (const WardRequestLine &line : save.Lines) {
            const QString number = appendNurseLogBook(connection, logBookValues(save, line, when));
            sent.RequestNums.append(number);
            if (approved)
                appendBypassNote(connection, bypassValues(save, line, number));
        }
        // When the commit's result is in doubt, finding the first request is enough, because the
        // transaction saves all lines or none. With no lines there is nothing to find and the
        // answer is false.
        sent.Commit = db::commitOrLookUp(tx, connection, [&](db::Connection &c) {
            return !sent.RequestNums.isEmpty() && requestStands(c, sent.RequestNums.first());
        });
        return sent;
    });
}

// True lets the caller go on as saved; false means that the requests were not saved or that this
// is not known.
bool ReportCommitOutcome(QWidget *parent, const db::CommitResult &commit, QWidget &saveButton)
{
    const QString notification = QStringLiteral("Notification");
    switch (commit.outcome) {
    // The Save button is left as it is here, since nothing was stored and the same lines can be
    // sent again.
    case db::CommitOutcome::RolledBack:
        ui::showMessage(parent, QStringLiteral("The connection to the database was lost while saving. The requests were "
                                               "not saved; please save them again."),
                        notification, ui::Icon::Warning);
        return false;
    case db::CommitOutcome::Unknown:
        // Disabled before the message appears, because a second save could enter the same requests
        // twice.
        saveButton.setEnabled(false);
        ui::showMessage(parent, QStringLiteral("The connection to the database was lost while saving, and whether the "
                                               "requests were saved could not be checked. Please look at the list of "
                                               "pending requests before requesting them again."),
                        notification, ui::Icon::Critical);
        return false;
    case db::CommitOutcome::Committed:
        // An ordinary commit passes without a message; only one confirmed by looking it up is
        // mentioned.
        if (commit.lookedUp)
            ui::showMessage(parent, QStringLiteral("The connection to the database was lost while saving; the requests "
                                                   "were found saved."),
                            notification, ui::Icon::Information);
        break;
    }
    return true;
}

} // namespace ward_requests
