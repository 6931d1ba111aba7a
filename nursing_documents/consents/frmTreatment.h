#pragma once

#include "ConsentForm.h"

namespace nursing_documents {

// "Consent for Treatment": the patient's general consent, with its witness, the date signed and the
// representative of a minor or of a patient who cannot sign. No field is required.
class frmTreatment : public ConsentForm
{
    Q_OBJECT
    Q_PROPERTY(QString Sex READ Sex WRITE setSex)

public:
    explicit frmTreatment(QWidget *parent = nullptr);

    QString Sex() const { return m_sex; }
    void setSex(const QString &sex) { m_sex = sex; }

protected:
    QVariantList reportValues() const override;

private:
    QString m_sex;
};

} // namespace nursing_documents
