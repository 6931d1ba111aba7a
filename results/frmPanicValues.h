#pragma once

#include <QDialog>

class QPushButton;

namespace controls {
class FlexGrid;
}

namespace results {

// "Laboratory Results with Panic Values": the station's unread panic values, each opened in the
// laboratory result viewer, which marks it read by the station.
class frmPanicValues : public QDialog
{
    Q_OBJECT

public:
    explicit frmPanicValues(QWidget *parent = nullptr);

private:
    void createControls();
    void buildLayout();
    void connectSignals();

    void LoadPanicValues();
    void ColorPanicRows();
    void loadAndShade();
    void mshPx_Click();
    void mshPx_DblClick();
    void cmdViewResult_Click();
    void cmdRefresh_Click();
    bool currentRowOpens() const;
    void openCurrentResult();

    controls::FlexGrid *mshPx = nullptr;
    QPushButton *cmdViewResult = nullptr;
    QPushButton *cmdRefresh = nullptr;
    QPushButton *cmdClose = nullptr;
};

} // namespace results
