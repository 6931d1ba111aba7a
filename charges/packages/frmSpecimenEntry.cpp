/*
 * Loads one exam's specimens into a small picker and leaves the result in a string that outlives
 * the dialog, handed out by reference through SelectedSpecimenID. LoadData tells none, one and
 * several rows apart; m_moreThanOne remembers the last case and is what lets the list reappear.
 * The constructor already runs LoadData, before a caller can set an exam, so the caller must set
 * ItemID and run LoadData again. With several rows, a double-click in the list stores the ID and
 * puts the name in the text box.
 */
#include "frmSpecimenEntry.h"

#include "Connection.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "ResultSet.h"
#include "Session.h"
#include "dialog_frame.h"
#include "list_package_queries.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace charges {

QString &SelectedSpecimenID()
{
    // One string serves all pickers: it is built on the first call and a later LoadData clears it,
    // so the choice must be read before the next load.
    static QString specimen;
    return specimen;
}

frmSpecimenEntry::frmSpecimenEntry(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmSpecimenEntry::createControls()
{
    setObjectName(QStringLiteral("frmSpecimenEntry"));
    setWindowTitle(QStringLiteral("Specimen Entry"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(11.25);
    setFont(arial);
    lblTitle = new QLabel(QStringLiteral("Specimen Entry"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    core::makeHeading(lblTitle);
    txtSpecimen = new QLineEdit(this);
    txtSpecimen->setObjectName(QStringLiteral("txtSpecimen"));
    cmdSearch = new QPushButton(QStringLiteral("..."), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    // Push buttons in a Qt dialog are auto-default, so Return in the text box could press one
    // without this.
    cmdSearch->setAutoDefault(false);
    grdSpecimen = new controls::FlexGrid(this);
    grdSpecimen->setObjectName(QStringLiteral("grdSpecimen"));
    grdSpecimen->hide();
    cmdEnter = new QPushButton(QStringLiteral("&Enter"), this);
    cmdEnter->setObjectName(QStringLiteral("cmdEnter"));
    cmdEnter->setAutoDefault(false);
}

void frmSpecimenEntry::buildLayout()
{
    auto *layout = new QGridLayout(this);
    layout->addWidget(lblTitle, 0, 0, 1, 2);
    layout->addWidget(txtSpecimen, 1, 0);
    layout->addWidget(cmdSearch, 1, 1);
    layout->addWidget(grdSpecimen, 2, 0, 1, 2);
    layout->addWidget(cmdEnter, 3, 1, Qt::AlignRight);
    layout->setRowStretch(2, 1);
    resize(302, 211); // 4530 x 3165 twips
}

void frmSpecimenEntry::connectSignals()
{
    connect(txtSpecimen, &QLineEdit::textChanged, this, &frmSpecimenEntry::txtSpecimen_Change);
    connect(cmdSearch, &QPushButton::clicked, this, &frmSpecimenEntry::cmdSearch_Click);
    connect(cmdEnter, &QPushButton::clicked, this, &frmSpecimenEntry::cmdEnter_Click);
    // Model rows start at 0, grid rows at 1 below the heading: a double-click on model row 0 picks
    // grid row 1.
    connect(grdSpecimen, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { grdSpecimen_DblClick(index.row() + 1); });
}

void frmSpecimenEntry::loadLookups()
{
    LoadData();
}

void frmSpecimenEntry::LoadData()
{
    m_moreThanOne = false;
    // Cleared before the read, so a failure, an empty result or several rows can't leave the
    // previous exam's specimen behind.
    SelectedSpecimenID().clear();
    db::ResultSet rows;
    if (!ui::attempt(this, [&] { rows = examSpecimens(core::connection(), m_itemId); })) {
        txtSpecimen->clear();
        grdSpecimen->hide();
        return;
    }
    if (rows.rowCount() == 1) {
        rows.next();
        // setText emits textChanged; the blocker keeps this change by code from reaching
        // txtSpecimen_Change.
        const QSignalBlocker quiet(txtSpecimen);
        txtSpecimen->setText(rows.text(QStringLiteral("Specimen")));
        SelectedSpecimenID() = rows.text(QStringLiteral("SpecimenID"));
        txtSpecimen->setReadOnly(true);
        grdSpecimen->hide();
    } else if (rows.rowCount() == 0) {
        const QSignalBlocker quiet(txtSpecimen);
        txtSpecimen->clear();
        grdSpecimen->hide();
    } else {
        grdSpecimen->Clear();
        grdSpecimen->setCols(2);
        grdSpecimen->fill(rows, 0, controls::FlexGrid::Headings::Keep);
        // Zero width hides the ID column, which grdSpecimen_DblClick still reads; the name is in
        // column 1.
        grdSpecimen->setColWidth(0, 0);
        grdSpecimen->setColWidth(1, 3975);
        grdSpecimen->setEnabled(true);
        grdSpecimen->show();
        txtSpecimen->setReadOnly(false);
        m_moreThanOne = true;
    }
}

void frmSpecimenEntry::grdSpecimen_DblClick(int row)
{
    // Row 0 is the heading and Rows() counts it: with Rows() at 4, rows 1 to 3 pass.
    if (row < 1 || row >= grdSpecimen->Rows())
        return;
    SelectedSpecimenID() = grdSpecimen->TextMatrix(row, 0);
    {
        const QSignalBlocker quiet(txtSpecimen);
        txtSpecimen->setText(grdSpecimen->TextMatrix(row, 1));
    }
    grdSpecimen->hide();
}

void frmSpecimenEntry::showListAgain()
{
    // The list comes back only when the box is empty, blanks included, and the last load found
    // several rows.
    if (!txtSpecimen->text().trimmed().isEmpty() || !m_moreThanOne)
        return;
    grdSpecimen->show();
    grdSpecimen->setRow(1);
}

void frmSpecimenEntry::txtSpecimen_Change()
{
    showListAgain();
}

void frmSpecimenEntry::cmdSearch_Click()
{
    showListAgain();
}

void frmSpecimenEntry::cmdEnter_Click()
{
    accept();
}

// "&Enter" is the only way out; Esc closes nothing.
void frmSpecimenEntry::reject() {}

} // namespace charges
