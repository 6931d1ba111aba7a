#pragma once

#include <QDialog>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace controls {
class FlexGrid;
}

namespace operative_record {

struct CVORCase;

// "CVOR Patients": searches the cases of the cardiovascular operating room, prints the census of one
// case and opens its team record.
class frmCVORPatients : public QDialog
{
    Q_OBJECT

public:
    explicit frmCVORPatients(QWidget *parent = nullptr);

    // The search of "Search" and of Enter in the key box.
    void lblRegister_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void cmdEdit_Click();
    void cmdPrint_Click();

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    void SetUpCaseGrid();
    void LoadCVORCases();
    // The case in the grid's current row, as the grid holds it; all empty without a current case row.
    CVORCase currentCase() const;

    QGroupBox *Frame1 = nullptr;
    QLabel *lblSearchBy = nullptr;
    QComboBox *cboSearchType = nullptr;
    QLineEdit *txtKey = nullptr;
    QFrame *Shape6 = nullptr;
    QLabel *lblRegister = nullptr;
    controls::FlexGrid *mshRequests = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;
};

} // namespace operative_record
