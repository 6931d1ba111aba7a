#include "AllScreens.h"
#include "ConnectionSettings.h"
#include "DbError.h"
#include "DesktopColormap.h"
#include "HospitalDatabase.h"
#include "ResultSet.h"
#include "StatementWatch.h"
#include "MessageBox.h"
#include "mdiORMenu.h"

#include <QApplication>
#include <QCoreApplication>
#include <QThread>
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

// The administrator's command: loads the demo hospital into the configured database, which must hold
// no patients and no configuration yet; its schema is brought up to date first.
int loadDemo()
{
    QString error;
    const db::ConnectionSettings settings = db::ConnectionSettings::configured(&error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    try {
        auto connection = hospital_db::open(settings, hospital_db::Demo::Never, hospital_db::Upgrade::WhenBehind);
        hospital_db::loadDemoHospital(*connection);
        std::printf("The demo hospital is loaded into %s. Sign in with user code 1001 and access code demo.\n",
                    qPrintable(settings.toString()));
        return 0;
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

// A database that nobody can sign in to says so at start-up, with what to do, before the sign-in asks
// for a code it cannot check. A database that cannot be opened is left to the sign-in, which says why.
bool refusedForMissingConfiguration()
{
    QString error;
    const db::ConnectionSettings settings = db::ConnectionSettings::configured(&error);
    if (!error.isEmpty())
        return false;
    QString missing;
    try {
        auto connection = hospital_db::open(settings);
        missing = hospital_db::missingConfiguration(*connection);
    } catch (const db::DbError &) {
        return false;
    }
    if (missing.isEmpty())
        return false;
    ui::showMessage(nullptr, missing, QStringLiteral("Warning"), ui::Icon::Warning);
    return true;
}

// While a statement runs the interface cannot answer: the cursor shows that it waits.
void showWaitsForTheDatabase()
{
    db::setWaitHooks(
        [] {
            if (QThread::currentThread() == qApp->thread())
                QApplication::setOverrideCursor(Qt::WaitCursor);
        },
        [] {
            if (QThread::currentThread() == qApp->thread())
                QApplication::restoreOverrideCursor();
        });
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
    db::value::readTimeZoneOnce();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--upgrade-database") == 0 || std::strcmp(argv[i], "--load-demo") == 0) {
            QCoreApplication app(argc, argv); // no display needed on a server
            nameTheApplication();
            return std::strcmp(argv[i], "--load-demo") == 0 ? loadDemo() : upgradeDatabase();
        }
    }

    QApplication app(argc, argv);
    ui::DesktopColormap::install();
    nameTheApplication();
    showWaitsForTheDatabase();

    // Screens register before start-up, which opens the patient list by name.
    app::registerAllScreens();
    if (refusedForMissingConfiguration())
        return 0;

    // The main window signs the user in and opens the hospital database itself; a refusal during its
    // start-up closes it again, and the program ends because no window remains.
    shell::mdiORMenu window;
    if (window.Form_Load() != shell::mdiORMenu::LoadResult::Started)
        return 0;
    window.show();
    return app.exec();
}
