#include "frmRequest.h"

#include "ChargeEntryGrid.h"
#include "ErrorBox.h"
#include "ExamRequestGridPolicy.h"
#include "ExamRequestLookups.h"
#include "FlexGrid.h"
#include "KeyFilter.h"
#include "LabProfiles.h"
#include "MessageBox.h"
#include "OrderBasket.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace exam_pickers {

namespace {

const QString Notification = QStringLiteral("Notification");

constexpr int px(int twips)
{
    return twips / 15;
}

void place(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(px(left), px(top), px(width), px(height));
}

// The departments whose QTY the nurse types.
bool typesQuantity(const QString &department)
{
    static const QStringList departments = {QStringLiteral("MR"), QStringLiteral("MI"), QStringLiteral("US"),
                                            QStringLiteral("CT"), QStringLiteral("XR"), QStringLiteral("LB")};
    return departments.contains(department);
}

} // namespace

frmRequest::frmRequest(const orders::OrderEntry &entry, QWidget *parent) : QDialog(parent), m_order(entry)
{
    createControls();
    m_lookups = std::make_unique<ExamRequestLookups>(*this);
    // Key preview: the form sees every key of its controls first.
    qApp->installEventFilter(this);
    Form_Load();
}

frmRequest::~frmRequest() = default;

void frmRequest::createControls()
{
    setObjectName(QStringLiteral("frmRequest"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(11520), px(4530));
    QFont arial(QStringLiteral("Arial"));
    setFont(arial);

    fraReq = new QFrame(this);
    fraReq->setObjectName(QStringLiteral("fraReq"));
    fraReq->setFrameShape(QFrame::StyledPanel);
    place(fraReq, 60, 0, 11400, 3600);
    mshflexEntry = new controls::FlexGrid(fraReq);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    place(mshflexEntry, 60, 120, 11280, 3420);
    txtEntry = mshflexEntry->editor();
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    QFont bold(QStringLiteral("Arial"), 9, QFont::Bold);
    txtEntry->setFont(bold);
    txtEntry->setStyleSheet(QStringLiteral("background-color: #C0FFFF;"));

    fraMessage = new QGroupBox(QStringLiteral("Message"), this);
    fraMessage->setObjectName(QStringLiteral("fraMessage"));
    place(fraMessage, 60, 3630, 7200, 840);
    lblMessage = new QLabel(fraMessage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    auto *messageLayout = new QVBoxLayout(fraMessage);
    messageLayout->setContentsMargins(6, 2, 6, 2);
    messageLayout->addWidget(lblMessage);

    const char *captions[] = {"&Accept", "&Exit", "&Delete"};
    // From left to right Delete, Accept, Exit.
    const int lefts[] = {8760, 10080, 7440};
    for (int i = 0; i < int(cmdOption.size()); ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption%1").arg(i));
        cmdOption[i]->setAutoDefault(false);
        place(cmdOption[i], lefts[i], 3750, 1260, 600);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }

    txtDept = new QLineEdit(this);
    txtDept->setObjectName(QStringLiteral("txtDept"));
    txtDept->hide();
    mshflexProfileList = new controls::FlexGrid(this);
    mshflexProfileList->setObjectName(QStringLiteral("mshflexProfileList"));
    mshflexProfileList->hide();

    // The request grid has no departments: its CODE column is the form's own entry.
    auto *departments = new QTreeWidget(this);
    departments->hide();
    m_entry = new charges::ChargeEntryGrid(*mshflexEntry, *lblMessage, *departments,
                                           std::make_unique<ExamRequestGridPolicy>(), this);
    fitMessageFrame();
    setTabOrder(txtEntry, cmdOption[DeleteOption]);
    // Scrolling by hand leaves no box over a row that has moved away; column 0 is skipped, so the box stays
    // hidden until a cell is chosen.
    for (QScrollBar *bar : {mshflexEntry->verticalScrollBar(), mshflexEntry->horizontalScrollBar()})
        connect(bar, &QAbstractSlider::actionTriggered, this, [this] {
            mshflexEntry->closeEditor();
            mshflexEntry->setCol(RowNumberColumn);
        });
}

// Every prompt shows whole in the message frame, whatever the workstation's font: the frame takes from
// the request frame above it what its place at the bottom of the fixed window lacks.
void frmRequest::fitMessageFrame()
{
    const ExamRequestGridPolicy policy;
    int needed = fraMessage->height();
    for (int col : {int(ExamCodeColumn), int(StatColumn), int(RemarksColumn)}) {
        lblMessage->setText(policy.prompt(col));
        needed = std::max(needed, fraMessage->heightForWidth(fraMessage->width()));
    }
    lblMessage->clear();
    const int more = needed - fraMessage->height();
    if (more <= 0)
        return;
    fraMessage->setGeometry(fraMessage->x(), fraMessage->y() - more, fraMessage->width(), needed);
    fraReq->resize(fraReq->width(), fraReq->height() - more);
    mshflexEntry->resize(mshflexEntry->width(), mshflexEntry->height() - more);
}

void frmRequest::Form_Load()
{
    txtEntry->clear();
    m_entry->InitEntryGrid();

    controls::FlexGrid &profiles = *mshflexProfileList;
    profiles.Clear();
    profiles.setRows(2);
    profiles.setCols(5);
    profiles.setFormatString(QStringLiteral(" |<ExamID|<ExamName                         |<ProfileID|<ProfileName                      "));
    const int widths[] = {1, 700, 2000, 700, 2000};
    for (int col = 0; col < 5; ++col)
        profiles.setColWidth(col, widths[col]);
}

void frmRequest::openFor(const QString &caption, const QString &department)
{
    setWindowTitle(caption);
    txtDept->setText(department);
    setDepartment(department);
}

QString frmRequest::departmentCode() const
{
    return txtDept->text().trimmed();
}

void frmRequest::Form_Activate()
{
    SkipColumns(m_entry->LockedColumns, typesQuantity(m_department.trimmed()));
}

void frmRequest::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activatedOnce) {
        m_activatedOnce = true;
        Form_Activate();
        txtEntry->setFocus();
    }
}

