/*
 * Takes the receivable screen's entry grid through its checks, posts the complete lines as one
 * charge slip and then brings the screen up to date. Control runs one way: checks, transaction
 * user, filling the save from the screen and the session, posting, reset, and last the print and
 * the refreshes. Each step before the posting can end the save with the grid untouched. The slip
 * number links the two halves: it stays empty when nothing was posted, and then nothing is
 * printed.
 */
#include "LateChargesSave.h"

#include "ChargeEntryGrid.h"
#include "ChargeLookups.h"
#include "ChargeSlipPrint.h"
#include "ChargeSlipSave.h"
#include "ClientCodes.h"
#include "EntryLineChecks.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "NumberedSave.h"
#include "PatientContext.h"
#include "PatientLookups.h"
#include "PostCharges.h"
#include "ReportEngine.h"
#include "ServiceEntry.h"
#include "Session.h"
#include "ScreenRights.h"
#include "TransactionUserValidation.h"
#include "frmRecievable.h"
#include "modGlobals.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>

namespace receivables {

using namespace charges;

namespace {

const QString Notification = QStringLiteral("Notification");

void say(frmRecievable &screen, const QString &text, ui::Icon icon = ui::Icon::Information)
{
    ui::showMessage(&screen, text, Notification, icon);
}

// The slip of the save just made, on the hospital's charge-slip form.
void printSlip(frmRecievable &screen, const QString &slip)
{
    // Runs after the entry has been reset and still reads the patient's fields from the screen, so
    // the reset must leave the header as it is.
    const core::Session &s = core::session();
    if (!s.HospitalInfo.IsPrintChargeSlip)
        return;
    ChargeSlipHeader h = headerSlipFields(screen);
    h.SlipNumber = slip;
    h.Membership = s.RecvMembership;
    h.AccountHolder = s.RecvAccountHolder;
    h.ADMType = s.RecvADMType;
    h.Date = QLocale::c().toString(s.ServerDate, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    // This screen asks for no requesting doctor, so none is printed.
    h.UserID = s.ValidatedUserID;
    h.UserName = s.ValidatedUserName;
    // The report is loaded with its parameters before it is shown; ShowReport is not told which
    // report is meant.
    reports::LoadReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\Charge_Slip_New.RPT"),
                        chargeSlipParameters(h));
    reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("Print ChargeSlip"), reports::Output::Viewer);
}

} // namespace

// The tests stop at the first refusal, so the user sees one message at a time. The patient's
// refusal comes before any look at the lines.
bool CheckLateChargesBeforeSave(frmRecievable &screen)
{
    ChargeEntryGrid &entry = screen.entryGrid();
    controls::FlexGrid &grid = entry.grid();
    if (screen.isEntryRefused()) {
        say(screen, QStringLiteral("Sorry, receivable update for Inpatients and ER patients is disabled.")
                        + QStringLiteral("\r\n\r\n") + QStringLiteral("Please contact your IT department."));
        return false;
    }
    if (!checkEntryLines(&screen, entry,
                         {QStringLiteral("Can't save blank data. Please enter charges first."),
                          QStringLiteral("Can't save a blank data. Please enter charges first.")}))
        return false;
    if (HasDuplicateChargeLines(grid)) {
        say(screen, QStringLiteral("Please double-check list for duplicate items."));
        return false;
    }
    // Zero amounts are refused only while NotifyZeroAmount is on; otherwise they go on to the
    // dosage test.
    if (core::session().SystemSettings.NotifyZeroAmount() && entry.HasZeroAmountLine()) {
        say(screen, QStringLiteral("Please check items with zero amount."));
        return false;
    }
    // Every line's dosage is tested before anything is posted, so that a refusal leaves nothing posted.
    for (int row = 1; row < grid.Rows(); ++row) {
        const ChargeLine line = entry.line(row);
        // Incomplete lines are passed over because they are not posted either: the save takes its
        // lines from completeEntryLines.
        if (entry.IsLineComplete(row) && core::IsPharmacyRevenue(line.DeptCode) && line.DosageID.isEmpty()) {
            say(screen, QStringLiteral("DOSAGE ID for ") + line.Description.trimmed()
                            + QStringLiteral(" is empty. The system can't process the specified item."),
                ui::Icon::Critical);
            return false;
        }
    }
    // Asked last, so that the user confirms only a list that has passed the other tests.
    return confirmEnteredItems(&screen);
}

