#include "ConnectionSettings.h"
#include "DbError.h"
#include "HospitalDatabase.h"
#include "OperativeRecordScreens.h"
#include "ShellScreens.h"
#include "mdiORMenu.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

namespace {

// The administrator's command: brings the configured database's schema up to date with this user's rights.
int upgradeDatabase()
{
    QString error;
    const db::ConnectionSettings settings = db::ConnectionSettings::configured(&error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    try {
        auto connection = hospital_db::open(settings, hospital_db::Demo::CreateWhenNew, hospital_db::Upgrade::WhenBehind);
        std::printf("The hospital database %s is up to date (%d schema steps).\n", qPrintable(settings.toString()),
                    int(hospital_db::appliedSteps(*connection).size()));
        return 0;
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

void nameTheApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Surgivant"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SURGIVANT_VERSION));
    QCoreApplication::setOrganizationName(QStringLiteral("Surgivant"));
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--upgrade-database") == 0) {
            QCoreApplication app(argc, argv); // no display needed on a server
            nameTheApplication();
            return upgradeDatabase();
        }
    }

    QApplication app(argc, argv);
    nameTheApplication();

    // Screens register before start-up, which opens the patient list by name.
    shell::registerShellScreens();
    operative_record::registerOperativeRecordScreens();

    // The main window signs the user in and opens the hospital database itself; a refusal during its
    // start-up closes it again, and the program ends because no window remains.
    shell::mdiORMenu window;
    if (window.Form_Load() != shell::mdiORMenu::LoadResult::Started)
        return 0;
    window.show();
    return app.exec();
}
