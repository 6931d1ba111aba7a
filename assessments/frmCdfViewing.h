#pragma once

#include "CdfSummary.h"

#include <QDialog>
#include <QLocale>
#include <array>

class QLineEdit;
class QPushButton;

namespace assessments {

// A figure as the window shows it: two decimals, thousands grouped, a negative one in parentheses,
// the separators of `locale`.
QString cdfFigureText(double value, const QLocale &locale);

// "CDF": the hospital bill of an admission beside the patient's CDF, as its host last computed them.
// The host opens it with the admission's numbers.
class frmCdfViewing : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString IdNum WRITE setIdNum)
    Q_PROPERTY(QString HospNum WRITE setHospNum)

public:
    explicit frmCdfViewing(QWidget *parent = nullptr);

    void setIdNum(const QString &idNum) { m_idNum = idNum; }
    void setHospNum(const QString &hospNum) { m_hospNum = hospNum; }

    // The five boxes from the admission's figures (computed now when its host has none kept).
    void Form_Load();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::array<QLineEdit *, 5> m_boxes{};
    QString m_idNum;
    QString m_hospNum;
    bool m_loaded = false;
};

// A host's load: for client ZOVA the admission's figures computed and "CDF" shown and enabled when a
// CDF with a balance stands; a failure says so in the error box and leaves the button hidden, the host
// open. For every other client, and without an admission, the button stays hidden and disabled.
void LoadCdfButton(QWidget &host, QPushButton &cmdCDF, const QString &idNum, const QString &hospNum);
// A host's "CDF": the window for the admission, modally.
void ShowCdfWindow(QWidget &host, const QString &idNum, const QString &hospNum);

} // namespace assessments
