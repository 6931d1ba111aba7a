/*
 * Shows an admission's requests and clinical assessments in four grids and lets the user expand a
 * grid, open a report of pending requests or revoke one of them. The constructor builds an empty
 * tab; rows come once patientLoaded has stored the admission, which every later query reads again.
 * Refresh, a double-click on a row and the chart's reload calls run the same refill, or its
 * pending part alone. Expanding moves widgets within one grid layout and records the new list
 * width, which the next refill turns into column widths. A revocation asks its questions first,
 * then writes in a short transaction, and the refill that follows shows the outcome.
 */
#include "RequestStatusPage.h"

#include "OrderMessages.h"

#include "Connection.h"
#include "DbError.h"
#include "ErrorBox.h"
#include "ExamRequestRules.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "ProcessState.h"
#include "ReportEngine.h"
#include "Session.h"
#include "SharedComponents.h"
#include "StationRequests.h"
#include "ComponentFactory.h"
#include "TransactionUserValidation.h"
#include "Transaction.h"
#include "UserRights.h"
#include "modGlobals.h"
#include "request_status_queries.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace orders {

namespace {

const QString notification = QStringLiteral("Notification");
// The application's own title, over the boxes that carry no title of their own.

enum List { Processed = 0, Pending = 1, WithResults = 2 };

// The lists' widths in twips at rest, and of a list expanded.
constexpr int restWidth[3] = {5955, 5715, 5955};
constexpr int expandedWidth = 11670;

// Column 0 carries no heading, and the pending list's thirteenth column has no entry here, so
// prepareRequestList must stop at index 11.
const char *const headings[12] = {"",     "ITEM DESCRIPTION", "QTY",          "DEPT",          "REQUEST DATE/TIME",
                                  "Code", "REQUESTED BY",     "PROCESS DATE/TIME", "PROCESSED BY", "RESULT DATE/TIME",
                                  "RESULT BY", "REMARKS"};
// The fields of a processed or results row, by name, for columns 1 to 11.
const char *const fields[11] = {"ITEM DESCRIPTION", "Qty",           "DEPT",             "Request Date/Time",
                                "Code",             "REQUESTED BY",  "PROCESS DATE/TIME", "PROCESSED BY",
                                "RESULT DATE/TIME", "RESULT BY",     "Remarks"};

// The layout of a list without rows has six columns, ending at Code, against the twelve of a
// filled list.
const QString emptyLayout = QStringLiteral(" |<ITEM DESCRIPTION                                     |QTY|DEPT|<DATE/TIME                     |<Code");

// What the user reads of an error: a database error's own message, without its code and statement.
int share(int width, int parts)
{
    // Rounds to the nearest twip: 5715 / 13 is 439.6 and gives 440.
    return static_cast<int>(std::lround(width / static_cast<double>(parts)));
}

// A list's column widths in twips for its width W; -1 stands for W/13, -2 for W/5.
int columnWidth(int list, int col, int w)
{
    // The rows follow the order of the List values. The pending list gives no width to the process
    // and result columns 7 to 10, and it alone reaches the thirteenth entry, as the other lists
    // have 12 columns.
    static const int widths[3][13] = {
        {1, 3001, -1, -1, 2001, -1, -2, 2001, -2, 0, 0, 3001, 0},
        {1, 3001, -1, -1, 2001, -1, -2, 0, 0, 0, 0, 3001, 1000},
        {1, 3001, -1, -1, 2001, -1, -2, 2001, -2, 2001, -2, 3001, 0},
    };
    const int v = widths[list][col];
    // For the pending list at rest (5715) column 2 gets 440 and column 6 gets 1143; expanded
    // (11670) they get 898 and 2334. The fixed widths stay the same in both layouts.
    return v == -1 ? share(w, 13) : v == -2 ? share(w, 5) : v;
}

QLabel *captionPicture(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setFrameShape(QFrame::StyledPanel);
    // A label does not paint its own background by default, so the parent would show through.
    label->setAutoFillBackground(true);
    return label;
}

} // namespace

