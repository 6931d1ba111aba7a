/*
 * Fills a test database with one patient's admission, issues and stock, then drives the returns
 * screen the way a user would. The data helpers each return a bool and stop at the first insert
 * that fails, so a test can check them in one step. The rows are tied together by plain codes: the
 * slips name the items, the items name location 20 or 21, and both visits name patient H1.
 * startComponents puts its objects in the program-wide shared components, connected to the same
 * database, so that database has to be open first. The remaining helpers queue an answer for a
 * pick list or find controls by their object names.
 */
#pragma once

#include "ComponentFactory.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "ProcessState.h"
#include "SharedComponents.h"
#include "TestDatabase.h"
#include "frmPickList.h"
#include "frmReturn.h"

#include <QLabel>

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// An admission A1 (CRUZ, ANA MARIA of H1 in room 201 on the second floor) with medicines issued on three
// pharmacy slips (10001 on two of them) and a supply on a central-supply slip; an out-patient visit A2B of
// the same patient; the credit-memo counter at 57, the adjustment slips at 9.
namespace returns_fixture {

// One stock card row. The field order matters, because addIssues fills the struct by position; a
// new field belongs at the end with a default, or the existing lists shift. The pointers are not
// owned, so they must outlive the call, as string literals do.
struct Issue
{
    const char *slip;
    const char *item;
    double quantity;
    // The amount of the whole line, not of one piece: 3 pieces at 12.50 are given as 37.5.
    double amount;
    const char *revenue;
    const char *location;
    int movement = 1;
    // Null leaves the row without a credit memo number.
    const char *creditMemo = nullptr;
    const char *when = "2026-12-20 08:00:00";
};

// Writes one issue for patient H1; idNum chooses the visit, A1 unless the caller gives another.
// The hospital number stays H1 whichever visit is passed.
inline bool addIssue(TestDatabase &db, const Issue &i, const QString &idNum = QStringLiteral("A1"))
{
    // The one quantity fills both Quantity and QuantityIssued, and its sign chooses TransType: -1
    // gives "D", while 3 and also 0 give "C". A null creditMemo is passed as an empty QVariant
    // rather than as empty text, so "no memo" stays distinct from a memo with a blank number.
    return db.insert(QStringLiteral("INVENTORY..tbInvStockcard"),
                     {{QStringLiteral("HospNum"), QStringLiteral("H1")}, {QStringLiteral("IDNum"), idNum},
                      {QStringLiteral("ItemId"), QString::fromLatin1(i.item)}, {QStringLiteral("TransDate"), QString::fromLatin1(i.when)},
                      {QStringLiteral("RefNum"), QString::fromLatin1(i.slip)}, {QStringLiteral("Quantity"), i.quantity},
                      {QStringLiteral("QuantityIssued"), i.quantity}, {QStringLiteral("Amount"), i.amount},
                      {QStringLiteral("UserID"), QStringLiteral("1001")}, {QStringLiteral("LocationID"), QString::fromLatin1(i.location)},
                      {QStringLiteral("RevenueID"), QString::fromLatin1(i.revenue)},
                      {QStringLiteral("TransType"), i.quantity < 0 ? QStringLiteral("D") : QStringLiteral("C")},
                      {QStringLiteral("PatientType"), QStringLiteral("I")}, {QStringLiteral("MovementType"), i.movement},
                      {QStringLiteral("CreditMemoNum"), i.creditMemo ? QVariant(QString::fromLatin1(i.creditMemo)) : QVariant()}});
}

// Adds an item with its stock at a single location, at the same price for in-patients and
// out-patients. Each call also inserts the master row, so calling it again for the same code at a
// second location would insert that master row twice.
inline bool addItem(TestDatabase &db, const QString &code, const QString &name, const QString &location, double onHand, double price)
{
    return db.insert(QStringLiteral("INVENTORY..tbInvMaster"), {{QStringLiteral("ItemID"), code}, {QStringLiteral("ItemName"), name},
                                                                 {QStringLiteral("Description"), QStringLiteral("BRAND")}})
           && db.insert(QStringLiteral("INVENTORY..tbInvent"),
                        {{QStringLiteral("ItemID"), code}, {QStringLiteral("LocationID"), location}, {QStringLiteral("OnHand"), onHand},
                         {QStringLiteral("SellingPriceIn"), price}, {QStringLiteral("SellingPriceOut"), price}});
}

// Adds the patient, both visits and the build-file rows they refer to. Room 201 carries station 2F
// and accommodation P, so the floor of A1 is reached through its room. The admission names doctor
// D1 and the out-patient visit D2, who has a last name only.
inline bool addPatients(TestDatabase &db)
{
    return db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, Address1, clientname) VALUES ('General Hospital', 'Main Road', 'H')"))
           && db.exec(QStringLiteral("INSERT INTO STATION..tbNursing_Settings (PrintPHCSRequest) VALUES (0)"))
           && db.insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                        {{QStringLiteral("HospNum"), QStringLiteral("H1")}, {QStringLiteral("LastName"), QStringLiteral("CRUZ")},
                         {QStringLiteral("FirstName"), QStringLiteral("ANA")}, {QStringLiteral("MiddleName"), QStringLiteral("MARIA")},
                         {QStringLiteral("Sex"), QStringLiteral("Female")}, {QStringLiteral("BirthDate"), QStringLiteral("1980-12-21")}})
           && db.insert(QStringLiteral("BUILD_FILE..tbCoStation"), {{QStringLiteral("StationID"), QStringLiteral("2F")},
                                                                     {QStringLiteral("Station"), QStringLiteral("Second Floor")}})
           && db.insert(QStringLiteral("BUILD_FILE..tbCoAccomodation"), {{QStringLiteral("AccomodationID"), QStringLiteral("P")},
                                                                          {QStringLiteral("Accomodation"), QStringLiteral("Private")}})
           && db.insert(QStringLiteral("BUILD_FILE..tbCoRoom"),
                        {{QStringLiteral("RoomID"), QStringLiteral("201")}, {QStringLiteral("RoomClassID"), QStringLiteral("A")},
                         {QStringLiteral("StationID"), QStringLiteral("2F")}, {QStringLiteral("AccomodationID"), QStringLiteral("P")}})
           && db.insert(QStringLiteral("BUILD_FILE..tbCoDoctor"), {{QStringLiteral("DoctorID"), QStringLiteral("D1")},
                                                                    {QStringLiteral("LastName"), QStringLiteral("REYES")},
                                                                    {QStringLiteral("FirstName"), QStringLiteral("JOSE")}})
           && db.insert(QStringLiteral("BUILD_FILE..tbCoDoctor"), {{QStringLiteral("DoctorID"), QStringLiteral("D2")},
                                                                    {QStringLiteral("LastName"), QStringLiteral("LIM")}})
           && db.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                        {{QStringLiteral("IDNum"), QStringLiteral("A1")}, {QStringLiteral("HospNum"), QStringLiteral("H1")},
                         {QStringLiteral("AdmDate"), QStringLiteral("2026-12-19 08:00:00")}, {QStringLiteral("RoomID"), QStringLiteral("201")},
                         {QStringLiteral("AttendingDoctorID1"), QStringLiteral("D1")}})
           && db.insert(QStringLiteral("PATIENT_DATA..tbOutPatient"),
                        {{QStringLiteral("IDNum"), QStringLiteral("A2B")}, {QStringLiteral("HospNum"), QStringLiteral("H1")},
                         {QStringLiteral("AdmDate"), QStringLiteral("2026-12-19 08:00:00")}, {QStringLiteral("DoctorID1"), QStringLiteral("D2")}});
}

