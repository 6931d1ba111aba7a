#include "CoreScreens.h"
#include "ShellScreens.h"
#include "mdiORMenu.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Surgivant"));
    QApplication::setApplicationVersion(QStringLiteral(SURGIVANT_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Surgivant"));

    // Screens register before start-up, which opens the patient list by name.
    core::registerCoreScreens();
    shell::registerShellScreens();

    // The main window signs the user in and opens the hospital database itself; a refusal during its
    // start-up closes it again, and the program ends because no window remains.
    shell::mdiORMenu window;
    if (window.Form_Load() != shell::mdiORMenu::LoadResult::Started)
        return 0;
    window.show();
    return app.exec();
}
