#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QDateTimeEdit;
class QLineEdit;
class QPushButton;

namespace controls {
class FlexGrid;
struct EditorKey;
struct EditorReply;
}

namespace nursing_documents {

// "Hourly Monitoring Sheet": one admission's hourly intake and output of one day, a grid row per time
// of the sheet, edited through the floating box; each row's intake and output totals are added up
// here and never stored. "&Save/Print" replaces the day's stored sheet and prints it, "&Delete"
// removes it, "&Close" asks first.
class frmHourlyMonitor : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString PName READ PName WRITE setPName)
    Q_PROPERTY(QString HospNo READ HospNo WRITE setHospNo)
    Q_PROPERTY(QString AdmNo READ AdmNo WRITE setAdmNo)
    Q_PROPERTY(QString RoomNo READ RoomNo WRITE setRoomNo)
    Q_PROPERTY(QString Physician READ Physician WRITE setPhysician)

public:
    // The sheet's rows and columns: the grid's data rows 1 to SheetRows, its columns 0 to 17.
    static constexpr int SheetRows = 28;
    static constexpr int SheetCols = 18;
    static constexpr int RemarksCol = 16;

    explicit frmHourlyMonitor(QWidget *parent = nullptr);

    QString PName() const { return m_pName; }
    void setPName(const QString &v) { m_pName = v; }
    QString HospNo() const { return m_hospNo; }
    void setHospNo(const QString &v) { m_hospNo = v; }
    QString AdmNo() const { return m_admNo; }
    void setAdmNo(const QString &v) { m_admNo = v; }
    QString RoomNo() const { return m_roomNo; }
    void setRoomNo(const QString &v) { m_roomNo = v; }
    QString Physician() const { return m_physician; }
    void setPhysician(const QString &v) { m_physician = v; }

    // The opening, once the opener has set the properties: the server's clock in the picker and the
    // day's sheet. A database error reaches the caller, and the form is not shown.
    void Form_Load();

public Q_SLOTS:
    void cmdSave_Click();
    void Command1_Click();
    void cmdClose_Click();
    void dtpDate_Change();

    // Esc and the title bar's close ask as "&Close" does.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void openDay();
    void LoadHourlySheet();
    void ColourSheetRows();
    void ComputeAllTotals();
    void ComputeRowTotals(int row);
    controls::EditorReply entryKey(const controls::EditorKey &key);
    QString pickerValue() const;

    QLineEdit *txtName = nullptr;
    QLineEdit *txtHospNo = nullptr;
    QLineEdit *txtAdmNo = nullptr;
    QLineEdit *txtRoomNo = nullptr;
    QLineEdit *txtAttending = nullptr;
    QDateTimeEdit *dtpDate = nullptr;
    controls::FlexGrid *grdEntry = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

    QString m_pName;
    QString m_hospNo;
    QString m_admNo;
    QString m_roomNo;
    QString m_physician;
};

} // namespace nursing_documents
