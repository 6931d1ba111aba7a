#pragma once

#include "WardRequestContext.h"

#include <QDialog>

class QPushButton;

namespace controls {
class FlexGrid;
}

namespace ward_requests {

// "REQUEST FORM REPRINTING": the admission's requests of one department per save, the items of the save
// clicked, and a duplicate of that save's request form once a user validates.
class frmRequestReprint : public QDialog
{
    Q_OBJECT

public:
    explicit frmRequestReprint(QWidget *parent = nullptr);

    // "PH" pharmacy, "CS" central supply; set before the screen opens.
    void setRevenueID(const QString &revenue) { m_revenue = revenue; }
    // Lays out both lists and loads the saves of the admission.
    void openFor(const WardRequestContext &context);

    void mshPerTransaction_Click();
    void cmdPrint_Click();

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    void layOutTransactions();
    void layOutItems();
    void loadTransactions();

    controls::FlexGrid *mshPerTransaction = nullptr;
    controls::FlexGrid *mshDetailed = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;

    WardRequestContext m_context;
    QString m_revenue;
    // The key of the save whose items the item list shows.
    QString m_shownKey;
};

} // namespace ward_requests
