#pragma once

#include "AssessmentScreenFrame.h"
#include "CashAssessmentList.h"
#include "PostChargesContext.h"

#include <QVariantList>
#include <QWidget>

class QKeyEvent;

namespace assessments {

// "CASH ASSESSMENT ENTRY (WALK-IN PATIENTS)": the lines a person who is not registered pays at the
// cashier, under the name typed, saved under one number of Post Charges' own charge-slip series with
// "CASH" for the hospital and admission numbers; the list of every walk-in line of the hospital, a
// slip's reprint and a line's revocation. One child window of the main window.
class frmAssessmentEntry : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QVariantList lvwDepartments WRITE setDepartments)
    Q_PROPERTY(QString lblDeptCode WRITE setDeptCode)
    Q_PROPERTY(QString Caption WRITE setWindowTitle)

public:
    explicit frmAssessmentEntry(QWidget *parent = nullptr);
    ~frmAssessmentEntry() override;

    void setDepartments(const QVariantList &departments);
    void setDeptCode(const QString &code);

    charges::ChargeEntryGrid &entryGrid() const { return *m_entry; }
    // The walk-in's stand-in for an admission.
    const charges::PostChargesContext &context() const { return m_context; }
    QString patientName() const;

    // The load and reset: the name and the grid emptied, settings read again, the list disabled.
    void Form_Load();
    AssessmentListScreen listScreen() const;
    void setSaveEnabled(bool enabled);
    void LoadAssessmentList();

    void Command1_Click(int index);

private:
    void createControls();
    void buildLayout();
    void connectSignals();

    // Enter in the name moves on once a name is typed.
    bool nameKey(QObject *watched, const QKeyEvent &key);
    void cmdSave_Click();
    void Reprint(const AssessmentListRow &row);

    AssessmentScreenControls m_ui;
    QLineEdit *txtName = nullptr;
    charges::ChargeEntryGrid *m_entry = nullptr;
    // The walk-in's stand-in for an admission: "CASH" for both numbers.
    charges::PostChargesContext m_context;
};

// What the walk-in slip is given, position by position.
struct WalkInSlip
{
    QString AssessmentNumber;
    QDateTime Date;
    QString PatientName;
};
QVariantList walkInSlipParameters(const WalkInSlip &slip);
// Fills the print buffer for the assessment and shows "Assessment_Slip.RPT" in a viewer.
void PrintWalkInSlip(const WalkInSlip &slip, const QString &caption);

} // namespace assessments