RequestStatusPage::RequestStatusPage(QWidget *parent) : core::ChartPage(parent)
{
    setObjectName(QStringLiteral("RequestStatusPage"));
    // The order matters: the layout and the signals need the controls to exist, and loadLookups
    // needs the list widths that createControls sets.
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

// Defined here because the header only declares clsRequest, and the unique_ptr needs the complete
// type to delete it.
RequestStatusPage::~RequestStatusPage() = default;

void RequestStatusPage::createControls()
{
    // Caption 0 stands over the reports; caption i + 1 belongs to request list i.
    const char *const captions[4] = {"Reports", "List of Processed Requests", "List of Pending Requests",
                                     "List of Exams with Results"};
    for (int i = 0; i < 4; ++i) {
        imgRequest[i] = captionPicture(QString::fromLatin1(captions[i]), this);
        imgRequest[i]->setObjectName(QStringLiteral("imgRequest%1").arg(i));
    }
    for (int i = 0; i < 3; ++i) {
        mshflexProcessed[i] = new controls::FlexGrid(this);
        mshflexProcessed[i]->setObjectName(QStringLiteral("mshflexProcessed%1").arg(i));
        // Without a start value the columns sized as a share of the list would come out with width
        // 0.
        m_listWidth[i] = restWidth[i];
    }
    m_icons = new QWidget(this);
    const QStyle::StandardPixmap icons[2] = {QStyle::SP_ComputerIcon, QStyle::SP_DriveNetIcon};
    // Index 0 is the current station and 1 all stations; imgPendingRequest_Click relies on this
    // order.
    const char *const labels[2] = {"Pending Requests Current Station", "Pending Requests All Station"};
    for (int i = 0; i < 2; ++i) {
        imgPendingRequest[i] = new QLabel(m_icons);
        imgPendingRequest[i]->setObjectName(QStringLiteral("imgPendingRequest%1").arg(i));
        imgPendingRequest[i]->setPixmap(style()->standardIcon(icons[i]).pixmap(32, 32));
        imgPendingRequest[i]->setCursor(Qt::PointingHandCursor);
        lblPendingRequest[i] = new QLabel(QString::fromLatin1(labels[i]), m_icons);
        lblPendingRequest[i]->setObjectName(QStringLiteral("lblPendingRequest%1").arg(i));
    }
    fraList = new QGroupBox(QStringLiteral("List of Assessment Entered"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    mshflexList = new controls::FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    // A child of the grid itself, so that it lies over the empty list instead of taking room
    // beside it.
    txtMessage = new QLineEdit(QStringLiteral("No Assessment Entered........"), mshflexList);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setAlignment(Qt::AlignCenter);
    cmdView0 = new QPushButton(QStringLiteral("Refresh"), this);
    cmdView0->setObjectName(QStringLiteral("cmdView0"));
}

void RequestStatusPage::buildLayout()
{
    auto *icons = new QHBoxLayout(m_icons);
    icons->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        icons->addWidget(imgPendingRequest[i]);
        icons->addWidget(lblPendingRequest[i]);
    }
    icons->addStretch();
    auto *frame = new QVBoxLayout(fraList);
    frame->addWidget(mshflexList);
    // Pixels relative to the assessment grid, since the message belongs to no layout that could
    // place it.
    txtMessage->setGeometry(60, 40, 240, 34);

    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(4, 4, 4, 4);
    m_grid->setColumnStretch(0, 1);
    m_grid->setColumnStretch(1, 1);
    // These rows hold the lists and take the spare height; the caption rows between them keep
    // their natural size.
    for (int row : {1, 3, 5})
        m_grid->setRowStretch(row, 1);
    placeAtRest();
    m_grid->addWidget(cmdView0, 6, 1, Qt::AlignRight);
}

void RequestStatusPage::connectSignals()
{
    // Labels and the frame emit no double-click signal, so their mouse events are caught in
    // eventFilter.
    for (QWidget *w : {static_cast<QWidget *>(fraList), static_cast<QWidget *>(imgRequest[0]),
                       static_cast<QWidget *>(imgRequest[1]), static_cast<QWidget *>(imgRequest[2]),
                       static_cast<QWidget *>(imgRequest[3]), static_cast<QWidget *>(imgPendingRequest[0]),
                       static_cast<QWidget *>(imgPendingRequest[1])})
        w->installEventFilter(this);
    // The index is captured by value, because the loop variable is gone when the signal arrives.
    for (int i = 0; i < 3; ++i)
        connect(mshflexProcessed[i], &QAbstractItemView::doubleClicked, this, [this, i] { mshflexProcessed_DblClick(i); });
    connect(cmdView0, &QPushButton::clicked, this, [this] { cmdView_Click(0); });
}

// Gives the grids their headings and one blank row; no query runs, as no admission is known yet.
void RequestStatusPage::loadLookups()
{
    for (int i = 0; i < 3; ++i)
        prepareRequestList(i);
}

bool RequestStatusPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == fraList) {
            fraList_DblClick();
            return true;
        }
        for (int i = 0; i < 4; ++i)
            if (watched == imgRequest[i]) {
                // The reports caption is consumed here too, though imgRequest_DblClick does
                // nothing for index 0.
                imgRequest_DblClick(i);
                return true;
            }
    }
    if (event->type() == QEvent::MouseButtonRelease)
        for (int i = 0; i < 2; ++i)
            if (watched == imgPendingRequest[i]) {
                imgPendingRequest_Click(i);
                return true;
            }
    return core::ChartPage::eventFilter(watched, event);
}

