#include "SchedulingScreens.h"

#include "MessageBox.h"
#include "ScreenRegistry.h"
#include "ChartContents.h"
#include "ScheduleRequestPage.h"
#include "frmBuildORRooms.h"
#include "frmSchedule.h"

namespace scheduling {

void registerSchedulingScreens()
{
    core::screens().add(QStringLiteral("frmBuildORRooms"), [](QWidget *parent, const core::ScreenProperties &) {
        frmBuildORRooms screen(parent);
        ui::execModal(screen);
    });
    core::screens().add(QStringLiteral("frmSchedule"), [](QWidget *parent, const core::ScreenProperties &properties) {
        frmSchedule screen(parent);
        core::setScreenProperties(screen, properties);
        ui::execModal(screen);
    });
    core::chartContents().add(core::ChartContentRegistry::scheduleRequest(),
                              [](QWidget *parent) { return new ScheduleRequestPage(parent); });
}

} // namespace scheduling
