#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace controls {
class FlexGrid;
}

namespace charges {

struct MarkUpSetting;

// "Mark Up Settings": lists the operating room's mark-up settings, searches them by the beginning of
// their description, and adds or edits one at a time. A save is signed by the transaction user and
// written to the station log with the values before and after.
class frmMarkupSettings : public QDialog
{
    Q_OBJECT

public:
    explicit frmMarkupSettings(QWidget *parent = nullptr);

public Q_SLOTS:
    void load_Normalvalues();
    void tlbbtnSearch_Click();
    void grdListing_Click();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdExit_Click();

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    void showSettings(const QList<MarkUpSetting> &settings);
    // Shows the setting of the list's current row; false when it no longer exists.
    bool showCurrentRow();
    void setEntryEnabled(bool on);
    void LockEntry();
    bool save(const MarkUpSetting &setting, const QString &user);

    QGroupBox *fraSearch = nullptr;
    QLineEdit *txtSearch = nullptr;
    QToolButton *tlbbtnSearch = nullptr;
    controls::FlexGrid *grdListing = nullptr;
    QGroupBox *fraEntry = nullptr;
    QLineEdit *txtCode = nullptr;
    QLineEdit *txtDesc = nullptr;
    QLineEdit *txtMarkup = nullptr;
    std::array<QRadioButton *, 2> optMarkup{};
    QCheckBox *chkActive = nullptr;
    QCheckBox *chkDefault = nullptr;
    QDateEdit *dtRegFrom = nullptr;
    QDateEdit *dtRegTo = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdExit = nullptr;
};

} // namespace charges
