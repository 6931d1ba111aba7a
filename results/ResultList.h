#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace controls {
class FlexGrid;
}
namespace db {
class ResultSet;
}

namespace results {

// The list of one department's results on the chart's results tab: its format string and the widths
// of columns 1 on, each given as what it adds to column 0 (1 twip wide).
struct ListLayout
{
    QString formatString;
    QList<int> widthAddends;
};

// The X-ray, ultrasound, CT, nuclear, pulmonary, women's-centre and MRI lists.
const ListLayout &radiologyListLayout();
// The laboratory list.
const ListLayout &laboratoryListLayout();

// Empties the grid and lays it out: the format string's columns, two rows, the widths.
void layOutList(controls::FlexGrid &grid, const ListLayout &layout);

// Writes every record of `rows` into a row of its own from row 1 on, column 1 from `fields[0]` and so
// on; an empty field name leaves its column empty, a Null value writes empty text. `convert`, when
// given, turns a field's text into what its cell shows. Gives the number of records.
int fillList(controls::FlexGrid &grid, db::ResultSet &rows, const QStringList &fields,
             QString (*convert)(int column, const QString &text) = nullptr);

// The back colour of a laboratory section's rows (the section trimmed, its letter case as it stands);
// none for a section not in the table.
std::optional<QColor> labSectionColour(const QString &section);
// Gives every row of the laboratory list, from column 1 to the last, the colour of its section
// (column 5).
void colourLabSections(controls::FlexGrid &grid);

// What a tab, or a button of it, whose work is not in this version says.
void showNotAvailableHere(QWidget *parent);

} // namespace results
