#pragma once

#include "ConsentForm.h"

namespace nursing_documents {

// "Consent for Special Treatment": the doctor, the procedure, the witness and the representative of a
// minor or of a patient who cannot sign. Without a date of its own, the age is the one at the last save.
class frmSpecialTreatment : public ConsentForm
{
    Q_OBJECT

public:
    explicit frmSpecialTreatment(QWidget *parent = nullptr);

protected:
    QVariantList reportValues() const override;
};

} // namespace nursing_documents
