#pragma once

#include "ChargeEntryGrid.h"
#include "ward_request_queries.h"

#include <QObject>
#include <QString>
#include <optional>
#include <utility>

namespace components {
class clsDrugItem;
}

namespace ward_requests {

class frmPHEntry;

// The drug component's item, as the main window started it; throws when it is not started.
components::clsDrugItem &PharmacyDrugCatalog();
// The hospital's pharmacy pick list (generics or items) opened on `typed`: the chosen code, "" for none.
QString PickPharmacyDrug(const QString &typed);
// The line asks for the generic medicine the drug component found last, under the editor's code, at no
// price.
void WriteGenericLine(charges::ChargeEntryGrid &entry, int row);

// The Enter of each column of the pharmacy request grid: the medicine found by code, by pick list or
// as a generic request along one of six paths, its checks, its price and default dosage; the dosage,
// quantity, remarks and STAT of a line, each with its stock and value tests. A failing look-up or read
// is said in the common error box by the grid, and the line keeps what was written of it.
class PharmacyItemEntry : public QObject
{
    Q_OBJECT

public:
    explicit PharmacyItemEntry(frmPHEntry &screen);

    charges::EntryResult EnterCode(int row, const QString &typed);
    charges::EntryResult EnterDosage(int row, const QString &typed);
    charges::EntryResult EnterQuantity(int row, const QString &typed);
    charges::EntryResult EnterStat(int row, const QString &typed);

    // True (after its notice) when medicines issued earlier are still to be given; refreshes the
    // admission's list of medicines first. Only while the hospital asks for it.
    bool CheckUnadministeredMeds(const QString &itemCode);
    // The high-alert and refrigerated notice of the item in the entry box, in the chart's notice window.
    void ShowHighAlertNotice();
    void ShowZPackageNotice();
    bool HasAntibioticClass(const QString &itemCode);
    // True when someone other than the patient carries the in-patient admission's account.
    bool IsCompanyAccount(const QString &idNum);

private:
    enum class Path { GenericByCode, ItemByCodeByGeneric, ItemByCode, GenericByPick, ItemByPickByGeneric, ItemByPick };

    charges::EntryResult runPath(Path path, int row);
    QString itemPrice();
    void writeItemCells(int row);
    void writeGenericCells(int row);
    void showAntibioticNotice(const QString &itemCode);
    // The item and its class as HasAntibioticClass read them last.
    std::optional<std::pair<QString, AntibioticClass>> m_antibiotic;
    // The stock of the line's own item, found again; nothing for a generic line or while stock is not tested.
    std::optional<double> lineStock(int row);
    QString pickFromList();
    QString idNum() const;
    void inform(const QString &text, const QString &title = QStringLiteral("Notification"));

    frmPHEntry &m_screen;
    charges::ChargeEntryGrid &m_entry;
};

} // namespace ward_requests
