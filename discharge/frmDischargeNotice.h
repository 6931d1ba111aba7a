#pragma once

#include <QDialog>
#include <QHash>
#include <QIcon>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace discharge {

// "Discharge Notice": the notices billing has not forwarded, each marked cleared or not cleared by the
// operating room. "&Select" leaves the picked admission for the opener, which then shows its clearing.
class frmDischargeNotice : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum)
    Q_PROPERTY(bool Valid READ Valid)

public:
    explicit frmDischargeNotice(QWidget *parent = nullptr);

    // The picked row's admission number and whether a row was picked; also left in the session, where
    // the opener reads them once the window has closed.
    QString IdNum() const { return m_idNum; }
    bool Valid() const { return m_valid; }

    void Form_Load();
    void cmdSelect_Click();
    void cmdClose_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    void setPicked(const QString &idNum, bool valid);

    QString m_idNum;
    bool m_valid = false;
    bool m_loaded = false;

    QTreeWidget *lvwRequest;
    QPushButton *cmdSelect;
    QPushButton *cmdClose;
    QLabel *imgClear;
    QLabel *imgOpen;
    QHash<QString, QIcon> imlStatus;
};

// The pictures of the list's two states, under their keys "clear" and "open".
QHash<QString, QIcon> clearingPictures();

} // namespace discharge