bool RequestStatusPage::placeStationReports(QWidget *reports)
{
    // Kept in a QPointer, so placeAtRest and toggle see null if the widget is destroyed elsewhere.
    // The cell below must match the one in placeAtRest.
    m_reports = reports;
    reports->setParent(this);
    place(reports, {5, 1});
    return true;
}

void RequestStatusPage::chartOpened()
{
    // The order entry's set-up clears the flag without restoring the layout.
    m_listExpanded = false;
}

void RequestStatusPage::patientLoaded(const core::ChartContext &context, QProgressBar &meter)
{
    // Stored before the refill, whose queries take the admission number from it.
    m_admission = context;
    // Kept beyond this call: later refills move the same bar, and the QPointer turns null when the
    // bar is destroyed.
    m_meter = &meter;
    refillShowingErrors();
}

void RequestStatusPage::refillShowingErrors()
{
    ui::attempt(this, [this] { Get_CanPenProc(); });
}

bool RequestStatusPage::hasPendingRequests() const
{
    // Answers from the grid as last filled, without a query. Row 1 exists in an empty list too,
    // left blank by prepareRequestList.
    return !mshflexProcessed[Pending]->TextMatrix(1, 1).isEmpty();
}

void RequestStatusPage::prepareRequestList(int index)
{
    controls::FlexGrid &g = *mshflexProcessed[index];
    // The pending list's extra last column holds the request number that revokeCurrentRequest
    // reads.
    const int cols = index == Pending ? 13 : 12;
    g.Clear();
    // One heading row and one blank row, which fillRequestList uses for its first record.
    g.setRows(2);
    g.setCols(cols);
    for (int col = 0; col < cols; ++col) {
        // This is where a width changed by toggle reaches the columns.
        g.setColWidth(col, columnWidth(index, col, m_listWidth[index]));
        if (col < 12)
            g.setTextMatrix(0, col, QString::fromLatin1(headings[col]));
    }
}

