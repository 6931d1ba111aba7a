/*
 * Lists an admission's charged packages in one grid and the items of the clicked package in a
 * second, where a click flips an item between taken and un-used. The first show triggers
 * Form_Load, a package click triggers LoadPackageItems, and an item click changes that item's
 * mark. A mark is held twice, as text in the hidden last column and as a picture in m_pictures,
 * and the two have to change together. The pictures and the underline are drawn by delegates that
 * read the dialog's members while painting, so a change to those members needs a repaint to show.
 */
#include "frmCancelPackage.h"

#include "Connection.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "Session.h"
#include "charged_package_queries.h"
#include "dialog_frame.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace charges {

namespace {

// These positions depend on Form_Load filling the package grid from column 1; column 0 is kept at
// zero width.
enum PackageColumn { PackageCodeColumn = 1, PackageDescriptionColumn = 2, PackageSlipColumn = 3, PackageAmountColumn = 4 };
constexpr int PictureColumn = 1;
const QColor Red(255, 0, 0);

// Draws what the grid's cells hold with a picture in the picture column and an underline on chosen
// rows; the grid itself keeps only text and colours.
class MarkDelegate : public QStyledItemDelegate
{
public:
    // Either function may be empty and is tested before use: the package grid passes no picture
    // function and the item grid no underline function.
    MarkDelegate(std::function<QIcon(int row)> picture, std::function<bool(int row)> underlined, QObject *parent)
        : QStyledItemDelegate(parent), m_picture(std::move(picture)), m_underlined(std::move(underlined))
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base class fills the option from the model first; run later, it could overwrite the
        // icon and font set below.
        QStyledItemDelegate::initStyleOption(option, index);
        const int row = index.row() + 1; // the model's rows start below the heading row
        if (m_picture && index.column() == PictureColumn) {
            const QIcon icon = m_picture(row);
            if (!icon.isNull()) {
                option->icon = icon;
                // Without this feature flag the style would not draw the icon or leave room for
                // it.
                option->features |= QStyleOptionViewItem::HasDecoration;
            }
        }
        if (m_underlined && m_underlined(row))
            option->font.setUnderline(true);
    }

private:
    std::function<QIcon(int)> m_picture;
    std::function<bool(int)> m_underlined;
};

QColor windowText()
{
    return QApplication::palette().color(QPalette::WindowText);
}

} // namespace

