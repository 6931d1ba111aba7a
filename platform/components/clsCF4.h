#pragma once

#include <QString>

class QWidget;

namespace db {
class Connection;
}

namespace components {

// The insurer's CF4 claim-form entry of the login component's class library, one shared object; the
// caller sets the admission and the form's headings before it asks for the entry.
class clsCF4
{
public:
    db::Connection *sqlconnection = nullptr;
    QString IdNum;
    QString EmployeeCode;
    QString StationID;
    QString Title;
    QString HospitalName;
    QString HospitalAddress;
    QString ReportPath;
    bool ShowPrint = false;

    // Shows the component's CF4 entry for IdNum; false while this version has no CF4 entry screen,
    // which the caller then says.
    bool ShowEntry(QWidget *) const { return false; }
};

} // namespace components