void RequestStatusPage::fillRequestList(int index, db::ResultSet &rows)
{
    controls::FlexGrid &g = *mshflexProcessed[index];
    const int count = rows.rowCount();
    int position = 0;
    while (rows.next()) {
        ++position;
        // Integer percentage: record 2 of 3 shows 66. The test on count keeps the division from
        // meeting zero.
        if (m_meter && count > 0)
            m_meter->setValue(position * 100 / count);
        // The first record goes into the blank row left by prepareRequestList, which must
        // therefore have run just before. Three records end with four grid rows, the data in rows
        // 1 to 3.
        if (position > 1)
            g.setRows(g.Rows() + 1);
        const int row = g.Rows() - 1;
        for (int col = 1; col <= 11; ++col)
            g.setTextMatrix(row, col, rows.text(QString::fromLatin1(fields[col - 1])));
        // Undoes the disabling that an earlier empty refill left behind.
        g.setEnabled(true);
    }
    // Without records the grid gets the shorter layout and is disabled, so a double-click on its
    // blank row starts nothing.
    if (position == 0) {
        g.Clear();
        g.setFormatString(emptyLayout);
        g.setRows(2);
        g.setEnabled(false);
    }
}

void RequestStatusPage::Reload_PendingRequests()
{
    controls::FlexGrid &g = *mshflexProcessed[Pending];
    prepareRequestList(Pending);
    db::ResultSet rows = requestsOf("2");
    // The headings and the blank row stay, so hasPendingRequests answers false.
    if (rows.rowCount() == 0) {
        g.setEnabled(false);
        return;
    }
    // Drops the blank row; otherwise it could remain as row 1, which hasPendingRequests takes for
    // the first request.
    g.setRows(1);
    g.fill(rows, 1);
    g.setEnabled(true);
}

void RequestStatusPage::Get_CanPenProc()
{
    // All three request lists are emptied before the first query, so a failing read cannot leave
    // rows of an earlier admission in the lists after it.
    prepareRequestList(Processed);
    prepareRequestList(Pending);
    prepareRequestList(WithResults);
    Reload_PendingRequests();
    // The kinds are "1" for processed, "2" for pending and "3" for results; the pending list has
    // its own method because it can be reloaded alone.
    for (auto [index, kind] : {std::pair{Processed, "1"}, std::pair{WithResults, "3"}}) {
        db::ResultSet rows = requestsOf(kind);
        fillRequestList(index, rows);
    }

    const bool showAmount = core::session().HospitalInfo.IsShowAmount;
    // Column 5 gets its width only when the session's IsShowAmount is set.
    const int widths[12] = {1, 0, 0, 1000, 0, showAmount ? 3000 : 0, 0, 0, 2500, 1000, 0, 1000};
    mshflexList->Clear();
    mshflexList->setRows(2);
    mshflexList->setCols(12);
    for (int col = 0; col < 12; ++col)
        mshflexList->setColWidth(col, widths[col]);
    db::ResultSet assessments = clinicalAssessments(core::connection(), m_admission.IdNum);
    mshflexList->setRows(1);
    mshflexList->fill(assessments, 1);
    // One row means the headings alone: the message then shows and a blank row is put back,
    // otherwise the first assessment becomes the current row.
    const bool none = mshflexList->Rows() <= 1;
    txtMessage->setVisible(none);
    if (none)
        mshflexList->setRows(2);
    else
        mshflexList->setRow(1);
}

db::ResultSet RequestStatusPage::requestsOf(const char *kind)
{
    return core::stationRequests(m_ownRequests).GetRequests(components::ConnectionString(core::connection()), m_admission.IdNum,
                                  QString::fromLatin1(kind));
}

void RequestStatusPage::place(QWidget *w, const Cell &cell)
{
    // Taken out first, so that a moved widget does not keep its former cell; for a widget not yet
    // in the layout this does nothing.
    m_grid->removeWidget(w);
    m_grid->addWidget(w, cell.row, cell.col, cell.rowSpan, cell.colSpan);
}

// The cells given here are repeated as the rest places in toggle, and both must change together.
void RequestStatusPage::placeAtRest()
{
    // Requests on the left and right, results and assessments below the processed ones, the report
    // icons and the station reports below the pending ones.
    place(imgRequest[1], {0, 0});
    place(mshflexProcessed[Processed], {1, 0});
    place(imgRequest[2], {0, 1});
    place(mshflexProcessed[Pending], {1, 1, 2, 1});
    place(imgRequest[3], {2, 0});
    place(mshflexProcessed[WithResults], {3, 0});
    place(m_icons, {3, 1});
    place(imgRequest[0], {4, 1});
    place(fraList, {4, 0, 2, 1});
    if (m_reports)
        place(m_reports, {5, 1});
}

