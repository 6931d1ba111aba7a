/*
 * Runs the order tab: it builds the controls, fills the catalogue lists and turns clicks into
 * gated picks and saves. A set-up resets the session and the basket, empties the lists, reads the
 * catalogues and fills the lists again, making department pickers as it first needs them. A click
 * on a list or a search button goes through the order gate, and the pick or the request screen
 * follows only when the gate does not refuse. The basket, the profile grid and the admission last
 * loaded are shared with the pickers and the request screen through orderEntry().
 */
#include "OrderEntryPage.h"

#include "AccountClosed.h"
#include "ListPick.h"
#include "OrderGate.h"
#include "OrderSave.h"
#include "OthersPick.h"
#include "clsPatientSearch.h"

#include "CatalogueItem.h"
#include "CatalogueList.h"
#include "ErrorBox.h"
#include "ExamCatalogues.h"
#include "ExamPicker.h"
#include "ExamScreens.h"
#include "FlexGrid.h"
#include "OrderBasket.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "catalogue_queries.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>
#include <optional>

namespace orders {

namespace {

// The eleven lists in the order the set-up empties them.
const char *const clearingOrder[] = {"lstListAudio",      "lstListHS",   "lstListNuclear", "lstListPT",
                                     "lstListRTS",        "lstListCT",   "lstListNeuro",   "lstListLaboratory",
                                     "lstListXray",       "lstListUltra", "lstListOthers"};

// Looks the list up by its exact name and throws for a name the table lacks; inside the set-up
// that ends the clearing step, so the names in clearingOrder have to match the table.
const ExamCatalogue &catalogueOfList(const QString &listName)
{
    for (const ExamCatalogue &catalogue : examCatalogues())
        if (catalogue.listName == listName)
            return catalogue;
    throw std::logic_error("No catalogue fills " + listName.toStdString() + ".");
}

bool isListed(const ExamCatalogue &catalogue, const CatalogueRow &row)
{
    if (row.status != u"A")
        return false;
    // A row with status "A" and Common "N" is shown by an Active catalogue but not by an
    // ActiveCommon one.
    return catalogue.listed != ListedRows::ActiveCommon || row.common == u"Y";
}

// A step of the set-up: its failure is kept and the next step runs.
template<class Step>
void runStep(std::exception_ptr &failure, Step &&step)
{
    // Only exceptions derived from std::exception are held back; anything else passes through and
    // ends the set-up.
    try {
        step();
    } catch (const std::exception &) {
        if (!failure)
            failure = std::current_exception();
    }
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

OrderEntryPage::OrderEntryPage(QWidget *parent) : core::ChartPage(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

// Defined here, where clsPatientSearch is a complete type, because the unique_ptr member needs
// that to delete it.
OrderEntryPage::~OrderEntryPage() = default;

void OrderEntryPage::createControls()
{
    setObjectName(QStringLiteral("OrderEntryPage"));
    fraCommonExams = new QGroupBox(QStringLiteral("Common Diagnostic Exams"), this);
    fraCommonExams->setObjectName(QStringLiteral("fraCommonExams"));
    const auto list = [this](const char *name) {
        auto *l = new CatalogueList(fraCommonExams);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    lstListLaboratory = list("lstListLaboratory");
    lstListXray = list("lstListXray");
    lstListUltra = list("lstListUltra");
    lstListOthers = list("lstListOthers");
    const auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, fraCommonExams);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    cmdLabMore = button("cmdLabMore", QStringLiteral("Search Laboratory Exams"));
    cmdXrayMore = button("cmdXrayMore", QStringLiteral("Search Xray Exams"));
    cmdUltraMore = button("cmdUltraMore", QStringLiteral("Search Ultrasound Exams"));
    lblOrders = caption(QStringLiteral("Orders:            Examination's Name"), fraCommonExams);
    lblOrders->setObjectName(QStringLiteral("lblOrders"));
    mshflexOrders = new controls::FlexGrid(fraCommonExams);
    mshflexOrders->setObjectName(QStringLiteral("mshflexOrders"));
    mshflexOrders->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshflexOrders->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mshflexProfileList = new controls::FlexGrid(this);
    mshflexProfileList->setObjectName(QStringLiteral("mshflexProfileList"));
    // A child of the page but in no layout, so it has to be hidden by hand, or it would show in
    // the page's corner.
    mshflexProfileList->hide();
    cmdDelete = button("cmdDelete", QStringLiteral("&Delete"));
    cmdSave = button("cmdSave", QStringLiteral("&Save"));
    m_basket = new OrderBasket(*mshflexOrders, *mshflexProfileList, this);
    for (CatalogueList *l : {lstListLaboratory, lstListXray, lstListUltra, lstListOthers}) {
        // The object name is the key under which catalogueList() finds the list, so it has to
        // equal the listName in the catalogue table.
        m_chartLists.insert(l->objectName(), l);
        m_basket->setSourceList(l->objectName(), l);
    }
}

void OrderEntryPage::buildLayout()
{
    auto *lists = new QGridLayout;
    const std::tuple<const char *, CatalogueList *, QPushButton *> columns[] = {
        {"Laboratory", lstListLaboratory, cmdLabMore},
        {"Xray", lstListXray, cmdXrayMore},
        {"Ultrasound", lstListUltra, cmdUltraMore},
        {"Other Departments", lstListOthers, nullptr},
    };
    int column = 0;
    for (const auto &[title, list, more] : columns) {
        lists->addWidget(caption(QString::fromLatin1(title), fraCommonExams), 0, column);
        lists->addWidget(list, 1, column);
        if (more)
            lists->addWidget(more, 2, column);
        lists->setColumnStretch(column, 1);
        ++column;
    }
    lists->setRowStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdSave);

    auto *frame = new QVBoxLayout(fraCommonExams);
    frame->addLayout(lists, 5);
    frame->addWidget(lblOrders);
    frame->addWidget(mshflexOrders, 4);
    frame->addLayout(buttons);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(fraCommonExams);
}

void OrderEntryPage::connectSignals()
{
    connect(lstListLaboratory, &CatalogueList::Click, this, &OrderEntryPage::lstListLaboratory_Click);
    connect(lstListXray, &CatalogueList::Click, this, &OrderEntryPage::lstListXray_Click);
    connect(lstListUltra, &CatalogueList::Click, this, &OrderEntryPage::lstListUltra_Click);
    connect(lstListOthers, &CatalogueList::Click, this, &OrderEntryPage::lstListOthers_Click);
    connect(cmdLabMore, &QPushButton::clicked, this, &OrderEntryPage::cmdLabMore_Click);
    connect(cmdXrayMore, &QPushButton::clicked, this, &OrderEntryPage::cmdXrayMore_Click);
    connect(cmdUltraMore, &QPushButton::clicked, this, &OrderEntryPage::cmdUltraMore_Click);
    connect(mshflexOrders, &QAbstractItemView::doubleClicked, this, &OrderEntryPage::mshflexOrders_DblClick);
    connect(cmdDelete, &QPushButton::clicked, this, &OrderEntryPage::cmdDelete_Click);
    connect(cmdSave, &QPushButton::clicked, this, &OrderEntryPage::cmdSave_Click);
}

void OrderEntryPage::loadLookups()
{
    // The grids take their layout from the set-up; until the chart opens they stand empty.
    mshflexOrders->setRows(2);
    mshflexOrders->setCols(OrderColumnCount);
}

void OrderEntryPage::chartOpened()
{
    // The chart reads its station reports itself when it opens.
    setUp(StationReports::LeftToChart);
}

void OrderEntryPage::Form_Initialize()
{
    setUp(StationReports::Reload);
}

void OrderEntryPage::setUp(StationReports reports)
{
    std::exception_ptr failure;
    if (reports == StationReports::Reload)
        Q_EMIT stationReportsStale();
    runStep(failure, [] {
        core::Session &s = core::session();
        s.ExamSpecimen = QStringLiteral("0");
        s.CurrentPatient.TransplantID = QStringLiteral("0");
        s.CurrentPatient.DialysisID = QStringLiteral("0");
    });
    runStep(failure, [this] { m_basket->setUp(); });
    // Finding a list also makes its picker when there is none, so the pickers that can be made
    // exist for the steps below. A picker kept from an earlier set-up still holds its old items,
    // and fillCatalogue() only adds, so without the clearing they would stand twice.
    runStep(failure, [this] {
        for (const char *name : clearingOrder)
            if (CatalogueList *list = catalogueList(catalogueOfList(QString::fromLatin1(name))))
                list->clear();
    });
    runStep(failure, [] {
        core::Session &s = core::session();
        s.PendingExamMsgHead = QStringLiteral("The same exam had been requested at ");
        s.PendingExamMsgTail = QStringLiteral(" and it is pending.");
    });
    // The two lists grow together, so element i of one belongs to element i of the other; a
    // catalogue without a list is left out of both and is not read.
    QList<const ExamCatalogue *> catalogues;
    QList<CatalogueList *> lists;
    for (const ExamCatalogue &catalogue : examCatalogues())
        runStep(failure, [&] {
            if (CatalogueList *list = catalogueList(catalogue)) {
                catalogues.append(&catalogue);
                lists.append(list);
            }
        });
    // One read for every catalogue; when it fails, each is read on its own, so that only a catalogue
    // that cannot be read is left empty.
    std::optional<QList<CatalogueRows>> read;
    // This failure is not kept, since the single reads below record their own. If only the CT
    // catalogue cannot be read, the joint read fails, then each catalogue is read alone: the
    // others fill their lists and the CT error goes to runStep().
    try {
        read = catalogueRows(core::connection(), catalogues);
    } catch (const std::exception &) {
    }
    for (qsizetype i = 0; i < catalogues.size(); ++i)
        runStep(failure, [&] {
            // A read for one catalogue returns one element, so constFirst() is that catalogue's
            // rows, while the joint read is indexed by i.
            fillCatalogue(*catalogues.at(i), *lists.at(i),
                          read ? read->at(i) : catalogueRows(core::connection(), {catalogues.at(i)}).constFirst());
        });
    core::session().ListExpanded = false;
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception &e) {
            ui::ShowErrorMessage(e, this);
        }
    }
}

CatalogueList *OrderEntryPage::catalogueList(const ExamCatalogue &catalogue)
{
    if (catalogue.formName.isEmpty())
        return m_chartLists.value(catalogue.listName);
    // The QPointer turns null when its picker is destroyed, so a deleted picker is made again
    // here.
    ExamPicker *picker = m_pickers.value(catalogue.formName);
    if (!picker) {
        picker = examScreens().createPicker(catalogue.formName, this);
        if (!picker)
            return nullptr;
        m_pickers.insert(catalogue.formName, picker);
        // A new picker brings a new list, so the basket has to be told which list now goes by this
        // name, and the picker needs the basket and the admission of the moment.
        m_basket->setSourceList(catalogue.listName, picker->list());
        picker->setOrderEntry(orderEntry());
    }
    return picker->list();
}

void OrderEntryPage::fillCatalogue(const ExamCatalogue &catalogue, CatalogueList &list, const CatalogueRows &rows)
{
    // One of the two row lists is empty: departments come from the catalogue listed as Every,
    // exams from the others. The items are added in the order read and the list sorts them.
    for (const DepartmentRow &row : rows.departments)
        list.addItemText(CatalogueItem::departmentText(row.itemName, row.revenueId));
    for (const CatalogueRow &row : rows.exams)
        if (isListed(catalogue, row))
            list.addItemText(
                CatalogueItem{CatalogueItem::listedDescription(row.description), catalogue.department, row.section, row.code}
                    .text());
}

void OrderEntryPage::patientLoaded(const core::ChartContext &context, QProgressBar &meter)
{
    Q_UNUSED(meter);
    // Stored first, because orderEntry() hands on m_admission; the other way round the pickers
    // would get the previous patient. Pickers made later get it in catalogueList().
    m_admission = context;
    for (ExamPicker *picker : std::as_const(m_pickers))
        if (picker)
            picker->setOrderEntry(orderEntry());
}

void OrderEntryPage::applyOrderGate(const core::OrderListGate &gate)
{
    lstListLaboratory->setEnabled(gate.laboratory);
    cmdLabMore->setEnabled(gate.laboratory);
    lstListXray->setEnabled(gate.xray);
    cmdXrayMore->setEnabled(gate.xray);
    lstListUltra->setEnabled(gate.ultrasound);
    cmdUltraMore->setEnabled(gate.ultrasound);
    lstListOthers->setEnabled(gate.others);
}

bool OrderEntryPage::hasUnsentOrders() const
{
    // An empty order grid stands at two rows, as loadLookups() leaves it, so a third row means an
    // order line.
    return mshflexOrders->Rows() > 2 || !m_basket->isEmpty();
}

void OrderEntryPage::sendOrders()
{
    cmdSave_Click();
}

OrderEntry OrderEntryPage::orderEntry()
{
    return {m_basket, mshflexProfileList, lstListOthers, m_admission, &patientSearch()};
}

ExamPicker *OrderEntryPage::picker(const QString &formName) const
{
    return m_pickers.value(formName);
}

components::clsPatientSearch &OrderEntryPage::patientSearch()
{
    return core::stationPatientSearch(m_ownPatientSearch);
}

void OrderEntryPage::listPick(const ListPickDesign &design, GateHandler handler, CatalogueList &list, int row)
{
    // Read before the gate and the pick run, because they may take the item out and add it again,
    // after which the row can point at another item; the text still finds it for putBack().
    const QString text = list.item(row)->text();
    const bool ran = ui::attempt(this, [&] {
        const GateClick click{list.isTicked(row), [&list] { UntickCurrentItem(list); }};
        const GateResult gate = RunOrderGate(gateProfile(handler), m_admission, patientSearch(), click, this);
        // The pick also follows PassedOnCashBasis and is told which of the two passes it was.
        if (gate != GateResult::Refused)
            RunListPick(design, gate, {*m_basket, list, *lstListLaboratory, m_admission, this}, row);
    });
    // A refusal unticks through the click's undo; this covers a gate or a pick that failed
    // halfway.
    if (!ran)
        list.putBack(text);
}

void OrderEntryPage::lstListLaboratory_Click(int row)
{
    listPick(laboratoryPick(), GateHandler::LaboratoryList, *lstListLaboratory, row);
}

void OrderEntryPage::lstListXray_Click(int row)
{
    listPick(xrayPick(), GateHandler::XrayList, *lstListXray, row);
}

void OrderEntryPage::lstListUltra_Click(int row)
{
    listPick(ultrasoundPick(), GateHandler::UltraList, *lstListUltra, row);
}

void OrderEntryPage::lstListOthers_Click(int row)
{
    const QString text = lstListOthers->item(row)->text();
    const bool ran = ui::attempt(this, [&] {
        const OthersPickTarget target{*lstListOthers, m_admission, patientSearch(),
                                      [this](const QString &formName) { return picker(formName); }, orderEntry(), this};
        const GateClick click{lstListOthers->isTicked(row), [&target, row] { Untick_OthersItem(target, row); }};
        // The profile is worked out from the item's own text, since the rows of this list belong
        // to different departments.
        if (RunOrderGate(othersGateProfile(text), m_admission, target.search, click, this) != GateResult::Refused)
            RunOthersPick(target, row);
    });
    if (!ran)
        lstListOthers->putBack(text);
}

void OrderEntryPage::searchExams(GateHandler handler, const QString &caption, const QString &department)
{
    ui::attempt(this, [&] {
        // There is no list item behind a button, so an empty click is passed and nothing is
        // unticked on a refusal.
        if (RunOrderGate(gateProfile(handler), m_admission, patientSearch(), {}, this) == GateResult::Refused)
            return;
        // The X-ray profile names no exam department for the gate to set, so it is set here, after
        // the gate, and a refusal leaves the old value.
        if (department == u"XR")
            core::session().ExamDept = department;
        examScreens().openRequestScreen(this, caption, department, orderEntry());
    });
}

void OrderEntryPage::cmdLabMore_Click()
{
    searchExams(GateHandler::LaboratoryButton, QStringLiteral("Laboratory Request Entry"), QStringLiteral("LB"));
}

void OrderEntryPage::cmdXrayMore_Click()
{
    searchExams(GateHandler::XrayButton, QStringLiteral("Xray Request Entry"), QStringLiteral("XR"));
}

void OrderEntryPage::cmdUltraMore_Click()
{
    searchExams(GateHandler::UltraButton, QStringLiteral("Ultrasound Request Entry"), QStringLiteral("US"));
}

void OrderEntryPage::mshflexOrders_DblClick()
{
    m_basket->removeLine(mshflexOrders->Row());
}

void OrderEntryPage::cmdDelete_Click()
{
    m_basket->removeLine(mshflexOrders->Row());
}

void OrderEntryPage::cmdSave_Click()
{
    OrderSaveScreen screen{this, *mshflexOrders, m_admission, patientSearch(), cmdSave,
                           [this] {
                               // Dropping comes first: the set-up reuses pickers that are still
                               // there, so the other way round it would fill the old ones and then
                               // lose them.
                               dropPickers();
                               Form_Initialize();
                           },
                           [this] { Q_EMIT requestsSent(); }};
    SaveOrders(screen);
}

// take() removes the entry before the picker is deleted, so catalogueList() finds none and asks
// for a new one. A picker already destroyed elsewhere gives a null pointer and is skipped.
void OrderEntryPage::dropPickers()
{
    // The heart-station and neurology pickers keep theirs; the set-up fills the others' lists again.
    for (const char *name : {"frmPTFile", "frmCTfile", "frmRTfile", "frmAudio", "frmNuclear"})
        if (QPointer<ExamPicker> picker = m_pickers.take(QString::fromLatin1(name)))
            delete picker.data();
}

} // namespace orders
