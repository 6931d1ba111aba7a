/*
 * Shows the items of one cash receipt, lets the user mark those to be credited, saves the marked
 * ones under one advice number and prints the slip. A caller sets the id, patient and receipt
 * number and then calls LoadCreditMemoItems, which fills the grid and the two header labels;
 * savePrint and printSlip read the labels back, so that load must come first. The grid holds the
 * working state: the status cell decides a line's picture, its colour and what a click does, and
 * the selected cell marks it for saving. recolour redraws the lines from those cells after a load
 * or a click.
 */
#include "frmCashCM.h"

#include "CashCMSave.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "ReportEngine.h"
#include "ResultSet.h"
#include "Session.h"
#include "TransactionUserValidation.h"
#include "assessment_queries.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

namespace assessments {

namespace {

// The grid is filled from PictureCol on, so the fields of patientCashCM must come in this order.
// Column 0 is left out of the enum; with AdviceCol at 9 the grid needs the ten columns of
// GridColumns.
enum Column { PictureCol = 1, ItemCol, RevenueCol, DescriptionCol, QuantityCol, AmountCol, StatusCol, SelectedCol, AdviceCol };
constexpr int GridColumns = 10;
constexpr int RowHeightTwips = 280;
// These values index lblExit and imgOption and are what lblExit_Click receives, so they must stay
// 0 and 1.
enum ExitLabel { ExitButton = 0, SaveButton = 1 };

const QString Notification = QStringLiteral("Notification");

// Trimmed, so that a status padded with blanks still equals "0", "1" or "2" in the comparisons.
QString cell(const controls::FlexGrid &grid, int row, int col)
{
    return grid.TextMatrix(row, col).trimmed();
}

// An empty cell, as a line has when it is unmarked, counts as not selected.
bool selected(const controls::FlexGrid &grid, int row)
{
    return cell(grid, row, SelectedCol) == u"1";
}

} // namespace

// Leaves the grid without items: the numbers that select them are set only after construction, and
// LoadCreditMemoItems follows them.
frmCashCM::frmCashCM(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCashCM"));
    setWindowTitle(QStringLiteral("Cash Credit Memo"));
    setModal(true);
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmCashCM::createControls()
{
    mshFlexCashCM = new controls::FlexGrid(this);
    mshFlexCashCM->setObjectName(QStringLiteral("mshFlexCashCM"));
    // With tracking on, moves over the grid are reported with no button held, and eventFilter uses
    // them to take the highlight off Save and Exit.
    mshFlexCashCM->setMouseTracking(true);
    for (int i = 0; i < 2; ++i) {
        lblPatient[i] = new QLabel(this);
        lblPatient[i]->setObjectName(QStringLiteral("lblPatient%1").arg(i));
        // The picture is made before its caption, so the caption lies above it among the siblings,
        // where it is seen and receives the mouse.
        imgOption[i] = new QLabel(this);
        imgOption[i]->setObjectName(QStringLiteral("imgOption%1").arg(i));
        imgOption[i]->setScaledContents(true);
        imgOption[i]->setMinimumSize(100, 28);
        lblExit[i] = new QLabel(i == ExitButton ? QStringLiteral("Exit") : QStringLiteral("Save/Print"), this);
        lblExit[i]->setObjectName(QStringLiteral("lblExit%1").arg(i));
        lblExit[i]->setAlignment(Qt::AlignCenter);
        lblExit[i]->setCursor(Qt::PointingHandCursor);
        // Makes Qt send the HoverEnter events that eventFilter turns into the highlight.
        lblExit[i]->setAttribute(Qt::WA_Hover);
    }
    mnuReprint = new QMenu(QStringLiteral("Reprint CM"), this);
    mnuReprint->setObjectName(QStringLiteral("mnuReprint"));
    mnuReprintCM = mnuReprint->addAction(QStringLiteral("Re-print CM"));
    mnuReprintCM->setObjectName(QStringLiteral("mnuReprintCM"));
}

void frmCashCM::buildLayout()
{
    auto *main = new QVBoxLayout(this);
    auto *header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("Patient:"), this), 0, 0);
    header->addWidget(lblPatient[0], 0, 1);
    header->addWidget(new QLabel(QStringLiteral("OR Number:"), this), 1, 0);
    header->addWidget(lblPatient[1], 1, 1);
    header->setColumnStretch(1, 1);
    main->addLayout(header);
    main->addWidget(mshFlexCashCM, 1);

