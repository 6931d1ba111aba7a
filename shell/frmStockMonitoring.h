#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace shell {

// "Stock Monitoring": shows the stock of the operating room's medicines or supplies in the modal
// report viewer, and closes when that viewer closes.
class frmStockMonitoring : public QDialog
{
    Q_OBJECT

public:
    explicit frmStockMonitoring(QWidget *parent = nullptr);

    QRadioButton *optLocations[2] = {}; // 0 "OR Medicines", 1 "OR Supplies"
    QPushButton *cmdBtn[2] = {};        // 0 "View", 1 "Close"

private Q_SLOTS:
    void cmdBtn_Click(int index);

private:
    void createControls();
    void buildLayout();
    void connectSignals();
};

} // namespace shell
