#pragma once

#include "ConsentForm.h"

namespace nursing_documents {

// "Consent for Sterilization Procedure": the procedure, the consenting spouse, the authorized
// assistant and the witness; printed with the patient's address as the opener gives it.
class frmSterilization : public ConsentForm
{
    Q_OBJECT
    Q_PROPERTY(QString Address READ Address WRITE setAddress)

public:
    explicit frmSterilization(QWidget *parent = nullptr);

    QString Address() const { return m_address; }
    void setAddress(const QString &address) { m_address = address; }

protected:
    QVariantList reportValues() const override;

private:
    QLineEdit *txtSpouse = nullptr;
    QLineEdit *txtAuthorized = nullptr;
    QString m_address;
};

} // namespace nursing_documents