    auto *legend = new QHBoxLayout;
    legend->addWidget(new QLabel(QStringLiteral("LEGEND:"), this));
    // The numbers are those statusPicture returns, and picture draws both, so the legend cannot
    // differ from the marks in the grid.
    const std::pair<int, const char *> entries[] = {{2, "Selected Item"}, {6, "Pending CM"}, {3, "Processed CM by Cashier"}};
    for (const auto &[number, caption] : entries) {
        auto *image = new QLabel(this);
        image->setPixmap(picture(number));
        legend->addWidget(image);
        legend->addWidget(new QLabel(QString::fromLatin1(caption), this));
    }
    legend->addStretch();
    main->addLayout(legend);
    main->addWidget(new QLabel(QStringLiteral("Guideline: Click on the item to Select/Unselect"), this));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int i : {SaveButton, ExitButton}) {
        // The caption stands over its picture, as one button.
        auto *stack = new QGridLayout;
        stack->addWidget(imgOption[i], 0, 0);
        stack->addWidget(lblExit[i], 0, 0);
        buttons->addLayout(stack);
    }
    main->addLayout(buttons);
    resize(760, 480);
}

void frmCashCM::connectSignals()
{
    // The model counts data rows from 0, the handler counts grid rows from 1 with the heading as
    // 0: a click on the first item arrives as 0 and is passed on as 1.
    connect(mshFlexCashCM, &controls::FlexGrid::clicked, this,
            [this](const QModelIndex &index) { mshFlexCashCM_Click(index.row() + 1); });
    connect(mnuReprintCM, &QAction::triggered, this, &frmCashCM::mnuReprintCM_Click);
    // A QLabel has no clicked signal, so eventFilter makes buttons of the two captions. The grid's
    // viewport and the dialog are watched to notice the pointer leaving them; it is the viewport
    // that gets the mouse events of a scroll area.
    for (QObject *watched : {static_cast<QObject *>(lblExit[0]), static_cast<QObject *>(lblExit[1]),
                             static_cast<QObject *>(mshFlexCashCM->viewport()), static_cast<QObject *>(this)})
        watched->installEventFilter(this);
    setMouseTracking(true);
}

void frmCashCM::loadLookups()
{
    mshFlexCashCM->setRows(2);
    mshFlexCashCM->setCols(GridColumns);
    // -1 matches neither button, so both start plain.
    setButtonPictures(-1);
}

// Status "0" is the one state in which a selection shows: it gives 2 when marked and 1 when not.
// Status "1" gives 3 whatever isSelected says, and all other text, "2" and an empty status
// included, gives 6.
int frmCashCM::statusPicture(const QString &status, bool isSelected)
{
    if (status.trimmed() == u"0")
        return isSelected ? 2 : 1;
    return status.trimmed() == u"1" ? 3 : 6;
}

// Follows the same cases as statusPicture and must change with it: green goes with picture 2, the
// normal text colour with 1, red with 3 and dark yellow with 6.
QColor frmCashCM::statusColour(const QString &status, bool isSelected)
{
    if (status.trimmed() == u"0")
        return isSelected ? QColor(0, 128, 0) : QPalette().color(QPalette::WindowText);
    return status.trimmed() == u"1" ? QColor(255, 0, 0) : QColor(192, 192, 0);
}

