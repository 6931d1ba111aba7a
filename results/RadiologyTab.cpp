/*
 * Serves five radiology departments with one widget class, each set apart by a static description
 * that fixes its control names, button indices, texts and way of printing. A row click copies the
 * row's cells into the panel, reads the interpretation from the database and enables View. View
 * gathers a print job from the current row, the chart's context and the session, then goes to the
 * imaging centre's print or the radiology print. When that ends without an exception, View is
 * disabled until a row is clicked again.
 */
#include "RadiologyTab.h"

#include "Connection.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "ImagingCentrePrint.h"
#include "ResultList.h"
#include "RtfText.h"
#include "Session.h"
#include "radiology_queries.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace results {

namespace {

using Item = RadiologyMember;

// Fills what the departments have in common; each caller then overrides the rest. The arrays
// follow PanelItem, so position 3 is the exam name in all of them. Fields not set here keep the
// struct's defaults: Refresh at index 0, View at 2, middle name listed, no print kind and no
// centre.
RadiologyMember radiologyMember(int tab, const char *grid, const char *buttons, std::array<int, 6> captions,
                                std::array<int, 6> values, const char *radiologist, const char *box, const char *frame,
                                const char *table)
{
    RadiologyMember m;
    m.tab = tab;
    m.grid = grid;
    m.buttons = buttons;
    m.labels = "lblXrayInfo";
    m.captionIndex = captions;
    m.valueIndex = values;
    m.captions = {"Trans. No.", "Trans.Date", "Result Date", "Exam Name", "No. of Films", radiologist};
    m.interpretationBox = box;
    m.frame = frame;
    m.interpretationTable = table;
    return m;
}

} // namespace

const RadiologyMember &xrayMember()
{
    // Built once, on the first call, and kept until the program ends. RadiologyTab stores a
    // reference to its member, so the object has to outlive the tabs.
    static const RadiologyMember m = [] {
        RadiologyMember x = radiologyMember(0, "mshflexXray", "cmdResultX", {0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11},
                                            "Radiologist", "txtXrayInterp", "fraXray", "RADIOLOGY..tbXRResult");
        x.listKind = QStringLiteral("1");
        x.listsMiddleName = false;
        x.printKind = RadiologyKind::Xray;
        x.sectionTitle = "X-RAY SECTION";
        x.viewerCaption = "Xray Result";
        return x;
    }();
    return m;
}

const RadiologyMember &ultrasoundMember()
{
    static const RadiologyMember m = [] {
        // The label numbers run downwards here, with each value six below its caption: the
        // transaction number has caption 23 and value 17. Four departments share the name
        // lblXrayInfo, so each needs its own range: X-ray 0 to 11, ultrasound 12 to 23, CT 24 to
        // 35, the women's centre 36 to 47.
        RadiologyMember u = radiologyMember(1, "mshflexUltra", "cmdResultU", {23, 22, 21, 20, 19, 18},
                                            {17, 16, 15, 14, 13, 12}, "Sonologist", "txtUltraInterp", "fraUltra",
                                            "RADIOLOGY..tbUlResult");
        u.joinUltrasoundCatalogue = true;
        u.listKind = QStringLiteral("2");
        u.printKind = RadiologyKind::Ultrasound;
        u.sectionTitle = "ULTRASOUND SECTION";
        u.viewerCaption = "ULTRASOUND Result";
        return u;
    }();
    return m;
}

const RadiologyMember &ctMember()
{
    static const RadiologyMember m = [] {
        RadiologyMember c = radiologyMember(2, "mshflexCT", "cmdCTexit", {35, 34, 33, 32, 31, 30},
                                            {29, 28, 27, 26, 25, 24}, "Radiologist", "txtCTInterp", "fraCT",
                                            "RADIOLOGY..tbCTResult");
        c.listKind = QStringLiteral("3");
        c.printKind = RadiologyKind::CT;
        c.sectionTitle = "C.T. SCAN SECTION";
        c.viewerCaption = "CTSCAN Result";
        return c;
    }();
    return m;
}

