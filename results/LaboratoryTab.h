#pragma once

#include "ChartContents.h"

#include <QWidget>
#include <functional>
#include <map>

class QPushButton;

namespace controls {
class FlexGrid;
}
namespace db {
class ResultSet;
}

namespace results {

// The laboratory tab of the chart's results: the list of the admission's results coloured by section,
// the tabular view in the same place, and their buttons: the result viewer per exam or per charge
// slip, the graph of an examination, the tabular print.
class LaboratoryTab : public QWidget
{
    Q_OBJECT

public:
    explicit LaboratoryTab(QWidget *parent = nullptr);

    controls::FlexGrid &list() const { return *mshflexLab; }
    controls::FlexGrid &tabular() const { return *mshflexLabTabular; }

    // The chart's patient, as the header shows it.
    void setContext(const core::ChartContext &context) { m_context = context; }

    // The list's load up to its colours: the View buttons off and the picked result forgotten, the
    // list laid out with its redrawing off, every record a row (the list disabled when there is
    // none), the sections coloured. Errors reach the caller with the rows written so far, and the
    // redrawing on again.
    void loadList(const std::function<db::ResultSet()> &read);

    // "View Tabular Format" offered only when the table holds an examination.
    void tabularLoaded();

    // For the viewer's one-time print: false, after the error box, when the read fails.
    bool IsLabResultPrintedByStation(const QString &RequestNum);

    // The charge slip of the row last clicked since the list's load; empty before.
    QString SelectedLabChargeSlip() const { return m_selectedLabChargeSlip; }

Q_SIGNALS:
    void refreshClicked();

private:
    void createControls();
    void buildLayout();
    void connectSignals();

    void mshflexLab_Click();
    void cmdLabView_Click(int index);
    void cmdTabular_Click();
    void mshflexLabTabular_Click();
    void cmdPrintTab_Click();
    void setViewButtons(bool enabled);

    core::ChartContext m_context;
    QString m_selectedLabChargeSlip;
    // A row was clicked since the list's load: only then may the View buttons come back.
    bool m_rowPicked = false;
    controls::FlexGrid *mshflexLab = nullptr;
    controls::FlexGrid *mshflexLabTabular = nullptr;
    QPushButton *cmdExitResultL1 = nullptr; // the array's one member, "Refresh"
    std::map<int, QPushButton *> cmdLabView;  // 0 per exam, 1 per charge slip
    QPushButton *cmdTabular = nullptr;
    QPushButton *cmdPrintTab = nullptr;
};

} // namespace results
