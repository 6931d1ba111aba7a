#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

namespace db {
class Connection;
}

// The statements of the ward requests, one function each; a database failure throws db::DbError.
namespace ward_requests {

// Brings the admission's list of medicines (issued, given, returned) up to date on the server.
void refreshPatientMedicines(db::Connection &c, const QString &idNum);

struct AlertTags
{
    bool highAlert = false;
    bool refrigerated = false;
};
// The item's high-alert and refrigerated tags; nothing for an unknown item.
std::optional<AlertTags> alertTags(db::Connection &c, const QString &itemId);

// The item's antibiotic class: its id and its name, the class table joined from the item (a Null read
// as empty); nothing for an unknown item.
struct AntibioticClass
{
    QString id;
    QString name;
};
std::optional<AntibioticClass> antibioticClass(db::Connection &c, const QString &itemId);

// STATION..Nurse_AppendNurseLogBook with the request's 23 values; the number the server gave the
// request, empty when it gave none.
QString appendNurseLogBook(db::Connection &c, const QVariantList &values);
// Station..sp_Nurse_Append_tbBillAdjustInfo with the by-pass note's 8 values.
void appendBypassNote(db::Connection &c, const QVariantList &values);
// True when the request stands (its number is on the communication file).
bool requestStands(db::Connection &c, const QString &requestNum);

} // namespace ward_requests
