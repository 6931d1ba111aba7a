/*
 * Loads the operating room's procedures into a grid during construction and keeps the code of the
 * row that OK or a double-click accepts. The list is read once per dialog, so a fresh list needs a
 * new dialog. The code is written only on the way to accept(), which leaves it empty on every
 * other way out.
 */
#include "frmListProcedures.h"

#include "ErrorBox.h"
#include "FlexGrid.h"
#include "Session.h"
#include "dialog_frame.h"
#include "service_entry_queries.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace charges {

namespace {

// Column 0 has zero width, so the code and the name start at 1.
enum ProcedureColumn { CodeColumn = 1, NameColumn = 2 };

} // namespace

frmListProcedures::frmListProcedures(QWidget *parent)
    : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmListProcedures::createControls()
{
    setObjectName(QStringLiteral("frmListProcedures"));
    setWindowTitle(QStringLiteral("Form1"));
    lblHeading = new QLabel(QStringLiteral("List Of OR Procedures"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    core::makeHeading(lblHeading);
    mshFlexProcedures = new controls::FlexGrid(this);
    mshFlexProcedures->setObjectName(QStringLiteral("mshFlexProcedures"));
    cmdOption = new QPushButton(QStringLiteral("OK"), this);
    cmdOption->setObjectName(QStringLiteral("cmdOption"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
}

void frmListProcedures::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addWidget(mshFlexProcedures, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOption);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    resize(380, 360);
}

void frmListProcedures::connectSignals()
{
    connect(cmdOption, &QPushButton::clicked, this, &frmListProcedures::cmdOption_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmListProcedures::cmdCancel_Click);
    // A double-click takes the same path as OK, which reads the grid's current row and not the
    // index the signal carries.
    connect(mshFlexProcedures, &QAbstractItemView::doubleClicked, this, &frmListProcedures::cmdOption_Click);
}

void frmListProcedures::loadLookups()
{
    m_taggedProcedureCode.clear();
    mshFlexProcedures->Clear();
    mshFlexProcedures->setCols(3);
    mshFlexProcedures->setRows(2);
    mshFlexProcedures->setColWidth(0, 0);
    mshFlexProcedures->setColWidth(CodeColumn, 500);
    mshFlexProcedures->setColWidth(NameColumn, 3800);
    mshFlexProcedures->setTextMatrix(0, CodeColumn, QStringLiteral("PROCEDURES"));
    // The blank two-row grid with its headings is set up before this read, so it is there to show
    // even if the query fails.
    ui::attempt(this, [this] {
        const QList<ORProcedure> procedures = orProcedures(core::connection());
        // Heading row plus one row per procedure, never under 2, because row 1 is selected below:
        // 5 procedures give 6 rows, none gives 2.
        mshFlexProcedures->setRows(std::max(2, int(procedures.size()) + 1));
        int row = 1;
        for (const ORProcedure &procedure : procedures) {
            mshFlexProcedures->setTextMatrix(row, CodeColumn, procedure.ItemID);
            mshFlexProcedures->setTextMatrix(row, NameColumn, procedure.ItemName);
            ++row;
        }
    });
    mshFlexProcedures->setRow(1);
    mshFlexProcedures->setCol(CodeColumn);
}

void frmListProcedures::cmdOption_Click()
{
    const int row = mshFlexProcedures->Row();
    // With no procedures row 1 is blank, so OK accepts with an empty code. A caller must therefore
    // test the code itself and not only whether the dialog was accepted.
    m_taggedProcedureCode = row >= 1 ? mshFlexProcedures->TextMatrix(row, CodeColumn) : QString();
    accept();
}

void frmListProcedures::cmdCancel_Click()
{
    m_taggedProcedureCode.clear();
    reject();
}

} // namespace charges