const RadiologyMember &mriMember()
{
    static const RadiologyMember m = [] {
        // The last two caption numbers are swapped: Films gets label 5 and Radiologist label 4,
        // while their values are 10 and 11 in order. This affects object names only; the texts are
        // placed by PanelItem.
        RadiologyMember r = radiologyMember(10, "MSHFlexMRI", "cmdMRIResult", {0, 1, 2, 3, 5, 4}, {6, 7, 8, 9, 10, 11},
                                            "Radiologist", "txtMRIInterp", "fraMRI", "RADIOLOGY..tbMRIResult");
        // With a label name of its own, this member can reuse numbers 0 to 11 without clashing
        // with the X-ray tab's.
        r.labels = "lblMRIInfo";
        r.captions = {"Trans. No.", "Trans. Date", "Result Date", "Exam Name", " No. of Films", "Radiologist"};
        r.listsMiddleName = false;
        r.sectionTitle = "MAGNETIC RESONANCE IMAGING";
        r.viewerCaption = "MRI Result";
        // Setting the centre sends View to the centre's print; the print kind stays unset because
        // that path doesn't use it.
        r.centre = &mriCentre();
        return r;
    }();
    return m;
}

const RadiologyMember &womensCentreMember()
{
    static const RadiologyMember m = [] {
        RadiologyMember w = radiologyMember(9, "mshWCResults", "cmdResultWC", {47, 46, 45, 44, 43, 42},
                                            {41, 40, 39, 38, 37, 36}, "Radiologist", "txtWCInterpretation", "Frame14",
                                            "RADIOLOGY..tbobulresult");
        // The one member that departs from the default button numbers, so its buttons are named
        // cmdResultWC3 for Refresh and cmdResultWC1 for View.
        w.refreshIndex = 3;
        w.viewIndex = 1;
        w.captions = {"Trans. No.", "Trans. Date", "Result Date", "Exam Name", " No. of Films", "Radiologist"};
        w.listsMiddleName = false;
        w.sectionTitle = "CENTER FOR WOMEN";
        w.viewerCaption = "Center for Women Result";
        w.centre = &womensCentre();
        return w;
    }();
    return m;
}

// The controls must exist first: the layout and the signal connections both use the pointers and
// the button map that createControls fills. The member is held by reference, not copied.
RadiologyTab::RadiologyTab(const RadiologyMember &member, QWidget *parent) : QWidget(parent), m_member(member)
{
    setObjectName(QStringLiteral("tabResults%1").arg(member.tab));
    createControls();
    buildLayout();
    connectSignals();
}

void RadiologyTab::createControls()
{
    m_grid = new controls::FlexGrid(this);
    m_grid->setObjectName(QString::fromLatin1(m_member.grid));
    layOutList(*m_grid, radiologyListLayout());
    const QString labels = QString::fromLatin1(m_member.labels);
    // Caption and value of one item share the array position i, whatever numbers their object
    // names carry.
    for (int i = 0; i < Item::PanelItems; ++i) {
        m_captions[i] = new QLabel(QString::fromLatin1(m_member.captions[i]), this);
        m_captions[i]->setObjectName(labels + QString::number(m_member.captionIndex[i]));
        m_values[i] = new QLabel(this);
        m_values[i]->setObjectName(labels + QString::number(m_member.valueIndex[i]));
        m_values[i]->setFrameShape(QFrame::StyledPanel);
        m_values[i]->setMinimumWidth(120);
    }
    m_frame = new QGroupBox(QStringLiteral("Interpretation"), this);
    m_frame->setObjectName(QString::fromLatin1(m_member.frame));
    m_interpretation = new QTextEdit(m_frame);
    m_interpretation->setObjectName(QString::fromLatin1(m_member.interpretationBox));
    m_interpretation->setReadOnly(true);
    const QString buttons = QString::fromLatin1(m_member.buttons);
    // The button map is keyed by the member's own indices, which also complete the object names:
    // the X-ray's View is cmdResultX2. The two indices must differ, or the second button would
    // replace the first in the map.
    for (const auto &[index, caption] : {std::pair{m_member.refreshIndex, "Refresh"}, std::pair{m_member.viewIndex, "View"}}) {
        auto *button = new QPushButton(QString::fromLatin1(caption), this);
        button->setObjectName(buttons + QString::number(index));
        m_buttons[index] = button;
    }
    // There is nothing to view until a row has been clicked.
    viewButton()->setEnabled(false);
}

