#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace controls {
class FlexGrid;
}

namespace case_rate {

// "Entry for ICD Description" of a procedure: the final RVS description beside the catalogue's.
// Accepted with a text; Cancel leaves canceled() set.
class frmSpecificProcedure : public QDialog
{
    Q_OBJECT

public:
    explicit frmSpecificProcedure(QWidget *parent = nullptr);

    void setRVS(const QString &code);
    void setOriginalProcedure(const QString &text);
    void setProcedure(const QString &text);
    QString procedure() const;
    bool canceled() const { return m_canceled; }

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void cmdOk_Click();

    bool m_canceled = false;
    QLineEdit *txtRVS = nullptr;
    QLineEdit *txtOriginalProcedure = nullptr;
    QLineEdit *txtProcedure = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;
};

// Writes an accepted final RVS description into its row: column 4 where the hospital keeps it apart,
// else column 3.
void writeFinalProcedure(controls::FlexGrid &grid, int row, const QString &text, bool zova);

} // namespace case_rate