void SaveLateCharges(frmRecievable &screen)
{
    if (!CheckLateChargesBeforeSave(screen))
        return;
    if (!core::askTransactionUser(&screen,
                                  QStringLiteral("Selected charge(s) will not be saved. ") + QStringLiteral("\n")
                                      + QStringLiteral("Are you sure you want to save these Charge(s)?"),
                                  QStringLiteral("Confirmation"), ui::Icon::Information))
        return;
    core::Session &s = core::session();
    // Must come before ServerDate is read below. As s is a reference, the save and the printed
    // slip both take the date as it stands in the session after this call.
    core::GetServerDate();

    const QString idNum = screen.entryHeaderText("txtId");
    ChargeSlipSave save;
    save.HospNum = screen.entryHeaderText("txtPno");
    save.IdNum = idNum;
    save.Room = screen.entryHeaderText("txtRoom");
    save.ChargingStation = QStringLiteral("OR");
    // The blanks are trimmed for this test only; the save keeps the ID as the screen gives it.
    save.InOut = core::IsOutpatientId(idNum.trimmed()) ? QStringLiteral("O") : QStringLiteral("I");
    save.ValidatedUserID = s.ValidatedUserID;
    // No requesting doctor: one blank for the code, nothing for the name.
    save.RequestingDoctorCode = QStringLiteral(" ");
    save.ServerDate = s.ServerDate;
    const core::clsSettings &settings = s.SystemSettings;
    save.Shape = chargeSlipShape(settings.NewCSlipFormat(), settings.FifteenCSlipFormat(), settings.BirCSlipFormat(), idNum);
    save.CashAssessments = settings.FifteenCSlipFormat();
    // Travels with the save, so that the mark is cleared in the transaction that posts the lines
    // and stays when they fail.
    save.ClearsLateCharges = true;
    // The entry right goes with the signed-in employee's code, not with the validated user's ID
    // set above.
    save.SignedIn = core::SignedInRight{s.CurrentUser.EmployeeCode, core::rights::ReceivableEntry};
    const ChargeEntryGrid &entry = screen.entryGrid();
    save.Lines = completeEntryLines(entry);
    save.PackageItems = entry.PackageItems;

    QString slip;
    if (!save.Lines.isEmpty()) {
        // Declared outside the lambda because the slip number is needed after settleNumberedSave
        // returns; the lambda hands on only the number and the commit.
        std::optional<SavedChargeSlip> saved;
        const auto post = [&]() -> std::optional<NumberedSaveResult> {
            saved = saveChargeSlip(core::connection(), save);
            // An empty result is passed on as it is, so settleNumberedSave can tell it from a save
            // that has a number.
            if (!saved)
                return std::nullopt;
            return NumberedSaveResult{saved->SlipNumber, saved->Commit};
        };
        // Off while the save runs, so that a second press cannot post the same lines again. The
        // callback lets settleNumberedSave switch the button, and a finished save turns it on
        // below.
        screen.setSaveEnabled(false);
        if (!settleNumberedSave(&screen, post, ChargeSaveTexts(QStringLiteral("Receivable Update")),
                                [&screen](bool on) { screen.setSaveEnabled(on); }))
            return;
        // Reached only after a settled save, when saved holds a slip.
        slip = saved->SlipNumber;
    }

    // Incomplete lines go with the reset; the patient stays chosen.
    screen.ResetEntry();
    screen.setSaveEnabled(true);
    screen.entryGrid().grid().setFocus();
    // The charges are posted by now, so the print, the list and the next number each run in an
    // attempt of their own, apart from the save.
    if (!slip.isEmpty())
        ui::attempt(&screen, [&screen, &slip] { printSlip(screen, slip); });
    ui::attempt(&screen, [&screen] { screen.LoadPostedCharges(); });
    ui::attempt(&screen, [] { core::ShowNextChargeSlip(); });
}

} // namespace receivables
