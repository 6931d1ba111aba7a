#pragma once

#include "ProcessState.h"

#include <QString>

class QWidget;

namespace components {
class clsCodeSearch;
class clsDrugItem;
class clsListDrugs;
}

namespace charges {
class ChargeEntryGrid;
}

// The look-up components as the assessment item entries use them, and the medicine or supply look-up
// that the cash and clinical entries share.
namespace assessments {

// The started components; a component not started throws.
using core::codeSearch;
using core::drugCatalog;
components::clsListDrugs &drugList();

// The medicine or supply typed on the line, at the department's location: a number is searched as
// typed, anything else through the pick list first; with InventoryRoomClassRate the admission prices
// it. Refused when not found, inactive (`refuseInactive`), already on another line of the department
// (its description emptied) or, while the hospital tests stock, out of stock. True with the item
// current in the drug component and its code in the editor.
bool lookUpStockItem(QWidget *screen, charges::ChargeEntryGrid &entry, int row, const QString &typed,
                     const QString &location, const QString &idNum, bool refuseInactive);

// The doctor typed on the line, by code or name through the doctors' search: the doctor's code in the
// editor and the item code, the name as the description. False when the search found no doctor.
bool lookUpDoctor(charges::ChargeEntryGrid &entry, int row, const QString &typed);

} // namespace assessments
