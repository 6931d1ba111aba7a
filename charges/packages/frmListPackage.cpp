/*
 * Lets the user choose an operating room package, decide which of its items to take, and copy
 * those into the charge lines being entered. The constructor fills the package list; a click on a
 * package loads its items, checks their stock and asks for laboratory specimens where needed. The
 * text in FlagCol is the shared state: the pictures, the gross, the test for an empty selection
 * and the copying all depend on it. Accept runs its checks before it writes a line, and reaches
 * the charges through a PackageLineTarget that has to be set beforehand.
 */
#include "frmListPackage.h"

#include "ChargeEntryGrid.h"
#include "ChargeLookups.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "ExamRequestRules.h"
#include "FlexGrid.h"
#include "InventoryChecks.h"
#include "MessageBox.h"
#include "NumberText.h"
#include "ResultSet.h"
#include "Session.h"
#include "dialog_frame.h"
#include "frmSpecimenEntry.h"
#include "list_package_queries.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace charges {

namespace {

const QString Notification = QStringLiteral("Notification");
// These two texts are the flag values kept in FlagCol. Anything else, an empty flag included,
// draws no picture and is not copied to the charges.
const QString Taken = QStringLiteral("1");
const QString Unused = QStringLiteral("2");
const QColor Red(255, 0, 0);

// Lets the dialog read and write the charge entry grid through the PackageLineTarget interface. It
// holds a reference, so the entry grid has to outlive it.
class EntryGridTarget : public PackageLineTarget
{
public:
    explicit EntryGridTarget(ChargeEntryGrid &entry) : m_entry(entry) {}
    int Rows() const override { return m_entry.grid().Rows(); }
    ChargeLine line(int row) const override { return m_entry.line(row); }
    void setLine(int row, const ChargeLine &line) override { m_entry.setLine(row, line); }
    void addRow() override { m_entry.grid().setRows(m_entry.grid().Rows() + 1); }

private:
    ChargeEntryGrid &m_entry;
};

// The inclusion picture of an item, drawn from its flag: the grid itself keeps only text.
class FlagPictureDelegate : public QStyledItemDelegate
{
public:
    // The grid is held by reference because its flags change after construction; the delegate
    // reads the current flag at each paint.
    FlagPictureDelegate(const controls::FlexGrid &grid, QIcon taken, QIcon unused, QObject *parent)
        : QStyledItemDelegate(parent), m_grid(grid), m_taken(std::move(taken)), m_unused(std::move(unused))
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // Has to run first, since the base class sets up the option that the icon is then added
        // to.
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() != frmListPackage::PictureCol)
            return;
        // The model's rows start below the heading row, so model row 0 is grid row 1.
        const QString flag = m_grid.TextMatrix(index.row() + 1, frmListPackage::FlagCol).trimmed();
        const QIcon &icon = flag == Taken ? m_taken : m_unused;
        // The choice above falls to the un-used icon for whatever is not taken, so this test is
        // what keeps a blank flag without a picture.
        if (flag == Taken || flag == Unused) {
            option->icon = icon;
            option->features |= QStyleOptionViewItem::HasDecoration;
        }
    }

private:
    const controls::FlexGrid &m_grid;
    QIcon m_taken;
    QIcon m_unused;
};

QString flagOf(const controls::FlexGrid &grid, int row)
{
    return grid.TextMatrix(row, frmListPackage::FlagCol).trimmed();
}

} // namespace

// The caller owns the returned adapter but not the entry grid behind it, and must drop the adapter
// before the grid goes.
std::unique_ptr<PackageLineTarget> entryGridTarget(ChargeEntryGrid &entry)
{
    return std::make_unique<EntryGridTarget>(entry);
}

// Runs the dialog on the entry grid, then tidies that grid. The steps after the dialog run whether
// it was accepted or closed.
void AddPackagesFromList(QWidget *parent, ChargeEntryGrid &entry)
{
    // Declared outside the inner block so that it outlives the dialog, which keeps a bare pointer
    // to it.
    const std::unique_ptr<PackageLineTarget> target = entryGridTarget(entry);
    {
        frmListPackage packages(parent);
        packages.setSourceGrid(target.get());
        packages.setPackageGrid(&entry.PackageItems);
        ui::execModal(packages);
    }
    entry.MarkPackageLines();
    // Accept leaves an added row at the end, so the last row is where the next charge is typed;
    // EnterCell is called once the row and column are set.
    entry.grid().setRow(entry.grid().Rows() - 1);
    entry.grid().setCol(DeptCodeColumn);
    entry.EnterCell();
}

