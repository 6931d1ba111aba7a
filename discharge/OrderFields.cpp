/*
 * Builds the widgets and date text shared by the discharge-order windows. Each widget is created
 * under the given parent, which owns it through Qt's object tree, so callers keep plain pointers
 * and delete nothing.
 */
#include "OrderFields.h"

#include "KeyFilter.h"

#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QStatusBar>

namespace discharge {

QString panelDate(const QDateTime &when)
{
    // With AP in the format, hh counts in twelve hours: 14:07:09 reads "02:07:09 PM". The C locale
    // keeps this text the same whatever the user's regional settings.
    return when.isValid() ? QLocale::c().toString(when, QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : QString();
}

QPlainTextEdit *orderTextBox(QWidget *parent, const char *name)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    ui::KeyFilter::install(box, ui::KeyOption::NoApostrophe | ui::KeyOption::UpperCase);
    return box;
}

QStatusBar *orderStatusBar(QWidget *parent, std::array<QLabel *, 6> &panels)
{
    auto *statusBar = new QStatusBar(parent);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setSizeGripEnabled(false);
    const QStringList captions{QStringLiteral("USERID"), {}, QStringLiteral("BILLING DATE"), {}, QStringLiteral("NOTICE DATE"), {}};
    for (int i = 0; i < 6; ++i) {
        panels[i] = new QLabel(captions[i], statusBar);
        panels[i]->setObjectName(QStringLiteral("StatusBar1_%1").arg(i + 1));
        // Odd indexes hold values and share the spare width equally; captions keep their natural
        // width.
        statusBar->addWidget(panels[i], i % 2 ? 1 : 0);
    }
    return statusBar;
}

} // namespace discharge
