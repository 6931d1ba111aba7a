/*
 * Supplies the data for tests that save a charge slip, from the station's tables to the slip
 * itself. addChargingStation() seeds departments, stock, users and the slip counter, and
 * addSetting() adds station settings. chargeLine() and stockLine() build single lines,
 * everyLineKind() gathers a full mix of them, and slipSave() wraps a list of lines in a filled-in
 * save request. rowsOf() turns query results into one string for comparing. The codes must agree
 * across these functions: departments, items, locations and users in the lines and the request
 * refer to rows seeded by addChargingStation().
 */
#pragma once

#include "ChargeLine.h"
#include "ChargeSlipSave.h"
#include "Connection.h"
#include "TestDatabase.h"

#include <QDateTime>

// A small operating room that posts charges: its charging departments (procedures, laboratory, doctors,
// oxygen, pharmacy and supplies with their stock locations, packages), two stock items, a user, a
// supervisor (right "29") and the slip counter standing on 100.
inline bool addChargingStation(TestDatabase &db)
{
    // A null location or stockRevenue stands for SQL NULL and is turned into an invalid QVariant
    // at the insert.
    struct Revenue
    {
        const char *id, *name, *location, *stockRevenue;
        bool package;
    };
    // Only PH and CS have a stock location, and only PH also names a stock card revenue; CS leaves
    // it NULL, so both cases are covered. PK alone is a package department.
    const Revenue revenues[] = {{"OR", "Operating Room", nullptr, nullptr, false},
                                {"LB", "Laboratory", nullptr, nullptr, false},
                                {"MD", "Doctors' Fees", nullptr, nullptr, false},
                                {"OX", "Oxygen", nullptr, nullptr, false},
                                {"PH", "Pharmacy", "PHOR", "PH", false},
                                {"CS", "Central Supply", "CSOR", nullptr, false},
                                {"PK", "OR Packages", nullptr, nullptr, true}};
    // Raised once per department, so the sort order runs from 1 for OR to 7 for PK, following the
    // table above.
    int order = 0;
    for (const Revenue &r : revenues) {
        if (!db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, "
                                    "StockCardRevenueID, Ispackage) VALUES (?, ?, ?, ?, ?)"),
                     {QString::fromLatin1(r.id), QString::fromLatin1(r.name),
                      r.location ? QVariant(QString::fromLatin1(r.location)) : QVariant(),
                      r.stockRevenue ? QVariant(QString::fromLatin1(r.stockRevenue)) : QVariant(), r.package ? 1 : 0})
            || !db.exec(QStringLiteral("INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) "
                                       "VALUES ('OR', 'C', ?, ?)"),
                        {QString::fromLatin1(r.id), ++order}))
            return false;
    }
    // Opening stock is 100 of D001 at PHOR and 500 of S001 at CSOR, well above the 2 and 14 that
    // everyLineKind() asks for. Both users have "29" as their department, but only SUP01 has it as
    // a right, stored between bars as "|29|". A failed insert skips the rest and returns false.
    return db.exec(QStringLiteral("INSERT INTO INVENTORY..tbInvLocation (LocationID, Location, InventoryType) VALUES "
                                  "('PHOR', 'OR Pharmacy', 'P'), ('CSOR', 'OR Supplies', 'C')"))
           && db.exec(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, ItemName) VALUES "
                                     "('D001', 'Cefazolin 1 g vial'), ('S001', 'Gauze pad 4x4')"))
           && db.exec(QStringLiteral("INSERT INTO INVENTORY..tbInvent (ItemID, LocationID, OnHand) VALUES "
                                     "('D001', 'PHOR', 100), ('S001', 'CSOR', 500)"))
           && db.exec(QStringLiteral("INSERT INTO PASSWORD..tbpasswordmain (EmployeeID, LastName, FirstName, originaldepartment) "
                                     "VALUES ('RN100', 'Cruz', 'Ana', '29'), ('SUP01', 'Santos', 'Rosa', '29')"))
           && db.exec(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES ('SUP01', '|29|')"))
           && db.exec(QStringLiteral("INSERT INTO STATION..tbORChargeSlip (ChargeSlip) VALUES (100)"));
}

