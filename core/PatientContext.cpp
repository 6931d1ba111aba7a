/*
 * Classifies a registration number by its suffix, without a database query.
 */
#include "PatientContext.h"

namespace core {

bool IsOutpatientId(const QString &idNum)
{
    // The number is tested as given: "1204b" is an out-patient, but "1204b " with a trailing blank
    // is not.
    return idNum.endsWith(u'B', Qt::CaseInsensitive);
}

} // namespace core
