#pragma once

#include <QGroupBox>
#include "TeamPickers.h"

#include <QString>
#include <array>

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace scheduling {

// The day board's entry panel for an admitted patient: room, day, times, procedure and team, booked
// directly (no ward request) under a validated transaction user. The board places it over its day and
// reads the day again on scheduled().
class ScheduleEntryPanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit ScheduleEntryPanel(QWidget *parent = nullptr);

    // Opens the panel for this patient; every opening starts from an empty entry.
    void OpenScheduleEntry(const QString &hospNum, const QString &idNum, const QString &patientName);

Q_SIGNALS:
    void scheduled();

private Q_SLOTS:
    void cmdRequestOption_Click(int index);
    void cmdDoctor_Click(int field);
    void cmdProcedure_Click();
    void cmdNurse_Click(int index);
    void dtpScheduleDate_Change();
    void dtpTime_Change(int index);

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void ClearScheduleEntry();
    void ShowNurseFields(bool visible);
    int panelMinutes() const;
    void save();
    QString description(const QString &gender, const QString &age) const;

    std::array<QLabel *, 10> lblRequest{};
    std::array<QLabel *, 2> lblSchedule{}; // the nurse captions 40 and 41
    QComboBox *cboRequestRoom = nullptr;
    QDateEdit *dtpScheduleDate = nullptr;
    std::array<QDateTimeEdit *, 2> dtpTime{};
    QLineEdit *txtProcedureCode = nullptr;
    QPushButton *cmdProcedure = nullptr;
    TeamFields m_team;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    std::array<QPushButton *, 2> cmdRequestOption{};

    QString m_hospNum;
    QString m_idNum;
    bool m_filling = false;
};

} // namespace scheduling
