#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace components {

struct PickListColumn
{
    QString heading;
    int width = 100;
};

// The components' searchable pick window: every change of the search text reads the list again; a
// double-click, Enter or OK picks the current row, whose first column is the code given back.
class frmPickList : public QDialog
{
    Q_OBJECT

public:
    // Rows for a search text, each with one text per column; a failure is reported by the window.
    using Loader = std::function<QList<QStringList>(const QString &searchText)>;

    frmPickList(const QString &title, const QList<PickListColumn> &columns, Loader loader, QWidget *parent = nullptr);

    // Sets the search text and reads the list for it.
    void setSearchText(const QString &text);
    QString searchText() const;
    int rowCount() const;
    // Makes `row` the current row; false outside the list.
    bool selectRow(int row);
    // Makes the row with this code current; false when the list has none.
    bool selectCode(const QString &code);
    // The code of the row picked; empty unless the window was closed with a pick.
    QString chosenCode() const { return m_chosen.value(0); }
    // Every column's text of the row picked; empty unless the window was closed with a pick.
    QStringList chosenRow() const { return m_chosen; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void txtSearch_TextChanged(const QString &text);
    void lvwList_ItemActivated(QTreeWidgetItem *item);
    void cmdOK_Click();

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    void reload();

    QString m_title;
    QList<PickListColumn> m_columns;
    Loader m_loader;
    QStringList m_chosen;

    QLineEdit *txtSearch = nullptr;
    QTreeWidget *lvwList = nullptr;
    QLabel *lblCount = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};

} // namespace components
