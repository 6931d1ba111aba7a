#pragma once

#include "Component.h"

namespace components {

// The components of the wards' nursing activities (requests, results, confinements). They take no
// connection of their own: each request names its connection. Class_Terminate ends their work before
// they are released.
class NursingActivityComponent : public Component
{
    Q_OBJECT

public:
    using Component::Component;

    void Class_Terminate() { m_terminated = true; }
    bool isTerminated() const { return m_terminated; }

private:
    bool m_terminated = false;
};

} // namespace components
