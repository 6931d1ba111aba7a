#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace components {

// The laboratory result viewer of the login component's class library: the caller describes the
// result to show or print, one viewer per result.
class clsLabViewer
{
public:
    db::Connection *sqlconnection = nullptr;
    QString RequestNum;
    QString IDNumber;
    QString HospitalNumber;
    QString UserID;
    QString CSNumber;
    QString StationID;
    QString PrintedByStation;
    int ViewMode = 0;
    bool AutoPrint = false;
    bool isNurse = false;
    bool DisablePrintButton = false;
    bool ERPanicValuePrint = false;
};

} // namespace components
