#pragma once

#include "ReturnPosting.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace controls {
class FlexGrid;
}

namespace ward_requests {

// "Post Returned Medicines" ("Supplies"): the items issued to the admission that come back, picked from
// the issued list with the quantity returned, up to 30, under the credit-memo number the posting will
// use; and the list of what was posted to the admission.
class frmReturn : public QDialog
{
    Q_OBJECT

public:
    explicit frmReturn(QWidget *parent = nullptr);

    void setisCSRMode(bool supplies) { m_csrMode = supplies; }
    QString PatientID() const { return m_patientId; }
    void setPatientID(const QString &idNum) { m_patientId = idNum; }
    // 1 posts returned items on a credit memo, 2 adjusts posted items on an adjustment slip.
    int ReturnOrAdjustment() const { return m_returnOrAdjustment; }
    void setReturnOrAdjustment(int mode) { m_returnOrAdjustment = mode; }
    // 1 in-patient, 2 out-patient; only the admission number's caption follows it.
    int InorOut() const { return m_inOrOut; }
    void setInorOut(int inOrOut) { m_inOrOut = inOrOut; }

    bool PostStarted = false;
    bool ReturnsPosted = false;

    void Form_Load();
    void cmdEntry_Click();
    void UpDown_Change(bool up);
    void cmdClearRow_Click();
    void cmdPosted_Click();
    void cmdClose_Click();
    void cmdPrintSave_Click();
    void cmdSave_Click();
    // Fills the posting grid with the complete rows, in their order.
    void BuildPostingGrid();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    bool isCSRMode() const { return m_csrMode; }
    QString kindWord() const;
    void setCreditMemoText(const QString &text);
    void layoutEntryGrid();
    void layoutPostingGrid();
    void flexMSEntry_EnterCell();
    void placeEditorButtons();
    void hideEditor();
    void followRowTests();
    void showTotal();
    bool confirmUnsavedExit();
    void escapePressed();
    void moveTo(int row, int col);
    void flexMSEntry_Scroll();

    // The floating editor's keys over Code, Qty. Returned and Remarks/Reason.
    bool editorKey(int key, Qt::KeyboardModifiers modifiers, const QString &text);
    void acceptEntry();
    void pickItem();
    void acceptQuantity();
    QString unitAmount(const QString &chargeSlip, const QString &code);
    // The row check, then the posting run; false when the action ends there.
    bool postCheckedRows(const QString &remarks);
    bool printCreditMemoSlip(const QString &remarks, const QString &encoder);
    ReturnRun returnRun() const;
    bool post(const ReturnRun &run);

    QGroupBox *fraPatInfo = nullptr;
    std::array<QLabel *, 13> Label1{};
    std::array<QLabel *, 10> lblPatInfo{};
    QGroupBox *Frame1 = nullptr;
    controls::FlexGrid *flexMSEntry = nullptr;
    controls::FlexGrid *mshflexReturnDrugs = nullptr;
    QToolButton *cmdEntry = nullptr;
    QWidget *UpDown = nullptr;
    QToolButton *UpDownUp = nullptr;
    QToolButton *UpDownDown = nullptr;
    QPushButton *cmdClearRow = nullptr;
    QPushButton *cmdPosted = nullptr;
    QPushButton *cmdPrintSave = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdSave = nullptr;

    bool m_csrMode = false;
    QString m_patientId;
    int m_returnOrAdjustment = 0;
    int m_inOrOut = 0;
    bool m_loaded = false;
    bool m_leaving = false;
};

} // namespace ward_requests
