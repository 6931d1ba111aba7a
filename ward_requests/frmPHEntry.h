#pragma once

#include "RequestEntryDialog.h"

namespace ward_requests {

class PharmacyItemEntry;

// "Pharmacy Request Entry": the medicines requested from the pharmacy for the chart's admission, one
// line each in the request entry grid. Nothing is stored before Save; Close drops the lines.
class frmPHEntry : public RequestEntryDialog
{
    Q_OBJECT

public:
    explicit frmPHEntry(QWidget *parent = nullptr);
    ~frmPHEntry() override;

    // The patient's peritoneal-dialysis first package, as the load found it.
    bool FirstPackagePatient() const { return m_firstPackagePatient; }

    void cmdMedOption_Click(int index) override;
    // The request form of the lines just saved, in the modal viewer.
    void PrintRequestForm();

private:
    void Form_Load() override;
    void cmdSave_Click();
    // The checks before anything is asked: the refusals of the menu again, then the lines.
    bool refusesSave();

    PharmacyItemEntry *m_itemEntry = nullptr;
    bool m_firstPackagePatient = false;
};

} // namespace ward_requests
