#pragma once

#include "AssessmentScreenFrame.h"
#include "CashAssessmentList.h"
#include "PostChargesContext.h"

#include <QList>
#include <QWidget>
#include <array>

namespace assessments {

// "Cash Assessment Entry": the lines a cash-basis patient pays at the cashier, typed into the entry grid
// and saved under one assessment number, whose slip then prints. One child window of the main window;
// the chart opens it through the screen registry, and it assesses the admission it was opened for,
// whatever the chart shows afterwards.
class frmCashAssessment : public QWidget
{
    Q_OBJECT

public:
    explicit frmCashAssessment(QWidget *parent = nullptr);
    ~frmCashAssessment() override;

    // Takes the admission and the departments that may be charged. Reopened for another admission while
    // lines are typed, it asks before it clears them; false when the user keeps the admission it had.
    bool openFor(const charges::PostChargesContext &context, const QList<charges::ChargingDepartment> &departments);
    const charges::PostChargesContext &context() const { return m_context; }

    charges::ChargeEntryGrid &entryGrid() const { return *m_entry; }

    // The load and reset: settings read again, the grid rebuilt with one empty line, no number drawn.
    void Form_Load();
    void setSaveEnabled(bool enabled);

    // The list of assessments entered as the shared list flows work on it.
    AssessmentListScreen listScreen() const;

    // The list of assessments entered is read again each time the screen becomes the active window.
    void Form_Activate();

protected:
    bool event(QEvent *event) override;

private Q_SLOTS:
    void Command1_Click(int index);
    void cmdOption_Click(int index);
    void cmdCashCM_Click();
    void mshflexList_Click();
    void mshflexList_DblClick();

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    void cmdIgnore_Click();
    void cmdExit_Click();
    void cmdDelete_Click();

    AssessmentScreenControls m_ui;
    QPushButton *cmdCashCM = nullptr;

    charges::ChargeEntryGrid *m_entry = nullptr;
    charges::PostChargesContext m_context;
    bool m_opened = false;
};

} // namespace assessments
