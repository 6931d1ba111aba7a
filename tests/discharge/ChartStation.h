#pragma once

#include "AllScreens.h"
#include "MessageScript.h"
#include "ProcessState.h"
#include "ScreenRegistry.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "UserValidationScript.h"
#include "clsCodeSearch.h"
#include "clsPatientSearch.h"
#include "frmFinal.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

// The station as the chart's discharge windows meet it: every screen registered, the signed-in user
// 1001 (access code "demo") with the given rights, the shared components on the test database and the
// main window that the chart opens in. A test opens the chart on its patient, expects the window, then
// clicks the side button, as a user does.
class ChartStation
{
public:
    static inline const QString User = QStringLiteral("1001");
    static inline const QString Code = QStringLiteral("demo");

    bool open(SessionDatabase &db, const QString &rights)
    {
        app::registerAllScreens();
        core::Session &s = core::session();
        s.CurrentUser.EmployeeCode = User;
        s.CurrentUser.EmployeeName = QStringLiteral("CRUZ, ANA");
        if (!validation::addUser(db, User, Code, rights) || !validation::addOperatingRoomStation(db))
            return false;
        auto codes = std::make_unique<components::clsCodeSearch>();
        codes->setConnection(db.conn());
        core::sharedComponents().CodeSearch = std::move(codes);
        auto search = std::make_unique<components::clsPatientSearch>();
        if (!search->InitConnection(db.conn(), QString()))
            return false;
        core::sharedComponents().PatientSearch = std::move(search);
        m_main = std::make_unique<QMainWindow>();
        m_main->setCentralWidget(new QMdiArea(m_main.get()));
        m_main->show();
        return true;
    }
    void close()
    {
        m_main.reset();
        core::sharedComponents().PatientSearch.reset();
        core::sharedComponents().CodeSearch.reset();
    }

    chart::frmFinal *chart() const { return m_main->findChild<chart::frmFinal *>(); }
    // The chart of H1's admission A1, loaded.
    bool openChart()
    {
        core::screens().open(QStringLiteral("frmFinal"), m_main.get(),
                             {{QStringLiteral("txtPno"), QStringLiteral("H1")}, {QStringLiteral("txtId"), QStringLiteral("A1")}});
        return chart() && QTest::qWaitFor([this] { return chart()->isReady(); });
    }
    // The chart's patient, then the window `Form` comes next: `act` drives it and must close it.
    template<class Form>
    bool expectWindow(MessageScript &script, std::function<void(Form &)> act)
    {
        if (!openChart())
            return false;
        script.expectDialog<Form>(std::move(act));
        return true;
    }
    void clickSide(int button)
    {
        auto *side = chart()->findChild<QPushButton *>(QStringLiteral("cmdNextPatient%1").arg(button));
        side->setEnabled(true);
        side->click();
    }

private:
    std::unique_ptr<QMainWindow> m_main;
};
