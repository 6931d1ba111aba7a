#pragma once

#include "ConnectedComponent.h"

namespace components {

struct IssuedItem;

// Grenvolt.clsIssuedMedicines: the pick windows of the medicines (DrugsORCSR true) or supplies issued
// to an admission, by charge slip and item. After a pick it holds the chosen line's charge slip and
// quantity issued until the next list is shown.
class clsIssuedMedicines : public ConnectedComponent
{
    Q_OBJECT

public:
    clsIssuedMedicines() : ConnectedComponent(QStringLiteral("Grenvolt.clsIssuedMedicines")) {}

    bool DrugsORCSR() const { return m_drugs; }
    void setDrugsORCSR(bool drugs) { m_drugs = drugs; }

    // Everything issued to the admission under `title`; the chosen item code, empty when none.
    QString ListIssuedbyDrugs(const QString &idNum, const QString &title);
    // What one charge slip issued to the admission, under the patient's name.
    QString ShowList(const QString &idNum, const QString &chargeSlip, const QString &patientName);

    QString Chargeslip() const { return m_chargeSlip; }
    double IssuedQuantity() const { return m_issued; }

private:
    QString pick(const QString &title, const QList<IssuedItem> &items);

    bool m_drugs = true;
    QString m_chargeSlip;
    double m_issued = 0;
};

} // namespace components
