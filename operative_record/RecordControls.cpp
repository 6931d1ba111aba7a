/*
 * Builds the record screens' Qt controls and gives one way to read and write their contents. Each
 * single-control builder creates its widget under the given parent, which owns it, and sets its
 * object name. The text functions choose by the widget's actual class, so a caller can handle
 * fields, labels and combos alike. The option functions work by position in a list, and a caller
 * must keep that order the same when it selects and when it reads back.
 */
#include "RecordControls.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimeEdit>

namespace operative_record {

QString indexed(const char *name, int i)
{
    return QLatin1String(name) + QString::number(i);
}

QLineEdit *lineField(QWidget *parent, const QString &name, bool readOnly)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(readOnly);
    return field;
}

QPlainTextEdit *textField(QWidget *parent, const QString &name, bool readOnly)
{
    auto *field = new QPlainTextEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(readOnly);
    field->setTabChangesFocus(true);
    return field;
}

QGroupBox *groupBox(QWidget *parent, const QString &name, const QString &title)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(name);
    return box;
}

QLabel *caption(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLabel *nameLabel(QWidget *parent, const QString &name)
{
    QLabel *label = caption(parent, name, QString());
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // The label starts without text, so the minimum width keeps the empty panel visible in a
    // layout.
    label->setMinimumWidth(60);
    return label;
}

NameLabels nameLabels(QWidget *parent)
{
    NameLabels labels{};
    for (int i = 0; i < int(labels.size()); ++i)
        labels[i] = nameLabel(parent, indexed("lblInfo", i));
    return labels;
}

QTimeEdit *timePicker(QWidget *parent, const QString &name)
{
    auto *picker = new QTimeEdit(parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    picker->setTime(QTime(0, 0));
    return picker;
}

QRadioButton *option(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(name);
    return button;
}

QButtonGroup *optionGroup(QWidget *parent, std::initializer_list<QRadioButton *> options)
{
    // The parent owns the group, and the group does not own its buttons. A new QButtonGroup is
    // exclusive by default, which is what makes the options choose one another out.
    auto *group = new QButtonGroup(parent);
    for (QRadioButton *b : options)
        group->addButton(b);
    return group;
}

void selectOption(const QList<QRadioButton *> &options, int index)
{
    for (qsizetype i = 0; i < options.size(); ++i) {
        QRadioButton *option = options[i];
        QButtonGroup *group = option->group();
        const bool exclusive = group && group->exclusive();
        // An exclusive group refuses to uncheck its chosen button, so index -1 would leave the old
        // choice standing. Exclusivity is lifted around each change and then put back as it was.
        // With index 1 of three options, the first is unchecked, the second checked and the third
        // unchecked.
        if (group)
            group->setExclusive(false);
        option->setChecked(i == index);
        if (group)
            group->setExclusive(exclusive);
    }
}

int chosenOption(const QList<QRadioButton *> &options)
{
    // The first checked button wins if the list holds buttons that do not exclude one another.
    for (qsizetype i = 0; i < options.size(); ++i)
        if (options[i]->isChecked())
            return int(i);
    return -1;
}

QString fieldText(const QWidget *field)
{
    // A cast of a null pointer gives null, so a null field falls through to the empty text, as
    // does a widget of another class.
    if (auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(field))
        return plain->toPlainText();
    if (auto *label = qobject_cast<const QLabel *>(field))
        return label->text();
    if (auto *combo = qobject_cast<const QComboBox *>(field))
        return combo->currentText();
    return {};
}

void setFieldText(QWidget *field, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->setText(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        plain->setPlainText(text);
    else if (auto *label = qobject_cast<QLabel *>(field))
        label->setText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(field))
        combo->setEditText(text);
}

bool isBlank(const QLineEdit *field)
{
    return field->text().trimmed().isEmpty();
}

QString personName(const QString &lastName, const QString &firstName)
{
    // The separator is added even when both names are empty, so the result is then ", " and not an
    // empty text.
    return lastName.trimmed() + QStringLiteral(", ") + firstName.trimmed();
}

} // namespace operative_record
