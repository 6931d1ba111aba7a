/*
 * Shows an admission's hospital bill and CDF as five read-only figures, and gives host screens the
 * functions behind the button that opens them. LoadCdfButton decides whether a host's button
 * shows, ShowCdfWindow opens the dialog through the screen registry with both numbers, and the
 * first showing loads the figures. A summary already stored for the admission is preferred; it is
 * computed only when there is none.
 */
#include "frmCdfViewing.h"

#include "ClientCodes.h"
#include "ErrorBox.h"
#include "ScreenRegistry.h"
#include "Session.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace assessments {

QString cdfFigureText(double value, const QLocale &shown)
{
    QLocale locale = shown;
    // Default options bring back the thousands grouping if the given locale leaves it out. With
    // English separators -1234.5 becomes (1,234.50), and zero stays 0.00 without parentheses.
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    const QString text = locale.toString(std::fabs(value), 'f', 2);
    return value < 0 ? u'(' + text + u')' : text;
}

frmCdfViewing::frmCdfViewing(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCdfViewing"));
    setWindowTitle(QStringLiteral("CDF"));
    auto *heading = new QLabel(QStringLiteral("CDF Details"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    heading->setAlignment(Qt::AlignCenter);
    auto *figures = new QFormLayout;
    // The names, the labels and the values in Form_Load are matched to m_boxes by position, so a
    // figure added or moved must change in all of them.
    const char *const names[] = {"txtHospBill", "txtTotalCDF", "txtPaidCDF", "txtCDFBalance", "txtNetHospBill"};
    const char *const labels[] = {"Hospital Bill :", "Total CDF :", "Utilized CDF :", "CDF Balance :", "Net Hospital Bill After CDF :"};
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        m_boxes[i] = new QLineEdit(this);
        m_boxes[i]->setObjectName(QString::fromLatin1(names[i]));
        m_boxes[i]->setReadOnly(true);
        m_boxes[i]->setAlignment(Qt::AlignRight);
        figures->addRow(QString::fromLatin1(labels[i]), m_boxes[i]);
    }
    auto *cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    auto *main = new QVBoxLayout(this);
    main->addWidget(heading);
    main->addLayout(figures);
    main->addWidget(cmdClose, 0, Qt::AlignRight);
}

void frmCdfViewing::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once, but the figures load once. The load waits for the
    // showing because the numbers are set after construction, and the flag is set first, so a
    // failed load is not repeated.
    if (!m_loaded) {
        m_loaded = true;
        ui::attempt(this, [this] { Form_Load(); });
    }
}

void frmCdfViewing::Form_Load()
{
    std::optional<CdfFigures> figures = storedCdfSummary(m_idNum, m_hospNum);
    if (!figures)
        figures = computeCdfSummary(core::connection(), m_idNum, m_hospNum);
    const double values[] = {figures->HospBill, figures->TotalCDF, figures->PaidCDF, figures->CDFBalance, figures->NetHospBill};
    const QLocale system = QLocale::system();
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(cdfFigureText(values[i], system));
}

void LoadCdfButton(QWidget &host, QPushButton &cmdCDF, const QString &idNum, const QString &hospNum)
{
    // Stays false when the client differs, the id is blank or the load fails, so one pair of calls
    // below covers these cases.
    bool shown = false;
    if (core::ClientCodes::IsClient(core::ClientCodes::ZOVA) && !idNum.trimmed().isEmpty())
        ui::attempt(&host, [&] { shown = LoadCDFSummary(idNum, hospNum); });
    cmdCDF.setEnabled(shown);
    cmdCDF.setVisible(shown);
}

void ShowCdfWindow(QWidget &host, const QString &idNum, const QString &hospNum)
{
    ui::attempt(&host, [&] {
        core::screens().open(QStringLiteral("frmCdfViewing"), &host,
                             {{QStringLiteral("IdNum"), idNum}, {QStringLiteral("HospNum"), hospNum}});
    });
}

} // namespace assessments
