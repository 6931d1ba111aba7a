#pragma once

#include <QDialog>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace charges {

// "OR Revenue - Procedure Tagging": finds an operating-room item through the code search and tags it
// as a procedure (SectionID "PRC") or removes the tag. A save is signed by the transaction user and
// written to the station log.
class frmTagORProcedures : public QDialog
{
    Q_OBJECT

public:
    explicit frmTagORProcedures(QWidget *parent = nullptr);

public Q_SLOTS:
    void cmdSearch_Click();
    void cmdSave_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    // Saves the tag; the number of items changed, or nothing when the save failed.
    std::optional<int> save(const QString &code, const QString &section, const QString &user);

    QLabel *lblHeader = nullptr;
    QLineEdit *txtCode = nullptr;
    QLineEdit *txtDesc = nullptr;
    QToolButton *cmdSearch = nullptr;
    QCheckBox *chkProcedure = nullptr;
    QToolButton *cmdSave = nullptr;
};

} // namespace charges