// The controls have to exist before the layout and the connections, which use their pointers. The
// admission number is not known yet, so nothing is read from the database here.
frmCancelPackage::frmCancelPackage(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmCancelPackage::createControls()
{
    setObjectName(QStringLiteral("frmCancelPackage"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    lblHeading = new QLabel(QStringLiteral("LIST OF PACKAGES CHARGED"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    core::makeHeading(lblHeading);
    lblPackageDescription = new QLabel(this);
    lblPackageDescription->setObjectName(QStringLiteral("lblPackageDescription"));
    lblPackageCode = new QLabel(this);
    lblPackageCode->setObjectName(QStringLiteral("lblPackageCode"));
    lblGross = new QLabel(this);
    lblGross->setObjectName(QStringLiteral("lblGross"));
    lblListCaption = new QLabel(QStringLiteral("LIST OF PACKAGES"), this);
    mshflexPackage = new controls::FlexGrid(this);
    mshflexPackage->setObjectName(QStringLiteral("mshflexPackage"));
    mshflexPackageItems = new controls::FlexGrid(this);
    mshflexPackageItems->setObjectName(QStringLiteral("mshflexPackageItems"));
    // The first two pictures serve twice, as the legend and as the source of the icons drawn
    // beside the items; the third is the close button in the heading.
    const QStyle::StandardPixmap pictures[] = {QStyle::SP_DialogApplyButton, QStyle::SP_DialogCancelButton,
                                               QStyle::SP_TitleBarCloseButton};
    for (int i = 0; i < 3; ++i) {
        imgLegend[i] = new QToolButton(this);
        imgLegend[i]->setObjectName(QStringLiteral("imgLegend%1").arg(i));
        imgLegend[i]->setIcon(style()->standardIcon(pictures[i]));
        imgLegend[i]->setAutoRaise(true);
    }
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdOption2"));
    // Keeps Enter from pressing the button just because the focus is somewhere in the dialog.
    cmdCancel->setAutoDefault(false);
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdOption3"));
    cmdExit->setAutoDefault(false);
}

void frmCancelPackage::buildLayout()
{
    auto *heading = new QHBoxLayout;
    heading->addWidget(lblHeading);
    heading->addStretch();
    heading->addWidget(imgLegend[2]);
    auto *package = new QHBoxLayout;
    package->addWidget(lblPackageCode);
    package->addWidget(lblPackageDescription, 1);
    package->addWidget(lblGross);
    auto *legend = new QGridLayout;
    legend->addWidget(new QLabel(QStringLiteral("Guideline:"), this), 0, 0);
    legend->addWidget(new QLabel(QStringLiteral("Click on the List of Packages to cancel."), this), 0, 1, 1, 3);
    legend->addWidget(new QLabel(QStringLiteral("LEGEND:"), this), 1, 0);
    legend->addWidget(imgLegend[0], 1, 1);
    legend->addWidget(new QLabel(QStringLiteral("Selected Item"), this), 1, 2);
    legend->addWidget(imgLegend[1], 1, 3);
    legend->addWidget(new QLabel(QStringLiteral("Un-used Item"), this), 1, 4);
    legend->setColumnStretch(5, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addLayout(legend, 1);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdExit);
    QVBoxLayout *inner = core::borderedLayout(this);
    inner->addLayout(heading);
    inner->addWidget(lblListCaption);
    inner->addWidget(mshflexPackage, 1);
    inner->addLayout(package);
    inner->addWidget(mshflexPackageItems, 2);
    inner->addLayout(buttons);
    resize(900, 560);
}

void frmCancelPackage::connectSignals()
{
    // A click on one of the legend pictures closes the dialog too, just like the close picture.
    for (QToolButton *image : imgLegend)
        connect(image, &QToolButton::clicked, this, &QDialog::reject);
    connect(mshflexPackage, &controls::FlexGrid::clicked, this, &frmCancelPackage::mshflexPackage_Click);
    connect(mshflexPackageItems, &controls::FlexGrid::clicked, this, &frmCancelPackage::mshflexPackageItems_Click);
    // The chosen row is read from m_packageRow at paint time. Zero means no package has been
    // chosen yet, so nothing is underlined.
    mshflexPackage->setItemDelegate(
        new MarkDelegate({}, [this](int row) { return m_packageRow > 0 && row == m_packageRow; }, this));
    // A row without a known mark gets a null icon, which the delegate takes as no decoration.
    mshflexPackageItems->setItemDelegate(new MarkDelegate(
        [this](int row) {
            switch (itemPicture(row)) {
            case Picture::Selected:
                return imgLegend[0]->icon();
            case Picture::Unused:
                return imgLegend[1]->icon();
            case Picture::None:
                break;
            }
            return QIcon();
        },
        {}, this));
}

void frmCancelPackage::loadLookups()
{
    core::centreOnScreen(this);
}

// Loading waits for the first show because the opener sets IdNum after construction. Hiding and
// showing the dialog again keeps the list and the marks.
void frmCancelPackage::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_loaded)
        Form_Load();
}

void frmCancelPackage::clearHeading()
{
    lblPackageDescription->clear();
    lblPackageCode->clear();
    lblGross->clear();
}

void frmCancelPackage::Form_Load()
{
    // Set before the query, so a failed load is not repeated by a later show event.
    m_loaded = true;
    clearHeading();
    mshflexPackage->Clear();
    mshflexPackage->setCols(5);
    mshflexPackage->setRows(3);
    const int widths[] = {0, 300, 2500, 1500, 1000};
    for (int col = 0; col < 5; ++col)
        mshflexPackage->setColWidth(col, widths[col]);
    const char *const headings[] = {"Code", "Description", "ChargeSlip", "Amount"};
    // The heading texts start at index 0 and the columns at 1, hence the shift: column 3 takes
    // headings[2], "ChargeSlip".
    for (int col = 1; col < 5; ++col)
        mshflexPackage->setTextMatrix(0, col, QString::fromLatin1(headings[col - 1]));
    // Both grids start disabled, and an admission without packages, or a failed query, leaves them
    // so.
    mshflexPackage->setEnabled(false);
    setItemsEnabled(false);
    ui::attempt(this, [this] {
        db::ResultSet packages = chargedPackages(core::connection(), m_idNum);
        if (packages.rowCount() == 0)
            return;
        // Filling starts at column 1 to match PackageColumn, and the headings written above are
        // kept.
        mshflexPackage->fill(packages, 1, controls::FlexGrid::Headings::Keep);
        mshflexPackage->setEnabled(true);
    });
}

// Loads the items of the clicked package, then shows its details and highlights its row. Code and
// slip are passed together because the same package can be charged under more than one slip.
void frmCancelPackage::mshflexPackage_Click()
{
    clearHeading();
    const int row = mshflexPackage->Row();
    LoadPackageItems(mshflexPackage->TextMatrix(row, PackageCodeColumn), mshflexPackage->TextMatrix(row, PackageSlipColumn));
    m_packageRow = row;
    lblPackageDescription->setText(mshflexPackage->TextMatrix(row, PackageDescriptionColumn));
    lblGross->setText(QStringLiteral("Gross: ") + mshflexPackage->TextMatrix(row, PackageAmountColumn).trimmed());
    lblPackageCode->setText(mshflexPackage->TextMatrix(row, PackageCodeColumn));
    // Recolours the whole grid rather than one row, so the row chosen before goes back to the
    // normal text colour without being remembered.
    for (int r = 0; r < mshflexPackage->Rows(); ++r)
        for (int col = 1; col < mshflexPackage->Cols(); ++col)
            mshflexPackage->setCellForeColor(r, col, r == row ? Red : windowText());
    mshflexPackage->setRow(row);
    // The underline is not stored in the grid, so the new m_packageRow shows after a repaint.
    mshflexPackage->viewport()->update();
}

void frmCancelPackage::setItemsEnabled(bool on)
{
    mshflexPackageItems->setEnabled(on);
    // Cancelling means something only for a package with items.
    cmdCancel->setEnabled(on);
}

// The mark is found by its place at the end: with the 12 columns set in LoadPackageItems it is
// column 11.
int frmCancelPackage::markColumn() const
{
    return mshflexPackageItems->Cols() - 1;
}

// Rebuilds the item grid for one package and slip and derives the pictures from the marks that
// come with the rows.
void frmCancelPackage::LoadPackageItems(const QString &code, const QString &slip)
{
    // The pictures are keyed by row number, so those of the previous package would otherwise
    // appear on the new package's rows.
    m_pictures.clear();
    m_itemRow = 0;
    mshflexPackageItems->Clear();
    mshflexPackageItems->setCols(12);
    mshflexPackageItems->setRows(2);
    // The procedure gives the picture's place, seven shown fields and the mark, which stays hidden.
    const int widths[] = {0, 350, 800, 800, 3500, 800, 800, 1500, 2000, 0, 0, 0};
    for (int col = 0; col < 12; ++col)
        mshflexPackageItems->setColWidth(col, widths[col]);
    const char *const headings[] = {"Dept", "Item#", "Description", "Qty", "Amt", "ChargeSlip", "Charge Date/Time"};
    // Column 2 takes headings[0] and column 8 takes headings[6]; the picture column and the hidden
    // columns get no heading.
    for (int col = 2; col <= 8; ++col)
        mshflexPackageItems->setTextMatrix(0, col, QString::fromLatin1(headings[col - 2]));
    // Stays off when the query fails or finds no items, which also keeps the Cancel button
    // disabled.
    setItemsEnabled(false);
    ui::attempt(this, [&] {
        db::ResultSet items = chargedPackageItems(core::connection(), code.trimmed(), slip.trimmed());
        if (items.rowCount() == 0)
            return;
        mshflexPackageItems->fill(items, 1, controls::FlexGrid::Headings::Keep);
        setItemsEnabled(true);
    });
    // Runs even when nothing was loaded: the blank row left by setRows(2) has an empty mark and so
    // gets no picture.
    for (int row = 1; row < mshflexPackageItems->Rows(); ++row) {
        mshflexPackageItems->setRowHeight(row - 1, mshflexPackageItems->fontMetrics().height() + 6);
        // A mark other than "1" or "2" leaves the row out of m_pictures, and itemPicture then
        // answers None.
        const QString mark = mshflexPackageItems->TextMatrix(row, markColumn()).trimmed();
        if (mark == u"1")
            m_pictures.insert(row, Picture::Selected);
        else if (mark == u"2")
            m_pictures.insert(row, Picture::Unused);
    }
    mshflexPackageItems->viewport()->update();
}

// Flips the mark of the clicked item. A "1" becomes "2" and the row turns red; a further click
// makes it "1" again in the normal colour. An empty or unknown mark counts as not taken, so its
// first click gives "1".
void frmCancelPackage::mshflexPackageItems_Click()
{
    const int row = mshflexPackageItems->Row();
    // Row 0 is the heading and carries no mark.
    if (row < 1)
        return;
    m_itemRow = row;
    const bool wasTaken = mshflexPackageItems->TextMatrix(row, markColumn()).trimmed() == u"1";
    // The picture and the hidden mark are set from the same wasTaken, because painting uses the
    // first and the next click reads the second.
    m_pictures.insert(row, wasTaken ? Picture::Unused : Picture::Selected);
    mshflexPackageItems->setTextMatrix(row, markColumn(), wasTaken ? QStringLiteral("2") : QStringLiteral("1"));
    for (int col = 1; col < mshflexPackageItems->Cols(); ++col)
        mshflexPackageItems->setCellForeColor(row, col, wasTaken ? Red : windowText());
    mshflexPackageItems->setRow(row);
    mshflexPackageItems->viewport()->update();
}

} // namespace charges
