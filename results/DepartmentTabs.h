#pragma once

#include "ChartContents.h"

#include <QWidget>


namespace results {

// A results tab of a department outside radiology and the laboratory: it keeps the chart's admission,
// as the chart last loaded it, for what its clicks show and its "View" prints.
class DepartmentTab : public QWidget
{
    Q_OBJECT

public:
    explicit DepartmentTab(int tab, QWidget *parent = nullptr);
    void setContext(const core::ChartContext &context) { m_context = context; }
    // The nuclear and pulmonary tabs' list, value-label array and interpretation box, by name.
    struct InterpretedControls
    {
        QString grid;
        QString info;
        QString box;
    };
    void setInterpretedControls(const InterpretedControls &controls) { m_interpreted = controls; }

    // Rehabilitation medicine: the row's result, evaluation and endorsement in their frames.
    void mshflexPT_Click();
    // Nuclear medicine and the pulmonary laboratory: the row in the panel, its interpretation.
    void interpreted_Click();
    void mshflexNeuro_Click();
    void cmdPulmo1_Click();
    void cmdNeuro1_Click();

protected:
    QString cell(const char *grid, int column) const;

    core::ChartContext m_context;
    InterpretedControls m_interpreted;
};

// The tabs of the heart station, rehabilitation medicine, nuclear medicine, pulmonary medicine and
// neurology as the chart is created: their lists laid out and empty, their detail panels blank, "View"
// disabled (the pulmonary one hidden). Their loaders fill them.
DepartmentTab *createHeartTab(QWidget *parent);
DepartmentTab *createRehabilitationTab(QWidget *parent);
DepartmentTab *createNuclearTab(QWidget *parent);
DepartmentTab *createPulmonaryTab(QWidget *parent);
DepartmentTab *createNeurologyTab(QWidget *parent);

} // namespace results