// Numbers 4 and 5 are the button faces, 100 by 28 and drawn by the default case, with 5 the
// highlighted one; the marks for the lines are 14 by 14, and their drawing points are fixed for
// that size.
QPixmap frmCashCM::picture(int number)
{
    const bool button = number == 4 || number == 5;
    QPixmap pixmap(button ? QSize(100, 28) : QSize(14, 14));
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel is left free on each side so that the outline is not cut off: for a mark of 14 the
    // box runs from 1 to 13.
    const QRectF box(1, 1, pixmap.width() - 2, pixmap.height() - 2);
    switch (number) {
    case 1: // not selected: an empty box
        p.setPen(QPen(Qt::darkGray, 1));
        p.drawRect(box);
        break;
    case 2: // selected: a green box with a tick
        p.setPen(QPen(QColor(0, 128, 0), 1));
        p.setBrush(QColor(200, 240, 200));
        p.drawRect(box);
        p.setPen(QPen(QColor(0, 128, 0), 2));
        p.drawPolyline(QPolygonF({QPointF(3, 7), QPointF(6, 10), QPointF(11, 3)}));
        break;
    case 3: // processed by the cashier: a red box with a cross
        p.setPen(QPen(QColor(255, 0, 0), 1));
        p.setBrush(QColor(255, 220, 220));
        p.drawRect(box);
        p.setPen(QPen(QColor(255, 0, 0), 2));
        p.drawLine(QPointF(4, 4), QPointF(10, 10));
        p.drawLine(QPointF(10, 4), QPointF(4, 10));
        break;
    case 6: // pending: a yellow box with a dot
        p.setPen(QPen(QColor(192, 192, 0), 1));
        p.setBrush(QColor(255, 255, 190));
        p.drawRect(box);
        p.setBrush(QColor(192, 192, 0));
        p.drawEllipse(QPointF(7, 7), 2.5, 2.5);
        break;
    default: { // a button, plain or highlighted
        QLinearGradient shade(0, 0, 0, pixmap.height());
        shade.setColorAt(0, number == 5 ? QColor(220, 236, 252) : QColor(245, 245, 245));
        shade.setColorAt(1, number == 5 ? QColor(150, 190, 235) : QColor(200, 200, 200));
        p.setPen(QPen(number == 5 ? QColor(60, 120, 200) : QColor(130, 130, 130), 1));
        p.setBrush(shade);
        p.drawRoundedRect(box, 4, 4);
        break;
    }
    }
    return pixmap;
}

void frmCashCM::LoadCreditMemoItems()
{
    controls::FlexGrid &grid = *mshFlexCashCM;
    grid.setUpdatesEnabled(false);
    grid.Clear();
    grid.setCols(GridColumns);
    grid.setRows(2);
    // Width 0 keeps a column out of sight. Amount, status, selection and advice number are carried
    // that way as data for saving, clicks and reprinting.
    const int widths[GridColumns] = {0, 300, 1000, 1000, 4000, 500, 0, 0, 0, 0};
    try {
        db::ResultSet rows = patientCashCM(core::connection(), m_idNum.trimmed(), m_orNumber.trimmed());
        grid.fill(rows, PictureCol, controls::FlexGrid::Headings::FromColumns);
    } catch (...) {
        // Updates were switched off above; without this a failed read would leave the grid frozen
        // after the error box closes.
        grid.setUpdatesEnabled(true);
        throw;
    }
    // Set again after the fill, so that the widths and the cell reads below find ten columns
    // whatever the query returned.
    grid.setCols(GridColumns);
    for (int col = 0; col < GridColumns; ++col)
        grid.setColWidth(col, widths[col]);
    // The cells count the heading as row 0, setRowHeight counts from the first data row, hence row
    // - 1. Twips become pixels at 15 to one, in whole numbers: 280 / 15 gives 18.
    for (int row = 1; row < grid.Rows(); ++row)
        grid.setRowHeight(row - 1, RowHeightTwips / 15);
    recolour();
    grid.setUpdatesEnabled(true);
    // The blank in front is for show, and savePrint trims it off. Both labels are set last, so a
    // load that throws leaves their former text.
    lblPatient[0]->setText(QStringLiteral(" ") + m_patient);
    lblPatient[1]->setText(QStringLiteral(" ") + m_orNumber);
}

