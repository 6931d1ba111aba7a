#include "SchedulingScreens.h"

#include "MessageBox.h"
#include "ScreenRegistry.h"
#include "frmBuildORRooms.h"

namespace scheduling {

void registerSchedulingScreens()
{
    core::screens().add(QStringLiteral("frmBuildORRooms"), [](QWidget *parent, const core::ScreenProperties &) {
        frmBuildORRooms screen(parent);
        ui::execModal(screen);
    });
}

} // namespace scheduling
