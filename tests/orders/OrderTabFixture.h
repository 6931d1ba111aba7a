#pragma once

#include "CatalogueItem.h"
#include "CatalogueList.h"
#include "ChartContents.h"
#include "ChartScreens.h"
#include "ExamPicker.h"
#include "ExamScreens.h"
#include "FlexGrid.h"
#include "OrderBasket.h"
#include "OrderEntryPage.h"
#include "OrdersScreens.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "frmFinal.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QTest>
#include <QTabWidget>
#include <QTimer>
#include <initializer_list>
#include <memory>

using Values = std::initializer_list<std::pair<QString, QVariant>>;

// A department picker as the exam pickers' library will make one, with nothing of its own yet.
class TestPicker : public orders::ExamPicker
{
public:
    using orders::ExamPicker::ExamPicker;
    static inline int made = 0;
};

// The chart of one in-patient (A1, H1) with the order tab, opened as the patient list opens it, and the
// seven department pickers registered as test pickers.
class OrderTabFixture
{
public:
    SessionDatabase db;
    std::unique_ptr<QMainWindow> main;

    bool open()
    {
        if (!db.open())
            return false;
        setUpScreens();
        return addRow(QStringLiteral("BUILD_FILE..tbCoStation"), {{"StationID", "3F"}, {"Station", "Third Floor"}})
               && addRow(QStringLiteral("BUILD_FILE..tbCoRoom"),
                         {{"RoomID", "301"}, {"RoomClassID", "C"}, {"RoomRate", 4200}, {"StationID", "3F"}})
               && addPatient(QStringLiteral("A1"), QStringLiteral("H1"), QStringLiteral("Cruz"))
               && addPatient(QStringLiteral("A2"), QStringLiteral("H2"), QStringLiteral("Reyes"));
    }
    // The demo hospital in place of the two patients, its settings loaded as the program's start-up
    // loads them.
    bool openDemo()
    {
        if (!db.open() || !db.loadDemo())
            return false;
        core::session().SystemSettings.LoadParameters();
        setUpScreens();
        return true;
    }
    void setUpScreens()
    {
        chart::registerChartScreens();
        orders::registerOrdersScreens();
        for (const orders::ExamPickerDesign &design : orders::examPickerDesigns())
            orders::examScreens().addPicker(design.formName, [design](QWidget *parent) {
                ++TestPicker::made;
                return new TestPicker(design, parent);
            });
        TestPicker::made = 0;
        core::session().CurrentUser.EmployeeCode = QStringLiteral("1001");
        main = std::make_unique<QMainWindow>();
        main->setCentralWidget(new QMdiArea(main.get()));
        main->resize(1366, 768);
        main->show();
    }
    void close()
    {
        main.reset();
        core::chartContents().remove(core::ChartContentRegistry::orders());
        core::chartContents().remove(core::ChartContentRegistry::requestStatus());
        orders::examScreens().clear();
        db.close();
    }