void RadiologyTab::buildLayout()
{
    auto *panel = new QGridLayout;
    // Two lines: number, result date and reader; then the transaction date, exam and films.
    const int order[2][3] = {{Item::TransNo, Item::ResultDate, Item::Radiologist},
                             {Item::TransDate, Item::ExamName, Item::Films}};
    for (int line = 0; line < 2; ++line)
        for (int k = 0; k < 3; ++k) {
            // Each item takes two grid columns, caption then value: k = 1 gives columns 2 and 3.
            // Only the value columns stretch, so captions keep their natural width.
            panel->addWidget(m_captions[order[line][k]], line, k * 2);
            panel->addWidget(m_values[order[line][k]], line, k * 2 + 1);
            panel->setColumnStretch(k * 2 + 1, 1);
        }
    auto *frame = new QVBoxLayout(m_frame);
    frame->setContentsMargins(4, 2, 4, 4);
    frame->addWidget(m_interpretation);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(viewButton());
    buttons->addWidget(refreshButton());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    // The list and the interpretation share the spare height three to two; the panel and the
    // buttons take just what they need.
    layout->addWidget(m_grid, 3);
    layout->addLayout(panel);
    layout->addWidget(m_frame, 2);
    layout->addLayout(buttons);
}

void RadiologyTab::connectSignals()
{
    connect(m_grid, &QAbstractItemView::clicked, this, &RadiologyTab::grid_Click);
    // The init-capture copies the index into the lambda, because the loop's binding is gone by the
    // time a button is clicked.
    for (const auto &[index, button] : m_buttons)
        connect(button, &QPushButton::clicked, this, [this, i = index] { cmdButtons_Click(i); });
}

QPushButton *RadiologyTab::viewButton() const
{
    // at() throws for an index that has no button, where operator[] would insert a null pointer
    // and could not be used in a const method.
    return m_buttons.at(m_member.viewIndex);
}

QPushButton *RadiologyTab::refreshButton() const
{
    return m_buttons.at(m_member.refreshIndex);
}

void RadiologyTab::blankValues()
{
    // Films is left out because a row click puts nothing into its value label.
    for (int i : {Item::TransNo, Item::TransDate, Item::ResultDate, Item::ExamName, Item::Radiologist})
        m_values[i]->clear();
}

void RadiologyTab::layOutEmptyList()
{
    layOutList(*m_grid, radiologyListLayout());
}

void RadiologyTab::fillList(db::ResultSet &rows)
{
    // Laying the list out again drops the previous rows, so a shorter result leaves none of them
    // behind.
    layOutEmptyList();
    // An empty field name still takes up its place: column 7 stays blank and the interpretation
    // remains in column 8. Dropping the entry instead would shift the interpretation to column 7,
    // past the conversion below.
    const QString middleName = m_member.listsMiddleName ? QStringLiteral("Dr. MiddleName") : QString();
    // The list shows an interpretation's text on one line; its panel shows it with its looks.
    results::fillList(*m_grid, rows,
                      {QStringLiteral("TRANS. NO"), QStringLiteral("EXAM. NAME"), QStringLiteral("TRANS. DATE"),
                       QStringLiteral("RESULT DATE"), QStringLiteral("DR. LASTNAME"), QStringLiteral("DR. FIRSTNAME"),
                       middleName, QStringLiteral("Interpretation")},
                      [](int column, const QString &text) {
                          // The column number is the grid's, counted from 1, so 8 is the
                          // interpretation. The lambda must stay without captures, since fillList
                          // takes a plain function pointer.
                          return column == 8 ? controls::rtfPlainText(text).replace(u'\n', u' ') : text;
                      });
}

void RadiologyTab::grid_Click()
{
    // Panel and interpretation are emptied before anything is read, so a failing read can't leave
    // the previous row's text beside the new row's values.
    blankValues();
    m_interpretation->clear();
    const int row = m_grid->Row();
    // An empty list still has two rows, the heading and one blank row. Both tests are needed: a
    // blank number in a longer list is still treated as a record.
    if (m_grid->TextMatrix(row, 1).isEmpty() && m_grid->Rows() == 2) {
        viewButton()->setEnabled(false);
        return;
    }
    const auto cell = [&](int col) { return m_grid->TextMatrix(row, col); };
    m_values[Item::TransNo]->setText(cell(1));
    m_values[Item::TransDate]->setText(cell(3));
    m_values[Item::ResultDate]->setText(cell(4));
    m_values[Item::ExamName]->setText(cell(2));
    // The cells hold last, first and middle name, giving "LAST , FIRST MIDDLE". Where the list
    // leaves the middle name out, the text ends in a space.
    m_values[Item::Radiologist]->setText(cell(5) + QStringLiteral(" , ") + cell(6) + u' ' + cell(7));
    try {
        // A request without a stored interpretation is not an error: the box stays empty and View
        // is still enabled below.
        if (const std::optional<QString> stored = interpretationOf(core::connection(), m_member, cell(1).trimmed()))
            controls::RtfText::read(*stored).write(*m_interpretation->document());
    } catch (const std::exception &e) {
        ui::ShowErrorMessage(e, this);
        return;
    }
    viewButton()->setEnabled(true);
}

