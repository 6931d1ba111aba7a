#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace controls {
class FlexGrid;
}

namespace core {

// The rights editor: finds a station user, shows the catalogue's rights with the user's own ticked, and
// saves the ticked ones as the user's rights text. Shown modally; the caller checks beforehand that the
// signed-in user may change rights.
class frmUserRights : public QDialog
{
    Q_OBJECT

public:
    explicit frmUserRights(QWidget *parent = nullptr);

private Q_SLOTS:
    void cmdSearch_Click();
    void grdUsers_DblClick();
    void chkSelectAll_Click();
    void cmdSave_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    void chooseUser(int row);
    void tickUserRights(const QString &rights);

    QLabel *lblTitle = nullptr;
    QGroupBox *fraSearch = nullptr;
    QLineEdit *txtEmployeeID = nullptr;
    QLineEdit *txtEmployee = nullptr;
    QPushButton *cmdSearch = nullptr;
    QGroupBox *fmeUsers = nullptr;
    controls::FlexGrid *grdUsers = nullptr;
    QGroupBox *fraRights = nullptr;
    QListWidget *lstRights = nullptr;
    QCheckBox *chkSelectAll = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

    // The user whose rights are shown; the code box may have been typed over since.
    QString m_userCode;
};

// The right code of a rights-editor entry: its last two characters, trimmed.
QString rightCodeOfEntry(const QString &entry);

} // namespace core
