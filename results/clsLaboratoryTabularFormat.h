#pragma once

#include <QString>

namespace controls {
class FlexGrid;
}
namespace db {
class Connection;
}

namespace results {

// An admission's laboratory results as a table: one row per examination under its section's title
// row, its normal values beside it, one column per day with results, and the examination's id in the
// last (hidden) column.
class clsLaboratoryTabularFormat
{
public:
    QString LabExamID() const { return m_labExamID; }
    void setLabExamID(const QString &id) { m_labExamID = id; }
    QString AdmissionNumber() const { return m_admissionNumber; }
    void setAdmissionNumber(const QString &number) { m_admissionNumber = number; }

    // Empties and fills the grid with the admission's results. Errors reach the caller, the grid as far
    // as it was filled.
    void Load_Results(controls::FlexGrid &grid, db::Connection &connection);

private:
    QString m_labExamID;
    QString m_admissionNumber;
};

// The one table maker, made at its first use.
clsLaboratoryTabularFormat &LabTabularFormat();

} // namespace results
