#pragma once

#include "ChartContents.h"
#include "OrderEntry.h"

#include <QHash>
#include <QPointer>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;

namespace components {
class clsPatientSearch;
}

namespace controls {
class FlexGrid;
}

namespace orders {

class CatalogueList;
class ExamPicker;
class OrderBasket;
struct CatalogueRows;
struct ExamCatalogue;
struct ListPickDesign;
enum class GateHandler;

// The chart's tab "&Send Requests" (frame "Common Diagnostic Exams"): the common laboratory, X-ray and
// ultrasound exams and the other departments to pick from, the basket of the exams picked and not yet
// sent, and the department pickers whose lists it fills. Opening the chart sets it up afresh.
class OrderEntryPage : public core::ChartPage
{
    Q_OBJECT

public:
    explicit OrderEntryPage(QWidget *parent = nullptr);
    ~OrderEntryPage() override;

    void chartOpened() override;
    void patientLoaded(const core::ChartContext &context, QProgressBar &meter) override;
    void applyOrderGate(const core::OrderListGate &gate) override;
    bool hasUnsentOrders() const override;
    void sendOrders() override;

    // Sets the tab up again, as after a save of its orders: the chart's station reports are read again,
    // the basket and the profile grid emptied, the configuration and every catalogue list reloaded. A
    // read that fails leaves its list empty and the rest goes on; the first failure is shown once.
    void Form_Initialize();

    OrderBasket &basket() const { return *m_basket; }
    // What a picker or the request screen is handed: the basket, the profile grid, the other-departments
    // list and the admission last loaded.
    OrderEntry orderEntry();
    // The department picker of that form name, once the set-up has made it; nullptr before.
    ExamPicker *picker(const QString &formName) const;

private Q_SLOTS:
    void lstListLaboratory_Click(int row);
    void lstListXray_Click(int row);
    void lstListUltra_Click(int row);
    void lstListOthers_Click(int row);
    void cmdLabMore_Click();
    void cmdXrayMore_Click();
    void cmdUltraMore_Click();
    void mshflexOrders_DblClick();
    void cmdDelete_Click();
    void cmdSave_Click();

private:
    enum class StationReports { LeftToChart, Reload };

    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    void setUp(StationReports reports);
    // Unloads the department pickers that a save unloads; the next set-up makes them again.
    void dropPickers();
    // The list a catalogue fills; a picker's list makes its picker first when one is registered.
    CatalogueList *catalogueList(const ExamCatalogue &catalogue);
    void fillCatalogue(const ExamCatalogue &catalogue, CatalogueList &list, const CatalogueRows &rows);
    // A click on a laboratory, X-ray or ultrasound item: the order gate, then the pick. A failed read
    // shows the common error box and takes the tick back.
    void listPick(const ListPickDesign &design, GateHandler handler, CatalogueList &list, int row);
    // A search button: the order gate, then the request screen of its department.
    void searchExams(GateHandler handler, const QString &caption, const QString &department);
    components::clsPatientSearch &patientSearch();

    QGroupBox *fraCommonExams = nullptr;
    CatalogueList *lstListLaboratory = nullptr;
    CatalogueList *lstListXray = nullptr;
    CatalogueList *lstListUltra = nullptr;
    CatalogueList *lstListOthers = nullptr;
    QPushButton *cmdLabMore = nullptr;
    QPushButton *cmdXrayMore = nullptr;
    QPushButton *cmdUltraMore = nullptr;
    QLabel *lblOrders = nullptr;
    controls::FlexGrid *mshflexOrders = nullptr;
    // Kept off the page: the members of the laboratory profiles in the basket.
    controls::FlexGrid *mshflexProfileList = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdSave = nullptr;

    OrderBasket *m_basket = nullptr;
    QHash<QString, CatalogueList *> m_chartLists;
    QHash<QString, QPointer<ExamPicker>> m_pickers;
    core::ChartContext m_admission;
    // The patient-search component where start-up made none.
    std::unique_ptr<components::clsPatientSearch> m_ownPatientSearch;
};

} // namespace orders
