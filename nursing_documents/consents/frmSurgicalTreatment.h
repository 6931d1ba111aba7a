#pragma once

#include "ConsentForm.h"

namespace nursing_documents {

// "Consent for Surgical Treatment": the surgeon, the operation, the exceptions to anaesthetics, the
// witness, the date signed and the representative of a minor or of a patient who cannot sign.
class frmSurgicalTreatment : public ConsentForm
{
    Q_OBJECT

public:
    explicit frmSurgicalTreatment(QWidget *parent = nullptr);

protected:
    QVariantList reportValues() const override;

private:
    QLineEdit *txtException = nullptr;
};

} // namespace nursing_documents
