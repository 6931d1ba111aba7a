#pragma once

#include <QDialog>
#include <array>

class QAction;
class QLabel;
class QMenu;
class QModelIndex;

namespace controls {
class FlexGrid;
}

namespace assessments {

// The cash credit memo of one official receipt: its items with their memo status, the items the user
// selects saved under one new advice number whose slip then prints, and a pending memo's slip again.
class frmCashCM : public QDialog
{
    Q_OBJECT

public:
    explicit frmCashCM(QWidget *parent = nullptr);

    void setIdNum(const QString &idNum) { m_idNum = idNum; }
    void setPatient(const QString &patient) { m_patient = patient; }
    void setORNumber(const QString &orNumber) { m_orNumber = orNumber; }

    // The items as the database has them now; no line selected.
    void LoadCreditMemoItems();
    // The number of the picture a line's status shows (1 to 6), and its text colour.
    static int statusPicture(const QString &status, bool selected);
    static QColor statusColour(const QString &status, bool selected);
    // The picture of that number, drawn here.
    static QPixmap picture(int number);

    void mshFlexCashCM_Click(int row);
    void mnuReprintCM_Click();
    void lblExit_Click(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    void recolour();
    void setButtonPictures(int highlighted);
    void savePrint();
    void printSlip(const QString &adviceNumber);

    controls::FlexGrid *mshFlexCashCM = nullptr;
    std::array<QLabel *, 2> lblPatient{};
    std::array<QLabel *, 2> lblExit{};
    std::array<QLabel *, 2> imgOption{};
    QMenu *mnuReprint = nullptr;
    QAction *mnuReprintCM = nullptr;

    QString m_idNum;
    QString m_patient;
    QString m_orNumber;
};

} // namespace assessments
