#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QToolButton;

namespace controls {
class FlexGrid;
}

namespace charges {

// The oxygen columns of a charge line as the tank reading takes and gives them: the item, and the
// oxygen flag, readings and tank (the columns 11 to 14 of every charge-entry grid).
struct PSIReadingLine
{
    QString Code;
    QString Description;
    QString IsPSIOxygen;
    QString InitialReading;
    QString LastReading;
    QString Tank;

    static PSIReadingLine fromRow(const controls::FlexGrid &grid, int row);
    // Writes the flag, readings and tank back into the row.
    void toRow(controls::FlexGrid &grid, int row) const;
    // Sets the oxygen flag ("1" a tank reading to come, "0" none) and empties the readings and the tank.
    void clearReadings(const QString &isPSIOxygen);
};

// "OXYGEN PSI READING": turns an oxygen tank's pressure readings into the quantity of a charge line. The
// opener hands the line in with setLine(), shows the dialog modally and takes line() and OxygenConsumed()
// when it closes. Save gives the readings, the tank and the whole PSI consumed; every other way out
// (Close, the heading's image, Esc) gives the line as no tank reading and a consumption of 0.
class frmPSIReading : public QDialog
{
    Q_OBJECT

public:
    explicit frmPSIReading(QWidget *parent = nullptr);

    void setLine(const PSIReadingLine &line);
    PSIReadingLine line() const { return m_line; }
    qint32 OxygenConsumed() const { return m_oxygenConsumed; }

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    void lblExit_Click(int index);
    void imgLegend_Click();
    void LoadTankReading();
    void txtInitialReading_Enter();
    void txtLastReading_Enter();
    bool ValidateInitialReading();
    bool ValidateLastReading();
    void openReadings(bool open);
    void closeWithoutReading();

    QLabel *lblPSI = nullptr;
    QToolButton *imgLegend = nullptr;
    QLabel *lblCode = nullptr;
    QLabel *lblDescription = nullptr;
    QLineEdit *txtTank = nullptr;
    QLineEdit *txtInitialReading = nullptr;
    QLineEdit *txtLastReading = nullptr;
    QLabel *lblConsumed = nullptr;
    std::array<QToolButton *, 2> lblExit{};

    PSIReadingLine m_line;
    qint32 m_oxygenConsumed = 0;
};

} // namespace charges