// The pharmacy slips PH-1 (10001 × 3 at 12.50, 10002 × 2), PH-2 (10001, 10003) and PH-3 (10004); the
// central-supply slip CS-1 (50001 × 4).
inline bool addIssues(TestDatabase &db)
{
    // Each amount is quantity times the selling price given to addItem below: 3 × 12.5 = 37.5, 2 ×
    // 100 = 200, 4 × 25 = 100, 5 × 10 = 50 and 4 × 45.5 = 182. Change a price or a quantity and
    // its partner has to follow. The last value is the location, which must match the one in
    // addItem.
    const Issue issues[] = {{"PH-1", "10001", 3, 37.5, "PH", "20"},  {"PH-1", "10002", 2, 200, "PH", "20"},
                            {"PH-2", "10001", 1, 12.5, "PH", "20"},  {"PH-2", "10003", 4, 100, "PH", "20"},
                            {"PH-3", "10004", 5, 50, "PH", "20"},    {"CS-1", "50001", 4, 182, "CS", "21"}};
    // These rows name only the visit's default A1, movement 1 and no credit memo, so they all
    // stand as plain issues on the admission.
    for (const Issue &i : issues)
        if (!addIssue(db, i))
            return false;
    // The chain ends with an UPDATE of the counters, not an insert: it sets the numbers in a
    // counter row that must already exist, since an UPDATE that matches no row still succeeds.
    return addItem(db, QStringLiteral("10001"), QStringLiteral("PARACETAMOL 500MG"), QStringLiteral("20"), 40, 12.5)
           && addItem(db, QStringLiteral("10002"), QStringLiteral("CEFAZOLIN 1G"), QStringLiteral("20"), 10, 100)
           && addItem(db, QStringLiteral("10003"), QStringLiteral("KETOROLAC 30MG"), QStringLiteral("20"), 12, 25)
           && addItem(db, QStringLiteral("10004"), QStringLiteral("TRAMADOL 50MG"), QStringLiteral("20"), 30, 10)
           && addItem(db, QStringLiteral("50001"), QStringLiteral("SURGICAL GLOVES"), QStringLiteral("21"), 75, 45.5)
           && db.insert(QStringLiteral("INVENTORY..tbInvLocation"), {{QStringLiteral("LocationID"), QStringLiteral("20")},
                                                                      {QStringLiteral("Location"), QStringLiteral("Pharmacy")},
                                                                      {QStringLiteral("InventoryType"), QStringLiteral("P")}})
           && db.exec(QStringLiteral("UPDATE INVENTORY..tbInvCounter SET CreditMemo = 57, AdjustmentSlip = 9"));
}

