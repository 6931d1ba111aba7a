#pragma once

#include <QDialog>
#include "TeamPickers.h"

#include <QString>
#include <array>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace scheduling {

// "Update Schedule Details": the room, ending time (and, where the hospital allows it, the starting
// time) and the team of one confirmed schedule. The opener sets the schedule date, both times and the
// procedure, surgeon and anaesthesiologist texts of its row, then calls LoadData.
class frmEditORSchedule : public QDialog
{
    Q_OBJECT

public:
    explicit frmEditORSchedule(QWidget *parent = nullptr);

    // The row as the list of confirmed schedules hands it over.
    void setScheduleDate(const QDateTime &schedule);
    void setProcedureText(const QString &procedure, const QString &surgeon, const QString &anesthesiologist);
    void LoadData(const QString &strTrans, const QString &strPxName);

private Q_SLOTS:
    void cmdDoctor_Click(int field);
    void dtpTime_Validate();
    void Command1_Click();
    void Command2_Click();

protected:
    void changeEvent(QEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    void LoadRooms();
    void LoadScheduleRoomName();
    int minutes() const;

    QLabel *Label1 = nullptr;
    QComboBox *cboRequestRoom = nullptr;
    std::array<QLabel *, 8> lblRequest{};
    std::array<QDateTimeEdit *, 2> dtpTime{};
    TeamFields m_team;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

    qint64 m_transNum = 0;
    QString m_patientName;
    QString m_idNum;
};

} // namespace scheduling
