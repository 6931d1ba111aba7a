#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QToolButton;

namespace charges {

// "Charge Slip Sequence Number": shows and sets the next plain charge-slip number of the counter row.
// A user of every station (station "ALL") may pick the station shown; the counter row is the same.
class frmChargeSlipVerification : public QDialog
{
    Q_OBJECT

public:
    explicit frmChargeSlipVerification(QWidget *parent = nullptr);

    // Stores the typed number, moved past numbers already used; reports the number stored.
    void SetNextChargeSlip();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void Form_Activate();
    void imgSearch_Click();

    QLabel *lblHeading = nullptr;
    QToolButton *imgLegend1 = nullptr;
    QLabel *lblCaptionStation = nullptr;
    QLabel *lblStation0 = nullptr;
    QLabel *lblStation1 = nullptr;
    QToolButton *imgSearch = nullptr;
    QLabel *lblCaptionChargeSlip = nullptr;
    QLineEdit *txtChargeSlip = nullptr;
    QToolButton *lblExit0 = nullptr;
    QToolButton *lblExit1 = nullptr;

    // The station picked with imgSearch, shown for the rest of this opening; empty until one is.
    QString m_stationCode;
    QString m_stationName;
};

} // namespace charges
