#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

namespace chart {

// "IMPORTANT MESSAGE": whether the orders entered on the chart but not sent go now. The answer is left
// in the session's MessageConfirmed: true only for "YES"; opening the dialog, "NO" and closing it
// otherwise leave false, so orders never go on an answer given earlier.
class frmMessage : public QDialog
{
    Q_OBJECT

public:
    explicit frmMessage(QWidget *parent = nullptr);

    // The one-button alert that the pharmacy request shows with the same dialog: `text` and "OK".
    void showAsAlert(const QString &text);

    void done(int result) override;

private Q_SLOTS:
    void cmdOption_Click(int index);

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    QLabel *Image1 = nullptr;
    QLabel *lblMessage = nullptr;
    std::array<QPushButton *, 2> cmdOption{};
    bool m_yes = false;
};

} // namespace chart
