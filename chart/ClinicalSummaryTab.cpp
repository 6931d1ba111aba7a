/*
 * Shows a patient's personal details and list of confinements, and turns a chosen confinement into
 * a document in the text box or a printed report. patientLoaded just stores the context and the
 * meter; the data is read when the page is entered with its reload flag set, or on Refresh. View
 * works from the grid's current row, while Print works from the number remembered at the last
 * click. The enabled state of Print follows that click: it is switched on by choosing a row and
 * off again after a successful print or refresh.
 */
#include "ClinicalSummaryTab.h"

#include "ClinicalSummaryDocument.h"
#include "ComponentFactory.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "PatientContext.h"
#include "ProcessState.h"
#include "ReportEngine.h"
#include "Session.h"
#include "SharedComponents.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace chart {

namespace {

// Bars separate the columns and "<" aligns them left. The five parts, the first with a blank
// title, have to agree with the column count and widths in clearList.
const QString confinementFormat =
    QStringLiteral(" |<Admision No. |<Admision Date/Time     |<Discharged Date/Time |<Room No.");
const char *const captions[9] = {"PERSONAL INFORMATION", "ADDRESS :", "BIRTH PLACE :", "NATIONALITY :", "RELIGION :",
                                 "CIVIL STATUS :", "SPOUSE :", "FATHER :", "MOTHER :"};
// The value label beside each caption 1 to 8.
const int valueLabels[8] = {9, 12, 13, 14, 15, 16, 17, 18};

// The shared component is looked for on each call, so one that appears later is preferred to the
// tab's own. The own one is created at first need and then kept. A failed creation throws, since a
// reference cannot stand for "none"; the handlers here reach this inside ui::attempt.
template<class T>
T &sharedOrOwn(std::unique_ptr<T> &shared, std::unique_ptr<T> &own, const QString &progId)
{
    if (shared)
        return *shared;
    if (!own)
        own = components::CreateComponentAs<T>(progId);
    if (!own)
        throw std::runtime_error(("Cannot create object " + progId + ".").toStdString());
    return *own;
}

} // namespace