void RadiologyTab::cmdButtons_Click(int index)
{
    // Refresh only emits the signal; reloading the list is left to whoever is connected to it.
    if (index == m_member.refreshIndex)
        Q_EMIT refreshClicked();
    else if (index == m_member.viewIndex)
        View();
}

// The values are matched to RadiologyPrintValues by position, so a change in that struct's field
// order must be followed here. Exam name and transaction date come from columns 2 and 3 of the
// current row, and the chart's IdNum becomes the admission that the print rows are kept under. The
// reader's name is joined with ", ", unlike the panel's " , ".
RadiologyPrintValues RadiologyTab::printValues() const
{
    const int row = m_grid->Row();
    const auto cell = [&](int col) { return m_grid->TextMatrix(row, col); };
    // The chart's own patient, whatever a patient list has chosen since.
    return {m_context.PatientName, m_context.HospNum, m_context.AttendingDoctor, cell(2), m_context.CivilStatus,
            m_context.Age, m_context.Sex, m_context.IdNum, m_context.Room, cell(3),
            cell(5) + QStringLiteral(", ") + cell(6) + u' ' + cell(7), m_context.Address};
}

void RadiologyTab::View()
{
    // The centre is tested before the print kind: the MRI and women's centre members have no kind
    // and would otherwise end at the notice below.
    if (m_member.centre) {
        viewCentreResult();
        return;
    }
    if (!m_member.printKind) {
        showNotAvailableHere(this);
        return;
    }
    const int row = m_grid->Row();
    const auto cell = [&](int col) { return m_grid->TextMatrix(row, col); };
    const core::Session &session = core::session();
    // Fields not set below keep the job's defaults: result values as stored, output to the viewer.
    RadiologyPrintJob job;
    job.requestNumber = cell(1).trimmed();
    job.kind = *m_member.printKind;
    job.values = printValues();
    // The code is passed on untrimmed; the print trims it where it deletes the old rows and opens
    // the report.
    job.userCode = session.CurrentUser.EmployeeCode;
    job.sectionTitle = QString::fromLatin1(m_member.sectionTitle);
    job.hospitalName = session.HospitalInfo.Company;
    job.hospitalAddress = session.HospitalInfo.Address1;
    job.caption = QString::fromLatin1(m_member.viewerCaption);
    job.printExport = session.SystemSettings.DisablePrintAllResults() ? reports::PrintExport::Disabled
                                                                      : reports::PrintExport::Allowed;
    try {
        printRadiologyResult(core::connection(), job);
    } catch (const std::exception &e) {
        ui::ShowErrorMessage(e, this);
        return;
    }
    // Reached only when the print did not throw; after an error View stays enabled, so the user
    // can try again without another click on the row.
    viewButton()->setEnabled(false);
}

// Same course as View, but with the centre's own job, which gets the section title as its heading
// and no hospital name.
void RadiologyTab::viewCentreResult()
{
    const core::Session &session = core::session();
    ImagingCentrePrintJob job;
    job.centre = m_member.centre;
    job.requestNumber = m_grid->TextMatrix(m_grid->Row(), 1).trimmed();
    job.values = printValues();
    job.userCode = session.CurrentUser.EmployeeCode;
    job.heading = QString::fromLatin1(m_member.sectionTitle);
    job.hospitalAddress = session.HospitalInfo.Address1;
    job.caption = QString::fromLatin1(m_member.viewerCaption);
    job.printExport = session.SystemSettings.DisablePrintAllResults() ? reports::PrintExport::Disabled
                                                                      : reports::PrintExport::Allowed;
    try {
        printImagingCentreResult(core::connection(), job);
    } catch (const std::exception &e) {
        ui::ShowErrorMessage(e, this);
        return;
    }
    viewButton()->setEnabled(false);
}

} // namespace results
