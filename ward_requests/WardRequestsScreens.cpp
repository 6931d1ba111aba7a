/*
 * Fills the screen registry with one opener for each ward request screen, under the name callers
 * use to open it. An opener builds its form on the stack, hands over values from the property bag
 * and runs the form modally, so the form lives only as long as that call. Values go in before
 * execModal, since a modal run returns only when the screen has closed. The request menu relies on
 * these entries: it opens the return, reprint and transcription screens by name and needs none of
 * their headers.
 */
#include "WardRequestsScreens.h"

#include "MessageBox.h"
#include "ScreenRegistry.h"
#include "WardRequestContext.h"
#include "frmCSREntry.h"
#include "frmPHEntry.h"
#include "frmListPosted.h"
#include "frmNotificationforHemodialysis.h"
#include "frmPharmacyRequest.h"
#include "frmReturn.h"
#include "frmRequestReprint.h"
#include "frmTranscription.h"

namespace ward_requests {

void registerWardRequestScreens()
{
    // The bag arrives const, so a copy is made from which take can remove the menu's own three
    // entries; what remains describes the admission for fromProperties.
    core::screens().add(QStringLiteral("frmPharmacyRequest"), [](QWidget *parent, const core::ScreenProperties &properties) {
        core::ScreenProperties admission = properties;
        const QString revenue = admission.take(QStringLiteral("SetRevenue")).toString();
        const core::ScreenAction pharmacy = core::screenActionOf(admission.take(QStringLiteral("Open_PharmacyEntry")));
        const core::ScreenAction centralSupply = core::screenActionOf(admission.take(QStringLiteral("CSR")));
        frmPharmacyRequest menu(parent);
        // The menu picks its captions by revenue at its first show, so the setters must run before
        // execModal.
        menu.setSetRevenue(revenue);
        menu.setContext(WardRequestContext::fromProperties(admission));
        menu.setRequestEntries(pharmacy, centralSupply);
        ui::execModal(menu);
    });
    core::screens().add(QStringLiteral("frmPHEntry"), [](QWidget *parent, const core::ScreenProperties &properties) {
        frmPHEntry form(parent);
        form.openFor(WardRequestContext::fromProperties(properties));
        ui::execModal(form);
    });
    core::screens().add(QStringLiteral("frmCSREntry"), [](QWidget *parent, const core::ScreenProperties &properties) {
        frmCSREntry form(parent);
        form.openFor(WardRequestContext::fromProperties(properties));
        ui::execModal(form);
    });
    core::screens().add(QStringLiteral("frmReturn"), [](QWidget *parent, const core::ScreenProperties &properties) {
        frmReturn form(parent);
        form.setisCSRMode(properties.value(QStringLiteral("isCSRMode")).toBool());
        form.setPatientID(properties.value(QStringLiteral("PatientID")).toString());
        // A key absent from the bag reads as 0 or false here. The request menu, for one, passes no
        // InorOut, so toInt gives 0.
        form.setReturnOrAdjustment(properties.value(QStringLiteral("ReturnOrAdjustment")).toInt());
        form.setInorOut(properties.value(QStringLiteral("InorOut")).toInt());
        ui::execModal(form);
    });
    core::screens().add(QStringLiteral("frmListPosted"), [](QWidget *parent, const core::ScreenProperties &properties) {
        frmListPosted form(parent);
        form.setisCSRMode(properties.value(QStringLiteral("isCSRMode")).toBool());
        form.setIdNum(properties.value(QStringLiteral("IdNum")).toString());
        ui::execModal(form);
    });
    core::screens().add(QStringLiteral("frmRequestReprint"), [](QWidget *parent, const core::ScreenProperties &properties) {
        core::ScreenProperties admission = properties;
        frmRequestReprint form(parent);
        // Set before openFor, which already lays out its columns and queries the saves by this
        // revenue.
        form.setRevenueID(admission.take(QStringLiteral("RevenueID")).toString());
        form.openFor(WardRequestContext::fromProperties(admission));
        ui::execModal(form);
    });
    core::screens().add(QStringLiteral("frmTranscription"), [](QWidget *parent, const core::ScreenProperties &properties) {
        frmTranscription form(parent);
        form.openFor(WardRequestContext::fromProperties(properties));
        ui::execModal(form);
    });
    core::screens().add(QStringLiteral("frmNotificationforHemodialysis"), [](QWidget *parent, const core::ScreenProperties &properties) {
        frmNotificationforHemodialysis form(parent);
        form.openFor(WardRequestContext::fromProperties(properties));
        ui::execModal(form);
    });
}

} // namespace ward_requests
