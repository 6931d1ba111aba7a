#pragma once

#include <QString>

namespace controls {
class FlexGrid;
}

namespace orders {

// The columns of an order line in the basket grid; 0 is the grid's fixed column. Columns 9 to 20 are
// hidden: LIST, STRING and INDEX tell which list item the line came from, the rest travel with it.
enum OrderColumn {
    DeptColumn = 1,
    CodeColumn = 2,
    DescriptionColumn = 3,
    QtyColumn = 4,
    AmountColumn = 5,
    SectionColumn = 6,
    StatColumn = 7,
    RemarksColumn = 8,
    ListColumn = 9,
    StringColumn = 10,
    IndexColumn = 11,
    SpecimenColumn = 12,
    TransplantColumn = 13,
    DialysisColumn = 14,
    AMPickUpColumn = 15,
    PortableColumn = 16,
    ReasonColumn = 17,
    RequestingDoctorColumn = 18,
    OnCallColumn = 19,
    ToIncludeColumn = 20,
    OrderColumnCount = 21,
};

// One exam chosen for the admission and not yet sent: one row of the basket, every cell text. A writer
// leaves empty what it does not fill.
struct OrderLine
{
    QString Dept;
    QString Code;
    QString Description;
    QString Qty;
    QString Amount;
    QString Section;
    QString Stat;
    QString Remarks;
    QString SourceList; // LIST: the name of the list the exam was ticked in
    QString ItemText;   // STRING: that item's whole text
    QString ItemIndex;  // INDEX: its place in the list when it was ticked, from 0
    QString Specimen;
    QString Transplant;
    QString Dialysis;
    QString AMPickUp;  // "1" or "0"
    QString Portable;  // "1" or "0"
    QString Reason;
    QString RequestingDoctor;
    QString OnCall;
    QString ToInclude; // "1" or "0"

    QString &operator[](int column);
    const QString &operator[](int column) const;

    void writeTo(controls::FlexGrid &grid, int row) const;
    static OrderLine readFrom(const controls::FlexGrid &grid, int row);

    bool operator==(const OrderLine &) const = default;
};

} // namespace orders
