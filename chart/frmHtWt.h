#pragma once

#include "ward_queries.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

namespace chart {

// "Height and Weight Entry": the admission's height (txtHeight 1, cm) and weight (txtHeight 0, kg).
// setEntry() hands in the admission number and the values the chart shows; after an accepted close
// entry() holds the values saved.
class frmHtWt : public QDialog
{
    Q_OBJECT

public:
    explicit frmHtWt(QWidget *parent = nullptr);

    void setEntry(const HeightWeight &entry);
    HeightWeight entry() const { return m_entry; }

    // The message for values that cannot be saved; empty when both are fine.
    static QString invalidEntryMessage(const QString &height, const QString &weight);

private Q_SLOTS:
    void cmdOption_Click(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    void save();

    std::array<QLineEdit *, 2> txtHeight{};
    std::array<QPushButton *, 2> cmdOption{};
    HeightWeight m_entry;
};

} // namespace chart
