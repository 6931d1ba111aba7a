#include "OrderFields.h"

#include "KeyFilter.h"

#include <QLocale>
#include <QPlainTextEdit>

namespace discharge {

QString panelDate(const QDateTime &when)
{
    return when.isValid() ? QLocale::c().toString(when, QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : QString();
}

QPlainTextEdit *orderTextBox(QWidget *parent, const char *name)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    ui::KeyFilter::install(box, ui::KeyOption::NoApostrophe | ui::KeyOption::UpperCase);
    return box;
}

} // namespace discharge
