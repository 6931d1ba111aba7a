#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QToolButton;

namespace controls {
class FlexGrid;
}

namespace core {

// The picker of standard cancellation remarks. One new picker per showing; afterwards
// SelectedRemarks() is the chosen remark, empty when the picker was closed without a choice.
class frmCMRemarks : public QDialog
{
    Q_OBJECT

public:
    explicit frmCMRemarks(QWidget *parent = nullptr);

    QString SelectedRemarks() const { return m_selectedRemarks; }

private Q_SLOTS:
    void mshFlexCMRemarks_DblClick();
    void imgLegend_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    void chooseCurrentRow();

    QLabel *lblDoctor = nullptr;
    controls::FlexGrid *mshFlexCMRemarks = nullptr;
    QGroupBox *fraMessage = nullptr;
    QLabel *lblMessage = nullptr;
    QToolButton *imgLegend = nullptr;

    QString m_selectedRemarks;
};

} // namespace core