// The components the returns use, as the main window starts them.
inline bool startComponents(TestDatabase &db)
{
    // A reference to the shared object, so the components assigned here stay in place after this
    // function returns and replace those set before.
    components::SharedComponents &c = core::sharedComponents();
    const QString cs = components::ConnectionString(db.conn());
    c.DrugCatalog = components::CreateComponentAs<components::clsDrug>(QStringLiteral("Tessavar.clsDrug"));
    c.IssuedMedicines = components::CreateComponentAs<components::clsIssuedMedicines>(QStringLiteral("Grenvolt.clsIssuedMedicines"));
    c.PatientRecord = components::CreateComponentAs<components::Patient>(QStringLiteral("Lumetra.Patient"));
    // The three pointers are tested before the first connection is made; with && a component that
    // could not be created ends the chain before it is dereferenced.
    return c.DrugCatalog && c.IssuedMedicines && c.PatientRecord && c.DrugCatalog->InitConnect(cs)
           && c.IssuedMedicines->InitConnection(cs) && c.PatientRecord->InitConnect(cs);
}

// The next issued-items list is checked for its title and answered with the line of that item and slip,
// or closed without a choice for an empty code.
inline void pickIssued(MessageScript &script, const QString &title, const QString &code, const QString &slip)
{
    // The strings are captured by copy because the handler runs later, when the list opens, and by
    // then the caller's arguments may be gone. A failing QCOMPARE in it returns from the handler
    // only, not from the test.
    script.expectDialog<components::frmPickList>([=](components::frmPickList &list) {
        QCOMPARE(list.windowTitle(), title);
        if (code.isEmpty()) {
            list.reject();
            return;
        }
        // Column 0 holds the code and column 2 the slip. Both are needed to find a line: code
        // 10001 stands on PH-1 and on PH-2, so the code alone would be ambiguous.
        auto *tree = list.findChild<QTreeWidget *>(QStringLiteral("lvwList"));
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->text(0) == code && tree->topLevelItem(i)->text(2) == slip)
                tree->setCurrentItem(tree->topLevelItem(i));
        // Guards against a line that was not found: without a match the current line keeps its
        // earlier value or is null, and its slip is compared before OK is clicked. A null current
        // line counts as an empty slip.
        QCOMPARE(tree->currentItem() ? tree->currentItem()->text(2) : QString(), slip);
        QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
}

// The returns screen's controls as a test reaches them, and a click on a cell as the user makes it.
inline controls::FlexGrid &grid(ward_requests::frmReturn &form)
{
    // Dereferences at once, so the form must own a grid of this name.
    return *form.findChild<controls::FlexGrid *>(QStringLiteral("flexMSEntry"));
}
// Takes any widget, so it also serves dialogs. The result is null when no button has that name.
inline QPushButton *button(QWidget &form, const char *name)
{
    return form.findChild<QPushButton *>(QString::fromLatin1(name));
}
// The index becomes part of the object name: 3 reads the text of lblPatInfo_3.
inline QString label(ward_requests::frmReturn &form, int index)
{
    return form.findChild<QLabel *>(QStringLiteral("lblPatInfo_%1").arg(index))->text();
}
// Rows count from 1 as in the grid's own numbering, with the header above them, while the model
// counts from 0; row 1 is therefore model row 0. Columns are the same in both.
inline void click(ward_requests::frmReturn &form, int row, int col)
{
    controls::FlexGrid &g = grid(form);
    const QModelIndex index = g.model()->index(row - 1, col);
    // The scroll has to come first: visualRect gives the cell's place in the viewport as it stands
    // now, and the centre of a cell scrolled out of sight would not be a point the mouse can hit.
    g.scrollTo(index);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(index).center());
}

} // namespace returns_fixture
