#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace controls {
class FlexGrid;
}

namespace core {

// The list of the station's users, searched by code or name. Afterwards the session's SelectedUserCode
// and SelectedUserName hold the user double-clicked, both empty when the list was closed without one.
class frmUser : public QDialog
{
    Q_OBJECT

public:
    explicit frmUser(QWidget *parent = nullptr);

private Q_SLOTS:
    void cmdSearch_Click();
    void grdUsers_DblClick();
    void cmdClose_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    QLabel *lblTitle = nullptr;
    QLineEdit *txtEmployeeID = nullptr;
    QLineEdit *txtEmployee = nullptr;
    QPushButton *cmdSearch = nullptr;
    QGroupBox *fmeUsers = nullptr;
    controls::FlexGrid *grdUsers = nullptr;
    QPushButton *cmdClose = nullptr;
};

} // namespace core
