#pragma once

#include "PostedLabReprint.h"

#include <QDialog>
#include <memory>

class QPushButton;

namespace controls {
class FlexGrid;
}

namespace exam_pickers {

// "List of Posted Laboratory Exams": the laboratory exams charged to the chart's admission, by charge
// slip, and the request form of the chosen slip printed again, straight to the printer.
class frmReprintLabFormZOVA : public QDialog
{
    Q_OBJECT

public:
    explicit frmReprintLabFormZOVA(const ChartHeader &chart, QWidget *parent = nullptr);
    ~frmReprintLabFormZOVA() override;

    // Reads the posted exams into the list (the form's load); false after the error box, and the form
    // then closes.
    bool loadList();

private Q_SLOTS:
    void cmdReprint_Click();

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void formatList();

    controls::FlexGrid *mshflexLabList = nullptr;
    QPushButton *cmdReprint = nullptr; // cmdOption(0)
    QPushButton *cmdClose = nullptr;   // cmdOption(1)

    ChartHeader m_chart;
    std::unique_ptr<components::clsPatientSearch> m_ownPatientSearch;
};

} // namespace exam_pickers
