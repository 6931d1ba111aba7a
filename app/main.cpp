#include "DbError.h"
#include "HospitalDatabase.h"
#include "MessageBox.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "frmSearch.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Surgivant"));
    QApplication::setApplicationVersion(QStringLiteral(SURGIVANT_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Surgivant"));

    QString settingsError;
    const db::ConnectionSettings settings = db::ConnectionSettings::configured(&settingsError);
    if (!settingsError.isEmpty()) {
        ui::showMessage(nullptr, settingsError, QStringLiteral("Warning"), ui::Icon::Warning);
        return 1;
    }

    std::unique_ptr<db::Connection> connection;
    try {
        connection = hospital_db::open(settings);
    } catch (const db::DbError &e) {
        ui::showMessage(nullptr,
                        e.message() + QStringLiteral("\r\n\r\nPlease notify your IT department."),
                        QStringLiteral("Warning"), ui::Icon::Warning);
        return 1;
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Surgivant - Operating Room %1").arg(QApplication::applicationVersion()));
    auto *area = new QMdiArea(&window);
    area->setObjectName(QStringLiteral("mdiArea"));
    window.setCentralWidget(area);
    window.statusBar()->showMessage(settings.toString());
    window.resize(1280, 800);
    window.show();

    core::session().connection = connection.get();
    shell::registerPatientListScreens();
    core::screens().open(QStringLiteral("frmSearch"), &window);
    return app.exec();
}
