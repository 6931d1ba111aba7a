#pragma once

#include "ConsentForm.h"

namespace nursing_documents {

// "Consent for Special Treatment": the doctor, the procedure, the witness and the representative of a
// minor or of a patient who cannot sign. Without a date of its own, the age is the one at the last save.
class frmSpecialTreatment : public ConsentForm
{
    Q_OBJECT
    // Declared for the openers' common interface; the form uses neither.
    Q_PROPERTY(QString Sex READ Sex WRITE setSex)

public:
    explicit frmSpecialTreatment(QWidget *parent = nullptr);

    QString Sex() const { return m_sex; }
    void setSex(const QString &sex) { m_sex = sex; }

protected:
    QVariantList reportValues() const override;

private:
    QString m_sex;
};

} // namespace nursing_documents
