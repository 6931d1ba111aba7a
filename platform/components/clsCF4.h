#pragma once

#include <QString>
#include <stdexcept>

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
    // Whether the CF4 entries of IdNum are complete. Without the entry screen nobody can have made
    // them, so a save that requires them stops here with the reason, as the operative record's gate does.
    bool ValidateRequirements() const { throw std::runtime_error("The CF4 entry is not available in this version."); }
};

} // namespace components
