#pragma once

#include <QColor>
#include <QHash>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace components {
class KeyPress;
class clsPatientSearch;
} // namespace components

namespace controls {
class FlexGrid;
}

namespace hospital_db {
struct PatientListStatement;
}

namespace shell {

// What the patient information window shows of the selected row.
struct PatientInfo
{
    QString hospNum;
    QString idNum;
    QString patientName;
    QString admissionDate;
    QString room;
};

// The patient list: finds patients of one type by last name, hospital number or admission number and
// makes the clicked row the current patient through the patient-search component. A double-click, Enter
// or one of the three links opens the chart. It switches the main window's items that it finds by name:
// the actions mnuInfo, mnuRS, mnuLedger, mnuCVOR, mnuSOA, the toolbar action "Operation" and the menu
// mnuInquiry, its right-click menu.
class frmSearch : public QWidget
{
    Q_OBJECT

public:
    explicit frmSearch(QWidget *parent = nullptr);
    ~frmSearch() override;

    // The station's patient-search and key-press components; without them the list creates its own.
    void setPatientSearch(components::clsPatientSearch *search);
    void setKeyPress(components::KeyPress *keyPress);

    // Runs the search with the boxes as they are ("&Search").
    void Command1_Click();
    void Reset_PatientList();
    void Load_PatientList();
    void ColorPatientRows();
    void ShowPrecautionColors();
    // The same for the grid rows from firstRow to lastRow, as a page of the list arrives.
    void ColorPatientRows(int firstRow, int lastRow);
    void ShowPrecautionColors(int firstRow, int lastRow);
    // The colour of a precaution code; nullopt for none.
    std::optional<QColor> GetPrecautionColor(const QString &precautionCode);
    static bool IsCVORPatient(const QString &idNum);

    // The selected row for the patient information window.
    PatientInfo selectedPatientInfo();
    // 0 in-patients, 1 out-patients, 2 emergency patients.
    int patientType() const;
    controls::FlexGrid &grid() const { return *MSHFlexList; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    void setUpGrid();
    // The headings and widths, the rows as they are.
    void setUpColumns();
    // Gives the list the number of its rows once its first screen shows; a new search drops a count
    // still waiting.
    void CountPatientList();
    void releaseScrollBar();
    double textColumnScale(const int (&widths)[9]);
    // A data row of the grid with a patient's numbers, not a heading or the empty row of a search that found nobody.
    bool holdsPatient(int row) const;
    // After a search that found nobody nothing may act on the patient chosen before: the links, the
    // main window's patient items and its remembered row are off until a patient is chosen again.
    void forgetChosenPatient();
    void MSHFlexList_EnterCell();
    void MSHFlexList_Click();
    void MSHFlexList_DblClick();
    void MSHFlexList_RightClick();
    void optPatientType_Click();
    void lblProcedures_Click(int index);
    void openChart(const QString &hospNum, const QString &idNum, int tab, bool reloadNeuroResults);
    // "Personal Info", "Patient's Ledger" and "Request Status".
    void setPatientItemsEnabled(bool enabled);
    QAction *mainAction(const char *name) const;
    components::clsPatientSearch &patientSearch();
    components::KeyPress &keyPress();

    std::array<QRadioButton *, 3> optPatientType{};
    std::array<QLineEdit *, 3> txtSearch{};
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    std::array<QLabel *, 2> lblLegend{};
    QLabel *lblRecNum = nullptr;
    std::array<QLabel *, 3> lblProcedures{};
    controls::FlexGrid *MSHFlexList = nullptr;

    components::clsPatientSearch *m_patientSearch = nullptr;
    components::KeyPress *m_keyPress = nullptr;
    std::unique_ptr<components::clsPatientSearch> m_ownPatientSearch;
    std::unique_ptr<components::KeyPress> m_ownKeyPress;
    // The row whose click validated the patient; a double-click opens the chart only for it.
    int m_validatedRow = 0;
    // The row last entered; entering it again (another column) keeps the record.
    int m_enteredRow = 0;
    bool m_enteringCell = false;
    bool m_loaded = false;
    QString m_textScaleFonts; // the fonts m_textScale was measured in
    double m_textScale = 1.0;
    QTimer *m_countTimer = nullptr;
    std::unique_ptr<hospital_db::PatientListStatement> m_counted; // the search the timer counts
    QHash<QString, std::optional<QColor>> m_buildColours;
};

// Registers the patient list ("frmSearch", a maximised child of the main window's work area, opened once
// and shown again) and its information window ("frmInfo") with the screen registry.
void registerPatientListScreens();

} // namespace shell
