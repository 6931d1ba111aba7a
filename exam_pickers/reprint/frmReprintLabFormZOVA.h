#pragma once

#include "PostedLabReprint.h"

#include "ReprintListDialog.h"

#include <memory>

namespace exam_pickers {

// "List of Posted Laboratory Exams": the laboratory exams charged to the chart's admission, by charge
// slip, and the request form of the chosen slip printed again, straight to the printer.
class frmReprintLabFormZOVA : public ReprintListDialog
{
    Q_OBJECT

public:
    explicit frmReprintLabFormZOVA(const ChartHeader &chart, QWidget *parent = nullptr);
    ~frmReprintLabFormZOVA() override;

    // Reads the posted exams into the list (the form's load); false after the error box, and the form
    // then closes.
    bool loadList();

private:
    void cmdReprint_Click() override;
    void formatList();

    ChartHeader m_chart;
    std::unique_ptr<components::clsPatientSearch> m_ownPatientSearch;
};

} // namespace exam_pickers