void RequestStatusPage::toggle(int target)
{
    // For each control that expands: what moves (to its expanded place, or back to its place at rest),
    // what it hides while expanded, and the tab's height then.
    struct Move
    {
        QWidget *widget;
        Cell rest;
        Cell expanded;
    };
    struct Expansion
    {
        QList<Move> moves;
        QList<QWidget *> hidden;
        int list; // the request list whose width changes, or -1
        int height;
    };
    // Null when no station reports were handed over; the loop over the hidden widgets skips it.
    QWidget *reports = m_reports;
    // Indexed by target: 0 is the assessment frame, 1 to 3 are the captions of the request lists.
    const Expansion expansions[4] = {
        {{{fraList, {4, 0, 2, 1}, {0, 0, 6, 2}}},
         {mshflexProcessed[Processed], mshflexProcessed[Pending], mshflexProcessed[WithResults], reports, imgRequest[1],
          imgRequest[2]},
         -1,
         11000},
        {{{mshflexProcessed[Processed], {1, 0}, {1, 0, 5, 2}}}, {mshflexProcessed[Pending], imgRequest[2]}, Processed, 10050},
        {{{imgRequest[2], {0, 1}, {0, 0}}, {mshflexProcessed[Pending], {1, 1, 2, 1}, {1, 0, 5, 2}}},
         {imgRequest[1]},
         Pending,
         10050},
        {{{imgRequest[3], {2, 0}, {0, 0}}, {mshflexProcessed[WithResults], {3, 0}, {1, 0, 5, 2}}},
         {mshflexProcessed[Processed], mshflexProcessed[Pending], imgRequest[1], imgRequest[2]},
         WithResults,
         10050},
    };
    const Expansion &e = expansions[target];
    // One flag serves all four targets, so a double-click while something is expanded restores
    // instead of expanding.
    const bool expand = !m_listExpanded;
    for (const Move &m : e.moves) {
        // An expanded widget can cover cells of widgets that stay visible, such as the processed
        // list over the results list in row 3, so it is raised above them.
        place(m.widget, expand ? m.expanded : m.rest);
        if (expand)
            m.widget->raise();
    }
    for (QWidget *w : e.hidden)
        if (w)
            w->setVisible(!expand);
    // The assessment frame has -1 here, as it has no entry in m_listWidth.
    if (e.list >= 0)
        m_listWidth[e.list] = expand ? expandedWidth : restWidth[e.list];
    m_tabHeight = expand ? e.height : 6375;
    m_listExpanded = expand;
    // The lists start 360 twips down the tab, below its captions.
    setMinimumHeight(expand ? twipsToPixels(m_tabHeight - 360) : 0);
}

int RequestStatusPage::twipsToPixels(int twips) const
{
    // There are 1440 twips to an inch. The product comes first and the division drops the
    // fraction: 10640 twips at 96 dpi give 709 pixels.
    return twips * logicalDpiY() / 1440;
}

void RequestStatusPage::fraList_DblClick()
{
    toggle(0);
}

void RequestStatusPage::imgRequest_DblClick(int index)
{
    // Caption 0 has nothing to expand. The ExpandList setting governs the three request lists, not
    // the assessment frame.
    if (index >= 1 && index <= 3 && core::session().SystemSettings.ExpandList())
        toggle(index);
}

void RequestStatusPage::imgPendingRequest_Click(int index)
{
    const bool current = index == 0;
    try {
        // Both icons open the same report file; the station parameter and the title tell them
        // apart.
        reports::LoadReport(QStringLiteral("\\Reports\\List_Of_All_PendingRequest_ByAll_Station.Rpt"),
                            {current ? core::session().StationCode : QString()});
        reports::ShowReport(reports::GroupTree::Hidden,
                            current ? QStringLiteral("List of All Pending Requests By Station")
                                    : QStringLiteral("List of All Pending Requests By All Station"),
                            reports::Output::Viewer);
    } catch (const std::exception &e) {
        ui::ShowErrorMessage(e, this);
    }
}

