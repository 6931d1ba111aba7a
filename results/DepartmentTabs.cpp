/*
 * Builds the pages of the department results tabs and answers the clicks on their lists and View
 * buttons. Each create function makes a page, gives its controls object names, lays them out and
 * connects them; grids take their name and layout from the department's list entry. The handlers
 * and the loader later find the controls by those names, so a name changed in one place must be
 * changed in the others. A row click copies cells of the current row into the detail controls, and
 * a View click passes such cells, with patient values from m_context, to the report functions.
 */
#include "DepartmentTabs.h"

#include "ClientCodes.h"
#include "DepartmentResults.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "HeartStationTab.h"
#include "ReportEngine.h"
#include "ResultList.h"
#include "Session.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace results {

namespace {

// The tab must be 4 to 10, since the entry is used without a null check. Laying the grid out here
// gives it its headings before the first load.
controls::FlexGrid *listGrid(QWidget *parent, int tab)
{
    const DepartmentList &list = *departmentList(tab);
    auto *grid = new controls::FlexGrid(parent);
    grid->setObjectName(QString::fromLatin1(list.grid));
    layOutList(*grid, list.layout);
    return grid;
}

QLabel *label(QWidget *parent, const QString &name, const QString &text = {})
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// Array name and index are joined: "cmdNeuro" and 1 give cmdNeuro1, the name that
// mshflexNeuro_Click and the list entry look for.
QPushButton *arrayButton(QWidget *parent, const char *array, int index, const char *caption)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(array) + QString::number(index));
    return b;
}

// The leading stretch takes the spare width and pushes the buttons to the right.
QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return row;
}

// Captions at `first` on, their value labels `count` further on, laid out in two lines of pairs in
// the order given.
QGridLayout *detailPanel(QWidget *parent, const char *array, int first, const QStringList &captions,
                         const QList<QList<int>> &lines)
{
    auto *panel = new QGridLayout;
    const int count = int(captions.size());
    for (int line = 0; line < lines.size(); ++line)
        for (int k = 0; k < lines.at(line).size(); ++k) {
            const int item = lines.at(line).at(k);
            const QString name = QString::fromLatin1(array);
            panel->addWidget(label(parent, name + QString::number(first + item), captions.at(item)), line, k * 2);
            QLabel *value = label(parent, name + QString::number(first + count + item));
            value->setFrameShape(QFrame::StyledPanel);
            value->setMinimumWidth(120);
            panel->addWidget(value, line, k * 2 + 1);
            // Only value columns stretch, so captions keep their own width when the window grows.
            panel->setColumnStretch(k * 2 + 1, 1);
        }
    return panel;
}

QGroupBox *textFrame(QWidget *parent, const QString &frameName, const QString &caption, const QString &boxName)
{
    auto *frame = new QGroupBox(caption, parent);
    frame->setObjectName(frameName);
    auto *box = new QPlainTextEdit(frame);
    box->setObjectName(boxName);
    box->setReadOnly(true);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->addWidget(box);
    return frame;
}

DepartmentTab *page(QWidget *parent, int tab)
{
    return new DepartmentTab(tab, parent);
}

// Writes to labels and plain text boxes alike; a name that matches neither changes nothing.
void setText(QWidget &page, const QString &name, const QString &text)
{
    QWidget *w = page.findChild<QWidget *>(name);
    if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(text);
    else if (auto *box = qobject_cast<QPlainTextEdit *>(w))
        box->setPlainText(text);
}

// Asked each time a report is shown, so a changed setting counts from the next report on.
reports::PrintExport bySetting()
{
    return core::session().SystemSettings.DisablePrintAllResults() ? reports::PrintExport::Disabled
                                                                   : reports::PrintExport::Allowed;
}

} // namespace

DepartmentTab::DepartmentTab(int tab, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabResults%1").arg(tab));
}

// Reads the grid's current row, so the result follows the user's selection. The grid must already
// exist under this tab, as its pointer is not checked.
QString DepartmentTab::cell(const char *grid, int column) const
{
    const auto *g = findChild<controls::FlexGrid *>(QString::fromLatin1(grid));
    return g->TextMatrix(g->Row(), column);
}

