#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace controls {
class FlexGrid;
}

namespace charges {

// The specimen chosen last in the picker; empty: none.
QString &SelectedSpecimenID();

// "Specimen Entry": the specimen of a laboratory exam that comes with a package. The caller sets the
// exam, runs LoadData and shows the picker only when the exam has more than one specimen; the choice
// is in SelectedSpecimenID either way. "&Enter" is the only way out.
class frmSpecimenEntry : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString ItemID READ ItemID WRITE setItemID)

public:
    explicit frmSpecimenEntry(QWidget *parent = nullptr);

    QString ItemID() const { return m_itemId; }
    void setItemID(const QString &itemId) { m_itemId = itemId; }
    bool Morethan1() const { return m_moreThanOne; }
    // Nothing sets it; kept for the callers that ask.
    QString SpecimenID() const { return {}; }

    // The exam's specimens: one is taken at once, several are listed with none chosen. A failed read
    // shows the error box and leaves no specimen.
    void LoadData();

public Q_SLOTS:
    void grdSpecimen_DblClick(int row);
    void txtSpecimen_Change();
    void cmdSearch_Click();
    void cmdEnter_Click();

protected:
    void reject() override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    void showListAgain();

    QLabel *lblTitle = nullptr;
    QLineEdit *txtSpecimen = nullptr;
    QPushButton *cmdSearch = nullptr;
    controls::FlexGrid *grdSpecimen = nullptr;
    QPushButton *cmdEnter = nullptr;

    QString m_itemId;
    bool m_moreThanOne = false;
};

} // namespace charges