// The rows of a query, one line each, the cells joined by "|".
inline QString rowsOf(TestDatabase &db, const QString &sql, const db::Params &params = {})
{
    // Two rows of two cells give "a|b", a newline, then "c|d", with no newline at the end. No rows
    // give an empty string, the same as one row with a single empty cell. A query that can return
    // several rows needs an ORDER BY for a stable comparison.
    db::ResultSet rs = db.conn().query(sql, params);
    QStringList rows;
    while (rs.next()) {
        QStringList cells;
        for (int i = 0; i < rs.columnCount(); ++i)
            cells.append(rs.text(i));
        rows.append(cells.join(u'|'));
    }
    return rows.join(u'\n');
}

// One key/value setting of the station, on ("1") unless a value is given.
inline bool addSetting(TestDatabase &db, const QString &field, const QString &value = QStringLiteral("1"))
{
    // Adds a row and does not look for an existing one, so call it once per field.
    return db.insert(QStringLiteral("STATION..tbNurseSetup"), {{QStringLiteral("Field"), field}, {QStringLiteral("value"), value}});
}

// The amount is stored both as unit price and as line amount, with no multiplication: quantity "3"
// and amount "450" give a unit price of "450" and an amount of "450". A test that needs them to
// differ sets UnitPrice afterwards.
inline charges::ChargeLine chargeLine(const QString &dept, const QString &item, const QString &description,
                                      const QString &quantity, const QString &amount)
{
    charges::ChargeLine l;
    l.DeptCode = dept;
    l.ItemCode = item;
    l.Description = description;
    l.Quantity = quantity;
    l.UnitPrice = amount;
    l.Amount = amount;
    return l;
}

// A charge line that also names the stock location it draws from. The description is made from the
// item, as in "Stock S001".
inline charges::ChargeLine stockLine(const QString &dept, const QString &item, const QString &location,
                                     const QString &quantity, const QString &amount)
{
    charges::ChargeLine l = chargeLine(dept, item, QStringLiteral("Stock ") + item, quantity, amount);
    l.LocationID = location;
    // Only pharmacy lines carry a dosage; for other departments it stays a null string.
    l.DosageID = dept == u"PH" ? QStringLiteral("Q8") : QString();
    return l;
}