// Columns 5, 6 and 7 go to txtPT0, txtPT1 and txtPT2; for i = 1 that is column 6, the initial
// evaluation, into txtPT1.
void DepartmentTab::mshflexPT_Click()
{
    for (int i = 0; i < 3; ++i)
        setText(*this, QStringLiteral("txtPT%1").arg(i), QString());
    for (int i = 0; i < 3; ++i)
        setText(*this, QStringLiteral("txtPT%1").arg(i), cell("mshflexPT", 5 + i));
}

// Serves both the nuclear and the pulmonary tab; m_interpreted holds the names of the grid, the
// value labels and the text box of the page it runs on.
void DepartmentTab::interpreted_Click()
{
    const auto *list = findChild<controls::FlexGrid *>(m_interpreted.grid);
    for (int i = 5; i <= 9; ++i)
        setText(*this, m_interpreted.info + QString::number(i), QString());
    setText(*this, m_interpreted.box, QString());
    // With no row below the heading there is nothing to copy, and the controls stay emptied.
    if (list->Rows() <= 1)
        return;
    // Hides the member cell() within this method, so the calls below need only a column and read
    // the grid already found.
    const auto cell = [&](int column) { return list->TextMatrix(list->Row(), column); };
    // The last value joins doctor columns 5, 6 and 7 as "LAST , FIRST MIDDLE"; the comma and
    // spaces appear even when the names are empty.
    const QString values[5] = {cell(1), cell(3), cell(4), cell(2),
                               cell(5) + QStringLiteral(" , ") + cell(6) + u' ' + cell(7)};
    for (int i = 0; i < 5; ++i)
        setText(*this, m_interpreted.info + QString::number(5 + i), values[i]);
    setText(*this, m_interpreted.box, cell(8));
}

// Counterpart of the loader, which disables this button when the list comes back empty.
void DepartmentTab::mshflexNeuro_Click()
{
    findChild<QPushButton *>(QStringLiteral("cmdNeuro1"))->setEnabled(true);
}

// For the ZOVA client the report opens whatever the form type. For others it opens only when
// column 9 holds exactly "A", and any other value, blank included, ends the click without a report
// or message.
void DepartmentTab::cmdPulmo1_Click()
{
    const core::Session &s = core::session();
    try {
        if (core::ClientCodes::IsClient(core::ClientCodes::ZOVA)) {
            // The parameters go as an ordered list, so the empty strings keep the later values in
            // their places.
            reports::LoadReport(QStringLiteral("\\REPORTS\\PulmoResult_ABG_WithNValues.rpt"),
                                {QString(), s.HospitalInfo.Address1, QString(), m_context.PatientName, m_context.Age,
                                 m_context.Sex, m_context.HospNum, m_context.Room, m_context.AttendingDoctor,
                                 cell("mshflexPulmo", 1).trimmed(), s.CurrentUser.EmployeeName});
            reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("Pulmo Result"), reports::Output::Viewer,
                                bySetting());
        } else if (cell("mshflexPulmo", 9) == u"A") {
            reports::LoadReport(QStringLiteral("\\Reports\\ABGResult.Rpt"),
                                {cell("mshflexPulmo", 1), m_context.HospNum.trimmed(), s.HospitalInfo.Address1.trimmed()});
            reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("ABG RESULT"), reports::Output::Viewer,
                                bySetting());
        }
    } catch (const std::exception &e) {
        // Catching here keeps an exception from a report call from leaving the slot and passing
        // into Qt's event handling.
        ui::ShowErrorMessage(e, this);
    }
}

