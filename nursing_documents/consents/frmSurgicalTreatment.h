#pragma once

#include "ConsentForm.h"

namespace nursing_documents {

// "Consent for Surgical Treatment": the surgeon, the operation, the exceptions to anaesthetics, the
// witness, the date signed and the representative of a minor or of a patient who cannot sign.
class frmSurgicalTreatment : public ConsentForm
{
    Q_OBJECT
    Q_PROPERTY(QString Sex READ Sex WRITE setSex)

public:
    explicit frmSurgicalTreatment(QWidget *parent = nullptr);

    QString Sex() const { return m_sex; }
    void setSex(const QString &sex) { m_sex = sex; }

protected:
    QVariantList reportValues() const override;

private:
    QLineEdit *txtException = nullptr;
    QString m_sex;
};

} // namespace nursing_documents
