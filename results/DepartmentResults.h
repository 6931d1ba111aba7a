#pragma once

#include "ResultList.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace db {
class Connection;
}

namespace results {

// One department list of the chart's results tab that reads its rows from the department's own
// procedure: the grid, the procedure, the layout, the field of each column from 1 on (empty: the
// column stays empty), the detail panel emptied before each read, and how the admission is passed.
struct DepartmentList
{
    int tab = 0;
    const char *grid = nullptr;
    const char *procedure = nullptr;
    ListLayout layout;
    QStringList fields;
    QStringList panel;            // value labels and text boxes, by name
    bool trimAdmission = false;
    const char *viewOffWhenEmpty = nullptr; // the View button an empty list disables
    bool lastFieldBySetting = false;        // the pulmonary form type, read with EnablePulmoResultPrint on
    bool interpretationAsText = false;      // column 8 holds RTF and shows it as one line of text
    // Enabled only when the current row has a number or there is more than one row, since the
    // list's click and View work from the number.
    bool enableByNumber = false;
};

// The lists of tabs 4 to 10, by tab; nullptr for another tab.
const DepartmentList *departmentList(int tab);

// Reads the admission's results of `list` into its grid under `page`: the panel emptied, the grid laid
// out with one empty row, one row per record in the order they come, the grid enabled when it holds a
// result. Errors reach the caller with the rows written so far.
void loadDepartmentList(QWidget &page, const DepartmentList &list, db::Connection &connection, const QString &idNum);

} // namespace results