// Column 6, the section, chooses the report and column 7, the file number, says which study. "A"
// after trimming opens the EEG report; anything else, even a blank section, opens the EMG-NCV
// report.
void DepartmentTab::cmdNeuro1_Click()
{
    const QString file = cell("mshflexNeuro", 7).trimmed();
    const QString caption = QStringLiteral("Neurology Results Viewing");
    try {
        if (cell("mshflexNeuro", 6).trimmed() == u"A") {
            // The EEG prints and exports whatever the setting says.
            reports::LoadReport(QStringLiteral("\\Reports\\EEGReport.Rpt"), {file});
            reports::ShowReport(reports::GroupTree::Hidden, caption, reports::Output::Viewer, reports::PrintExport::Allowed);
        } else {
            // Both subreports get the file and the hospital number, while the main report takes
            // the file alone. They are loaded after the main report and before it is shown.
            const QVariantList study = {file, m_context.HospNum.trimmed()};
            reports::LoadReport(QStringLiteral("\\Reports\\EMG-NCVReport.Rpt"), {file});
            reports::LoadSubreport(QStringLiteral("NCVDataReport"), study);
            reports::LoadSubreport(QStringLiteral("EMGDataReport"), study);
            reports::ShowReport(reports::GroupTree::Hidden, caption, reports::Output::Viewer, bySetting());
        }
    } catch (const std::exception &e) {
        ui::ShowErrorMessage(e, this);
    }
}

DepartmentTab *createHeartTab(QWidget *parent)
{
    auto *p = new HeartStationTab(parent);
    controls::FlexGrid *grid = listGrid(p, 4);
    auto *frame = new QGroupBox(p);
    frame->setObjectName(QStringLiteral("fraHeart"));
    // Six captions from 0 on put the values in lblHEart6 to lblHEart11, the same names that the
    // heart list entry empties before a load.
    frame->setLayout(detailPanel(frame, "lblHEart", 0,
                                 {QStringLiteral("Request No."), QStringLiteral("Exam Date"), QStringLiteral("Result Date"),
                                  QStringLiteral("Exam Name"), QStringLiteral("Attending Doctor"),
                                  QStringLiteral("Cardiologist")},
                                 {{0, 2, 4}, {1, 3, 5}}));
    QPushButton *view = arrayButton(p, "cmdExitResultE", 2, "View");
    view->setEnabled(false);
    auto *layout2 = new QVBoxLayout(p);
    layout2->addWidget(grid, 1);
    layout2->addWidget(frame);
    layout2->addLayout(buttonRow({view, arrayButton(p, "cmdExitResultE", 1, "Refresh")}));
    // Called last, when the grid, the panel and both buttons have been created.
    p->connectControls();
    return p;
}

DepartmentTab *createRehabilitationTab(QWidget *parent)
{
    DepartmentTab *p = page(parent, 5);
    auto *layout2 = new QVBoxLayout(p);
    layout2->addWidget(label(p, QStringLiteral("lblPT"), QStringLiteral("List of Examinations")));
    controls::FlexGrid *grid = listGrid(p, 5);
    // The signal carries a model index that the handler does not take; it reads the grid's current
    // row instead.
    QObject::connect(grid, &QAbstractItemView::clicked, p, &DepartmentTab::mshflexPT_Click);
    layout2->addWidget(grid, 1);
    auto *frames = new QHBoxLayout;
    const char *captions[3] = {"Result", "Initial Evaluation", "Endorsement"};
    // The caption order must follow list columns 5 to 7, because mshflexPT_Click fills the boxes
    // by index.
    for (int i = 0; i < 3; ++i)
        frames->addWidget(textFrame(p, QStringLiteral("fraPT%1").arg(i), QString::fromLatin1(captions[i]),
                                    QStringLiteral("txtPT%1").arg(i)));
    layout2->addLayout(frames, 1);
    return p;
}

