#include "NursingDocumentsScreens.h"

#include "ScreenOpeners.h"
#include "frmSpecialTreatment.h"
#include "frmSterilization.h"
#include "frmSurgicalTreatment.h"
#include "frmTreatment.h"

namespace nursing_documents {

void registerNursingDocumentsScreens()
{
    core::screens().addInOrder(QStringLiteral("frmSurgicalTreatment"), core::modalScreenInOrder<frmSurgicalTreatment>());
    core::screens().addInOrder(QStringLiteral("frmTreatment"), core::modalScreenInOrder<frmTreatment>());
    core::screens().addInOrder(QStringLiteral("frmSpecialTreatment"), core::modalScreenInOrder<frmSpecialTreatment>());
    core::screens().addInOrder(QStringLiteral("frmSterilization"), core::modalScreenInOrder<frmSterilization>());
}

} // namespace nursing_documents
