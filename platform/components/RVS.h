#pragma once

#include "ConnectedComponent.h"

class QWidget;

namespace components {

// Zentrova.RVS: the relative-value-scale codes. List shows the component's own list of codes; afterwards
// RVSCode, RVSDescription and RVSPoints describe the entry picked there, all three empty when the list
// was closed without a pick.
class RVS : public ConnectedComponent
{
    Q_OBJECT

public:
    RVS() : ConnectedComponent(QStringLiteral("Zentrova.RVS")) {}

    // A database failure throws db::DbError.
    void List(QWidget *parent = nullptr);

    QString RVSCode() const { return m_code; }
    QString RVSDescription() const { return m_description; }
    QString RVSPoints() const { return m_points; }

private:
    QString m_code;
    QString m_description;
    QString m_points;
};

} // namespace components
