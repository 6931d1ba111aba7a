#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace controls {
class FlexGrid;
}

namespace charges {

// What the mark-up dialog hands back: MarkUpValue 0 means no mark-up; MarkUpType 1 multiplies the price
// by (1 + value), 2 adds the value, 0 is the list of factors (or none). ValueInvalid says that the
// chosen mark-up holds no number, so its caller refuses the line.
struct MarkUpChoice
{
    double MarkUpValue = 0;
    int MarkUpType = 0;
    bool ValueInvalid = false;
};

// "Mark-Up Entry": the user picks an additional mark-up for an operating-room procedure from the
// mark-up settings (UseNewORMarkUp) or the list of factors. The charge, receivable and assessment
// screens open one per pricing and read result() when it closes; closing it any other way than OK
// hands back no mark-up.
class frmMarkUp : public QDialog
{
    Q_OBJECT

public:
    explicit frmMarkUp(QWidget *parent = nullptr);

    MarkUpChoice result() const { return m_result; }

private Q_SLOTS:
    void chkMarkup_Click();
    void chkHoliday_Click();
    void cmdOption_Click();
    void cmdCancel_Click();

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    void clearOptions();

    QLabel *lblHeading = nullptr;
    controls::FlexGrid *mshFlexMarkUp = nullptr;
    QCheckBox *chkMarkup = nullptr;
    QCheckBox *chkHoliday = nullptr;
    std::array<QRadioButton *, 2> opt30{};
    QPushButton *cmdOption = nullptr;
    QPushButton *cmdCancel = nullptr;

    bool m_newMarkUps = false;
    int m_markUps = 0;
    MarkUpChoice m_result;
};

} // namespace charges
