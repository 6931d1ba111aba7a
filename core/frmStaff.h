#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace controls {
class FlexGrid;
}

namespace core {

// The picker of one member of the operating-room staff. The opener may set SearchKey and the heading
// lblHead; afterwards the session's SelectedStaffCode and SelectedStaffName hold the person picked,
// both empty when nothing was. SearchKey outlives each showing, so an opener that leaves it alone
// starts from the previous opener's text.
class frmStaff : public QDialog
{
    Q_OBJECT

public:
    explicit frmStaff(QWidget *parent = nullptr);

    static QString SearchKey();
    static void setSearchKey(const QString &text);

    QLabel *headingLabel() const { return lblHead; }

private Q_SLOTS:
    void Text1_Change();
    void MSHFlexGrid1_DblClick();
    void cmdExit_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    void layOutGrid();
    void readList();

    QLabel *lblHead = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblTitle2 = nullptr;
    QLabel *lblHelp = nullptr;
    QLineEdit *Text1 = nullptr;
    controls::FlexGrid *MSHFlexGrid1 = nullptr;
    QPushButton *cmdExit = nullptr;
};

} // namespace core
