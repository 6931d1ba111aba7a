#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace controls {
class FlexGrid;
}

namespace operative_record {

// What the code dialog gives back; an empty PHICCode means nothing was chosen.
struct RvsChoice
{
    QString PHICCode;
    QString PHICDescription;
    QString Unit;
};

// "PHIC (RVS Code)": a search over the insurer's procedures that gives one code with its description
// and unit. The caller sets SetKey to what the user typed, which already runs the first search, shows
// the dialog modally and reads choice(). Select hides it with the current row; Close, Esc and the close
// box give no choice.
class frmPHICRVS : public QDialog
{
    Q_OBJECT

public:
    explicit frmPHICRVS(QWidget *parent = nullptr);

    void SetKey(const QString &text);
    const RvsChoice &choice() const { return m_choice; }

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void cmdSearch_Click();
    void cmdSelect_Click();
    void cmdClose_Click();
    void mshflexEntry_DblClick();

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    void open();
    void SetUpCodeGrid();
    void FillCodeGrid();

    QString m_searchText;
    bool m_opened = false;
    RvsChoice m_choice;

    QLabel *lblKey = nullptr;
    QLineEdit *txtKey = nullptr;
    QPushButton *cmdSearch = nullptr;
    controls::FlexGrid *mshflexEntry = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;
};

} // namespace operative_record
