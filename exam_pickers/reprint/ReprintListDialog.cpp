/*
 * Builds the common window of the reprint lists and leaves the reprint itself to the derived
 * class. The constructor creates the controls, lays them out and connects them, in that order,
 * since the later steps use the pointers set by the first. The widgets are children of the dialog
 * and are deleted with it.
 */
#include "ReprintListDialog.h"

#include "FlexGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace exam_pickers {

ReprintListDialog::ReprintListDialog(const QString &name, const QString &caption, QSize size, QWidget *parent)
    : QDialog(parent)
{
    createControls(name, caption);
    buildLayout(size);
    connectSignals();
}

void ReprintListDialog::createControls(const QString &name, const QString &caption)
{
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    mshflexLabList = new controls::FlexGrid(this);
    mshflexLabList->setObjectName(QStringLiteral("mshflexLabList"));
    mshflexLabList->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshflexLabList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cmdReprint = new QPushButton(QStringLiteral("&Reprint"), this);
    cmdReprint->setObjectName(QStringLiteral("cmdOption0"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdOption1"));
    // Buttons in a QDialog are auto-default unless told otherwise; with this off, Enter in the
    // list does not press Reprint or Close.
    cmdReprint->setAutoDefault(false);
    cmdClose->setAutoDefault(false);
}

void ReprintListDialog::buildLayout(QSize size)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdReprint);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mshflexLabList, 1);
    layout->addLayout(buttons);
    setFixedSize(size);
}

void ReprintListDialog::connectSignals()
{
    // The lambda makes the virtual call at click time, when the derived object is complete, and so
    // reaches its override.
    connect(cmdReprint, &QPushButton::clicked, this, [this] { cmdReprint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    // Reprint starts enabled here; this matters for a derived list that disables it until a row is
    // chosen.
    connect(mshflexLabList, &QAbstractItemView::clicked, this, [this] { cmdReprint->setEnabled(true); });
}

} // namespace exam_pickers
