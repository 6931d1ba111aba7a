/*
 * Binds each document's name to an opener in the screen registry, which core::screens() returns.
 * Two kinds of opener are used: core::modalScreenInOrder, and the local loadedDocument template,
 * which adds a Form_Load call between setting the values and showing the form. The registration
 * function must have run before a document can be opened by name.
 */
#include "NursingDocumentsScreens.h"

#include "ScreenOpeners.h"
#include "MessageBox.h"
#include "frmCSFDoctors.h"
#include "frmFluid.h"
#include "frmHourlyMonitor.h"
#include "frmLRForm.h"
#include "frmNursePreopChecklist.h"
#include "frmPreAnesthetic.h"
#include "frmSSC.h"
#include "frmSpecialTreatment.h"
#include "frmSterilization.h"
#include "frmSurgicalTreatment.h"
#include "frmTreatment.h"

namespace nursing_documents {

namespace {

// A document reads its record once the opener's values are in; an error there reaches the
// menu's handler and the form is never shown.
template<class Form>
core::ScreenMembersOpener loadedDocument()
{
    return [](QWidget *parent, const core::ScreenMembers &members) {
        // The form is a local object, so it is destroyed when the modal run ends or when an
        // exception leaves the opener.
        Form form(parent);
        core::setScreenMembers(form, members);
        form.Form_Load();
        ui::execModal(form);
    };
}

} // namespace

void registerNursingDocumentsScreens()
{
    core::screens().addInOrder(QStringLiteral("frmSurgicalTreatment"), core::modalScreenInOrder<frmSurgicalTreatment>());
    core::screens().addInOrder(QStringLiteral("frmTreatment"), core::modalScreenInOrder<frmTreatment>());
    core::screens().addInOrder(QStringLiteral("frmSpecialTreatment"), core::modalScreenInOrder<frmSpecialTreatment>());
    core::screens().addInOrder(QStringLiteral("frmSterilization"), core::modalScreenInOrder<frmSterilization>());
    // These forms read nothing while their values arrive, so they need the opener that calls
    // Form_Load; with the plain modal one they would open without their record.
    core::screens().addInOrder(QStringLiteral("frmNursePreopChecklist"), loadedDocument<frmNursePreopChecklist>());
    core::screens().addInOrder(QStringLiteral("frmPreAnesthetic"), loadedDocument<frmPreAnesthetic>());
    core::screens().addInOrder(QStringLiteral("frmSSC"), loadedDocument<frmSSC>());
    core::screens().addInOrder(QStringLiteral("frmLRForm"), loadedDocument<frmLRForm>());
    core::screens().addInOrder(QStringLiteral("frmFluid"), loadedDocument<frmFluid>());
    core::screens().addInOrder(QStringLiteral("frmHourlyMonitor"), loadedDocument<frmHourlyMonitor>());
    core::screens().addInOrder(QStringLiteral("frmCSFDoctors"), core::modalScreenInOrder<frmCSFDoctors>());
}

} // namespace nursing_documents
