#pragma once

#include "Component.h"

class QWidget;

namespace components {

// Brendax.clsSOA: the statement of account of one admission, a window of the component's own.
class clsSOA : public Component
{
    Q_OBJECT

public:
    clsSOA() : Component(QStringLiteral("Brendax.clsSOA")) {}

    QString AdmissionNumber;
    QString HospitalNumber;
    QString UserID;
    QString UserName;

    // Shows the statement of the admission; false while this version has no statement-of-account
    // window, which the caller then says.
    virtual bool ShowSOA(const QString &idNum, QWidget *parent);
};

} // namespace components