// One line of every kind a save stores: a procedure with its meal and second-operation tag, a doctor's
// fee whose price a supervisor approved, an oxygen reading, a medicine, a supply twice (once in a
// package), and the package line itself.
inline QList<charges::ChargeLine> everyLineKind()
{
    using charges::ChargeLine;
    ChargeLine procedure = chargeLine(QStringLiteral("OR"), QStringLiteral("P100"), QStringLiteral("Appendectomy"),
                                      QStringLiteral("1"), QStringLiteral("15000"));
    // The blanks around this code and the mark-up are deliberate input, so a test can see what the
    // save does with padded text.
    procedure.ARCode = QStringLiteral(" AR-OR ");
    procedure.MarkUp = QStringLiteral(" 10 ");
    procedure.SecondOperation = QStringLiteral("Y");
    // The amount is left null while the remarks are filled, which gives a meal that has a note but
    // no price.
    procedure.MealAmount = QString();
    procedure.MealRemarks = QStringLiteral("LUNCH");
    ChargeLine fee = chargeLine(QStringLiteral("MD"), QStringLiteral("DR01"), QStringLiteral("Surgeon's fee"),
                                QStringLiteral("1"), QStringLiteral("8000"));
    // Written with a thousands separator while Amount stays "8000", so the price text has to be
    // read as a formatted number.
    fee.UnitPrice = QStringLiteral("8,000");
    fee.ORSection = QStringLiteral("2");
    // The same field serves two purposes: here it holds the approving supervisor's ID, on the
    // oxygen line below it holds "1".
    fee.IsPSIOxygen = QStringLiteral("SUP01");
    ChargeLine oxygen = chargeLine(QStringLiteral("OX"), QStringLiteral("OX01"), QStringLiteral("Oxygen"),
                                   QStringLiteral("3"), QStringLiteral("450"));
    oxygen.IsPSIOxygen = QStringLiteral("1");
    // The readings fall by 300, from 2000 to 1700. The quantity of 3 is set on its own and not
    // worked out from them.
    oxygen.InitialReading = QStringLiteral("2000");
    oxygen.LastReading = QStringLiteral("1700");
    oxygen.Tank = QStringLiteral("T-7");
    // The same item and location as the loose supply line, but at no charge and tied to PKG1. The
    // two together ask for 10 + 4 = 14 of S001, and PackageID is what tells them apart.
    ChargeLine packageSupply = stockLine(QStringLiteral("CS"), QStringLiteral("S001"), QStringLiteral("CSOR"),
                                         QStringLiteral("4"), QStringLiteral("0"));
    packageSupply.PackageID = QStringLiteral("PKG1");
    // The package line names itself in both ItemCode and PackageID, which links it to its supply
    // line.
    ChargeLine package = chargeLine(QStringLiteral("PK"), QStringLiteral("PKG1"), QStringLiteral("Minor set"),
                                    QStringLiteral("1"), QStringLiteral("3000"));
    package.PackageID = QStringLiteral("PKG1");
    // Seven lines whose amounts add up to 27400: 15000 + 8000 + 450 + 700 + 250 + 0 + 3000. Tests
    // that look at lines by position depend on this order.
    return {procedure,
            fee,
            oxygen,
            stockLine(QStringLiteral("PH"), QStringLiteral("D001"), QStringLiteral("PHOR"), QStringLiteral("2"),
                      QStringLiteral("700")),
            stockLine(QStringLiteral("CS"), QStringLiteral("S001"), QStringLiteral("CSOR"), QStringLiteral("10"),
                      QStringLiteral("250")),
            packageSupply,
            package};
}

// The lines can be any list, even an empty one; every other value is fixed, so a test changes only
// the field it is about on the returned object.
inline charges::ChargeSlipSave slipSave(const QList<charges::ChargeLine> &lines)
{
    charges::ChargeSlipSave save;
    save.HospNum = QStringLiteral("H2612001");
    save.IdNum = QStringLiteral("2612001");
    save.Room = QStringLiteral("301");
    save.ChargingStation = QStringLiteral("OR");
    save.InOut = QStringLiteral("I");
    // The ordinary user, who is seeded without the supervisor right.
    save.ValidatedUserID = QStringLiteral("RN100");
    save.RequestingDoctorCode = QStringLiteral("D100");
    save.RequestingDoctorName = QStringLiteral("Dela Cruz, Jose");
    // A fixed moment, not the current time, so stored dates and times can be compared exactly.
    save.ServerDate = QDateTime(QDate(2026, 12, 26), QTime(14, 30, 5));
    // Worked out from the IdNum set above, so a test that changes IdNum later has to compute Shape
    // again.
    save.Shape = charges::chargeSlipShape({}, false, {}, save.IdNum);
    save.TagSecondOperations = true;
    save.MealDoctorsEnabled = true;
    save.Lines = lines;
    // Describes the content of PKG1 and matches its supply line in everyLineKind(): 4 of S001 from
    // CSOR at price 0. It is filled in even when the given lines hold no package.
    save.PackageItems = {{QStringLiteral("CS"), QStringLiteral("CS"), QStringLiteral("S001"), QStringLiteral("4"),
                          QStringLiteral("0"), QStringLiteral("CSOR"), QStringLiteral("PKG1")}};
    return save;
}
