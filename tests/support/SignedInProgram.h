#pragma once

#include "AllScreens.h"
#include "ComponentFactory.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "ProcessState.h"
#include "ReportEngine.h"
#include "StationLog.h"
#include "TestDatabase.h"
#include "frmFinal.h"
#include "frmLogin.h"
#include "frmSearch.h"
#include "frmSplash.h"
#include "mdiORMenu.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The program as a nurse starts it: the demo hospital, the main window signed in beside the program's
// pictures, character and templates, and its patient list open. A test's init() and cleanup() call
// open() and close().
class SignedInProgram
{
public:
    TestDatabase db;
    std::unique_ptr<MessageScript> script;
    std::unique_ptr<shell::mdiORMenu> window;

    bool open()
    {
        core::resetProcessState();
        app::registerAllScreens();
        if (!m_folder.isValid() || !db.open() || !db.loadDemo()
            || !db.exec(QStringLiteral("DELETE FROM BUILD_FILE..tbHolidays")))
            return false;
        qputenv("SURGIVANT_DATABASE", db.settings().toString().toUtf8());
        qputenv("XDG_DATA_HOME", m_folder.filePath(QStringLiteral("data")).toUtf8());
        QFile::remove(core::StationLogQueueFile());
        script = std::make_unique<MessageScript>();
        return true;
    }
    // True when every box the test expected has shown.
    bool close()
    {
        window.reset();
        const bool done = !script || script->done();
        script.reset();
        reports::ReleaseCurrentReport();
        qunsetenv("SURGIVANT_DATABASE");
        qunsetenv("XDG_DATA_HOME");
        core::resetProcessState();
        db.close();
        return done;
    }

    // Signs in as the demo head nurse; the splash comes and the patient list opens in the work area.
    bool start()
    {
        script->expectDialog<components::frmLogin>([](components::frmLogin &login) {
            QTest::keyClicks(login.findChild<QLineEdit *>(QStringLiteral("txtUserID")), QStringLiteral("1001"));
            QTest::keyClicks(login.findChild<QLineEdit *>(QStringLiteral("txtAccessCode")), QStringLiteral("demo"));
            QTest::mouseClick(login.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        window = std::make_unique<shell::mdiORMenu>(environment());
        if (window->Form_Load() != shell::mdiORMenu::LoadResult::Started)
            return false;
        window->show();
        script->expectDialog<shell::frmSplash>([](shell::frmSplash &splash) { splash.accept(); });
        window->Timer1_Timer();
        return script->done() && list();
    }

    shell::frmSearch *list() const { return window->findChild<shell::frmSearch *>(); }
    chart::frmFinal *chart() const { return window->findChild<chart::frmFinal *>(); }
    template<class W>
    W *inChart(const QString &name) const
    {
        return chart()->findChild<W *>(name);
    }

    // Finds the admission by hospital number, clicks its row and follows the link (0 orders, 2 clinical
    // summary); the chart then loads the patient on its own.
    bool chooseFromList(const QString &hospNum, int link)
    {
        shell::frmSearch *patients = list();
        patients->findChild<QLineEdit *>(QStringLiteral("txtSearch1"))->setText(hospNum);
        patients->Command1_Click();
        controls::FlexGrid &grid = patients->grid();
        if (grid.TextMatrix(1, 1) != hospNum)
            return false;
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(0, 3)).center());
        QTest::mouseClick(patients->findChild<QLabel *>(QStringLiteral("lblProcedures%1").arg(link)), Qt::LeftButton);
        return chart() != nullptr;
    }
    // The same, then waits for the chart's load.
    bool openFromList(const QString &hospNum, int link)
    {
        return chooseFromList(hospNum, link) && QTest::qWaitFor([this] { return chart()->isReady(); });
    }

private:
    shell::StartupEnvironment environment()
    {
        shell::StartupEnvironment env;
        // Beside the program, where its pictures, character and Reports/ lie.
        env.programFolder = QCoreApplication::applicationDirPath();
        env.instanceLockPath = m_folder.filePath(QStringLiteral("surgivant.lock"));
        env.version = QVersionNumber(8, 0, 160);
        env.factory = &components::ComponentFactory::installed();
        env.endProgram = [] { QFAIL("The program ended."); };
        return env;
    }

    QTemporaryDir m_folder;
};
