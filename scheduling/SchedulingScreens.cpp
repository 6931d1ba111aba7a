/*
 * Hands the registries a factory for each scheduling screen and for the chart tab; nothing is
 * built until a factory is called. A screen's factory builds it on the stack with the given parent
 * and runs it modally, so the screen is gone once the factory returns. The tab's factory instead
 * returns a heap page, which Qt deletes along with its parent.
 */
#include "SchedulingScreens.h"

#include "MessageBox.h"
#include "ScreenRegistry.h"
#include "ChartContents.h"
#include "ScheduleRequestPage.h"
#include "frmBuildORRooms.h"
#include "frmSchedule.h"
#include "frmAdmittedPatients.h"
#include "frmCommunicationSchedule.h"
#include "frmScheduleRequestStatus.h"
#include "mdiORMenu.h"

#include <QPointer>

namespace scheduling {

void registerSchedulingScreens()
{
    core::screens().add(QStringLiteral("frmBuildORRooms"), [](QWidget *parent, const core::ScreenProperties &) {
        frmBuildORRooms screen(parent);
        ui::execModal(screen);
    });
    core::screens().add(QStringLiteral("frmSchedule"), [](QWidget *parent, const core::ScreenProperties &properties) {
        frmSchedule screen(parent);
        // The caller's properties must be in place before the screen runs.
        core::setScreenProperties(screen, properties);
        ui::execModal(screen);
    });
    core::chartContents().add(core::ChartContentRegistry::scheduleRequest(),
                              [](QWidget *parent) { return new ScheduleRequestPage(parent); });
    core::screens().add(QStringLiteral("frmCommunicationSchedule"), [](QWidget *parent, const core::ScreenProperties &) {
        frmCommunicationSchedule screen(parent);
        // The callback does nothing if the opener has been destroyed, as the QPointer is then
        // null, or if it is not an mdiORMenu.
        QPointer<QWidget> opener(parent);
        screen.setCheckScheduleRequests([opener] {
            if (auto *main = qobject_cast<shell::mdiORMenu *>(opener.data()))
                main->Check_Schedule_Requests();
        });
        ui::execModal(screen);
    });
    core::screens().add(QStringLiteral("frmScheduleRequestStatus"), [](QWidget *parent, const core::ScreenProperties &) {
        frmScheduleRequestStatus screen(parent);
        // When Form_Load returns false the screen is dropped without being shown.
        if (screen.Form_Load())
            ui::execModal(screen);
    });
    core::screens().add(QStringLiteral("frmAdmittedPatients"), [](QWidget *parent, const core::ScreenProperties &) {
        frmAdmittedPatients screen(parent);
        ui::execModal(screen);
    });
}

} // namespace scheduling
