#pragma once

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
// the tabular view in the same place, and their buttons.
class LaboratoryTab : public QWidget
{
    Q_OBJECT

public:
    explicit LaboratoryTab(QWidget *parent = nullptr);

    controls::FlexGrid &list() const { return *mshflexLab; }
    controls::FlexGrid &tabular() const { return *mshflexLabTabular; }

    // The list's load up to its colours: the View buttons off, the list laid out with its redrawing
    // off, every record a row (the list disabled when there is none), the sections coloured. Errors
    // reach the caller with the rows written so far, and the redrawing on again.
    void loadList(const std::function<db::ResultSet()> &read);

    // "View Tabular Format" offered only when the table holds an examination.
    void tabularLoaded();

Q_SIGNALS:
    void refreshClicked();

private:
    void createControls();
    void buildLayout();
    void cmdTabular_Click();

    controls::FlexGrid *mshflexLab = nullptr;
    controls::FlexGrid *mshflexLabTabular = nullptr;
    QPushButton *cmdExitResultL1 = nullptr; // the array's one member, "Refresh"
    std::map<int, QPushButton *> cmdLabView;  // 0 per exam, 1 per charge slip
    QPushButton *cmdTabular = nullptr;
    QPushButton *cmdPrintTab = nullptr;
};

} // namespace results
