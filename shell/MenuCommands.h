#pragma once

#include "ScreenRegistry.h"

#include <QHash>
#include <QString>

namespace shell {

// What a menu item of the main window does when chosen.
struct MenuCommand
{
    enum class Kind {
        Screen,   // opens `form` by name with `properties`, nothing else
        Checked,  // a handler of the main window checks first; `form` names what it opens, if anything
        Report,   // a report command of the Reports catalogue (ReportCatalogue)
        NotBuilt, // a command this version does not build; `form` names the screen it will open, if any
        Nothing,  // the item has no command
    };
    Kind kind = Kind::Nothing;
    QString form;
    core::ScreenProperties properties;
};

// Every menu item of the main window, by its name.
const QHash<QString, MenuCommand> &menuCommands();

// The forms that the toolbar and the patient list open by name, beside the menus.
inline const QString PatientListForm = QStringLiteral("frmSearch");
inline const QString PatientIndexForm = QStringLiteral("frmPatientIndex");
inline const QString ChartForm = QStringLiteral("frmFinal");
QStringList toolbarAndChartForms();

} // namespace shell
