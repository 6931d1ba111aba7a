#pragma once

#include <QDialog>
#include "TeamPickers.h"

#include <QString>
#include <array>
#include <functional>

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace controls {
class FlexGrid;
}

namespace scheduling {

// "Requests for Operation Schedule": the requests the wards sent, each confirmed into a room, a day,
// times and a team, or revoked, by a validated transaction user.
class frmCommunicationSchedule : public QDialog
{
    Q_OBJECT

public:
    explicit frmCommunicationSchedule(QWidget *parent = nullptr);

    // Polled after a revocation, so that the main window's request button goes out with the last one.
    void setCheckScheduleRequests(std::function<void()> poll) { m_checkScheduleRequests = std::move(poll); }

    void LoadPending();
    // 0 Confirm, 1 Revoke, 2 Exit.
    void cmdPending_Click(int index);

    qint64 selectedTransNum() const { return m_selectedTransNum; }

private Q_SLOTS:
    void mshflexPending_Click();
    void cmdRequestOption_Click(int index);
    void cmdDoctor_Click(int field);
    void cmdProcedure_Click();
    void Command2_Click(int index);
    void dtpTime_Change(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    void LoadRequestRooms();
    void showNursePickers(bool visible);
    void setButtonsEnabled(bool enabled);
    void confirm();
    void revoke();
    QString description() const;
    int panelMinutes() const;
    QString cell(int col) const;
    void afterStatusChange();

    QGroupBox *fraPendingRequest = nullptr;
    controls::FlexGrid *mshflexPending = nullptr;
    std::array<QPushButton *, 3> cmdPending{};
    QLabel *lblInstructions = nullptr;

    QGroupBox *pictConfirm = nullptr;
    QWidget *pictRemarks = nullptr;
    QComboBox *cboRequestRoom = nullptr;
    std::array<QLabel *, 11> lblRequest{};
    QDateEdit *dtpScheduleDate = nullptr;
    std::array<QDateTimeEdit *, 2> dtpTime{};
    QLineEdit *txtProcedureCode = nullptr;
    QPushButton *cmdProcedure = nullptr;
    TeamFields m_team;
    std::array<QLabel *, 3> coSurgeonCaption{};
    std::array<QPushButton *, 2> Command2{};
    std::array<QLabel *, 2> nurseCaption{};
    QLabel *lblTimeTBD = nullptr;
    QLineEdit *Text1 = nullptr;
    std::array<QPushButton *, 2> cmdRequestOption{};

    qint64 m_selectedTransNum = 0;
    QString m_requestTimeTag;
    QString m_scrubNurseCode;
    QString m_circulatingNurseCode;
    bool m_filling = false;
    std::function<void()> m_checkScheduleRequests;
};

} // namespace scheduling
