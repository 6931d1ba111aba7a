/*
 * Turns a code typed in the Item Code column into a doctor's charge line. The doctor is looked up
 * and written to the line first, then the fee comes by one of two roads: the rate for the
 * patient's class, or a pick from the doctor's own list in a dialog. Accept is returned once a
 * price is on the line; each refusal returns Stop. The order matters, because the fee steps read
 * the item code, the description and the editor's text that the look-up has just written.
 */
#include "DoctorFeeEntry.h"

#include "AccountRules.h"
#include "ChargeLookups.h"
#include "ClientCodes.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "NumberText.h"
#include "PatientContext.h"
#include "ProcessState.h"
#include "ServiceEntry.h"
#include "Session.h"
#include "SharedComponents.h"
#include "ChargeEntryScreen.h"
#include "frmDoctorsFee.h"

#include <QLineEdit>
#include <stdexcept>

namespace charges {

// The entry window is the QObject parent and deletes this object; the screen and its grid are held
// by reference and not owned.
DoctorFeeEntry::DoctorFeeEntry(ChargeEntryScreen &screen)
    : QObject(&screen.entryWindow())
    , m_screen(screen)
    , m_entry(screen.entryGrid())
{
    setObjectName(QStringLiteral("DoctorFeeEntry"));
}

EntryResult DoctorFeeEntry::EnterDoctorFee(int row, const QString &typed)
{
    // The callback captures `row` and `typed` by reference, so it may run only while this call
    // lasts.
    return runItemEntry(&m_screen.entryWindow(), m_entry, row, [&] { return enter(row, typed); });
}

EntryResult DoctorFeeEntry::enter(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    QLineEdit &editor = *grid.editor();
    const QString admission = m_screen.entryHeaderText("txtId");
    components::clsCodeSearch *search = &core::codeSearch();
    // An unknown doctor stops here, before a cell of the line is touched.
    if (!search->SearchListing(typed, components::Doctors))
        return EntryResult::Stop;
    const components::DoctorItem doctor = search->DoctorRecord();
    // From here on the editor holds the code found, not what was typed; the restriction check and
    // the fee list both take the doctor's code from it.
    editor.setText(doctor.ResultCode);
    grid.setTextMatrix(row, ItemCodeColumn, doctor.ResultCode);
    grid.setTextMatrix(row, DescriptionColumn, doctor.Lastname.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed());
    grid.setTextMatrix(row, QuantityColumn, QStringLiteral("1"));
    const QString department = grid.TextMatrix(row, DeptCodeColumn).trimmed();
    QWidget *window = &m_screen.entryWindow();
    const bool receivable = m_screen.itemRules() == ChargeEntryScreen::ItemRules::Receivable;
    // The tests run from left to right, so the admission's cash basis is looked up only for this
    // client and outside the receivable update.
    if (!receivable && core::ClientCodes::IsClient(core::ClientCodes::WYR) && core::IsORCashBasis(admission)
        && IsCashBasisRestricted(window, editor.text(), department))
        return EntryResult::Stop;

    const QString item = grid.TextMatrix(row, ItemCodeColumn).trimmed();
    // The class rate is used only when both conditions hold; a doctor for whom HasDoctorBill is
    // true, or a session that does not show amounts, goes to the fee list below.
    if (!core::HasDoctorBill(item) && core::session().HospitalInfo.IsShowAmount) {
        // Both look-ups run whichever class the patient's registration takes.
        const QString opdRate = core::GetOPDRateType(admission);
        const QString roomClass = core::GetRoomClassification(m_screen.entryHeaderText("txtRoom"));
        const QString rateClass = core::IsOutpatientId(admission.trimmed()) ? opdRate : roomClass;
        const QString fee = core::PlainNumber(core::GetDoctorRate(item, rateClass));
        grid.setTextMatrix(row, UnitPriceColumn, fee);
        // The quantity was set to 1 above, so the amount equals the unit price.
        grid.setTextMatrix(row, AmountColumn, fee);
        if (receivable)
            grid.setTextMatrix(row, BasePriceColumn, fee);
        return EntryResult::Accept;
    }

    const std::optional<double> picked =
        PickDoctorFee(window, m_entry, row, editor.text(),
                      receivable ? QStringLiteral("No Record(s) found in the Doctor's Fee table! ")
                                 : QStringLiteral("No record(s) found in the Doctor's Fee table! "));
    // Nothing comes back both for a doctor without fees and for a closed dialog; PickDoctorFee has
    // already put the line in order for either case.
    if (!picked)
        return EntryResult::Stop;
    const QString fee = core::PlainNumber(*picked);
    grid.setTextMatrix(row, UnitPriceColumn, fee);
    grid.setTextMatrix(row, AmountColumn, fee);
    grid.setTextMatrix(row, BasePriceColumn, fee);
    return EntryResult::Accept;
}

std::optional<double> PickDoctorFee(QWidget *window, ChargeEntryGrid &entry, int row, const QString &doctorCode,
                                    const QString &noFees)
{
    controls::FlexGrid &grid = entry.grid();
    frmDoctorsFee fees(window);
    fees.setDoctorCode(doctorCode);
    fees.setDoctorName(grid.TextMatrix(row, DescriptionColumn));
    // The doctor's code must be set before the search, which decides whether there is a list to
    // show at all.
    if (!fees.SearchRecord()) {
        ui::showMessage(window, noFees + QStringLiteral("\r\n") + QStringLiteral("Please contact EDP for further assistance."),
                        QStringLiteral("Notification"), ui::Icon::Critical);
        entry.BlankLine(row);
        grid.editor()->clear();
        // The column is moved before EnterCell, which takes no cell of its own and works on the
        // grid's current one.
        grid.setCol(DeptCodeColumn);
        entry.EnterCell();
        return std::nullopt;
    }
    ui::execModal(fees);
    // Closed without a pick: no fee is charged, and the doctor stays on the line to pick again.
    if (!fees.FeePicked())
        return std::nullopt;
    return fees.SelectedDoctorFee();
}

} // namespace charges
