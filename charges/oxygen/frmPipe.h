#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace charges {

// "PIPE IN": switches the piped oxygen supply of an admission on (with a charge-slip number) and off,
// charged at the item's hourly rate for every hour boundary in between. The opener sets the admission
// and hospital numbers of its Post Charges screen and the item's code and description.
class frmPipe : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)
    Q_PROPERTY(QString Code READ Code WRITE setCode)
    Q_PROPERTY(QString Description READ Description WRITE setDescription)
    Q_PROPERTY(int SelectedRow READ SelectedRow WRITE setSelectedRow)
    Q_PROPERTY(QObject *Grid READ Grid WRITE setGrid)

public:
    explicit frmPipe(QWidget *parent = nullptr);

    QString IdNum() const { return m_idNum; }
    void setIdNum(const QString &idNum) { m_idNum = idNum; }
    QString HospNum() const { return m_hospNum; }
    void setHospNum(const QString &hospNum) { m_hospNum = hospNum; }
    QString Code() const { return m_code; }
    void setCode(const QString &code) { m_code = code; }
    QString Description() const { return m_description; }
    void setDescription(const QString &description) { m_description = description; }
    // Held for an opener, as the tank reading holds them; the screen does not use them.
    int SelectedRow() const { return m_selectedRow; }
    void setSelectedRow(int row) { m_selectedRow = row; }
    QObject *Grid() const { return m_grid; }
    void setGrid(QObject *grid) { m_grid = grid; }

public Q_SLOTS:
    // Shows the rate and the state of the admission's supply; runs when the screen is first shown.
    void Form_Load();
    void lblSave_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    bool record(const QString &flag);

    QLabel *lblPSI = nullptr;
    QToolButton *imgLegend = nullptr;
    QLabel *lblCode = nullptr;
    QLabel *lblDescription = nullptr;
    QLineEdit *txtTank = nullptr;
    QLineEdit *txtStart = nullptr;
    QLineEdit *txtEnd = nullptr;
    QLabel *lblConsumed = nullptr;
    std::array<QRadioButton *, 2> Option1{};
    QToolButton *lblSave = nullptr;
    QToolButton *lblExit0 = nullptr;

    QString m_idNum;
    QString m_hospNum;
    QString m_code;
    QString m_description;
    int m_selectedRow = 0;
    QObject *m_grid = nullptr;
    bool m_loaded = false;
};

} // namespace charges