ClinicalSummaryTab::ClinicalSummaryTab(PatientSearchSource patientSearch, QWidget *parent)
    : core::ChartPage(parent), m_patientSearch(std::move(patientSearch))
{
    // The controls have to come first, because the layout and the signal connections use their
    // pointers.
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

// Defined here because the unique_ptr members need complete component types to delete, and the
// header only declares those types.
ClinicalSummaryTab::~ClinicalSummaryTab() = default;

void ClinicalSummaryTab::createControls()
{
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame4 = new QGroupBox(this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    for (int i = 0; i < 19; ++i) {
        // Index 11 stays null, so code that walks the whole array has to skip it.
        if (i == 11)
            continue;
        // Label 10 titles the document and belongs to the tab itself; the others sit in the
        // personal information frame.
        QWidget *parent = i == 10 ? static_cast<QWidget *>(this) : Frame1;
        lblClinHEad[i] = new QLabel(parent);
        lblClinHEad[i]->setObjectName(QStringLiteral("lblClinHEad%1").arg(i));
        lblClinHEad[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    for (int i = 0; i < 9; ++i)
        lblClinHEad[i]->setText(QString::fromLatin1(captions[i]));
    lblClinHEad[10]->setText(QStringLiteral("Clinical Summary"));
    QFont heading = lblClinHEad[0]->font();
    heading.setBold(true);
    lblClinHEad[0]->setFont(heading);
    lblClinHEad[10]->setFont(heading);

    mshflexClin = new controls::FlexGrid(Frame4);
    mshflexClin->setObjectName(QStringLiteral("mshflexClin"));
    cmdClinical[0] = new QPushButton(QStringLiteral("&View"), this);
    cmdClinical[0]->setObjectName(QStringLiteral("cmdClinical0"));
    cmdClinicalOption[0] = new QPushButton(QStringLiteral("Refresh"), this);
    cmdClinicalOption[0]->setObjectName(QStringLiteral("cmdClinicalOption0"));
    cmdClinicalOption[1] = new QPushButton(QStringLiteral("Print"), this);
    cmdClinicalOption[1]->setObjectName(QStringLiteral("cmdClinicalOption1"));
    // Nothing has been chosen yet; a click in the list switches Print on.
    cmdClinicalOption[1]->setEnabled(false);
    rtbClinical = new QTextEdit(this);
    rtbClinical->setObjectName(QStringLiteral("rtbClinical"));
    rtbClinical->setReadOnly(true);
    // Wrapping would break the padded lines of the summary and put their columns out of line.
    rtbClinical->setLineWrapMode(QTextEdit::NoWrap);
}

void ClinicalSummaryTab::buildLayout()
{
    auto *info = new QGridLayout(Frame1);
    info->addWidget(lblClinHEad[0], 0, 0, 1, 2);
    for (int i = 1; i <= 8; ++i) {
        info->addWidget(lblClinHEad[i], i, 0);
        info->addWidget(lblClinHEad[valueLabels[i - 1]], i, 1);
    }
    info->setColumnStretch(1, 1);
    auto *grid = new QVBoxLayout(Frame4);
    grid->addWidget(mshflexClin);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdClinical[0]);
    buttons->addWidget(cmdClinicalOption[0]);
    buttons->addWidget(cmdClinicalOption[1]);
    buttons->addStretch();

    auto *left = new QVBoxLayout;
    left->addWidget(Frame1);
    left->addWidget(Frame4, 1);
    left->addLayout(buttons);
    auto *right = new QVBoxLayout;
    right->addWidget(lblClinHEad[10]);
    right->addWidget(rtbClinical, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addLayout(right, 3);
}

void ClinicalSummaryTab::connectSignals()
{
    connect(cmdClinical[0], &QPushButton::clicked, this, [this] { cmdClinical_Click(0); });
    // The index is captured by value, as the loop variable is gone by the time a button is
    // clicked.
    for (int i = 0; i < 2; ++i)
        connect(cmdClinicalOption[i], &QPushButton::clicked, this, [this, i] { cmdClinicalOption_Click(i); });
    connect(mshflexClin, &QAbstractItemView::clicked, this, &ClinicalSummaryTab::mshflexClin_Click);
    connect(mshflexClin, &QAbstractItemView::doubleClicked, this, &ClinicalSummaryTab::mshflexClin_DblClick);
}

void ClinicalSummaryTab::loadLookups() {}

components::clsConfinement &ClinicalSummaryTab::confinements()
{
    return sharedOrOwn(core::sharedComponents().NurseConfinement, m_ownConfinement,
                       QStringLiteral("Pashtaro.clsConfinement"));
}

components::clsConfinementResults &ClinicalSummaryTab::confinementResults()
{
    return sharedOrOwn(core::sharedComponents().NurseConfinementResults, m_ownResults,
                       QStringLiteral("Pashtaro.clsConfinementResults"));
}

// The context is emptied as well, so the tab has no patient until patientLoaded supplies one.
void ClinicalSummaryTab::chartOpened()
{
    m_context = core::ChartContext();
    m_selectedConfinementIdNum.clear();
    rtbClinical->clear();
    clearList();
    for (int label : valueLabels)
        lblClinHEad[label]->clear();
    // An earlier patient without confinements may have left the list and View disabled.
    mshflexClin->setEnabled(true);
    cmdClinical[0]->setEnabled(true);
    cmdClinicalOption[1]->setEnabled(false);
}

// Leaves the title row and one empty row. LoadConfinements relies on that empty row to place its
// first record.
void ClinicalSummaryTab::clearList()
{
    mshflexClin->Clear();
    mshflexClin->setCols(5);
    mshflexClin->setRows(2);
    mshflexClin->setFormatString(confinementFormat);
    const int widths[5] = {1, 2500, 4000, 4000, 1000};
    for (int c = 0; c < 5; ++c)
        mshflexClin->setColWidth(c, widths[c]);
}

// The meter is kept as a pointer, so it has to stay alive for as long as this tab loads or builds
// anything.
void ClinicalSummaryTab::patientLoaded(const core::ChartContext &context, QProgressBar &meter)
{
    m_context = context;
    m_meter = &meter;
}

void ClinicalSummaryTab::pageChosen(core::ChartReloadFlags &flags)
{
    const QString flag = QStringLiteral("ReloadClinicalSummary");
    if (!flags.value(flag))
        return;
    // The flag is cleared whatever the attempt returns, so a failed load is not repeated on every
    // entry to the page; Refresh can be used to try again.
    ui::attempt(this, [this] { LoadConfinements(); });
    flags.insert(flag, false);
}

// Clears the old document and list before reading, so a failure partway does not leave the
// previous patient's confinements on show. The personal details are filled before the list, and so
// they appear even for a patient with no confinements.
void ClinicalSummaryTab::LoadConfinements()
{
    rtbClinical->clear();
    clearList();

    // The chart's own patient and confinement, read apart from the patient search, whose current
    // admission may be another screen's.
    components::clsPatientSearch &search = m_patientSearch();
    components::clsPatient patient(search);
    // Stays invalid if the admission or visit cannot be read, and is passed on to the confinement
    // query in that state.
    QDateTime admitted;
    const QString id = m_context.IdNum.trimmed();
    if (!core::IsOutpatientId(id)) {
        components::clsAdmission admission(search);
        if (admission.Load(id))
            admitted = admission.AdmissionDate;
    } else {
        components::clsOutPatient visit(search);
        QString visitId = id;
        QString hosp = m_context.HospNum.trimmed();
        if (visit.OpenOutPatient(visitId, hosp))
            admitted = visit.AdmissionDate;
    }
    patient.LoadPatient(m_context.HospNum.trimmed());
    // The order has to match valueLabels: the address at index 0 goes to label 9 and the mother's
    // name at index 7 to label 18.
    const QString values[8] = {patient.Address.CompleteAddress.trimmed(),
                               patient.BirthPlace,
                               patient.Nationality.Description,
                               patient.Religion.Description,
                               patient.CivilStatus.Description,
                               patient.Spouse.SpouseName,
                               patient.Father.FatherName,
                               patient.Mother.MotherName};
    for (int i = 0; i < 8; ++i)
        lblClinHEad[valueLabels[i]]->setText(values[i]);

    db::ResultSet rs = confinements().GetConfinementPeriod(components::ConnectionString(core::connection()),
                                                           m_context.HospNum, admitted);
    const int count = rs.rowCount();
    // With no confinements the empty row remains, so the list and View are disabled to keep it
    // from being chosen.
    if (count <= 0) {
        mshflexClin->setFormatString(confinementFormat);
        mshflexClin->setRows(2);
        mshflexClin->setEnabled(false);
        cmdClinical[0]->setEnabled(false);
        return;
    }
    mshflexClin->setEnabled(true);
    cmdClinical[0]->setEnabled(true);
    for (int i = 0; rs.next(); ++i) {
        if (m_meter && count > 0)
            m_meter->setValue((i + 1) * 100 / count);
        // The first record fills the empty row 1. For the second, Rows() is 2, so it goes to row 2
        // and the grid grows to 3 rows; later records are added in the same way.
        int row = 1;
        if (!mshflexClin->TextMatrix(1, 1).isEmpty()) {
            row = mshflexClin->Rows();
            mshflexClin->setRows(row + 1);
        }
        mshflexClin->setTextMatrix(row, 1, rs.text(QStringLiteral("Admision No.")));
        mshflexClin->setTextMatrix(row, 2, rs.text(QStringLiteral("Admision Date/Time")));
        mshflexClin->setTextMatrix(row, 3, rs.text(QStringLiteral("Discharged Date/Time")));
        mshflexClin->setTextMatrix(row, 4, rs.text(QStringLiteral("Room")));
    }
}

void ClinicalSummaryTab::mshflexClin_Click()
{
    cmdClinicalOption[1]->setEnabled(false);
    // The number is remembered apart from the grid, and this is what Print uses.
    m_selectedConfinementIdNum = mshflexClin->TextMatrix(mshflexClin->Row(), 1);
    cmdClinicalOption[1]->setEnabled(true);
}

void ClinicalSummaryTab::mshflexClin_DblClick()
{
    cmdClinical_Click(0);
}

void ClinicalSummaryTab::cmdClinical_Click(int index)
{
    if (index != 0)
        return;
    const int row = mshflexClin->Row();
    // Row 0 holds the titles, and an empty number marks the placeholder row; neither is a
    // confinement.
    if (row < 1 || mshflexClin->TextMatrix(row, 1).trimmed().isEmpty())
        return;
    ui::attempt(this, [&] {
        const core::Session &s = core::session();
        // Both structures are filled by position, so these values have to follow the order of
        // their members. The meter may still be null here, which the document code allows for.
        BuildClinicalSummary(*rtbClinical,
                             {mshflexClin->TextMatrix(row, 1), mshflexClin->TextMatrix(row, 2), mshflexClin->TextMatrix(row, 3)},
                             {m_patientSearch(), confinementResults(), core::connection(), s.HospitalInfo.Company,
                              s.HospitalInfo.Address1, m_context.IdNum, m_context.HospNum, m_meter});
    });
}

void ClinicalSummaryTab::cmdClinicalOption_Click(int index)
{
    if (index == 0) {
        // The rebuilt list needs a new click before printing. If loading fails, Print keeps its
        // state.
        if (ui::attempt(this, [this] { LoadConfinements(); }))
            cmdClinicalOption[1]->setEnabled(false);
        return;
    }
    // The report is built from the remembered number and the hospital's address, not from the text
    // in the box, so a summary can be printed without being viewed first.
    const bool printed = ui::attempt(this, [this] {
        reports::LoadReport(QStringLiteral("\\Reports\\Clinical_Summary.RPT"),
                            {m_selectedConfinementIdNum.trimmed(), core::session().HospitalInfo.Address1});
        reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("Clinical Summary"), reports::Output::Viewer);
    });
    // After a successful print a new click is needed; after a failure the button stays enabled for
    // another try.
    if (printed)
        cmdClinicalOption[1]->setEnabled(false);
}

} // namespace chart
