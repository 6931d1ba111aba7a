#include "ChargesScreens.h"

#include "ChargeSlipReprint.h"
#include "ChargeEntryGrid.h"
#include "ChargesEnteredList.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "RevokeCharges.h"
#include "ErrorBox.h"
#include "PostCharges.h"
#include "ScreenOpeners.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "frmCharge.h"
#include "frmCancelPackage.h"
#include "frmListPackage.h"
#include "frmChargeSlipVerification.h"
#include "frmMarkupSettings.h"
#include "frmPipe.h"
#include "frmTagORProcedures.h"
#include "post_charges_queries.h"

namespace charges {

void registerChargesScreens()
{
    // A failure before the save's own handling (a component missing, the server clock unread) ends
    // the save with the error box and leaves Save usable.
    frmCharge::setChargeSaver([](frmCharge &form) {
        if (!ui::attempt(&form, [&form] { PostCharges(form); }))
            form.setSaveEnabled(true);
    });
    frmCharge::setChargesEnteredLoader([](frmCharge &form) { LoadChargesEntered(form); });
    frmCharge::setPackageListOpener([](frmCharge &form) { AddPackagesFromList(&form, form.entryGrid()); });
    frmCharge::setListOptionHandler([](frmCharge &form, int index) {
        if (index == 0)
            ReprintChargeSlip(form);
        else if (core::session().SystemSettings.MultiCancel())
            RevokeMarkedCharges(form);
        else
            RevokeSelectedCharge(form);
    });
    // One Post Charges screen: opened again it takes the new admission and comes to the front.
    core::screens().add(QStringLiteral("frmCharge"), [](QWidget *parent, const core::ScreenProperties &properties) {
        const PostChargesContext context = PostChargesContext::fromProperties(properties);
        // The chart hands the departments it read; an opener that gives none has them read here.
        const QList<ChargingDepartment> departments =
            handedDepartments(core::connection(), context.departments, context.departmentsGiven);
        if (auto *open = qobject_cast<frmCharge *>(core::detail::openChild(parent, QStringLiteral("frmCharge")))) {
            open->openFor(context, departments);
            core::detail::activateChild(open);
            return;
        }
        auto *form = new frmCharge;
        new ChargesEnteredList(*form);
        form->openFor(context, departments);
        core::detail::showChild(parent, form);
    });
    core::screens().add(QStringLiteral("frmChargeSlipVerification"), core::modalScreen<frmChargeSlipVerification>());
    core::screens().add(QStringLiteral("frmMarkupSettings"), core::modalScreen<frmMarkupSettings>());
    core::screens().add(QStringLiteral("frmTagORProcedures"), core::modalScreen<frmTagORProcedures>());
    core::screens().add(QStringLiteral("frmPipe"), core::modalScreen<frmPipe>());
    core::screens().add(QStringLiteral("frmCancelPackage"), core::modalScreen<frmCancelPackage>());
}

} // namespace charges
