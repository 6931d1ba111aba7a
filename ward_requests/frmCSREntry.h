#pragma once

#include "RequestEntryDialog.h"

namespace ward_requests {

class CentralSupplyItemEntry;

// "Central Supply Request Entry": the supplies requested from Central Supply for the chart's admission,
// one line each in the request entry grid. Nothing is stored before Save; Close drops the lines.
class frmCSREntry : public RequestEntryDialog
{
    Q_OBJECT

public:
    explicit frmCSREntry(QWidget *parent = nullptr);
    ~frmCSREntry() override;

    void cmdMedOption_Click(int index) override;

private:
    void Form_Load() override;
    // False when the save stopped before the requests were sent or their commit is not known.
    bool cmdSave_Click();
    bool refusesSave();

    CentralSupplyItemEntry *m_itemEntry = nullptr;
};

} // namespace ward_requests
