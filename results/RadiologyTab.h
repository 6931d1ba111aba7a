#pragma once

#include "ChartContents.h"
#include "RadiologyPrint.h"

#include <QWidget>
#include <array>
#include <map>
#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace controls {
class FlexGrid;
}

namespace results {
struct ImagingCentre;
}

namespace results {

// What sets one radiology department's tab apart: its controls' names, where it reads the
// interpretation, the kinds by which its list and its print know it, and its texts. The panel holds
// six captions, each with its value label beside it, in the order of `PanelItem`.
struct RadiologyMember
{
    enum PanelItem { TransNo, TransDate, ResultDate, ExamName, Films, Radiologist, PanelItems };

    int tab = 0;                 // of tabSSTab2
    const char *grid = nullptr;
    const char *buttons = nullptr; // the button array: "Refresh" and "View" at these indices
    int refreshIndex = 0;
    int viewIndex = 2;
    const char *labels = nullptr;  // the label array the panel's labels belong to
    std::array<int, PanelItems> captionIndex{};
    std::array<int, PanelItems> valueIndex{};
    std::array<const char *, PanelItems> captions{};
    const char *interpretationBox = nullptr;
    const char *frame = nullptr;
    const char *interpretationTable = nullptr;
    // The ultrasound's interpretation counts only for an exam of its catalogue.
    bool joinUltrasoundCatalogue = false;
    QString listKind;            // of the results component; empty: the list is not loaded here
    bool listsMiddleName = true; // the X-ray list leaves column 7 empty
    std::optional<RadiologyKind> printKind; // none: "View" is not available here
    const ImagingCentre *centre = nullptr;  // the MRI's and the women's centre's own print
    const char *sectionTitle = "";
    const char *viewerCaption = "";
};

const RadiologyMember &xrayMember();
const RadiologyMember &ultrasoundMember();
const RadiologyMember &ctMember();
const RadiologyMember &mriMember();
const RadiologyMember &womensCentreMember();

// One radiology department's tab of the chart's results: the list, the detail panel of the clicked row
// with its interpretation, "Refresh" and "View" (the result report). The owner loads the list and
// hands the tab the chart's admission.
class RadiologyTab : public QWidget
{
    Q_OBJECT

public:
    RadiologyTab(const RadiologyMember &member, QWidget *parent = nullptr);

    const RadiologyMember &member() const { return m_member; }
    controls::FlexGrid &grid() const { return *m_grid; }
    QPushButton *viewButton() const;
    QPushButton *refreshButton() const;
    QTextEdit &interpretationBox() const { return *m_interpretation; }

    void setContext(const core::ChartContext &context) { m_context = context; }
    // Empties the five value labels a row click fills.
    void blankValues();
    // Lays the list out empty and fills it with the admission's results from the component's rows of
    // the member's kind. Errors reach the caller, with the rows written so far in the list.
    void fillList(db::ResultSet &rows);
    void layOutEmptyList();

Q_SIGNALS:
    void refreshClicked();

private:
    void createControls();
    void buildLayout();
    void connectSignals();

    void grid_Click();
    void cmdButtons_Click(int index);
    void View();
    void viewCentreResult();
    RadiologyPrintValues printValues() const;

    const RadiologyMember &m_member;
    core::ChartContext m_context;
    controls::FlexGrid *m_grid = nullptr;
    std::map<int, QPushButton *> m_buttons;
    std::array<QLabel *, RadiologyMember::PanelItems> m_captions{};
    std::array<QLabel *, RadiologyMember::PanelItems> m_values{};
    QGroupBox *m_frame = nullptr;
    QTextEdit *m_interpretation = nullptr;
};

} // namespace results
