#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace controls {
class FlexGrid;
}

namespace shell {

// "Revoked Requests Monitoring": the station's requests that a department revoked, the acknowledged
// ones in green, and the acknowledgement of one request at a time by a validated user.
class frmRevokedRequests : public QDialog
{
    Q_OBJECT

public:
    explicit frmRevokedRequests(QWidget *parent = nullptr);

    void FormatRevokedGrid();
    void LoadRevokedList();
    void MarkAcknowledgedRows();

    static QColor acknowledgedColour();

    QGroupBox *fraRevoked = nullptr;
    controls::FlexGrid *grdRevoked = nullptr;
    QLabel *lblNote = nullptr;
    QLabel *lblLegend = nullptr;
    QLabel *lblAcknowledged = nullptr;
    QLabel *picAcknowledged = nullptr;
    QPushButton *cmdAcknowledge = nullptr;
    QPushButton *cmdRefresh = nullptr;
    QPushButton *cmdClose = nullptr;

private Q_SLOTS:
    void cmdAcknowledge_Click();
    void cmdRefresh_Click();
    void cmdClose_Click();

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
};

} // namespace shell
