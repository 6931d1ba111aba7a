/*
 * Takes the lines typed in the charge grid through a chain of refusals and questions, then posts
 * them as one slip. PostCharges drives it: credit limit, line checks, transaction user and
 * requesting doctor come first, and only then is a ChargeSlipSave filled from the form and the
 * session. settleNumberedSave runs the actual save and reports on it, so the code after it is
 * reached just when the charges stand. Save is off from the transaction user's consent until the
 * outcome is known.
 */
#include "PostCharges.h"

#include "AccountClosed.h"
#include "AccountRules.h"
#include "ChargeEntryGrid.h"
#include "ChargeLookups.h"
#include "ChargeSlipPrint.h"
#include "ChargeSlipSave.h"
#include "ChargesEnteredList.h"
#include "CreditLimit.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "NumberedSave.h"
#include "ServiceEntry.h"
#include "Session.h"
#include "TransactionUserValidation.h"
#include "frmCharge.h"
#include "frmRequestingDoctor.h"
#include "modGlobals.h"

#include <QLineEdit>

namespace charges {

namespace {

const QString Notification = QStringLiteral("Notification");

QList<ChargeLine> gridRows(const frmCharge &form)
{
    // Row 0 of the grid is the header, so reading starts at 1 and list index i holds grid row i +
    // 1. Blank and incomplete rows are included, and callers have to sort them out.
    const ChargeEntryGrid &entry = form.entryGrid();
    QList<ChargeLine> rows;
    for (int row = 1; row < entry.grid().Rows(); ++row)
        rows.append(entry.line(row));
    return rows;
}

void say(frmCharge &form, const QString &text, ui::Icon icon = ui::Icon::Information)
{
    ui::showMessage(&form, text, Notification, icon);
}

void hideEntry(frmCharge &form)
{
    form.entryGrid().grid().closeEditor();
    form.entryGrid().grid().editor()->clear();
}

// A line that the row validation would pass over but that holds an item is not dropped unseen; a
// package item of zero amount is left out when the setting says so.
bool isZeroAmountPackageItem(const ChargeLine &line)
{
    return !line.PackageID.trimmed().isEmpty() && cellNumber(line.Amount) == 0
           && !core::session().SystemSettings.SaveZeroAmtSubItem();
}

} // namespace

NumberedSaveTexts ChargeSaveTexts(const QString &screen)
{
    // Being static, this text outlives the call, so the first callback can use it later without
    // capturing it.
    static const QString Unanswered = QStringLiteral("The database stopped answering while the charges were being saved.");
    return {[](const QString &slip) {
                return Unanswered + QStringLiteral(" Once it answered again, the charges were found posted under charge slip ")
                       + slip + QStringLiteral(".");
            },
            Unanswered + QStringLiteral(" Once it answered again, the charges were found not posted. Please save them again."),
            [screen](const QString &slip) {
                // The number is quoted although it may not stand, because it is what the user has
                // to look for. `screen` is captured by copy, as the callback runs after this
                // function has returned.
                return QStringLiteral("The database stopped answering while the charges were being saved, and it cannot be "
                                      "found out whether they were posted under charge slip ")
                       + slip + QStringLiteral(". Before you post them again, close ") + screen
                       + QStringLiteral(", open it again and look for that slip in the list of charges entered.");
            }};
}

bool HasPackageLines(const QList<ChargeLine> &rows)
{
    // A PackageID of spaces counts as none, and an empty list gives false.
    for (const ChargeLine &row : rows)
        if (!row.PackageID.trimmed().isEmpty())
            return true;
    return false;
}

bool CheckChargesBeforeSave(frmCharge &form)
{
    // The order runs from account-wide refusals to line checks to the final question, so the user
    // is asked to confirm only a grid that passed everything else. Nothing is written here, and
    // each refusal tells the user why, except that a closed account returns without a message of
    // its own.
    core::Session &s = core::session();
    const QString idNum = form.context().headerText("txtId");
    if (core::IsAccountClosed())
        return false;
    if (core::IsDepartmentCleared(idNum, QStringLiteral("OR"))) {
        say(form, QStringLiteral("Patient is already cleared by (OR Department). ")
                      + QStringLiteral("If you have charges to make, please notify the Billing staff")
                      + QStringLiteral(" immediately for further instructions."));
        return false;
    }
    controls::FlexGrid &grid = form.entryGrid().grid();
    const QList<ChargeLine> rows = gridRows(form);
    // Two rows mean the header and a single entry row, which is treated as a blank grid.
    if (grid.Rows() == 2) {
        say(form, QStringLiteral("Can't save a blank data. Please enter charges first."), ui::Icon::Warning);
        grid.setFocus();
        return false;
    }
    bool passed = true;
    // The loop does not stop at the first hit: each line without a quantity is named in its own
    // message before the save is refused.
    for (const ChargeLine &row : rows)
        if (!row.Description.isEmpty() && row.Quantity.isEmpty()) {
            say(form, QStringLiteral("Please enter quantity to request for ") + row.Description + QStringLiteral("."));
            hideEntry(form);
            passed = false;
        }
    if (!passed)
        return false;
    // Catches a grid with several rows that are all blank, which the row count above lets through.
    // The joined text is empty only if no row has a description.
    QString descriptions;
    for (const ChargeLine &row : rows)
        descriptions += row.Description.trimmed();
    if (descriptions.isEmpty()) {
        say(form, QStringLiteral("Can't save blank data. Please enter charges first."), ui::Icon::Warning);
        grid.setFocus();
        return false;
    }
    if (HasDuplicateChargeLines(grid)) {
        say(form, QStringLiteral("Please double-check list for duplicate items."));
        return false;
    }
    // Applies to package items too: with this setting on, a described line of zero amount is
    // refused here, before the later loop could let it be left out.
    if (s.SystemSettings.NotifyZeroAmount())
        for (const ChargeLine &row : rows)
            if (!row.Description.trimmed().isEmpty() && cellNumber(row.Amount) == 0) {
                say(form, QStringLiteral("Please check items with zero amount."));
                return false;
            }
    // Every line is checked before anything is posted, so that a refusal leaves nothing half saved.
    for (const ChargeLine &row : rows)
        if (core::IsPharmacyRevenue(row.DeptCode) && row.DosageID.isEmpty()) {
            // DosageID is compared untrimmed, and the message names the first such line only.
            say(form, QStringLiteral("DOSAGE ID for ") + row.Description.trimmed()
                          + QStringLiteral(" is empty. The system can't process the specified item."),
                ui::Icon::Critical);
            return false;
        }
    // `row` is the grid row that IsLineComplete expects, and the list is one behind: grid row 3 is
    // rows.at(2). An incomplete line passes if it has no item code or is a package item of zero
    // amount that the setting leaves out; PostCharges then skips it when it collects the lines.
    for (int row = 1; row <= int(rows.size()); ++row) {
        const ChargeLine &line = rows.at(row - 1);
        if (!form.entryGrid().IsLineComplete(row) && !line.ItemCode.trimmed().isEmpty()
            && !isZeroAmountPackageItem(line)) {
            say(form, QStringLiteral("Please complete the entry of ") + line.Description.trimmed() + QStringLiteral("."));
            return false;
        }
    }
    return ui::showMessage(&form,
                           QStringLiteral("Please verify that the items entered are true and correct. ")
                               + QStringLiteral("\n\r") + QStringLiteral("Do you want to proceed in saving these charges?"),
                           QStringLiteral("Confirmation"), ui::Icon::Information, QMessageBox::Yes | QMessageBox::No)
           != QMessageBox::No;
}

void PostCharges(frmCharge &form)
{
    // The steps up to the transaction user return without having touched the Save button, so they
    // need no clean-up. From setSaveEnabled(false) on, each normal way out must either switch Save
    // on again or leave it off on purpose.
    core::Session &s = core::session();
    const PostChargesContext &context = form.context();
    const QString idNum = context.headerText("txtId");
    if (!core::CreditLimitAllowsSave(idNum, form.entryGrid().grid(), 1))
        return;
    if (!CheckChargesBeforeSave(form))
        return;
    if (!core::askTransactionUser(&form,
                                  QStringLiteral("Selected charges will not be saved. ") + QStringLiteral("\n")
                                      + QStringLiteral("Are you sure you want to save these charges?"),
                                  QStringLiteral("Confirmation"), ui::Icon::Information))
        return;
    core::GetServerDate();
    // Switched off before the doctor dialog and the save, so that a second press cannot start
    // another posting of the same grid.
    form.setSaveEnabled(false);
    // Emptied first so that the doctor of an earlier slip is not carried over to a slip that asks
    // for none.
    s.RequestingDoctorName.clear();
    s.RequestingDoctorCode.clear();
    if (core::HasORRevenueLine(form.entryGrid().grid())) {
        core::frmRequestingDoctor doctor(&form);
        ui::execModal(doctor);
    }

    // The form and session values are copied into one record, and saveChargeSlip is handed just
    // that and the connection. The doctor fields must be read after the dialog above has closed.
    ChargeSlipSave save;
    save.HospNum = context.headerText("txtPno");
    save.IdNum = idNum;
    save.Room = context.headerText("txtRoom");
    save.ChargingStation = form.chargingStation();
    save.InOut = context.InOut;
    save.ValidatedUserID = s.ValidatedUserID;
    save.RequestingDoctorCode = s.RequestingDoctorCode;
    save.RequestingDoctorName = s.RequestingDoctorName;
    save.ServerDate = s.ServerDate;
    const core::clsSettings &settings = s.SystemSettings;
    save.Shape = chargeSlipShape(settings.NewCSlipFormat(), settings.FifteenCSlipFormat(), settings.BirCSlipFormat(),
                                 idNum);
    save.CashAssessments = settings.FifteenCSlipFormat();
    save.TagSecondOperations = s.NursingSettings.SecProcPercentDiscount > 0;
    save.MealDoctorsEnabled = form.MealDoctorsEnabled();
    save.PackagesApart = settings.OnlyShowPackageCSlip();
    const ChargeEntryGrid &entry = form.entryGrid();
    // Incomplete lines drop out here; the checks have already refused those that hold an item,
    // apart from zero-amount package items.
    for (int row = 1; row < entry.grid().Rows(); ++row)
        if (entry.IsLineComplete(row))
            save.Lines.append(entry.line(row));
    save.PackageItems = entry.PackageItems;
    // Possible when, for example, the grid held nothing but package items of zero amount. No save
    // is started, so only the button has to be restored.
    if (save.Lines.isEmpty()) {
        form.setSaveEnabled(true);
        return;
    }

    std::optional<SavedChargeSlip> saved;
    // settleNumberedSave needs just the number and the commit result. The full result stays in
    // `saved`, which is captured by reference and therefore filled once settling returns true.
    const auto post = [&]() -> std::optional<NumberedSaveResult> {
        saved = saveChargeSlip(core::connection(), save);
        if (!saved)
            return std::nullopt;
        return NumberedSaveResult{saved->SlipNumber, saved->Commit};
    };
    if (!settleNumberedSave(&form, post, ChargeSaveTexts(QStringLiteral("Post Charges")),
                            [&form](bool on) { form.setSaveEnabled(on); }))
        return;
    form.CurrentSlipNumber = saved->SlipNumber;

    form.Form_Load();
    form.entryGrid().grid().setFocus();
    form.setSaveEnabled(true);
    // The charges are already posted at this point, so the slip, the list and the next number are
    // three separate attempts that come after the form is usable again.
    ui::attempt(&form, [&form] { PrintChargeSlip(form); });
    ui::attempt(&form, [&form] { LoadChargesEntered(form); });
    ui::attempt(&form, [] { core::ShowNextChargeSlip(); });
}

} // namespace charges
