#pragma once

#include <QString>

class QWidget;

namespace discharge {

// Turns what a user typed into a code and its description: admission types, vessels, hospitals and the
// insurer's membership types. A direct look-up that settles it takes the entry at once; otherwise the
// pick list opens. Code and Description hold the result of the last search that returned true, for the
// whole session.
class clsSearcher
{
public:
    QString Code() const;
    QString Description() const;

    bool SearchAdmissionType(const QString &typed, QWidget *parent = nullptr);
    bool SearchVessel(const QString &typed, QWidget *parent = nullptr);
    bool SearchHospital(const QString &typed, QWidget *parent = nullptr);
    bool SearchMembership(const QString &typed, QWidget *parent = nullptr);
};

// The station's one record searcher.
clsSearcher &RecordSearcher();

} // namespace discharge
