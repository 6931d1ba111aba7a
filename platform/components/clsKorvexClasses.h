#pragma once

#include "clsCF4.h"
#include "clsLabViewer.h"
#include "clsPatientProblems.h"

#include <functional>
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
    // What makes the viewers; empty for the library's own. Tests put a recording viewer here.
    using LabViewerFactory = std::function<std::unique_ptr<clsLabViewer>()>;
    void setLabViewerFactory(LabViewerFactory factory) { m_labViewerFactory = std::move(factory); }
    components::clsCF4 &clsCF4() { return m_cf4; }
    clsPatientProblems &patientproblems() { return m_patientProblems; }

private:
    const clsCurrentuser &m_owner;
    bool m_useClasses = false;
    db::Connection *m_connection = nullptr;
    LabViewerFactory m_labViewerFactory;
    components::clsCF4 m_cf4;
    clsPatientProblems m_patientProblems;
};

} // namespace components
