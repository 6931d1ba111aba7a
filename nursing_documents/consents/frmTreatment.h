#pragma once

#include "ConsentForm.h"

namespace nursing_documents {

// "Consent for Treatment": the patient's general consent, with its witness, the date signed and the
// representative of a minor or of a patient who cannot sign. No field is required.
class frmTreatment : public ConsentForm
{
    Q_OBJECT

public:
    explicit frmTreatment(QWidget *parent = nullptr);

protected:
    QVariantList reportValues() const override;
};

} // namespace nursing_documents
