#pragma once

#include <QList>
#include <QString>

namespace core {
class clsSettings;
}

namespace shell {

struct MenuState
{
    QString menu;
    bool visible = false;
};

// The menus that start-up shows or hides by the hospital's client code and the station's settings, in
// the order it sets them. Menus not listed keep their initial state.
QList<MenuState> startupMenuVisibility(const QString &clientCode, const core::clsSettings &settings);

} // namespace shell
