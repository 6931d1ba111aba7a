#pragma once

#include "cvor_queries.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

namespace operative_record {

// "Update CVOR Info": one case of the cardiovascular operating room and the names of its
// surgical team. The opener sets the case, then calls Form_Load before showing it.
class frmUpdateCVOR : public QDialog
{
    Q_OBJECT

public:
    explicit frmUpdateCVOR(QWidget *parent = nullptr);

    void setCase(const CVORCase &theCase);
    // Shows the case and reads its team; false (after the error box) when the team cannot be read, so
    // that a save never writes over a team that was not seen.
    bool Form_Load();

    // Esc and the window's close button ask as "&Close" does.
    void reject() override;

private Q_SLOTS:
    void cmdSave_Click();
    void cmdClose_Click();

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    void pickDoctor(QLineEdit *box);
    void pickStaff(QLineEdit *box);
    CVORCaseTeam shownTeam() const;

    CVORCase m_case;
    // The team as it was read, so that a save can tell whether another workstation changed it since.
    CVORCaseTeam m_loaded;

    QLineEdit *txtPatient = nullptr;
    QLineEdit *txtPno = nullptr;
    QLineEdit *txtId = nullptr;
    QLineEdit *txtTransdate = nullptr;
    QLineEdit *txtProc = nullptr;
    QLineEdit *txtRefNo = nullptr;
    // In the order of TeamMember: txtSurgeon, txtAssistSurg, txtAnes, txtAssocAnes, txtIntensivist,
    // txtPerfutionist, txtSurgical1, txtSurgical2, txtCirculator1, txtCirculator2.
    std::array<QLineEdit *, TeamSize> txtTeam{};
    // The pickers of the same members; none for the perfusionist.
    std::array<QPushButton *, TeamSize> cmdPicker{};
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;
};

} // namespace operative_record
