#pragma once

#include "OrderGate.h"
#include "OrderLine.h"

#include <QString>

class QWidget;

namespace orders {

class CatalogueList;
struct CatalogueItem;
class OrderBasket;

// What tells the picks of the chart's laboratory, X-ray and ultrasound lists apart.
struct ListPickDesign
{
    QString department; // "LB", "XR", "US"
    // The catalogue whose Unrestricted lets a patient on cash basis order the exam.
    QString restrictionTable;
    QString restrictionKey;
    // On the cash-basis road the restriction is checked before the pending request (ultrasound).
    bool restrictionBeforePending = false;
    // The laboratory's pick: profiles, the specimen, the section and the to-include mark; the others
    // carry the portable machine instead.
    bool laboratory = false;
};

const ListPickDesign &laboratoryPick();
const ListPickDesign &xrayPick();
const ListPickDesign &ultrasoundPick();

// Where a pick works: the basket with its profile grid, the list clicked and the laboratory list, into
// which lines taken out for a profile put their items back.
struct ListPickTarget
{
    OrderBasket &basket;
    CatalogueList &list;
    CatalogueList &laboratoryList;
    const core::ChartContext &admission;
    QWidget *parent = nullptr;
};

// An exam's line as a pick writes it once the remarks dialog closed: the item's department, code and
// description, QTY "1", the amount, the dialog's answers as the session holds them and the list item it
// came from (its list's name, text and place). Section, portable, to-include and the doctors are the
// caller's.
OrderLine PickedExamLine(const CatalogueItem &item, const QString &itemText, int index, const QString &amount,
                         const QString &listName);

// The undo of a refused pick: the list's current item, when ticked, goes back unticked to its sorted
// place; an unticked one stays as it is.
void UntickCurrentItem(CatalogueList &list);

// The click on item `row` after the order gate let it through (`gate` Passed or PassedOnCashBasis).
// Unticking takes the exam's line (and a profile's members) out. Ticking checks the pending request,
// the cash-basis restriction, the repeat of today's exam and the basket, resolves laboratory profiles,
// takes the remarks, prices the exam and adds one line; on the cash-basis road the item then shows
// unticked. A failed read throws before any line is written, leaving no member of a profile loaded
// for it.
void RunListPick(const ListPickDesign &design, GateResult gate, const ListPickTarget &target, int row);

} // namespace orders