// The package list is read during construction, so the controls have to be created before
// loadLookups runs.
frmListPackage::frmListPackage(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

frmListPackage::~frmListPackage() = default;

void frmListPackage::createControls()
{
    setObjectName(QStringLiteral("frmListPackage"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    lblPSI = new QLabel(QStringLiteral("OPERATING ROOM PACKAGES"), this);
    lblPSI->setObjectName(QStringLiteral("lblPSI"));
    core::makeHeading(lblPSI);
    const char *const infoTexts[] = {"LIST OF PACKAGES", "Description", "Gross", "Code"};
    for (int i = 0; i < 4; ++i) {
        lblInfo[i] = new QLabel(QString::fromLatin1(infoTexts[i]), this);
        lblInfo[i]->setObjectName(QStringLiteral("lblInfo%1").arg(i));
    }
    lstPackages = new QTreeWidget(this);
    lstPackages->setObjectName(QStringLiteral("lstPackages"));
    lstPackages->setRootIsDecorated(false);
    lstPackages->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Total Gross")});
    mshflexPackageItems = new controls::FlexGrid(this);
    mshflexPackageItems->setObjectName(QStringLiteral("mshflexPackageItems"));
    optCheckAll = new QRadioButton(QStringLiteral("Check All"), this);
    optCheckAll->setObjectName(QStringLiteral("optCheckAll"));
    optUncheckAll = new QRadioButton(QStringLiteral("Uncheck All"), this);
    optUncheckAll->setObjectName(QStringLiteral("optUncheckAll"));
    // The indexes matter: cmdOption_Click takes 0 as Close and treats the other as Accept. Accept
    // stays disabled until a package is clicked.
    cmdOption[1] = new QPushButton(QStringLiteral("Accept "), this);
    cmdOption[1]->setEnabled(false);
    cmdOption[0] = new QPushButton(QStringLiteral("Close"), this);
    for (int i = 0; i < 2; ++i) {
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption%1").arg(i));
        cmdOption[i]->setAutoDefault(false);
    }
    const QStyle::StandardPixmap pictures[] = {QStyle::SP_DialogApplyButton, QStyle::SP_DialogCancelButton};
    for (int i = 0; i < 2; ++i) {
        imgLegend[i] = new QToolButton(this);
        imgLegend[i]->setObjectName(QStringLiteral("imgLegend%1").arg(i));
        imgLegend[i]->setIcon(style()->standardIcon(pictures[i]));
        imgLegend[i]->setAutoRaise(true);
    }
    // Comes after the legend buttons are made because the item pictures are taken from their
    // icons.
    mshflexPackageItems->setItemDelegate(new FlagPictureDelegate(*mshflexPackageItems, imgLegend[0]->icon(),
                                                                 imgLegend[1]->icon(), mshflexPackageItems));
    // One specimen dialog is created here and loaded anew for each laboratory item, instead of one
    // being built per item.
    m_specimens = new frmSpecimenEntry(this);
}

void frmListPackage::buildLayout()
{
    auto *left = new QVBoxLayout;
    left->addWidget(lblInfo[0]);
    left->addWidget(lstPackages, 1);
    left->addWidget(new QLabel(QStringLiteral("Guideline:"), this));
    left->addWidget(new QLabel(QStringLiteral("Click on the List of Packages to view the details."), this));
    auto *heading = new QHBoxLayout;
    heading->addWidget(lblInfo[3]);
    heading->addWidget(lblInfo[1], 1);
    heading->addWidget(lblInfo[2]);
    auto *legend = new QHBoxLayout;
    legend->addWidget(new QLabel(QStringLiteral("LEGEND:"), this));
    legend->addWidget(imgLegend[0]);
    legend->addWidget(new QLabel(QStringLiteral("Selected Item"), this));
    legend->addWidget(imgLegend[1]);
    legend->addWidget(new QLabel(QStringLiteral("Un-used Item"), this));
    legend->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(optCheckAll);
    buttons->addWidget(optUncheckAll);
    buttons->addStretch();
    buttons->addWidget(cmdOption[1]);
    buttons->addWidget(cmdOption[0]);
    auto *right = new QVBoxLayout;
    right->addLayout(heading);
    right->addWidget(mshflexPackageItems, 1);
    right->addLayout(legend);
    right->addLayout(buttons);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right, 2);
    QVBoxLayout *inner = core::borderedLayout(this);
    inner->addWidget(lblPSI);
    inner->addLayout(body, 1);
    resize(838, 446); // 12570 x 6690 twips
}

void frmListPackage::connectSignals()
{
    // Packages are added as top-level items, so the index found here leads lstPackages_Click back
    // to the same item.
    connect(lstPackages, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { lstPackages_Click(lstPackages->indexOfTopLevelItem(item)); });
    // Converts the model row to the grid's numbering, in which row 0 is the heading.
    connect(mshflexPackageItems, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &index) { mshflexPackageItems_Click(index.row() + 1); });
    // Uses clicked rather than toggled, so that clearing the button in itemsShown does not call
    // the handler again.
    connect(optCheckAll, &QRadioButton::clicked, this, &frmListPackage::optCheckAll_Click);
    connect(optUncheckAll, &QRadioButton::clicked, this, &frmListPackage::optUncheckAll_Click);
    for (int i = 0; i < 2; ++i)
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    for (QToolButton *image : imgLegend)
        connect(image, &QToolButton::clicked, this, &QDialog::reject);
}

void frmListPackage::loadLookups()
{
    Form_Load();
}

void frmListPackage::Form_Load()
{
    lblInfo[1]->clear();
    lblInfo[2]->clear();
    lstPackages->clear();
    ui::attempt(this, [this] {
        db::ResultSet rows = admPackages(core::connection(), OperatingRoomPackages);
        while (rows.next()) {
            // The stored gross as its number; none is 0.
            const QVariant gross = rows.value(QStringLiteral("TotalGross"));
            // The tree takes ownership of the item through its constructor, so the pointer need
            // not be kept.
            new QTreeWidgetItem(lstPackages, {rows.text(QStringLiteral("Code")), rows.text(QStringLiteral("Description")),
                                              core::PlainNumber(gross.isNull() ? 0 : db::value::number(gross))});
        }
    });
    // When items may not be excluded, both buttons are hidden, in step with
    // mshflexPackageItems_Click, which then ignores clicks.
    const bool excludable = !core::session().SystemSettings.NoPackageItemExclude();
    optCheckAll->setVisible(excludable);
    optUncheckAll->setVisible(excludable);
}

QString frmListPackage::grossText() const
{
    return lblInfo[2]->text();
}

bool frmListPackage::acceptEnabled() const
{
    return cmdOption[1]->isEnabled();
}

// Loads the clicked package and shows its heading. The gross comes last because, when it is
// computed, it is summed from the flags just loaded; otherwise the stored total of the list is
// shown.
void frmListPackage::lstPackages_Click(int index)
{
    QTreeWidgetItem *item = lstPackages->topLevelItem(index);
    if (!item)
        return;
    lblInfo[1]->clear();
    lblInfo[2]->clear();
    // Enabled before loading because LoadPackageContents may turn it off again, for a package
    // without items or with one short of stock.
    cmdOption[1]->setEnabled(true);
    ui::attempt(this, [&] { LoadPackageContents(item->text(0)); });
    // Accept later finds the package through this row, so it has to match the items on display.
    m_currentRow = index;
    lblInfo[3]->setText(item->text(0));
    lblInfo[1]->setText(item->text(1));
    lblInfo[2]->setText(QStringLiteral("Gross: ")
                        + (core::session().SystemSettings.ComputePackageGross() ? core::PlainNumber(SelectedItemsGross())
                                                                                : item->text(2)));
}

// Tells whether an item lacks stock in the session's department. With againstZero an item is short
// when nothing is on hand; without it, when its quantity exceeds the stock. For a quantity of 5
// with 3 on hand, the first test says no and the second yes. A quantity equal to the stock is not
// short.
bool frmListPackage::itemShortOfStock(int row, bool againstZero) const
{
    const controls::FlexGrid &grid = *mshflexPackageItems;
    // Items are not checked at all when the hospital setting is off or when their revenue has no
    // location.
    if (!core::session().HospitalInfo.AllowZeroOnHand || !core::FindRevenueLocation(grid.TextMatrix(row, RevenueCol).trimmed()))
        return false;
    const int onHand = core::GetDrugOnHand(core::session().DeptLocationID, grid.TextMatrix(row, CodeCol));
    return againstZero ? onHand <= 0 : cellNumber(grid.TextMatrix(row, QtyCol)) > onHand;
}

void frmListPackage::sayNoStock(int row)
{
    ui::showMessage(this,
                    QStringLiteral("There is no stock left for ") + mshflexPackageItems->TextMatrix(row, DescriptionCol)
                        + QStringLiteral(". The item will not be included in the request."),
                    Notification, ui::Icon::Critical);
}

// Fills the item grid for one package, then goes through the rows to flag shortages, settle
// specimens and colour what is un-used. A database failure is passed on to the caller.
void frmListPackage::LoadPackageContents(const QString &code)
{
    const core::clsSettings &settings = core::session().SystemSettings;
    controls::FlexGrid &grid = *mshflexPackageItems;
    grid.hide();
    grid.Clear();
    grid.setRows(2);
    // Each bar starts a new column, which makes eleven, matching the eleven widths below.
    grid.setFormatString(QStringLiteral("||Code|Revenue|Description|Qty|Amt|Location||Specimen|DosageID"));
    // A zero width hides a column: the second when a setting stops items from being toggled, the
    // amount when prices are to be hidden.
    const int widths[] = {0, settings.AllowExcludePackageItems() || settings.NoPackageItemExclude() ? 0 : 350,
                          600, 800, 3500, 400, settings.HidePackageItemPrice() ? 0 : 800, 0, 0, 1000, 1000};
    for (int col = 0; col < ItemColumns; ++col)
        grid.setColWidth(col, widths[col]);
    grid.show();
    db::ResultSet rows = admPackageItems(core::connection(), code, OperatingRoomPackages);
    const bool any = rows.rowCount() > 0;
    if (any)
        grid.fill(rows, PictureCol, controls::FlexGrid::Headings::Keep);
    // Without items the grid keeps one blank row, so it is disabled to stop that row from being
    // clicked.
    grid.setEnabled(any);
    cmdOption[1]->setEnabled(any);
    grid.setUpdatesEnabled(false);
    // Makes sure, after filling, that the specimen and dosage columns exist for the writes in the
    // loop.
    grid.setCols(ItemColumns);
    bool shortItem = false;
    const bool specimens = core::session().HospitalInfo.IsAllowOPDShowLabSpecimen;
    for (int row = 1; any && row < grid.Rows(); ++row) {
        // Compares the full package quantity with the stock. A short item stays in the list but is
        // marked un-used, and shortItem remembers it for the end.
        if (itemShortOfStock(row, false)) {
            sayNoStock(row);
            grid.setTextMatrix(row, FlagCol, Unused);
            shortItem = true;
        }
        if (specimens && grid.TextMatrix(row, RevenueCol) == u"LB") {
            m_specimens->setItemID(grid.TextMatrix(row, CodeCol));
            m_specimens->LoadData();
            // The user is asked when there is more than one specimen to choose from; the selected
            // id is read after the dialog closes, so that the choice counts for this row.
            if (m_specimens->Morethan1())
                ui::execModal(*m_specimens);
            grid.setTextMatrix(row, SpecimenCol, SelectedSpecimenID());
            grid.setTextMatrix(row, DosageCol, core::GetLabSectionID(grid.TextMatrix(row, CodeCol)));
        }
        // Covers both rows that arrived as un-used and those just marked for lack of stock.
        if (flagOf(grid, row) == Unused)
            colourRow(row, Red);
    }
    grid.setUpdatesEnabled(true);
    // Under this setting a single short item blocks the whole package. Toggling items does not
    // enable Accept again; that takes another click on the package list.
    if (settings.DontAllowINCPackage())
        cmdOption[1]->setEnabled(!shortItem);
}

void frmListPackage::colourRow(int row, const QColor &color)
{
    for (int col = PictureCol; col < mshflexPackageItems->Cols(); ++col)
        mshflexPackageItems->setCellForeColor(row, col, color);
}

// Flips one item between taken and un-used, and refreshes the gross where it is computed from the
// selection. An empty flag counts as not taken, so its first click takes the item.
void frmListPackage::mshflexPackageItems_Click(int row)
{
    const core::clsSettings &settings = core::session().SystemSettings;
    controls::FlexGrid &grid = *mshflexPackageItems;
    // Clicks do nothing when a setting fixes the selection, on the heading row, past the last row,
    // or while the grid holds no items.
    if (settings.AllowExcludePackageItems() || settings.NoPackageItemExclude() || row < 1 || row >= grid.Rows()
        || !grid.isEnabled())
        return;
    grid.setCol(PictureCol);
    try {
        if (itemShortOfStock(row, false)) {
            sayNoStock(row);
            // Setting the flag to taken makes the toggle below end at un-used, so a short item
            // cannot be selected. With a quantity of 2 and 1 on hand, a flag of "2" becomes "1"
            // here and "2" again below.
            grid.setTextMatrix(row, FlagCol, Taken);
        }
    } catch (const std::exception &) {
        // The stock is not known: the click toggles as it would.
    }
    const bool take = flagOf(grid, row) != Taken;
    grid.setTextMatrix(row, FlagCol, take ? Taken : Unused);
    colourRow(row, take ? QApplication::palette().color(QPalette::WindowText) : Red);
    if (settings.ComputePackageGross())
        showGross();
}

// Guards the two check buttons: true when the first item row has a code. Otherwise it asks for a
// package and releases the clicked button.
bool frmListPackage::itemsShown(QRadioButton *option)
{
    if (mshflexPackageItems->Cols() > 2 && mshflexPackageItems->isEnabled() && mshflexPackageItems->Rows() > 1
        && !mshflexPackageItems->TextMatrix(1, CodeCol).isEmpty())
        return true;
    ui::showMessage(this, QStringLiteral("Please select package from the left pane."), Notification, ui::Icon::Information);
    // An auto-exclusive radio button that is checked cannot be unchecked by itself, so exclusivity
    // is lifted for the moment of clearing it.
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
    return false;
}

void frmListPackage::showGross()
{
    lblInfo[2]->setText(QStringLiteral("Gross: ") + core::PlainNumber(SelectedItemsGross()));
}

// Takes each item that has stock and marks the rest un-used, with one message per item left out.
void frmListPackage::optCheckAll_Click()
{
    ui::attempt(this, [this] {
        if (!itemsShown(optCheckAll))
            return;
        controls::FlexGrid &grid = *mshflexPackageItems;
        for (int row = 1; row < grid.Rows(); ++row) {
            // Tests against zero here, so an item with 3 on hand for a quantity of 5 is taken,
            // whereas loading the package or clicking that item would leave it un-used.
            const bool shortItem = itemShortOfStock(row, true);
            if (shortItem)
                sayNoStock(row);
            grid.setTextMatrix(row, FlagCol, shortItem ? Unused : Taken);
            colourRow(row, shortItem ? Red : QColor(Qt::black));
        }
        if (core::session().SystemSettings.ComputePackageGross())
            showGross();
    });
}

void frmListPackage::optUncheckAll_Click()
{
    ui::attempt(this, [this] {
        if (!itemsShown(optUncheckAll))
            return;
        controls::FlexGrid &grid = *mshflexPackageItems;
        for (int row = 1; row < grid.Rows(); ++row) {
            grid.setTextMatrix(row, FlagCol, Unused);
            colourRow(row, Red);
        }
        // With no item taken the sum is known, so the text is written directly.
        if (core::session().SystemSettings.ComputePackageGross())
            lblInfo[2]->setText(QStringLiteral("Gross: 0.00"));
    });
}

// Adds up the Amt column of the taken items. Amt already covers the full quantity, so it is not
// multiplied. An amount that does not parse as a number adds nothing: taken items of 100 and "n/a"
// give 100.
double frmListPackage::SelectedItemsGross() const
{
    double total = 0;
    for (int row = 1; row < mshflexPackageItems->Rows(); ++row)
        if (mshflexPackageItems->TextMatrix(row, FlagCol) == Taken)
            if (const auto amount = strictNumber(mshflexPackageItems->TextMatrix(row, AmountCol)))
                total += *amount;
    return total;
}

// An item whose flag is empty is not taken: it is neither counted here nor copied.
bool frmListPackage::AllItemsExcluded() const
{
    for (int row = 1; row < mshflexPackageItems->Rows(); ++row)
        if (flagOf(*mshflexPackageItems, row) == Taken)
            return false;
    return true;
}

// Looks for a charge line that carries this package code. The code has to arrive trimmed, since
// just the line's side is trimmed here; without a target the answer is false.
bool frmListPackage::IsPackageInCharges(const QString &code) const
{
    for (int row = 1; m_source && row < m_source->Rows(); ++row)
        if (m_source->line(row).PackageID.trimmed() == code)
            return true;
    return false;
}

void frmListPackage::cmdOption_Click(int index)
{
    if (index == 0)
        reject();
    else
        ui::attempt(this, [this] { Accept(); });
}

// Copies the taken items into the charges. The refusals all come before the first write, so a
// refused package leaves the charge lines as they were and the dialog open.
void frmListPackage::Accept()
{
    QTreeWidgetItem *package = lstPackages->topLevelItem(m_currentRow);
    if (!m_source || !package)
        return;
    const bool dontMix = core::session().SystemSettings.DontMixPackages();
    // The first charge line stands for the whole slip in the mixing rules; a target with just its
    // heading row gives an empty line, which passes them.
    const ChargeLine first = m_source->Rows() > 1 ? m_source->line(1) : ChargeLine();
    const QString code = package->text(0).trimmed();
    const auto refuse = [this](const QString &text, ui::Icon icon) { ui::showMessage(this, text, Notification, icon); };
    if (AllItemsExcluded())
        return refuse(QStringLiteral("Please select package items."), ui::Icon::Critical);
    // A first line with a department but no package is an ordinary charge, which a package may not
    // join under this setting.
    if (dontMix && first.PackageID.trimmed().isEmpty() && !first.DeptCode.trimmed().isEmpty())
        return refuse(QStringLiteral("Please don't mix non-package and package items."), ui::Icon::Information);
    // Comes before the rule against a second package, so adding the same package twice gets the
    // more exact message.
    if (IsPackageInCharges(code))
        return refuse(QStringLiteral("Package was previously added to the list of charges."), ui::Icon::Information);
    if (dontMix && !first.PackageID.trimmed().isEmpty())
        return refuse(QStringLiteral("Please don't mix two or more packages in a single chargeslip."), ui::Icon::Information);
    const controls::FlexGrid &grid = *mshflexPackageItems;
    // Taken items need a quantity that is a number other than zero, because the copying loop
    // divides by it without a further test. Un-used items may have whatever quantity they like.
    for (int row = 1; row < grid.Rows(); ++row) {
        const std::optional<double> quantity = strictNumber(grid.TextMatrix(row, QtyCol));
        if (flagOf(grid, row) == Taken && (!quantity || *quantity == 0))
            return refuse(QStringLiteral("Package item ") + grid.TextMatrix(row, DescriptionCol).trimmed()
                              + QStringLiteral(" has no valid quantity."),
                          ui::Icon::Information);
    }
    for (int row = 1; row < grid.Rows(); ++row) {
        if (flagOf(grid, row) != Taken)
            continue;
        // The first item goes to row 1 while that row is empty, later ones to the last row.
        // Starting with two rows, item one fills row 1 and a third row is added; item two then
        // fills row 2.
        const int target = m_source->line(1).DeptCode.trimmed().isEmpty() ? 1 : m_source->Rows() - 1;
        // The grid holds the amount for the full quantity, so the unit price is derived: an amount
        // of 300 for a quantity of 3 gives 100.
        const QString unitPrice = core::PlainNumber(cellNumber(grid.TextMatrix(row, AmountCol))
                                                    / *strictNumber(grid.TextMatrix(row, QtyCol)));
        // Starts from the line already in the target row, so fields not assigned below keep their
        // values.
        ChargeLine line = m_source->line(target);
        // Rows counts the heading, so with two rows the first item is numbered 1.
        line.RowNo = QString::number(m_source->Rows() - 1);
        line.DeptCode = grid.TextMatrix(row, RevenueCol).trimmed();
        line.ItemCode = grid.TextMatrix(row, CodeCol).trimmed();
        line.Description = grid.TextMatrix(row, DescriptionCol).trimmed();
        line.Quantity = grid.TextMatrix(row, QtyCol).trimmed();
        line.UnitPrice = unitPrice;
        line.Amount = grid.TextMatrix(row, AmountCol).trimmed();
        line.LocationID = grid.TextMatrix(row, LocationCol).trimmed();
        // The fields cleared here and below do not apply to a package item, and what the row held
        // before must not carry over.
        line.ARCode.clear();
        line.ORSection.clear();
        line.BasePrice = unitPrice;
        line.IsPSIOxygen.clear();
        line.InitialReading.clear();
        line.LastReading.clear();
        line.Tank.clear();
        // Ties the line to its package; IsPackageInCharges looks for this value when the package
        // is chosen again.
        line.PackageID = code;
        line.DosageID = grid.TextMatrix(row, DosageCol).trimmed();
        m_source->setLine(target, line);
        // Keeps a free row at the end, which the next item or the next manual entry uses.
        m_source->addRow();
    }
    accept();
}

} // namespace charges