void frmCashCM::recolour()
{
    controls::FlexGrid &grid = *mshFlexCashCM;
    for (int row = 1; row < grid.Rows(); ++row) {
        // A receipt without items leaves an empty line; without this test its blank status would
        // be drawn as a pending memo.
        if (cell(grid, row, ItemCol).isEmpty() && cell(grid, row, StatusCol).isEmpty())
            continue;
        const QString status = cell(grid, row, StatusCol);
        const bool isSelected = selected(grid, row);
        const int number = statusPicture(status, isSelected);
        // A label left from an earlier pass is used again, so a click changes its pixmap instead
        // of building new widgets.
        auto *image = qobject_cast<QLabel *>(grid.indexWidget(grid.model()->index(row - 1, PictureCol)));
        if (!image) {
            // Made without a parent because setIndexWidget hands it to the view, which then owns
            // and deletes it.
            image = new QLabel;
            image->setAlignment(Qt::AlignCenter);
            // Lets a click on the picture through to the grid, whose clicked signal drives the
            // selection; the label would otherwise lie in its way.
            image->setAttribute(Qt::WA_TransparentForMouseEvents);
            grid.setIndexWidget(grid.model()->index(row - 1, PictureCol), image);
        }
        image->setPixmap(picture(number));
        // Keeps the number readable on the widget, since a pixmap does not tell which picture it
        // is.
        image->setProperty("picture", number);
        const QColor colour = statusColour(status, isSelected);
        for (int col = 1; col < grid.Cols(); ++col)
            grid.setCellForeColor(row, col, colour);
    }
}

void frmCashCM::setButtonPictures(int highlighted)
{
    for (int i = 0; i < 2; ++i) {
        const int number = i == highlighted ? 5 : 4;
        imgOption[i]->setPixmap(picture(number));
        imgOption[i]->setProperty("picture", number);
    }
}

bool frmCashCM::eventFilter(QObject *watched, QEvent *event)
{
    // Of the watched objects, the grid's viewport and the dialog itself mean that the pointer is
    // off both captions, so they clear the highlight. The event is not used up here and goes on to
    // its receiver.
    if (event->type() == QEvent::Enter || event->type() == QEvent::HoverEnter || event->type() == QEvent::MouseMove) {
        if (watched == lblExit[ExitButton])
            setButtonPictures(ExitButton);
        else if (watched == lblExit[SaveButton])
            setButtonPictures(SaveButton);
        else
            setButtonPictures(-1);
    }
    // A release on a caption counts as its click and is used up by returning true; releases
    // elsewhere, such as those the grid needs for its own clicked signal, pass on.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 2; ++i)
            if (watched == lblExit[i]) {
                lblExit_Click(i);
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

// What a click does depends on the status: "0" switches the mark on or off, "2" opens the reprint
// menu, and on other lines nothing but the repainting happens.
void frmCashCM::mshFlexCashCM_Click(int row)
{
    controls::FlexGrid &grid = *mshFlexCashCM;
    if (row < 1 || row >= grid.Rows())
        return;
    // Makes the clicked line current. mnuReprintCM_Click runs later, from the menu, and finds its
    // line through Row().
    grid.setRow(row);
    grid.setCol(PictureCol);
    grid.setUpdatesEnabled(false);
    const QString status = cell(grid, row, StatusCol);
    if (status == u"2") {
        // Repainting comes back before the menu waits for its choice.
        grid.setUpdatesEnabled(true);
        mnuReprint->popup(QCursor::pos());
        return;
    }
    // A marked line goes back to an empty cell and an unmarked one gets "1", so two clicks restore
    // the line.
    if (status == u"0")
        grid.setTextMatrix(row, SelectedCol, selected(grid, row) ? QString() : QStringLiteral("1"));
    recolour();
    grid.setRow(row);
    grid.setUpdatesEnabled(true);
}

void frmCashCM::mnuReprintCM_Click()
{
    const int row = mshFlexCashCM->Row();
    if (row < 1)
        return;
    const QString advice = cell(*mshFlexCashCM, row, AdviceCol);
    ui::attempt(this, [this, &advice] { printSlip(advice); });
}

void frmCashCM::lblExit_Click(int index)
{
    // Exit closes without a question; marks not yet saved are dropped with the dialog.
    if (index == ExitButton) {
        reject();
        return;
    }
    ui::attempt(this, [this] { savePrint(); });
}

// Serves both a fresh save and a reprint. The report takes its values by position, the receipt
// number first and the advice number second, and the receipt number is the one on the label.
void frmCashCM::printSlip(const QString &adviceNumber)
{
    reports::LoadReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\CashCM_Slip.rpt"),
                        {lblPatient[1]->text().trimmed(), adviceNumber});
    reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("CASH CREDIT MEMO PRINTING"), reports::Output::Printer);
}

