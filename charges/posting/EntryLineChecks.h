#pragma once

#include "ChargeLine.h"

#include <QList>
#include <QString>

class QWidget;

namespace charges {

class ChargeEntryGrid;

// The refusals of a save whose grid holds one line without a department, or lines without a description.
struct EntryLineTexts
{
    QString BlankCharge;
    QString BlankData;
};
// The checks the assessment and late-charge saves begin with: a blank grid, a line with a description
// and no quantity, no description at all; true = go on.
bool checkEntryLines(QWidget *screen, ChargeEntryGrid &entry, const EntryLineTexts &texts);
// The complete lines of the grid, in order: the lines a save writes.
QList<ChargeLine> completeEntryLines(const ChargeEntryGrid &entry);
// The last question before those saves: the user vouches for the departments and items entered.
bool confirmEnteredItems(QWidget *screen);

} // namespace charges
