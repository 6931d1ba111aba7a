#pragma once

#include <QDialog>
#include <QHash>
#include <array>

class QLabel;
class QPushButton;
class QToolButton;

namespace controls {
class FlexGrid;
}

namespace charges {

// "LIST OF PACKAGES CHARGED": the packages charged to the admission of the opener's Post Charges
// screen and, for a chosen package, its items, each of which a click marks taken ("1") or un-used
// ("2"). The screen reads and marks; it records nothing.
class frmCancelPackage : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)

public:
    // The pictures of a mark: none, the selected item's, the un-used item's.
    enum class Picture { None, Selected, Unused };

    explicit frmCancelPackage(QWidget *parent = nullptr);

    QString IdNum() const { return m_idNum; }
    void setIdNum(const QString &idNum) { m_idNum = idNum; }

    Picture itemPicture(int row) const { return m_pictures.value(row, Picture::None); }
    int chosenPackageRow() const { return m_packageRow; }

public Q_SLOTS:
    // Lists the admission's packages; runs when the screen is first shown.
    void Form_Load();
    void mshflexPackage_Click();
    void mshflexPackageItems_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    void LoadPackageItems(const QString &code, const QString &slip);
    void setItemsEnabled(bool on);
    void clearHeading();
    int markColumn() const;

    QLabel *lblHeading = nullptr;
    QLabel *lblPackageDescription = nullptr;
    QLabel *lblPackageCode = nullptr;
    QLabel *lblGross = nullptr;
    QLabel *lblListCaption = nullptr;
    controls::FlexGrid *mshflexPackage = nullptr;
    controls::FlexGrid *mshflexPackageItems = nullptr;
    std::array<QToolButton *, 3> imgLegend{};
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdExit = nullptr;

    QString m_idNum;
    int m_packageRow = 0;
    int m_itemRow = 0;
    QHash<int, Picture> m_pictures;
    bool m_loaded = false;
};

} // namespace charges
