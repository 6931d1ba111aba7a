/*
 * Hands the signed-in connection to the shared objects and to each new laboratory viewer.
 */
#include "clsKorvexClasses.h"

#include "clsCurrentuser.h"

namespace components {

bool clsKorvexClasses::initwithdb()
{
    if (!m_useClasses || !m_owner.Connected())
        return false;
    m_connection = &m_owner.sqlconnection();
    m_cf4.sqlconnection = m_connection;
    m_patientProblems.sqlconnection = m_connection;
    return true;
}

std::unique_ptr<clsLabViewer> clsKorvexClasses::clslabViewer() const
{
    auto viewer = m_labViewerFactory ? m_labViewerFactory() : std::make_unique<clsLabViewer>();
    // Null until initwithdb has succeeded, and Show_Results throws for a viewer without a
    // connection.
    viewer->sqlconnection = m_connection;
    return viewer;
}

} // namespace components
