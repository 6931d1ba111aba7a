#pragma once

#include <QDialog>
#include <array>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace controls {
class FlexGrid;
}

namespace scheduling {

// "List of Confirmed Schedules": the confirmed operations of one day found by the patient's last name,
// admission or hospital number; the selected one's confirmation slip is printed, or it is revoked by a
// validated user, or opened for editing.
class frmScheduleRequestStatus : public QDialog
{
    Q_OBJECT

public:
    explicit frmScheduleRequestStatus(QWidget *parent = nullptr);

    // The server's day and its list. False (after the error box) when it cannot be read.
    bool Form_Load();
    void cmdSearch_Click();
    // 0 Print Confirmation Slip, 1 Revoke, 2 Exit, 3 Edit.
    void cmdPending_Click(int index);

private Q_SLOTS:
    void mshflexPending_Click();
    void mshflexPending_EnterCell();

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void setActionsEnabled(bool enabled);
    void search();
    QString cell(int col) const;
    bool refuseWithoutSelection();
    void printSlip();
    void revoke();
    void edit();

    QComboBox *cboBySearch = nullptr;
    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    QDateEdit *dtpFilterDate = nullptr;
    QGroupBox *fraPendingRequest = nullptr;
    controls::FlexGrid *mshflexPending = nullptr;
    QLabel *lblRecNum = nullptr;
    std::array<QPushButton *, 4> cmdPending{};
    bool m_loading = false;
};

} // namespace scheduling
