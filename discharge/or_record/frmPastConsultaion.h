#pragma once

#include <QDialog>
#include <array>

class QPushButton;

namespace controls {
class FlexGrid;
}

namespace discharge {

// "List of Past Consultations": the current patient's earlier visits, newest first. A double-click on
// one makes it the current patient's admission; the buttons only close.
class frmPastConsultaion : public QDialog
{
    Q_OBJECT

public:
    explicit frmPastConsultaion(QWidget *parent = nullptr);

    // Lists the visits of the current patient's hospital number; a failing read throws.
    void Form_Load();
    void mshflexPast_DblClick();
    void cmdOption_Click(int index);

private:
    void createControls();
    void buildLayout();
    void connectSignals();

    controls::FlexGrid *mshflexPast = nullptr;
    std::array<QPushButton *, 2> cmdOption{};
};

} // namespace discharge