void RequestStatusPage::cmdView_Click(int index)
{
    if (index == 0)
        refillShowingErrors();
}

void RequestStatusPage::mshflexProcessed_DblClick(int index)
{
    // Only the pending list tries a revocation; the other two go straight to the refill. Reload
    // also comes back when the user declines, so a refill does not mean that something was
    // revoked.
    if (index == Pending && revokeCurrentRequest() == Revocation::Refused)
        return;
    try {
        Get_CanPenProc();
    } catch (const std::exception &e) {
        // A revocation that committed stays: its reload fails as any refill does.
        if (index == Pending)
            ui::ShowErrorMessage(e, this);
        else
            ui::showMessage(this, QStringLiteral("Error While Canceling Request  ") + errorDescription(e),
                            ProgramTitle, ui::Icon::NoIcon);
    }
}

RequestStatusPage::Revocation RequestStatusPage::revokeCurrentRequest()
{
    const controls::FlexGrid &g = *mshflexProcessed[Pending];
    const int row = g.Row();
    // Exam and number are copied before any dialog opens, so the question and the revocation
    // concern the same request even if the grid changes meanwhile.
    const QString exam = g.TextMatrix(row, 1);
    const QString requestNum = g.TextMatrix(row, g.Cols() - 1).trimmed();
    const core::Session &s = core::session();
    try {
        // Column 3 is the department. This test precedes the one on rights, so a laboratory
        // request gets this message whatever rights the user holds.
        if (s.SystemSettings.DisableLBCancellation() && g.TextMatrix(row, 3).trimmed() == u"LB") {
            ui::showMessage(this,
                            QStringLiteral("Sorry, cancellation of laboratory requests was disabled by your administrator.")
                                + QStringLiteral("\n\nPlease notify the laboratory department to do the cancellation instead."),
                            notification, ui::Icon::Information);
            return Revocation::Refused;
        }
        if (!core::HasRight(revokingRight())) {
            ui::showMessage(this, revokingRight().Refusal, notification, ui::Icon::Information);
            return Revocation::Refused;
        }
        // A locked request means the list is out of date, hence Reload rather than Refused.
        if (core::IsRequestLocked(requestNum))
            return Revocation::Reload;
        const QString question = QStringLiteral("Are you sure you want to revoke ") + exam + QStringLiteral("?");
        if (ui::showMessage(this, question, QStringLiteral("Confirmation"), ui::Icon::Question,
                            QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return Revocation::Reload;
        // Both questions are answered before the transaction opens, so it never waits on the user.
        if (!core::askCancellingUser(this, QStringLiteral("Request was not revoked! \n") + question,
                                     QStringLiteral("Confirmation"), ui::Icon::Question))
            return Revocation::Reload;
        // The station is passed only where the procedure has four parameters; with any other count
        // revokeRequest sends three arguments.
        const std::optional<QString> station =
            core::GetProcParamCount(QStringLiteral("STATION"), QStringLiteral("sp_Nurse_Revoke_Request")) == 4
                ? std::optional<QString>(s.StationCode)
                : std::nullopt;
        db::Connection &c = core::connection();
        bool revoked = false;
        {
            // The block ends the transaction before the request's state is asked for below. An
            // exception in revokeRequest skips the commit.
            db::Transaction tx(c);
            revoked = revokeRequest(c, requestNum, s.CurrentUser.EmployeeCode, s.ValidatedUserID, s.ValidationRemarks, station);
            tx.commit();
        }
        // Another workstation or the department came first: the request's state now says why.
        if (!revoked)
            core::IsRequestLocked(requestNum);
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("Error While Canceling Request  ") + errorDescription(e), ProgramTitle,
                        ui::Icon::NoIcon);
        // Refused keeps the caller from refilling after a failed attempt.
        return Revocation::Refused;
    }
    return Revocation::Reload;
}

} // namespace orders
