#pragma once

namespace db {
class Connection;
}

namespace components {

// The patient-problems object of the login component's class library.
class clsPatientProblems
{
public:
    db::Connection *sqlconnection = nullptr;
};

} // namespace components
