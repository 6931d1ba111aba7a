/*
 * Seeds a session database with one pharmacy's rows, puts the shared components on its connection
 * and drives the pharmacy entry form through its grid and editor. A test calls open() first, then
 * openScreen() with the work to run on the form; that work uses enter(), pick() and line() to
 * type, answer lists and read rows back. The database connection, core::session() and
 * core::sharedComponents() are the state that ties these calls together, and the last two lie
 * outside the fixture. close() comes last, because it releases the components before the
 * connection they were given.
 */
#pragma once

#include "../charges/StockItems.h"
#include "ChargeEntryGrid.h"
#include "ComponentFactory.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "ProcessState.h"
#include "RequestEntryGridPolicy.h"
#include "ScreenRegistry.h"
#include "SessionDatabase.h"
#include "SettingRows.h"
#include "SharedComponents.h"
#include "UserValidationScript.h"
#include "WardRequestsScreens.h"
#include "frmPHEntry.h"
#include "frmPickList.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The pharmacy of a small hospital (location "20") with the items the request entry meets, the
// admissions A1 (the patient's own account), A2 (a company's) and the visit V1B, the dosage catalogue,
// the nurse RN100 who is signed in and signs, the supervisor SUP1, and the components the main window
// starts.
struct PharmacyRequestFixture
{
    SessionDatabase db;

    // The defaults describe an ordinary item: active, on the PNF list, in stock, with no warnings.
    // A test item therefore states only what sets it apart. open() fills the first four fields by
    // position, so {code, 2, 12.5, 10} means 2 on hand, 12.5 in and 10 out; reordering them would
    // silently change the seeded prices.
    struct Item
    {
        QString code;
        double onHand = 10;
        double priceIn = 50;
        double priceOut = 40;
        bool inactive = false;
        bool pnf = true;
        bool highAlert = false;
        bool refrigerated = false;
        QString antibioticClass;
    };

    // Writes the master row and then the stock row at location 20, the location that open()
    // creates. Every item gets generic 9001, so the generics list has a single generic with all
    // the items under it. If the second insert fails the result is false, but nothing here takes
    // back the first.
    bool addItem(const Item &item)
    {
        return db.insert(QStringLiteral("INVENTORY..tbInvMaster"),
                         {{QStringLiteral("ItemID"), item.code}, {QStringLiteral("ItemName"), QStringLiteral("ITEM ") + item.code},
                          {QStringLiteral("Description"), QStringLiteral("brand")}, {QStringLiteral("GenericID"), QStringLiteral("9001")},
                          {QStringLiteral("IsInactive"), item.inactive ? 1 : 0}, {QStringLiteral("IsPNF"), item.pnf ? 1 : 0},
                          {QStringLiteral("HighAlert"), item.highAlert ? 1 : 0},
                          {QStringLiteral("Refrigerated"), item.refrigerated ? 1 : 0},
                          {QStringLiteral("AntiBioticClassID"), item.antibioticClass}})
               && db.insert(QStringLiteral("INVENTORY..tbInvent"),
                            {{QStringLiteral("ItemID"), item.code}, {QStringLiteral("LocationID"), QStringLiteral("20")},
                             {QStringLiteral("OnHand"), item.onHand}, {QStringLiteral("SellingPriceIn"), item.priceIn},
                             {QStringLiteral("SellingPriceOut"), item.priceOut}, {QStringLiteral("AverageCost"), 1}});
    }

    // The account decides who pays: A1 has H1 as both hospital number and account, while A2 has
    // hospital number H2 and account C1. Each call also inserts the patient's master row, so a
    // second admission for the same hospNum would insert that row again.
    bool addAdmission(const QString &idNum, const QString &hospNum, const QString &account)
    {
        return db.insert(QStringLiteral("PATIENT_DATA..tbMaster"), {{QStringLiteral("HospNum"), hospNum},
                                                                    {QStringLiteral("LastName"), QStringLiteral("CRUZ")},
                                                                    {QStringLiteral("FirstName"), QStringLiteral("ANA")}})
               && db.insert(QStringLiteral("PATIENT_DATA..tbPatient"), {{QStringLiteral("IDNum"), idNum},
                                                                        {QStringLiteral("HospNum"), hospNum},
                                                                        {QStringLiteral("AccountNum"), account},
                                                                        {QStringLiteral("AdmDate"), QStringLiteral("2026-12-20 08:00:00")}});
    }

