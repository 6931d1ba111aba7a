#pragma once

#include "ChargeLine.h"

#include <QDialog>
#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;

namespace controls {
class FlexGrid;
}

namespace charges {

class ChargeEntryGrid;
class frmSpecimenEntry;

// The caller's charge lines as the package list reads and adds to them: rows from 1, the last row
// always the empty one that the next line fills.
class PackageLineTarget
{
public:
    virtual ~PackageLineTarget() = default;
    // Data rows plus the heading row, as a grid counts them.
    virtual int Rows() const = 0;
    virtual ChargeLine line(int row) const = 0;
    virtual void setLine(int row, const ChargeLine &line) = 0;
    virtual void addRow() = 0;
};

// A charge screen's entry grid as a target.
std::unique_ptr<PackageLineTarget> entryGridTarget(ChargeEntryGrid &entry);
// "&View OR Packages" of a charge screen: the package list adds its lines to the entry grid and its
// items to the grid's package items; the lines are marked and the last line's first cell is entered.
void AddPackagesFromList(QWidget *parent, ChargeEntryGrid &entry);

// "OPERATING ROOM PACKAGES": the operating room's packages; for the chosen one its items, which the
// user may leave out, and Accept adds the taken items as charge lines to the caller's lines.
class frmListPackage : public QDialog
{
    Q_OBJECT

public:
    enum ItemColumn { PictureCol = 1, CodeCol, RevenueCol, DescriptionCol, QtyCol, AmountCol, LocationCol, FlagCol,
                      SpecimenCol, DosageCol, ItemColumns };

    explicit frmListPackage(QWidget *parent = nullptr);
    ~frmListPackage() override;

    void setSourceGrid(PackageLineTarget *target) { m_source = target; }
    PackageLineTarget *SourceGrid() const { return m_source; }
    // Kept for the caller; the dialog neither reads nor writes it.
    void setPackageGrid(QList<PackageItemLine> *grid) { m_packageGrid = grid; }
    QList<PackageItemLine> *PackageGrid() const { return m_packageGrid; }

    controls::FlexGrid &itemGrid() const { return *mshflexPackageItems; }
    QTreeWidget &packageList() const { return *lstPackages; }
    QString grossText() const;
    bool acceptEnabled() const;

    double SelectedItemsGross() const;
    bool AllItemsExcluded() const;
    bool IsPackageInCharges(const QString &code) const;

public Q_SLOTS:
    void Form_Load();
    void lstPackages_Click(int index);
    void mshflexPackageItems_Click(int row);
    void optCheckAll_Click();
    void optUncheckAll_Click();
    void cmdOption_Click(int index);

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    void LoadPackageContents(const QString &code);
    bool itemShortOfStock(int row, bool againstZero) const;
    void sayNoStock(int row);
    void colourRow(int row, const QColor &color);
    bool itemsShown(QRadioButton *option);
    void showGross();
    void Accept();

    QLabel *lblPSI = nullptr;
    std::array<QLabel *, 4> lblInfo{};
    QTreeWidget *lstPackages = nullptr;
    controls::FlexGrid *mshflexPackageItems = nullptr;
    QRadioButton *optCheckAll = nullptr;
    QRadioButton *optUncheckAll = nullptr;
    std::array<QPushButton *, 2> cmdOption{};
    std::array<QToolButton *, 2> imgLegend{};
    frmSpecimenEntry *m_specimens = nullptr;

    PackageLineTarget *m_source = nullptr;
    QList<PackageItemLine> *m_packageGrid = nullptr;
    int m_currentRow = -1;
};

} // namespace charges
