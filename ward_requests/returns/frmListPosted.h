#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace controls {
class FlexGrid;
}

namespace ward_requests {

// "List of Posted Medicines" ("Supplies"): what the pharmacy or central supply posted to the
// admission (issues, adjustments and returns) with the totals; the credit-memo slip of a return may
// be printed again from it.
class frmListPosted : public QDialog
{
    Q_OBJECT

public:
    explicit frmListPosted(QWidget *parent = nullptr);

    QString IdNum() const { return m_idNum; }
    void setIdNum(const QString &idNum) { m_idNum = idNum; }
    void setisCSRMode(bool supplies) { m_csrMode = supplies; }

    void cmdFind_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    void cdmPrintPosted_Click();
    void cmdDrugProfile_Click();
    void flexMSHList_Click();
    // Prints the credit-memo slip (mode 1) or the adjustment slip of the posting again, its lines staged
    // anew for the signed-in user. Throws what fails.
    void GetChargeRecords(const QString &idNum, const QString &referenceNumber, int mode);

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    void Form_Load();
    void layoutList();
    void find();
    void computeTotals();
    void highlightCurrent();

    std::array<QLabel *, 8> Label1{};
    std::array<QLabel *, 8> lblPatInfo{};
    QGroupBox *fraList = nullptr;
    controls::FlexGrid *flexMSHList = nullptr;
    QCheckBox *chkSenior = nullptr;
    QLabel *lblTotalPosted = nullptr;
    QLabel *lblTotalReturn = nullptr;
    QLabel *lblAdjusted = nullptr;
    QLabel *lblDiscount = nullptr;
    QLabel *lblTotal = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;
    QLineEdit *txtFind = nullptr;
    QPushButton *cmdFind = nullptr;
    QPushButton *cdmPrintPosted = nullptr;
    QPushButton *cmdDrugProfile = nullptr;

    QString m_idNum;
    bool m_csrMode = false;
    bool m_loaded = false;
    int m_highlightRow = -1;
    int m_highlightCol = -1;
};

} // namespace ward_requests
