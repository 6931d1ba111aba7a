#pragma once

#include "ChartContents.h"

#include <QPointer>
#include <array>
#include <memory>

class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace controls {
class FlexGrid;
}

namespace db {
class ResultSet;
}

namespace components {
class clsRequest;
}

namespace orders {

// The chart's tab "Nurses Activity Request": the admission's processed and pending requests, the exams
// with results and the clinical assessments entered, each list expandable to nearly the whole tab, the
// reports of pending requests, and the chart's station reports where the chart hands them over. A
// double-click on a pending request revokes it.
class RequestStatusPage : public core::ChartPage
{
    Q_OBJECT

public:
    explicit RequestStatusPage(QWidget *parent = nullptr);
    ~RequestStatusPage() override;

    void chartOpened() override;
    void patientLoaded(const core::ChartContext &context, QProgressBar &meter) override;
    void reloadRequests() override { Get_CanPenProc(); }
    void reloadPendingRequests() override { Reload_PendingRequests(); }
    bool hasPendingRequests() const override;
    bool placeStationReports(QWidget *reports) override;

    // Refill all four lists, or the pending one alone; a failing read throws, leaving the lists filled
    // before it as they are.
    void Get_CanPenProc();
    void Reload_PendingRequests();

    // The tab's height in twips for the present layout: 6375 at rest, 10050 or 11000 with a list expanded.
    int tabHeight() const { return m_tabHeight; }
    bool ListExpanded() const { return m_listExpanded; }

    void fraList_DblClick();
    void imgRequest_DblClick(int index);
    void imgPendingRequest_Click(int index);
    void mshflexProcessed_DblClick(int index);
    void cmdView_Click(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    // Where a control stands in the tab's grid.
    struct Cell
    {
        int row = 0;
        int col = 0;
        int rowSpan = 1;
        int colSpan = 1;
    };
    void place(QWidget *w, const Cell &cell);
    db::ResultSet requestsOf(const char *kind);
    void prepareRequestList(int index);
    void fillRequestList(int index, db::ResultSet &rows);
    void placeAtRest();
    // The double-click on the assessment frame (0) or on a caption (1 to 3): expands that control, or
    // gives it its place at rest while a list is expanded.
    void toggle(int target);
    int twipsToPixels(int twips) const;
    // The refill that the user asked for: its failure shows the common error box.
    void refillShowingErrors();
    // Revokes the request of the pending list's current row; Refused when the lists stay as they are.
    enum class Revocation { Refused, Reload };
    Revocation revokeCurrentRequest();

    std::array<QLabel *, 4> imgRequest{};
    std::array<controls::FlexGrid *, 3> mshflexProcessed{};
    std::array<QLabel *, 2> imgPendingRequest{};
    std::array<QLabel *, 2> lblPendingRequest{};
    QGroupBox *fraList = nullptr;
    controls::FlexGrid *mshflexList = nullptr;
    QLineEdit *txtMessage = nullptr;
    QPushButton *cmdView0 = nullptr;
    QWidget *m_icons = nullptr;
    QGridLayout *m_grid = nullptr;
    QPointer<QWidget> m_reports;

    // The width in twips each request list has now: its column widths follow it at the next refill.
    std::array<int, 3> m_listWidth{};
    int m_tabHeight = 6375;
    bool m_listExpanded = false;
    core::ChartContext m_admission;
    QPointer<QProgressBar> m_meter;
    std::unique_ptr<components::clsRequest> m_ownRequests;
};

} // namespace orders