// Collects the marked lines, checks them, asks for confirmation, saves, reloads and prints, in
// that order. A step that does not succeed ends the method, so a slip prints here only after a
// commit reported as done.
void frmCashCM::savePrint()
{
    controls::FlexGrid &grid = *mshFlexCashCM;
    CashCMSave save;
    save.ORNumber = lblPatient[1]->text().trimmed();
    save.PatientName = lblPatient[0]->text().trimmed();
    for (int row = 1; row < grid.Rows(); ++row)
        if (selected(grid, row))
            save.Items.append({cell(grid, row, ItemCol), cell(grid, row, RevenueCol), cell(grid, row, DescriptionCol),
                               cell(grid, row, QuantityCol), cell(grid, row, AmountCol)});
    if (save.Items.isEmpty()) {
        ui::showMessage(this, QStringLiteral("Please select item(s) to Process Cash Credit Memo."), Notification,
                        ui::Icon::Information);
        return;
    }
    // A unit price is the amount over the quantity: a line without a quantity cannot give one.
    if (const int bad = itemWithoutQuantity(save.Items); bad >= 0) {
        ui::showMessage(this, QStringLiteral("Item ") + save.Items[bad].Description + QStringLiteral(" has no valid quantity."),
                        Notification, ui::Icon::Information);
        return;
    }
    if (!core::askTransactionUser(this,
                                  QStringLiteral("Selected item(s) to be Cash CM will not be saved! ") + QStringLiteral("\r\n")
                                      + QStringLiteral("Are you sure you want to save this item(s) for Cash CM?"),
                                  QStringLiteral("Confirmation"), ui::Icon::Information))
        return;
    // Read only after askTransactionUser has returned true. The save carries two users: the one
    // validated for this transaction and the one signed in.
    save.UserID = core::session().ValidatedUserID;
    save.SignedInUserID = core::session().CurrentUser.EmployeeCode;
    const SavedCashCM saved = saveCashCM(core::connection(), save);
    switch (saved.Outcome) {
    case CashCMOutcome::NoCounter:
        ui::showMessage(this, QStringLiteral("No Cash CM advice number is set."), Notification, ui::Icon::Information);
        return;
    case CashCMOutcome::AlreadyProcessed:
        ui::showMessage(this, QStringLiteral("Selected item(s) were already processed for Cash CM. Please select again."),
                        Notification, ui::Icon::Information);
        // The status of the items has changed since they were loaded; reading them again shows it
        // and drops the marks, so the user selects afresh.
        LoadCreditMemoItems();
        return;
    case CashCMOutcome::Saved: break;
    }
    // An outcome of Saved still leaves the commit open. RolledBack may be repeated; for an unknown
    // end the message gives the advice number, because saving again blindly could credit the items
    // twice.
    if (saved.Commit.outcome != db::CommitOutcome::Committed) {
        ui::showMessage(this,
                        saved.Commit.outcome == db::CommitOutcome::RolledBack
                            ? QStringLiteral("The database stopped answering while the credit memo was being saved. It was "
                                             "found not saved; please save it again.")
                            : QStringLiteral("The database stopped answering while the credit memo was being saved, and it "
                                             "cannot be found out whether it was saved under advice number ")
                                  + saved.AdviceNumber + QStringLiteral(". Please look for it before you save it again."),
                        Notification, ui::Icon::Warning);
        ui::attempt(this, [this] { LoadCreditMemoItems(); });
        return;
    }
    ui::showMessage(this, QStringLiteral("Item(s) Successfully Saved."), Notification, ui::Icon::Information);
    // Comes before the printing, so that the grid already shows the new status when the printer
    // fails.
    LoadCreditMemoItems();
    printSlip(saved.AdviceNumber);
}

} // namespace assessments