bool frmRequest::eventFilter(QObject *watched, QEvent *event)
{
    if (QKeyEvent *key = ui::keyPressWithin(*this, watched, event)) {
        if (ui::isApostrophe(*key))
            return true;
        // F3 goes on to the box, whose own handling passes it by; it runs once, as the focused control
        // gets it, not again as it goes up to the form.
        if (key->key() == Qt::Key_F3 && watched == QApplication::focusWidget())
            ui::attempt(this, [this] { RemoveRow(mshflexEntry->Row()); });
    }
    return QDialog::eventFilter(watched, event);
}

void frmRequest::keyPressEvent(QKeyEvent *event)
{
    // Esc does not close the form: only "&Exit" and the close box drop the rows typed.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmRequest::RowHasEntries(int row) const
{
    for (int col = ExamCodeColumn; col <= ToIncludeColumn; ++col)
        if (!mshflexEntry->TextMatrix(row, col).trimmed().isEmpty())
            return true;
    return false;
}

void frmRequest::RemoveRow(int row)
{
    controls::FlexGrid &grid = *mshflexEntry;
    if (row < 1 || row >= grid.Rows())
        return;
    // The members of a profile on the row go with it, so that Accept orders none of them alone.
    core::RemoveProfileRows(grid.TextMatrix(row, ExamCodeColumn), *mshflexProfileList);
    if (row == 1) {
        for (int col = ExamCodeColumn; col <= PortableColumn; ++col)
            grid.setTextMatrix(row, col, QString());
        grid.setTextMatrix(row, UnitRateColumn, QString());
        m_entry->ShowCellEditor(ExamCodeColumn, grid.Rows() - 1);
    } else {
        m_entry->RemoveEntryLine(row);
        --m_entry->LineCount;
    }
}

void frmRequest::cmdOption_Click(int index)
{
    switch (index) {
    case AcceptOption: ui::attempt(this, [this] { cmdAccept_Click(); }); break;
    case ExitOption: reject(); break;
    case DeleteOption: ui::attempt(this, [this] { cmdDelete_Click(); }); break;
    default: break;
    }
}

void frmRequest::cmdDelete_Click()
{
    controls::FlexGrid &grid = *mshflexEntry;
    const int row = grid.Row();
    if (row < 1)
        return;
    if (!RowHasEntries(row)) {
        ui::showMessage(this, QStringLiteral("Row cannot be deleted because there are no entries yet."), Notification,
                        ui::Icon::Information);
        Form_Activate();
        return;
    }
    const bool yes = ui::askYes(this, QStringLiteral("Are you sure to delete the request?"));
    Form_Activate();
    if (!yes) {
        m_entry->RenumberLines();
        return;
    }
    core::RemoveProfileRows(grid.TextMatrix(row, ExamCodeColumn), *mshflexProfileList);
    const bool onlyRow = grid.Rows() == 2;
    m_entry->DeleteEntryLine(row);
    // The only row is blanked, not removed: the count of rows stays.
    if (onlyRow)
        ++m_entry->LineCount;
}

QList<orders::OrderLine> frmRequest::requestLines() const
{
    const controls::FlexGrid &grid = *mshflexEntry;
    QList<orders::OrderLine> lines;
    for (int row = 1; row < grid.Rows(); ++row) {
        if (grid.TextMatrix(row, ExamCodeColumn).isEmpty())
            continue;
        orders::OrderLine line;
        line.Dept = departmentCode();
        for (int col = ExamCodeColumn; col <= RemarksColumn; ++col)
            line[orders::CodeColumn + col - ExamCodeColumn] = grid.TextMatrix(row, col);
        for (int col = SpecimenColumn; col <= ToIncludeColumn; ++col)
            line[orders::SpecimenColumn + col - SpecimenColumn] = grid.TextMatrix(row, col);
        lines.append(line);
    }
    return lines;
}

void frmRequest::cmdAccept_Click()
{
    // Every line is made before the first is written, so a failure leaves the basket as it was.
    const QList<orders::OrderLine> lines = requestLines();
    for (const orders::OrderLine &line : lines)
        m_order.basket->AppendOrderLine(line);
    CopyProfilesToChart();
    accept();
}

void frmRequest::CopyProfilesToChart()
{
    const controls::FlexGrid &own = *mshflexProfileList;
    if (own.TextMatrix(1, 1).isEmpty() && own.Rows() <= 2)
        return;
    controls::FlexGrid &chart = m_order.basket->profiles();
    for (int row = 1; row < own.Rows(); ++row) {
        int target = 1;
        if (!chart.TextMatrix(1, 1).isEmpty()) {
            target = chart.Rows();
            chart.setRows(target + 1);
        }
        for (int col = 1; col <= 4; ++col)
            chart.setTextMatrix(target, col, own.TextMatrix(row, col));
    }
}

} // namespace exam_pickers
