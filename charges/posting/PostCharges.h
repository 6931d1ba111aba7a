#pragma once

#include "ChargeLine.h"
#include "NumberedSave.h"

#include <QList>

namespace charges {

class frmCharge;

// The "&Save" of Post Charges: the checks, the transaction user and the requesting doctor first, then
// one transaction that posts every line under one new slip number, then the reload, the slip and the
// list. A failure posts nothing, forgets the number and keeps the grid for another try. A commit the
// database leaves unanswered is settled by looking the slip up: the user is told whether it was posted,
// and Save stays off while that cannot be found out.
void PostCharges(frmCharge &form);
// The checks and the last question; true = go on.
bool CheckChargesBeforeSave(frmCharge &form);
bool HasPackageLines(const QList<ChargeLine> &rows);
// What a charge screen tells the user of a save whose commit went unanswered; `screen` is the caption
// to close and open again.
NumberedSaveTexts ChargeSaveTexts(const QString &screen);

} // namespace charges
