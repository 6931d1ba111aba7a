#pragma once

#include <QString>

namespace components {

// What a location holds of the item last found, and its prices there.
struct InventItem
{
    double StockOnHand = 0;
    double SellingPriceIn = 0;
    double SellingPriceOut = 0;
    double averagecost = 0;
};

// The therapeutic class of an item's generic; code "I" marks the classes that slips name.
struct DrugClassification
{
    QString ClassificationCode;
    QString Classification;
};

struct DrugData
{
    QString DrugCode;
    QString DrugName;
    QString Description;
    // True for an inactive item.
    bool Status = false;
    InventItem Invent;
    // Of the item's generic; empty for an item without one.
    QString GenericName;
    DrugClassification Classification;
};

struct GenericData
{
    QString GenericID;
    QString GenericName;
    QString ClassificationName;
};

// One movement of stock to or back from a patient, as AppendStockCard takes it; the numbers in brackets
// are the positions in which the callers' Parts list the values.
struct StockCardPosting
{
    QString HospNum;           // (1)
    QString IDNum;             // (2)
    QString ItemID;            // (3)
    QString TransDate;         // (4) "mm/dd/yyyy hh:mm:ss", with AM/PM or a 24-hour clock
    QString RefNum;            // (5) the charge slip
    double Quantity = 0;       // (6) issued, negative to reverse; returned, for a return
    double QuantityIssued = 0; // (7) what had been issued, for a return
    double Amount = 0;         // (8)
    QString UserID;            // (9)
    QString DosageID;          // (10)
    QString DoctorID;          // (11)
    QString LocationID;        // (12)
    QString RoomID;            // (14)
    QString RevenueID;         // (16) "PH", "CS", "PC", "CC", ...
    QString SummaryCode;       // (17)
    QString PackageID;         // (18)
    QString TransType;         // (19) "C" posts, "D" revokes
    QString PatientType;       // (22) "I" or "O"
    int MovementType = 1;      // (24) 1 issue, 2 return
    QString CreditMemoNum;     // (25)
    QString ReturnedBy;        // (28)
};

} // namespace components
