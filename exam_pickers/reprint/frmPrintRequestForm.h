#pragma once

#include "PostedLabReprint.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;

namespace exam_pickers {

// "Printing of Request Form": the notice after a laboratory request form went to the printer, with
// "REPRINT" for the form of the chart's last laboratory charging.
class frmPrintRequestForm : public QDialog
{
    Q_OBJECT

public:
    explicit frmPrintRequestForm(const ChartHeader &chart, QWidget *parent = nullptr);
    ~frmPrintRequestForm() override;

private Q_SLOTS:
    void cmdReprint_Click();

private:
    void createControls();
    void buildLayout();
    void connectSignals();

    QLabel *Image1 = nullptr;
    QLabel *lblMessage[4] = {};
    QPushButton *cmdOK = nullptr;      // cmdOption(0)
    QPushButton *cmdReprint = nullptr; // cmdOption(1)

    ChartHeader m_chart;
    std::unique_ptr<components::clsPatientSearch> m_ownPatientSearch;
};

} // namespace exam_pickers
