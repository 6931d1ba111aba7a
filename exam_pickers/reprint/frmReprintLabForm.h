#pragma once

#include "ReprintListDialog.h"

#include <QString>
#include <memory>

namespace components {
class clsPatientSearch;
}

namespace exam_pickers {

// "List of Requested Laboratory Exams": the station's laboratory requests of one admission, and the
// reprint of the laboratory request form of the save a chosen request belongs to. The admission is the
// one the opener hands over, with the current patient's hospital number as it stood then.
class frmReprintLabForm : public ReprintListDialog
{
    Q_OBJECT

public:
    explicit frmReprintLabForm(QWidget *parent = nullptr);
    ~frmReprintLabForm() override;

    void setPxName(const QString &name) { m_pxName = name; }
    void setSetIDNum(const QString &idNum) { m_idNum = idNum; }
    // Reads the admission's requests into the list (the form's load).
    void loadList();

private:
    void cmdReprint_Click() override;
    void Format_LabList();
    // The reprint of the current row's print group; false when the group has no requests.
    bool Refill_LabRequestForm();
    components::clsPatientSearch &patientSearch();

    QString m_pxName;
    QString m_idNum;
    QString m_hospNum;
    std::unique_ptr<components::clsPatientSearch> m_ownPatientSearch;
};

} // namespace exam_pickers
