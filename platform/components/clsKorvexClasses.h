#pragma once

#include "clsCF4.h"
#include "clsLabViewer.h"
#include "clsPatientProblems.h"

#include <memory>

namespace components {

class clsCurrentuser;

// The login component's class library: objects shared by every screen, working on the signed-in
// connection once `initwithdb` has handed it to them.
class clsKorvexClasses
{
public:
    explicit clsKorvexClasses(const clsCurrentuser &owner) : m_owner(owner) {}

    bool UseClasses() const { return m_useClasses; }
    void setUseClasses(bool on) { m_useClasses = on; }
    // Hands the signed-in connection to the shared objects; false (and nothing handed) unless
    // UseClasses is on and a user is signed in.
    bool initwithdb();

    // A new laboratory result viewer on the library's connection.
    std::unique_ptr<clsLabViewer> clslabViewer() const;
    components::clsCF4 &clsCF4() { return m_cf4; }
    clsPatientProblems &patientproblems() { return m_patientProblems; }

private:
    const clsCurrentuser &m_owner;
    bool m_useClasses = false;
    db::Connection *m_connection = nullptr;
    components::clsCF4 m_cf4;
    clsPatientProblems m_patientProblems;
};

} // namespace components
