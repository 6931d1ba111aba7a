/*
 * Registers the discharge windows under their names, so that other screens can open them by name
 * without including their headers. Four use the common modal opener; the operating-room record has
 * its own, because it takes its patient from the session. Registration must run before any of
 * these names is opened.
 */
#include "DischargeScreens.h"

#include "ScreenOpeners.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "frmClearPatient.h"
#include "frmDischargeMenu.h"
#include "frmDischargeNotice.h"
#include "frmHBPS.h"
#include "frmUpdateORRecord.h"

namespace discharge {

void registerDischargeScreens()
{
    core::screens().add(QStringLiteral("frmHBPS"), core::modalScreen<frmHBPS>());
    core::screens().add(QStringLiteral("frmDischargeNotice"), core::modalScreen<frmDischargeNotice>());
    core::screens().add(QStringLiteral("frmClearPatient"), core::modalScreen<frmClearPatient>());
    core::screens().add(QStringLiteral("frmDischargeMenu"), core::modalScreen<frmDischargeMenu>());
    // The record works on the current patient: the chart's admission becomes it while the record is open.
    core::screens().add(QStringLiteral("frmUpdateORRecord"), [](QWidget *parent, const core::ScreenProperties &properties) {
        frmUpdateORRecord form(parent);
        // A reference, so the assignments below change the session's own patient.
        core::PatientContext &p = core::session().CurrentPatient;
        // Only IdNum is tested. When it is given, a missing HospNum, PName or InOut becomes empty
        // text and does not keep the former patient's value; without it the session's patient is
        // left as it is.
        if (properties.contains(QStringLiteral("IdNum"))) {
            p.IdNum = properties.value(QStringLiteral("IdNum")).toString();
            p.HospNum = properties.value(QStringLiteral("HospNum")).toString();
            p.PatientName = properties.value(QStringLiteral("PName")).toString();
            p.InOut = properties.value(QStringLiteral("InOut")).toString();
        }
        ui::execModal(form);
    });
}

} // namespace discharge
