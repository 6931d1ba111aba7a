#pragma once

#include <QDialog>
#include <array>

class QPlainTextEdit;
class QPushButton;

namespace chart {

// "Precautions Entry": the precautions of the admission's history row, shown locked; "Edit" unlocks
// them and becomes "Save", which stores the whole text under a validated transaction user.
class frmPrecautions : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)

public:
    explicit frmPrecautions(QWidget *parent = nullptr);

    QString IdNum() const { return m_idNum; }
    // The admission whose precautions are shown; reads them at once.
    void setIdNum(const QString &idNum);

private Q_SLOTS:
    void cmdBtn_Click(int index);

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    void save();

    QPlainTextEdit *txtPrecautions = nullptr;
    std::array<QPushButton *, 2> cmdBtn{};
    QString m_idNum;
};

} // namespace chart
