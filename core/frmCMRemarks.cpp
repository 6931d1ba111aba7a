/*
 * Shows the cancellation remarks in a grid and keeps the one the user picks. The constructor
 * builds the widgets and loads the list, so the content is fixed before the dialog is shown. A
 * double-click and the Enter key both end in chooseCurrentRow, which stores the remark and
 * accepts; the close button clears it and rejects. The caller reads the stored text after the
 * dialog has closed.
 */
#include "frmCMRemarks.h"

#include "FlexGrid.h"
#include "Session.h"
#include "dialog_frame.h"
#include "modGlobals.h"
#include "user_queries.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace core {

namespace {
// The grid column whose text becomes the chosen remark; loadLookups also places the current cell
// in it.
const int RemarkColumn = 2;
} // namespace

frmCMRemarks::frmCMRemarks(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmCMRemarks::createControls()
{
    setObjectName(QStringLiteral("frmCMRemarks"));
    lblDoctor = new QLabel(QStringLiteral("List of CM Remarks"), this);
    lblDoctor->setObjectName(QStringLiteral("lblDoctor"));
    makeHeading(lblDoctor);
    mshFlexCMRemarks = new controls::FlexGrid(this);
    mshFlexCMRemarks->setObjectName(QStringLiteral("mshFlexCMRemarks"));
    fraMessage = new QGroupBox(QStringLiteral("Important Message"), this);
    fraMessage->setObjectName(QStringLiteral("fraMessage"));
    lblMessage = new QLabel(QStringLiteral("Double-click the list to select the CM Remark(s) or use the arrow keys "
                                           "Up/Down to choose then press Enter Key."),
                            fraMessage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    imgLegend = new QToolButton(this);
    imgLegend->setObjectName(QStringLiteral("imgLegend"));
    imgLegend->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    imgLegend->setToolTip(QStringLiteral("Close"));
    imgLegend->setAutoRaise(true);
}

void frmCMRemarks::buildLayout()
{
    auto *heading = new QHBoxLayout;
    heading->addWidget(lblDoctor);
    heading->addStretch();
    heading->addWidget(imgLegend);
    auto *messageLayout = new QVBoxLayout(fraMessage);
    messageLayout->addWidget(lblMessage);
    QVBoxLayout *inner = borderedLayout(this);
    inner->addLayout(heading);
    inner->addWidget(mshFlexCMRemarks, 1);
    inner->addWidget(fraMessage);
    resize(280, 320);
}

void frmCMRemarks::connectSignals()
{
    connect(mshFlexCMRemarks, &QAbstractItemView::doubleClicked, this, &frmCMRemarks::mshFlexCMRemarks_DblClick);
    connect(imgLegend, &QToolButton::clicked, this, &frmCMRemarks::imgLegend_Click);
    // Needed for Enter: the grid has the focus and would otherwise get the key first, so
    // eventFilter has to see it before the grid does.
    mshFlexCMRemarks->installEventFilter(this);
}

void frmCMRemarks::loadLookups()
{
    m_selectedRemarks.clear();
    mshFlexCMRemarks->Clear();
    mshFlexCMRemarks->setCols(3);
    // One row above the list and one blank row below it, which is what remains on screen when
    // nothing is loaded.
    mshFlexCMRemarks->setRows(2);
    mshFlexCMRemarks->setColWidth(0, 0);
    mshFlexCMRemarks->setColWidth(1, 800);
    mshFlexCMRemarks->setColWidth(2, 2500);
    // Set only once the fill is done, so an empty result or an exception on the way leaves it
    // false and the grid is disabled below.
    bool filled = false;
    ui::attempt(this, [&] {
        db::ResultSet remarks = cancellationRemarks(connection());
        if (remarks.rowCount() > 0) {
            mshFlexCMRemarks->fill(remarks, 1);
            filled = true;
        }
    });
    mshFlexCMRemarks->setEnabled(filled);
    if (filled) {
        // Starting on the first remark lets Enter choose at once, without an arrow key first.
        mshFlexCMRemarks->setRow(1);
        mshFlexCMRemarks->setCol(RemarkColumn);
        mshFlexCMRemarks->setFocus();
    } else {
        // The disabled grid cannot take the focus, so the close button gets it as the one way on.
        imgLegend->setFocus();
    }
}

void frmCMRemarks::showEvent(QShowEvent *event)
{
    // Centring waits for the show event, when the dialog has its final size; in the constructor
    // the size could still change.
    QDialog::showEvent(event);
    centreOnScreen(this);
}

void frmCMRemarks::chooseCurrentRow()
{
    const int row = mshFlexCMRemarks->Row();
    // Row 0 lies above the remarks, and a lower number means no current row. In both cases the
    // picker stays open with nothing stored.
    if (row < 1)
        return;
    // Stored before accept(), because the caller may read it as soon as the modal loop ends.
    m_selectedRemarks = mshFlexCMRemarks->TextMatrix(row, RemarkColumn);
    accept();
}

void frmCMRemarks::mshFlexCMRemarks_DblClick()
{
    chooseCurrentRow();
}

void frmCMRemarks::imgLegend_Click()
{
    m_selectedRemarks.clear();
    reject();
}

bool frmCMRemarks::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mshFlexCMRemarks && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter, so
        // both are tested.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseCurrentRow();
            // Returning true consumes the key, so neither the grid nor the dialog acts on it after
            // the choice was made.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmCMRemarks::keyPressEvent(QKeyEvent *event)
{
    // The picker is left by a choice or by its close button, not by Esc.
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own handler would reject on Esc, so it is not called; accepting the event also
        // keeps the key from passing on to the parent.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace core
