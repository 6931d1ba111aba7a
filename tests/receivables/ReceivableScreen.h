#pragma once

#include "FlexGrid.h"
#include "GridMouse.h"
#include "MessageScript.h"
#include "ReceivableFixture.h"
#include "ReceivablesScreens.h"
#include "ScreenRegistry.h"
#include "SessionDatabase.h"
#include "Session.h"
#include "SharedComponents.h"
#include "ProcessState.h"
#include "clsPatientSearch.h"
#include "frmRecievable.h"
#include "frmSearchRecievable.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

// The receivable update as the user reaches it: a main window with the three patient items of its menu
// (on, as the patient list leaves them), the shared patient-search component, the screen opened from
// the registry.
class ReceivableScreen
{
public:
    SessionDatabase db;
    std::unique_ptr<QMainWindow> main;

    bool open(const QString &client = QStringLiteral("H"), bool showAmount = true)
    {
        return db.open() && addReceivableHospital(db, client, showAmount) && openWindow();
    }
    // The demo hospital in place of the small one.
    bool openDemo() { return db.open() && db.loadDemo() && openWindow(); }
    bool openWindow()
    {
        auto search = std::make_unique<components::clsPatientSearch>();
        if (!search->InitConnection(db.conn(), QString()))
            return false;
        core::sharedComponents().PatientSearch = std::move(search);
        receivables::registerReceivablesScreens();
        main = std::make_unique<QMainWindow>();
        main->setCentralWidget(new QMdiArea);
        QMenu *inquiry = main->menuBar()->addMenu(QStringLiteral("Inquiry"));
        for (const char *name : {"mnuInfo", "mnuLedger", "mnuRS"}) {
            QAction *item = inquiry->addAction(QString::fromLatin1(name));
            item->setObjectName(QString::fromLatin1(name));
        }
        main->resize(1366, 740);
        main->show();
        return QTest::qWaitForWindowActive(main.get());
    }
    bool openScreen()
    {
        core::screens().open(QStringLiteral("frmRecievable"), main.get());
        QCoreApplication::processEvents();
        return screen() != nullptr;
    }
    void close()
    {
        main.reset();
        core::sharedComponents().PatientSearch.reset();
        db.close();
    }

    receivables::frmRecievable *screen() const { return main ? main->findChild<receivables::frmRecievable *>() : nullptr; }
    QAction *item(const char *name) const { return main->findChild<QAction *>(QString::fromLatin1(name)); }
    QString text(const char *box) const { return screen()->findChild<QLineEdit *>(QString::fromLatin1(box))->text(); }
    QPushButton *command(int index) const
    {
        return screen()->findChild<QPushButton *>(QStringLiteral("Command1%1").arg(index));
    }
    controls::FlexGrid &grid(const char *name) const
    {
        return *screen()->findChild<controls::FlexGrid *>(QString::fromLatin1(name));
    }
};

// The user's part in "Search Patient": the patient type, a criterion typed into its box and Enter.
inline void searchFor(receivables::frmSearchRecievable &d, int type, int box, const QString &typed)
{
    auto *option = d.findChild<QRadioButton *>(QStringLiteral("optPatientType%1").arg(type));
    if (!option->isChecked())
        QTest::mouseClick(option, Qt::LeftButton);
    auto *field = d.findChild<QLineEdit *>(QStringLiteral("txtSearch%1").arg(box));
    QApplication::setActiveWindow(&d);
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClicks(field, typed);
    QTest::keyClick(field, Qt::Key_Return);
}

inline controls::FlexGrid &resultList(receivables::frmSearchRecievable &d)
{
    return *d.findChild<controls::FlexGrid *>(QStringLiteral("MSHFlexList"));
}

// Opens the screen from the menu and chooses the admission or visit in "Search Patient" by its number.
inline bool openForPatient(ReceivableScreen &r, const QString &idNum)
{
    if (!r.openScreen())
        return false;
    MessageScript script;
    script.expectDialog<receivables::frmSearchRecievable>([idNum](receivables::frmSearchRecievable &d) {
        searchFor(d, idNum.endsWith(u'B') ? 1 : 0, 2, idNum);
        doubleClickRow(resultList(d), 1);
    });
    r.command(3)->click();
    return script.done() && r.text("txtId") == idNum;
}

// The data row showing the admission number; 0 when none does.
inline int rowOf(const controls::FlexGrid &list, const QString &idNum)
{
    for (int row = 1; row < list.Rows(); ++row)
        if (list.TextMatrix(row, 2) == idNum)
            return row;
    return 0;
}
