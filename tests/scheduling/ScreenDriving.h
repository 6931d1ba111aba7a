#pragma once

#include "ComponentFactory.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "ProcessState.h"
#include "SharedComponents.h"
#include "TestDatabase.h"
#include "clsCodeSearch.h"
#include "clsPatientSearch.h"
#include "frmPickList.h"

#include <QDateTime>
#include <QPushButton>
#include <QTest>

#include <initializer_list>
#include <tuple>

// Driving the scheduling screens by their controls' names, on the day the fixtures use.
namespace screen_driving {

inline const QDate Day(2026, 12, 28);

inline QDateTime at(int hour, int minute = 0, int days = 0) { return QDateTime(Day.addDays(days), QTime(hour, minute)); }

template<class W>
W *child(QWidget &form, const QString &name)
{
    W *w = form.findChild<W *>(name);
    if (!w)
        qFatal("No control %s", qPrintable(name));
    return w;
}

inline void click(QWidget &form, const char *name) { child<QPushButton>(form, QString::fromLatin1(name))->click(); }

inline QPoint cellPoint(controls::FlexGrid &grid, int row) { return grid.visualRect(grid.model()->index(row - 1, 1)).center(); }

// A click on the row, which becomes the current one first (the heading row is the grid's header).
inline void clickRow(controls::FlexGrid &grid, int row)
{
    grid.setRow(row);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellPoint(grid, row));
}

// The next pick list that opens chooses the code and is closed with OK.
inline void pick(MessageScript &script, const QString &code)
{
    script.expectDialog<components::frmPickList>([code](components::frmPickList &list) {
        QVERIFY(list.selectCode(code));
        QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
}

// The rows the entry screens look up: an active room, the appendectomy and the doctors (id, last, first).
inline bool addActiveRoom(TestDatabase &db, qint64 id, const QString &name)
{
    return db.insert(QStringLiteral("SCHEDULE..tbORRoom"), {{QStringLiteral("RoomID"), id},
                                                           {QStringLiteral("RoomName"), name},
                                                           {QStringLiteral("SortOrder"), id},
                                                           {QStringLiteral("Status"), QStringLiteral("Y")}});
}

inline bool addAppendectomy(TestDatabase &db)
{
    return db.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"), {{QStringLiteral("OtherRevenueID"), QStringLiteral("OR001")},
                                                                     {QStringLiteral("OtherRevenue"), QStringLiteral("APPENDECTOMY")},
                                                                     {QStringLiteral("OtherSectionID"), QStringLiteral("OR")}});
}

inline bool addDoctors(TestDatabase &db, std::initializer_list<std::tuple<const char *, const char *, const char *>> doctors)
{
    for (const auto &[id, last, first] : doctors)
        if (!db.insert(QStringLiteral("BUILD_FILE..tbCoDoctor"), {{QStringLiteral("DoctorID"), QString::fromLatin1(id)},
                                                                 {QStringLiteral("LastName"), QString::fromLatin1(last)},
                                                                 {QStringLiteral("FirstName"), QString::fromLatin1(first)}}))
            return false;
    return true;
}

// The shared code search, and the patient search when asked, on the test's connection; released at the
// end of the scope so that no test leaves them to the next.
class SearchComponents
{
public:
    SearchComponents(TestDatabase &db, bool patientSearch)
    {
        core::sharedComponents().CodeSearch = components::CreateComponentAs<components::clsCodeSearch>(QStringLiteral("Drelbix.clsCodeSearch"));
        core::sharedComponents().CodeSearch->setConnection(db.conn());
        if (patientSearch) {
            auto search = std::make_unique<components::clsPatientSearch>();
            m_ok = search->InitConnection(db.conn(), QString());
            core::sharedComponents().PatientSearch = std::move(search);
        }
    }
    ~SearchComponents()
    {
        core::sharedComponents().CodeSearch.reset();
        core::sharedComponents().PatientSearch.reset();
    }
    SearchComponents(const SearchComponents &) = delete;
    SearchComponents &operator=(const SearchComponents &) = delete;

    bool ok() const { return m_ok; }

private:
    bool m_ok = true;
};

} // namespace screen_driving
