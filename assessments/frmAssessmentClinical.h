#pragma once

#include "AssessmentScreenFrame.h"
#include "CashAssessmentList.h"
#include "PostChargesContext.h"

#include <QDialog>
#include <QList>
#include <array>

namespace assessments {

// "Assessment Entry For Clinical Department": the lines of the clinical departments that an admitted
// patient or an out-patient pays at the cashier, typed into the entry grid with their remarks and
// specimens and saved under one assessment number, whose slip then prints. Shown modally over the
// chart, for the admission it was opened for.
class frmAssessmentClinical : public QDialog
{
    Q_OBJECT

public:
    explicit frmAssessmentClinical(QWidget *parent = nullptr);
    ~frmAssessmentClinical() override;

    void openFor(const charges::PostChargesContext &context, const QList<charges::ChargingDepartment> &departments);
    const charges::PostChargesContext &context() const { return m_context; }
    charges::ChargeEntryGrid &entryGrid() const { return *m_entry; }

    // The load and reset: settings read again, the grid rebuilt with one empty line, no number drawn.
    void Form_Load();
    // The list of assessments entered, read each time the screen becomes the active window.
    void Form_Activate();
    AssessmentListScreen listScreen() const;
    void setSaveEnabled(bool enabled);

    void Command1_Click(int index);
    void cmdOption_Click(int index);
    void mshflexList_Click();
    void mshflexList_DblClick();

protected:
    bool event(QEvent *event) override;
    void reject() override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();

    void cmdIgnore_Click();
    void cmdExit_Click();
    void cmdDelete_Click();

    AssessmentScreenControls m_ui;
    QLabel *lblNote = nullptr;

    charges::ChargeEntryGrid *m_entry = nullptr;
    charges::PostChargesContext m_context;
    bool m_closing = false;
};

} // namespace assessments