    // Stops at the first step that fails and returns false without undoing the earlier ones, so a
    // test should check the result before going on.
    bool open()
    {
        if (!db.open())
            return false;
        ward_requests::registerWardRequestScreens();
        // As the chart's order entry leaves them before any ward request can be made.
        core::session().PendingExamMsgHead = QStringLiteral("The same exam had been requested at ");
        core::session().PendingExamMsgTail = QStringLiteral(" and it is pending.");
        // Pins the server clock so that times written by a request can be compared exactly. It
        // lies seven days and some six hours after the AdmDate that addAdmission() writes.
        db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 27), QTime(14, 5, 9)));
        // The && chain runs in order and skips the rest after a failure. The company price of 33
        // belongs to item 10001 alone, whose own prices are the defaults of 50 and 40, so the
        // three results can be told apart.
        const bool rows =
            db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, Address1, clientname, IsShowAmount) "
                                   "VALUES ('GENERAL HOSPITAL', 'MAIN STREET', 'H', 1)"))
            && db.exec(QStringLiteral("INSERT INTO STATION..tbNursing_Settings (PrintPHCSRequest) VALUES (0)"))
            && db.insert(QStringLiteral("INVENTORY..tbInvLocation"), {{QStringLiteral("LocationID"), QStringLiteral("20")},
                                                                      {QStringLiteral("Location"), QStringLiteral("Pharmacy")},
                                                                      {QStringLiteral("InventoryType"), QStringLiteral("P")}})
            && db.insert(QStringLiteral("INVENTORY..tbInvGeneric"), {{QStringLiteral("GenericID"), QStringLiteral("9001")},
                                                                     {QStringLiteral("GenericName"), QStringLiteral("PARACETAMOL")},
                                                                     {QStringLiteral("ClassificationName"), QStringLiteral("ANALGESIC")}})
            && db.insert(QStringLiteral("INVENTORY..tbinvantibioticclass"),
                         {{QStringLiteral("AntiBioticClassID"), QStringLiteral("AB01")},
                          {QStringLiteral("AntiBioticClass"), QStringLiteral("CEPHALOSPORIN")}})
            && addAdmission(QStringLiteral("A1"), QStringLiteral("H1"), QStringLiteral("H1"))
            && addAdmission(QStringLiteral("A2"), QStringLiteral("H2"), QStringLiteral("C1"))
            && db.insert(QStringLiteral("INVENTORY..tbInvCompanyPrice"), {{QStringLiteral("ItemID"), QStringLiteral("10001")},
                                                                          {QStringLiteral("LocationID"), QStringLiteral("20")},
                                                                          {QStringLiteral("CompanyPrice"), 33}})
            && validation::addOperatingRoomStation(db)
            && validation::addUser(db, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("|1|"))
            && validation::addUser(db, QStringLiteral("SUP1"), QStringLiteral("boss"), QStringLiteral("|29|"));
        if (!rows)
            return false;
        // Signed in with the right "1" that opened the requests.
        core::session().CurrentUser.EmployeeCode = QStringLiteral("RN100");
        // Only the first entry spells out std::pair; the element type is deduced from it and the
        // other braces convert to it. The frequencies 1, 3 and 20 are stored as text.
        for (const auto &[code, frequency] : {std::pair{"PRN", "1"}, {"Q8", "3"}, {"BIG", "20"}})
            if (!db.insert(QStringLiteral("BUILD_FILE..tbCoDosage"),
                           {{QStringLiteral("DosageID"), QString::fromLatin1(code)},
                            {QStringLiteral("Frequency"), QString::fromLatin1(frequency)}}))
                return false;
        // Carries both warnings at once, and its class AB01 has a row in the class table.
        Item antibiotic{QStringLiteral("10003")};
        antibiotic.highAlert = antibiotic.refrigerated = true;
        antibiotic.antibioticClass = QStringLiteral("AB01");
        Item inactive{QStringLiteral("10002")};
        inactive.inactive = true;
        Item noStock{QStringLiteral("10004"), 0};
        Item offList{QStringLiteral("10005")};
        offList.pnf = false;
        // AB99 has no row in the class table, so a lookup of the class name finds nothing.
        Item classless{QStringLiteral("10006")};
        classless.antibioticClass = QStringLiteral("AB99");
        // Small enough to run out: a quantity of 2 takes all the stock and 3 exceeds it.
        Item fewLeft{QStringLiteral("10007"), 2, 12.5, 10};
        // Item 10001 is all defaults. The components start last, once the rows they may read are
        // in place, and false selects the list of drugs rather than of generics.
        return addItem({QStringLiteral("10001")}) && addItem(inactive) && addItem(antibiotic) && addItem(noStock)
               && addItem(offList) && addItem(classless) && addItem(fewLeft) && startComponents(false);
    }

    // The drug catalogue, the pick list of the hospital's kind (generics when `byGeneric`) and the code
    // search, as the main window starts them.
    bool startComponents(bool byGeneric)
    {
        // Assigns to the shared set itself, so calling this again after open() with the other
        // value of byGeneric replaces all three components.
        components::SharedComponents &c = core::sharedComponents();
        const QString cs = components::ConnectionString(db.conn());
        c.DrugCatalog = components::CreateComponentAs<components::clsDrug>(QStringLiteral("Tessavar.clsDrug"));
        c.CodeSearch = components::CreateComponentAs<components::clsCodeSearch>(QStringLiteral("Drelbix.clsCodeSearch"));
        c.PharmacyDrugList = components::CreateComponent(byGeneric ? QStringLiteral("Olbrethan.clsListGeneric")
                                                                   : QStringLiteral("Valdrune.clsListDrugs"));
        // Checked before the calls below, which dereference the pointers.
        if (!c.DrugCatalog || !c.CodeSearch || !c.PharmacyDrugList)
            return false;
        c.CodeSearch->setConnection(db.conn());
        return c.DrugCatalog->InitConnect(cs) && components::initPharmacyDrugList(*c.PharmacyDrugList, cs);
    }

    void close()
    {
        core::sharedComponents().DrugCatalog.reset();
        core::sharedComponents().CodeSearch.reset();
        core::sharedComponents().PharmacyDrugList.reset();
        db.close();
    }

    // Opens the entry screen as the menu does, for the admission, and runs `work` on it; the work
    // closes it.
    void openScreen(MessageScript &script, const QString &idNum, std::function<void(ward_requests::frmPHEntry &)> work,
                    const QString &inOut = QStringLiteral("I"))
    {
        // Registered before the screen opens, so that the script is already waiting for the form
        // when it appears.
        script.expectDialog<ward_requests::frmPHEntry>(std::move(work));
        // Every admission but A2 is given hospital number H1. The other patient fields are fixed,
        // so txtPxAccount reads PERSONAL even for A2, whose database row has account C1.
        core::screens().open(QStringLiteral("frmPHEntry"), nullptr,
                             {{QStringLiteral("txtId"), idNum},
                              {QStringLiteral("txtPno"), idNum == u"A2" ? QStringLiteral("H2") : QStringLiteral("H1")},
                              {QStringLiteral("txtPatient"), QStringLiteral("CRUZ, ANA")}, {QStringLiteral("txtAge"), QStringLiteral("34")},
                              {QStringLiteral("txtSex"), QStringLiteral("F")}, {QStringLiteral("txtRoom"), QStringLiteral("301")},
                              {QStringLiteral("txtPxAccount"), QStringLiteral("PERSONAL")}, {QStringLiteral("InOut"), inOut}});
    }

    // Finds the grid by object name and dereferences it at once; findChild() returns null if the
    // name or type does not match, so renaming the control in the form means changing it here too.
    // The same holds for editor().
    static controls::FlexGrid &grid(ward_requests::frmPHEntry &form)
    {
        return *form.findChild<controls::FlexGrid *>(QStringLiteral("mshflexEntry"));
    }
    static QLineEdit &editor(ward_requests::frmPHEntry &form) { return *form.findChild<QLineEdit *>(QStringLiteral("txtEntry")); }
    // Types into the editor over the current cell and presses Enter, as the nurse does.
    static void enter(ward_requests::frmPHEntry &form, const QString &text)
    {
        // Emptied first because keyClicks() inserts at the cursor and would otherwise add to the
        // text already there. The caller must have moved the grid to the wanted cell beforehand.
        QLineEdit &box = editor(form);
        box.clear();
        QTest::keyClicks(&box, text);
        QTest::keyClick(&box, Qt::Key_Return);
    }
    static QStringList line(ward_requests::frmPHEntry &form, int row)
    {
        // Both end columns are included, so index 0 is CodeColumn and column c is found at c -
        // CodeColumn.
        QStringList cells;
        for (int col = ward_requests::CodeColumn; col <= ward_requests::StatColumn; ++col)
            cells << grid(form).TextMatrix(row, col);
        return cells;
    }

    // The next pick list (of items, generics or dosages) is answered with the code, or closed without one.
    static void pick(MessageScript &script, const QString &code) { stock::pick(script, code); }
};
