#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace controls {
class FlexGrid;
}

namespace scheduling {

// "Build OR Rooms": the operating rooms (added, renamed, taken out of use) and the procedures assigned
// to each, with their printout. Every change is signed by a transaction user and logged with it.
class frmBuildORRooms : public QDialog
{
    Q_OBJECT

public:
    explicit frmBuildORRooms(QWidget *parent = nullptr);

    // The stored room name of the assignment the last procedure look-up found; "" when none.
    QString AssignedRoomName() const { return m_assignedRoomName; }

private Q_SLOTS:
    void cmdAdd_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void mshORRooms_DblClick();
    void cboRoomSearch_Click();
    void cmdSearch_Click();
    void cmdSaveProc_Click();
    void cmdRemove_Click();
    void cmdPrint_Click();
    void cmdClose_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    void refresh();
    void SetUpGrids();
    void LoadRoomGrid();
    void ShowNextRoomID();
    void LoadRoomPickers();
    QString GetRoomIDByName(const QString &name);
    void LoadProcedureAssignment(const QString &code);
    void LoadRoomProcedures(const QString &roomId);
    void clearEditFrame();
    void clearAssignment();
    void listChosenRoom();

    QTabWidget *SSTab1 = nullptr;
    std::array<QGroupBox *, 3> Frame1{};
    QGroupBox *Frame2 = nullptr;
    QLineEdit *txtRoomID = nullptr;
    QLineEdit *txtRoomName = nullptr;
    QCheckBox *chkActive = nullptr;
    QPushButton *cmdAdd = nullptr;
    QLineEdit *txtIDedit = nullptr;
    QLineEdit *txtNameEdit = nullptr;
    QCheckBox *chkActiveEdit = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;
    controls::FlexGrid *mshORRooms = nullptr;
    QLabel *lblEditNote = nullptr;
    QComboBox *cboRoomSearch = nullptr;
    controls::FlexGrid *mshProcedures = nullptr;
    QLineEdit *txtCode = nullptr;
    QPushButton *cmdSearch = nullptr;
    QLineEdit *txtProcedure = nullptr;
    QComboBox *cboRoom = nullptr;
    QPushButton *cmdSaveProc = nullptr;
    QPushButton *cmdRemove = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;

    QString m_assignedRoomName;
};

} // namespace scheduling
