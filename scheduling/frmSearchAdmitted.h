#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace controls {
class FlexGrid;
}
namespace core {
class PatientCriteria;
}

namespace scheduling {

// The patient the day board is to schedule, as a double-click hands it over.
struct PatientToSchedule
{
    QString hospNum;
    QString idNum;
    QString patientName;
};

// "Patient List": the in-patients or out-patients from whom the day board picks the one to schedule. A
// click makes the row the current patient; a double-click hands it to the board and closes the list.
class frmSearchAdmitted : public QDialog
{
    Q_OBJECT

public:
    explicit frmSearchAdmitted(QWidget *parent = nullptr);

    // The row double-clicked; nullopt when the list was closed without one.
    const std::optional<PatientToSchedule> &chosen() const { return m_chosen; }

    void MouseWheelSetup();
    void MousewheelUnload();
    void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos);

private Q_SLOTS:
    void Command1_Click();
    void MSHFlexList_EnterCell();
    void MSHFlexList_Click();
    void MSHFlexList_DblClick();
    void optPatientType_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    void InitPatientGrid();
    void layOutGrid();
    void SearchPatients();
    void ColourPatientRows();

    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    std::array<QRadioButton *, 2> optPatientType{};
    QGroupBox *Picture1 = nullptr;
    core::PatientCriteria *m_criteria = nullptr;
    std::array<QLineEdit *, 3> txtSearch{};
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    std::array<QLabel *, 2> lblLegend{};
    QLabel *lblRecNum = nullptr;
    controls::FlexGrid *MSHFlexList = nullptr;

    std::optional<PatientToSchedule> m_chosen;
};

} // namespace scheduling