    bool addRow(const QString &table, Values values)
    {
        QStringList columns;
        db::Params params;
        for (const auto &[column, value] : values) {
            columns.append(column);
            params.append(value);
        }
        return db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(table, columns.join(u", "), QStringList(columns.size(), QStringLiteral("?")).join(u", ")),
                       params);
    }
    bool addPatient(const QString &idNum, const QString &hospNum, const QString &lastName, Values flags = {})
    {
        if (!addRow(QStringLiteral("PATIENT_DATA..tbMaster"),
                    {{"HospNum", hospNum}, {"LastName", lastName}, {"FirstName", "Ana"}, {"Sex", "F"}, {"AccountNum", hospNum}})
            || !addRow(QStringLiteral("PATIENT_DATA..tbPatient"),
                       {{"IDNum", idNum}, {"HospNum", hospNum}, {"AdmDate", "2026-12-01 08:00:00"}, {"RoomID", "301"}})
            || !addRow(QStringLiteral("PATIENT_DATA..tbPatient2"), {{"IDNum", idNum}}))
            return false;
        for (const auto &[column, value] : flags)
            if (!db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET %1 = ? WHERE IDNum = ?").arg(column), {value, idNum}))
                return false;
        return true;
    }

    bool addOutpatient(const QString &idNum, const QString &hospNum, const QString &lastName)
    {
        return addRow(QStringLiteral("PATIENT_DATA..tbMaster"),
                      {{"HospNum", hospNum}, {"LastName", lastName}, {"FirstName", "Ana"}, {"Sex", "F"}, {"AccountNum", hospNum}})
               && addRow(QStringLiteral("PATIENT_DATA..tbOutPatient"),
                         {{"IDNum", idNum}, {"HospNum", hospNum}, {"AdmDate", "2026-12-01 08:00:00"}, {"AccountNum", hospNum}, {"RateType", "P"}});
    }

    // Opens the chart on its order tab through the screen registry, as the patient list does, and waits
    // for the patient's load.
    bool openChart(const QString &idNum = QStringLiteral("A1"), const QString &hospNum = QStringLiteral("H1"),
                   int patientType = 0)
    {
        core::screens().open(QStringLiteral("frmFinal"), main.get(),
                             {{QStringLiteral("txtPno"), hospNum}, {QStringLiteral("txtId"), idNum},
                              {QStringLiteral("tabSSTab1"), 0}, {QStringLiteral("PatientType"), patientType}});
        if (!chart() || !QTest::qWaitFor([this] { return !chart()->findChild<QTimer *>(QStringLiteral("Timer1"))->isActive(); })
            || !chart()->isReady())
            return false;
        // A glance at the request status tab, as a user does: the chart builds a tab when it is first
        // shown, and the station reports list below the request status is one the set-up reloads.
        auto *tabs = chart()->findChild<QTabWidget *>(QStringLiteral("tabSSTab1"));
        tabs->setCurrentIndex(1);
        tabs->setCurrentIndex(0);
        return grid("mshflexReports") != nullptr;
    }

    chart::frmFinal *chart() const { return main->findChild<chart::frmFinal *>(); }
    orders::OrderEntryPage *page() const { return chart()->findChild<orders::OrderEntryPage *>(); }
    orders::CatalogueList *list(const QString &name) const
    {
        if (auto *l = page()->findChild<orders::CatalogueList *>(name))
            return l;
        return nullptr;
    }
    controls::FlexGrid *grid(const char *name) const { return chart()->findChild<controls::FlexGrid *>(QString::fromLatin1(name)); }
};

// A click on the item's text, as a user ticks or unticks it.
inline void clickItem(orders::CatalogueList &list, int row)
{
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

// A click on the item's tick box itself.
inline void clickTickBox(orders::CatalogueList &list, int row)
{
    const QRect item = list.visualItemRect(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(item.left() + item.height() / 2, item.center().y()));
}

// The codes an exam list shows, in its order.
inline QStringList codesOf(const orders::CatalogueList &list)
{
    QStringList codes;
    for (const QString &text : list.itemTexts())
        codes.append(orders::CatalogueItem::parse(text).code);
    return codes;
}

// An order line as a pick leaves it for the item `row` of `list`, which it ticks.
inline orders::OrderLine pickedLine(orders::CatalogueList &list, int row)
{
    const QString text = list.item(row)->text();
    const orders::CatalogueItem item = orders::CatalogueItem::parse(text);
    {
        const QSignalBlocker quiet(&list);
        list.item(row)->setCheckState(Qt::Checked);
    }
    orders::OrderLine line;
    line.Dept = item.department;
    line.Code = item.code;
    line.Description = item.description;
    line.Qty = QStringLiteral("1");
    line.Section = item.section;
    line.SourceList = list.objectName();
    line.ItemText = text;
    line.ItemIndex = QString::number(row);
    return line;
}
