#pragma once

#include "ComponentFactory.h"
#include "MessageScript.h"
#include "ProcessState.h"
#include "SharedComponents.h"
#include "TestDatabase.h"
#include "frmPickList.h"

#include <QPushButton>
#include <QTest>

// Stock departments of the Post Charges screen and their items, and the drug components started on the
// test's database.
namespace stock {

// A revenue with an inventory location of the type ("P" pharmacy, "C" central supply), which the
// operating room may charge; `pharmacy` makes its stock movements the pharmacy's.
inline bool addDepartment(TestDatabase &db, const QString &revenue, const QString &location, const QString &type,
                          bool pharmacy = true)
{
    return db.insert(QStringLiteral("INVENTORY..tbInvLocation"), {{QStringLiteral("LocationID"), location},
                                                                   {QStringLiteral("Location"), QStringLiteral("Stock ") + location},
                                                                   {QStringLiteral("InventoryType"), type}})
           && db.insert(QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                        {{QStringLiteral("RevenueID"), revenue},
                         {QStringLiteral("ItemName"), QStringLiteral("Dept ") + revenue},
                         {QStringLiteral("LocationID"), location},
                         {QStringLiteral("StockCardRevenueID"), pharmacy ? QStringLiteral("PH") : QStringLiteral("CS")}})
           && db.insert(QStringLiteral("STATION..tbNurseChargingCodes"),
                        {{QStringLiteral("StationID"), QStringLiteral("OR")}, {QStringLiteral("Purpose"), QStringLiteral("C")},
                         {QStringLiteral("RevenueID"), revenue}, {QStringLiteral("SortOrder"), 50}});
}

struct Item
{
    QString code;
    double onHand = 10;
    double priceIn = 50;
    double priceOut = 40;
    double averageCost = 30;
    bool inactive = false;
    bool pnf = true;
};

// The item, named "Item " + code with the description "brand", stocked at the location.
inline bool addItem(TestDatabase &db, const QString &location, const Item &item)
{
    return db.insert(QStringLiteral("INVENTORY..tbInvMaster"),
                     {{QStringLiteral("ItemID"), item.code}, {QStringLiteral("ItemName"), QStringLiteral("Item ") + item.code},
                      {QStringLiteral("Description"), QStringLiteral("brand")}, {QStringLiteral("IsInactive"), item.inactive ? 1 : 0},
                      {QStringLiteral("IsPNF"), item.pnf ? 1 : 0}})
           && db.insert(QStringLiteral("INVENTORY..tbInvent"),
                        {{QStringLiteral("ItemID"), item.code}, {QStringLiteral("LocationID"), location},
                         {QStringLiteral("OnHand"), item.onHand}, {QStringLiteral("SellingPriceIn"), item.priceIn},
                         {QStringLiteral("SellingPriceOut"), item.priceOut}, {QStringLiteral("AverageCost"), item.averageCost}});
}

// The drug catalogue and the charge pick list, as the main window starts them.
inline bool startComponents(TestDatabase &db)
{
    components::SharedComponents &c = core::sharedComponents();
    c.DrugCatalog = components::CreateComponentAs<components::clsDrug>(QStringLiteral("Tessavar.clsDrug"));
    c.ChargeDrugList = components::CreateComponentAs<components::clsListDrugs>(QStringLiteral("Valdrune.clsListDrugs"));
    return c.DrugCatalog && c.ChargeDrugList && c.DrugCatalog->InitConnect(components::ConnectionString(db.conn()))
           && c.ChargeDrugList->InitConnection(components::ConnectionString(db.conn()));
}

inline void stopComponents()
{
    core::sharedComponents().DrugCatalog.reset();
    core::sharedComponents().ChargeDrugList.reset();
}

// The next pick list shown (of items or of dosages) is answered with the code and OK, or closed without a
// choice for an empty code.
inline void pick(MessageScript &script, const QString &code)
{
    script.expectDialog<components::frmPickList>([code](components::frmPickList &list) {
        if (code.isEmpty()) {
            list.reject();
            return;
        }
        QVERIFY(list.selectCode(code));
        QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
}

} // namespace stock
