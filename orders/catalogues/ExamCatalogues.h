#pragma once

#include <QList>
#include <QString>

namespace orders {

// Which rows of a catalogue its list shows; "A" and "Y" are compared exactly, so another value or a
// Null is not listed.
enum class ListedRows { ActiveCommon, Active, Every };

// One of the eleven catalogues the order tab lists, in the order they are read.
struct ExamCatalogue
{
    QString source;     // opened by name, without arguments
    QString listName;   // the list it fills
    QString formName;   // the department picker holding the list; empty for the chart's own lists
    QString department; // the item's department code; empty for the other-departments list
    ListedRows listed;
};

const QList<ExamCatalogue> &examCatalogues();

} // namespace orders
