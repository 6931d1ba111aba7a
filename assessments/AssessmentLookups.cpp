/*
 * Turns what was typed on an entry line into a catalogue item or a doctor. Both look-ups search
 * through a shared component and put the code found into the grid's editor; the item look-up
 * leaves the rest in the drug component for its caller, while the doctor look-up fills the line's
 * cells itself. A false result means that the line must not go on.
 */
#include "AssessmentLookups.h"

#include "ChargeEntryGrid.h"
#include "ChargeLine.h"
#include "clsCodeSearch.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "ProcessState.h"
#include "Session.h"
#include "SharedComponents.h"

#include <QLineEdit>
#include <stdexcept>

namespace assessments {

using namespace charges;

namespace {

const QString Notification = QStringLiteral("Notification");

} // namespace

// The pointer is tested at each call, so a look-up before the components are started ends in a
// readable error instead of a null dereference.
components::clsListDrugs &drugList()
{
    const auto &list = core::sharedComponents().ChargeDrugList;
    if (!list)
        throw std::runtime_error("The drug list component is not started.");
    return *list;
}

bool lookUpStockItem(QWidget *screen, ChargeEntryGrid &entry, int row, const QString &typed, const QString &location,
                     const QString &idNum, bool refuseInactive)
{
    controls::FlexGrid &grid = entry.grid();
    QLineEdit &editor = *grid.editor();
    const core::Session &s = core::session();
    components::clsDrugItem &drug = drugCatalog();
    // Text that gives no number above 0 goes through the pick list, whose answer replaces it in
    // the editor. A number skips the list, and the search below reads the editor rather than
    // `typed`, so the editor must already hold that number.
    if (cellNumber(typed) <= 0)
        editor.setText(drugList().ShowList(typed, false, location));
    const bool found = s.SystemSettings.InventoryRoomClassRate() ? drug.SearchDrug(editor.text(), location, std::nullopt, idNum)
                                                                 : drug.SearchDrug(editor.text(), location);
    if (!found) {
        ui::showMessage(screen, QStringLiteral("Code does not exist."), Notification, ui::Icon::Information);
        return false;
    }
    if (refuseInactive && drug.Status) {
        ui::showMessage(screen, QStringLiteral("Record is inactive. Please enter an active item."), Notification, ui::Icon::Warning);
        return false;
    }
    // The catalogue's own code goes into the editor before the duplicate test, so the test
    // compares that code and not what the user typed.
    editor.setText(drug.DrugCode);
    if (entry.IsDuplicateLine(editor.text())) {
        ui::showMessage(screen, QStringLiteral("Can't charge the same Medicine/Supply."), Notification, ui::Icon::Information);
        grid.setTextMatrix(row, DescriptionColumn, QString());
        return false;
    }
    // Stock counts only while this setting is on: 0 or less on hand then refuses the item, and 1
    // lets it through.
    if (s.HospitalInfo.AllowZeroOnHand && drug.Invent.StockOnHand <= 0) {
        ui::showMessage(screen, drug.DrugName + QStringLiteral(" has no stocks left. The system can't process the specified item."),
                        Notification, ui::Icon::Critical);
        return false;
    }
    return true;
}

bool lookUpDoctor(ChargeEntryGrid &entry, int row, const QString &typed)
{
    components::clsCodeSearch &search = codeSearch();
    if (!search.SearchListing(typed, components::Doctors))
        return false;
    const components::DoctorItem found = search.DoctorRecord();
    controls::FlexGrid &grid = entry.grid();
    grid.editor()->setText(found.ResultCode);
    grid.setTextMatrix(row, ItemCodeColumn, found.ResultCode);
    // Both names are trimmed before they are joined, so "Cruz " and "Ana " give "Cruz, Ana".
    grid.setTextMatrix(row, DescriptionColumn, found.Lastname.trimmed() + QStringLiteral(", ") + found.FirstName.trimmed());
    return true;
}

} // namespace assessments
