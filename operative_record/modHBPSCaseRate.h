#pragma once

#include <QString>

// The relative-value-scale look-ups that the record screens and the case-rate discharge order share. Each
// reads on the session's connection with the code as given (untrimmed, in its case) and lets a
// db::DbError reach the caller.
namespace operative_record {

// The code's description upper-cased (as stored while the setting DisableAutoUCaseHBPS is on); empty
// for a code that neither table holds.
QString GetRVSDescription(const QString &code);
// The code's unit in the RVS table as text; empty when the table has none.
QString GetRVSUnit(const QString &code);

} // namespace operative_record