namespace {

// The nuclear and pulmonary tabs: list and interpretation side by side under their headings.
struct InterpretedTab
{
    int tab;
    // This and the next number complete the heading names: 7 and 6 on the nuclear tab give
    // lblHead7 and lblHead6.
    int listHead;
    int interpretationHead;
    // Name prefix shared by the caption labels, numbered from 0, and the value labels that follow
    // them.
    const char *info;
    // Must hold five captions: the values then start at 5, and interpreted_Click writes to numbers
    // 5 to 9.
    QStringList captions;
    // Indexes into captions, one inner list for each line of the panel.
    QList<QList<int>> lines;
    const char *frame;
    const char *box;
};

// The button layout comes in empty and is filled by the caller afterwards, since the buttons need
// the page as parent and the page exists only once this returns.
DepartmentTab *createInterpretedTab(QWidget *parent, const InterpretedTab &t, QHBoxLayout *buttons)
{
    DepartmentTab *p = page(parent, t.tab);
    // Box layouts, so that a hidden interpretation leaves its width to the list.
    auto *heads = new QHBoxLayout;
    // The headings use the same 3 to 2 stretch as the list and interpretation below, which keeps
    // each heading over its part.
    heads->addWidget(label(p, QStringLiteral("lblHead%1").arg(t.listHead), QStringLiteral("List of Examinations")), 3);
    heads->addWidget(label(p, QStringLiteral("lblHead%1").arg(t.interpretationHead), QStringLiteral("Interpretation")), 2);
    auto *body = new QHBoxLayout;
    controls::FlexGrid *grid = listGrid(p, t.tab);
    // Tells the page which controls interpreted_Click works on, so it is done before the click is
    // connected.
    p->setInterpretedControls({grid->objectName(), QString::fromLatin1(t.info), QString::fromLatin1(t.box)});
    QObject::connect(grid, &QAbstractItemView::clicked, p, &DepartmentTab::interpreted_Click);
    body->addWidget(grid, 3);
    body->addWidget(textFrame(p, QString::fromLatin1(t.frame), QString(), QString::fromLatin1(t.box)), 2);
    auto *layout = new QVBoxLayout(p);
    layout->addLayout(heads);
    layout->addLayout(body, 1);
    layout->addLayout(detailPanel(p, t.info, 0, t.captions, t.lines));
    layout->addLayout(buttons);
    return p;
}

} // namespace

DepartmentTab *createNuclearTab(QWidget *parent)
{
    // Not yet owned by a widget; createInterpretedTab adds it to the page's layout, which takes it
    // over.
    auto *buttons = new QHBoxLayout;
    DepartmentTab *p = createInterpretedTab(
        parent,
        {6, 7, 6, "lblNuclearInfo",
         {QStringLiteral("Trans. No."), QStringLiteral("Exam Name"), QStringLiteral("Trans. Date"),
          QStringLiteral("Attending Dr."), QStringLiteral("Result Date")},
         {{0, 4, 3}, {2, 1}}, "fraInterpretation", "txtNucInterp"},
        buttons);
    buttons->addStretch();
    buttons->addWidget(arrayButton(p, "cmdNuclear", 0, "Refresh"));
    return p;
}

DepartmentTab *createPulmonaryTab(QWidget *parent)
{
    auto *buttons = new QHBoxLayout;
    DepartmentTab *p = createInterpretedTab(
        parent,
        {7, 10, 11, "lblPulmoInfo",
         {QStringLiteral("Trans. No."), QStringLiteral("Trans. Date"), QStringLiteral("Result Date"),
          QStringLiteral("Exam Name"), QStringLiteral("Doctor")},
         {{0, 2, 4}, {1, 3}}, "fraPulmo", "txtPulmoInterpretation"},
        buttons);
    QPushButton *view = arrayButton(p, "cmdPulmo", 1, "View");
    // Starts hidden although its handler is connected, so showing the button is enough to make it
    // work.
    view->hide();
    QObject::connect(view, &QPushButton::clicked, p, &DepartmentTab::cmdPulmo1_Click);
    buttons->addStretch();
    buttons->addWidget(view);
    buttons->addWidget(arrayButton(p, "cmdPulmo", 0, "Refresh"));
    return p;
}

DepartmentTab *createNeurologyTab(QWidget *parent)
{
    DepartmentTab *p = page(parent, 8);
    QPushButton *view = arrayButton(p, "cmdNeuro", 1, "View");
    // Stays off until a row is clicked, because cmdNeuro1_Click takes the section and file number
    // from the current row.
    view->setEnabled(false);
    QObject::connect(view, &QPushButton::clicked, p, &DepartmentTab::cmdNeuro1_Click);
    controls::FlexGrid *grid = listGrid(p, 8);
    QObject::connect(grid, &QAbstractItemView::clicked, p, &DepartmentTab::mshflexNeuro_Click);
    auto *layout2 = new QVBoxLayout(p);
    layout2->addWidget(grid, 1);
    layout2->addLayout(buttonRow({view, arrayButton(p, "cmdNeuro", 0, "Refresh")}));
    return p;
}

} // namespace results
