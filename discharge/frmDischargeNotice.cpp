/*
 * Lists the discharge notices with a cleared or not-cleared picture and lets the user pick one.
 * The first show runs Form_Load, which empties the earlier pick, reads the notices under a wait
 * pointer and builds a row for each. The pick goes through setPicked, which writes it both to the
 * dialog and to the session, so other windows can read the chosen admission after this one has
 * closed. Select accepts the dialog with a valid pick; Close rejects it with an empty one.
 */
#include "frmDischargeNotice.h"

#include "ErrorBox.h"
#include "Session.h"
#include "notice_queries.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace discharge {

namespace {

// Twips of the list's column widths, as the list was laid out, at 15 twips a pixel.
constexpr int twipsPerPixel = 15;

// Draws the 16 by 16 status picture in code: a green disc with a white tick for cleared, an amber
// disc with a darker rim for open. The transparent fill must come first, since a new pixmap's
// content is undefined.
QPixmap picture(bool cleared)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    if (cleared) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x2e, 0x8b, 0x3c));
        painter.drawEllipse(QRectF(1, 1, 14, 14));
        QPainterPath tick;
        tick.moveTo(4.5, 8.5);
        tick.lineTo(7, 11);
        tick.lineTo(11.5, 5);
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    } else {
        painter.setPen(QPen(QColor(0xc0, 0x60, 0x00), 2));
        painter.setBrush(QColor(0xff, 0xd0, 0x80));
        painter.drawEllipse(QRectF(2, 2, 12, 12));
    }
    return p;
}

QLabel *legendImage(QWidget *parent, const char *name)
{
    auto *image = new QLabel(parent);
    image->setObjectName(QLatin1String(name));
    image->setFixedSize(16, 16);
    return image;
}

// The hourglass over the whole application for as long as the list loads.
struct WaitPointer
{
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. The destructor
    // provides it also when an exception leaves the block, and the deleted copy operations prevent
    // a second one.
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
    WaitPointer(const WaitPointer &) = delete;
    WaitPointer &operator=(const WaitPointer &) = delete;
};

} // namespace

// The keys "clear" and "open" are what Form_Load looks up; a key not found would give an empty
// icon without an error.
QHash<QString, QIcon> clearingPictures()
{
    return {{QStringLiteral("clear"), QIcon(picture(true))}, {QStringLiteral("open"), QIcon(picture(false))}};
}

frmDischargeNotice::frmDischargeNotice(QWidget *parent) : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmDischargeNotice::createControls()
{
    setObjectName(QStringLiteral("frmDischargeNotice"));
    setWindowTitle(QStringLiteral("Discharge Notice"));
    setModal(true);
    lvwRequest = new QTreeWidget(this);
    lvwRequest->setObjectName(QStringLiteral("lvwRequest"));
    lvwRequest->setRootIsDecorated(false);
    lvwRequest->setAllColumnsShowFocus(true);
    lvwRequest->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwRequest->setSelectionBehavior(QAbstractItemView::SelectRows);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Close gives up auto-default while Select keeps it, so Enter falls to Select.
    cmdClose->setAutoDefault(false);
    imgClear = legendImage(this, "imgClear");
    imgOpen = legendImage(this, "imgOpen");
}

void frmDischargeNotice::buildLayout()
{
    auto *heading = new QLabel(QStringLiteral("Discharge Notices"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    heading->setFont(big);
    auto *legend = new QHBoxLayout;
    legend->addWidget(new QLabel(QStringLiteral("Legend:"), this));
    legend->addWidget(imgClear);
    legend->addWidget(new QLabel(QStringLiteral("Cleared"), this));
    legend->addSpacing(12);
    legend->addWidget(imgOpen);
    legend->addWidget(new QLabel(QStringLiteral("Not Cleared"), this));
    legend->addStretch(1);
    legend->addWidget(cmdSelect);
    legend->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(lvwRequest, 1);
    layout->addLayout(legend);
    resize(760, 420);
}

void frmDischargeNotice::connectSignals()
{
    connect(cmdSelect, &QPushButton::clicked, this, &frmDischargeNotice::cmdSelect_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmDischargeNotice::cmdClose_Click);
    // The row the list marks as current is the one the user sees picked, also when the list made it
    // current on taking the focus.
    connect(lvwRequest, &QTreeWidget::currentItemChanged, this, [](QTreeWidgetItem *current) {
        if (current)
            current->setSelected(true);
    });
}

void frmDischargeNotice::loadLookups()
{
    imlStatus = clearingPictures();
    lvwRequest->setHeaderLabels({QStringLiteral("Patient"), QStringLiteral("Room"), QStringLiteral("Adm. #"),
                                 QStringLiteral("Discharge Nurse"), QStringLiteral("Notice Time")});
    // Whole-number division gives pixels: 3000 / 15 is 200 for the patient and 2100 / 15 is 140
    // for the notice time.
    lvwRequest->setColumnWidth(0, 3000 / twipsPerPixel);
    lvwRequest->setColumnWidth(4, 2100 / twipsPerPixel);
}

void frmDischargeNotice::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    Form_Load();
}

// The dialog's copy and the session's are written together here so that they cannot differ; change
// the pick through this method alone.
void frmDischargeNotice::setPicked(const QString &idNum, bool valid)
{
    m_idNum = idNum;
    m_valid = valid;
    core::session().DischargeNoticeIdNum = idNum;
    core::session().DischargeNoticeValid = valid;
}

void frmDischargeNotice::Form_Load()
{
    // Emptied before the query, so a failed load cannot leave an admission from an earlier window
    // in the session.
    setPicked({}, false);
    lvwRequest->clear();
    QList<NoticeListRow> rows;
    QString failure;
    {
        // The inner block ends the wait pointer's life before the error box opens. On an exception
        // rows stays empty, so the loop below adds nothing.
        WaitPointer wait;
        try {
            rows = dischargeNotices(*core::session().connection);
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
    }
    // Told with the usual pointer back.
    if (!failure.isEmpty())
        ui::ShowErrorMessage(failure, this);
    for (const NoticeListRow &r : rows) {
        // Constructing the item with the list as parent appends it and hands over ownership;
        // lvwRequest->clear() deletes it. The value order must match the header labels, and the
        // admission number must stay in column 2 for cmdSelect_Click.
        auto *item = new QTreeWidgetItem(lvwRequest, {r.PatientName, r.RoomID, r.IdNum, r.DischargeNurse, generalDateText(r.Noticedate)});
        item->setIcon(0, imlStatus.value(r.isCleared() ? QStringLiteral("clear") : QStringLiteral("open")));
    }
    imgClear->setPixmap(imlStatus.value(QStringLiteral("clear")).pixmap(16, 16));
    imgOpen->setPixmap(imlStatus.value(QStringLiteral("open")).pixmap(16, 16));
}

void frmDischargeNotice::cmdSelect_Click()
{
    QTreeWidgetItem *row = lvwRequest->currentItem();
    // An empty list has no current row, and a current row can still be deselected with Ctrl and a
    // click. In both cases the window simply stays open.
    if (!row || !row->isSelected())
        return;
    setPicked(row->text(2), true);
    accept();
}

void frmDischargeNotice::cmdClose_Click()
{
    setPicked({}, false);
    reject();
}

} // namespace discharge
