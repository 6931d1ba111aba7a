#pragma once

#include <QDialog>
#include <QSize>

class QPushButton;

namespace controls {
class FlexGrid;
}

namespace exam_pickers {

// The reprint lists' shared frame: the list `mshflexLabList` over "&Reprint" (cmdOption(0)) and "&Close"
// (cmdOption(1)); a click on the list enables Reprint, Close closes.
class ReprintListDialog : public QDialog
{
    Q_OBJECT

protected:
    ReprintListDialog(const QString &name, const QString &caption, QSize size, QWidget *parent);

    virtual void cmdReprint_Click() = 0;

    controls::FlexGrid *mshflexLabList = nullptr;
    QPushButton *cmdReprint = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void createControls(const QString &name, const QString &caption);
    void buildLayout(QSize size);
    void connectSignals();
};

} // namespace exam_pickers
