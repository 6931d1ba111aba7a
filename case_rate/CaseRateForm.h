#pragma once

// What the case-rate order's files share: its colours, its measure, and the checklist's marks.

#include <QColor>
#include <QPalette>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace case_rate::order_form {

inline const QString Notification = QStringLiteral("Notification");
inline const QColor LightGrey(0xE0, 0xE0, 0xE0);
inline constexpr int Twips = 15; // twips per pixel at the workstation's 96 dots per inch

inline void setBackground(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}

// The three checklist pictures, in the order of the image list: empty box, green check, red cross.
enum class Mark { Unchecked, Checked, Crossed };
QPixmap markPicture(Mark mark);

} // namespace case_rate::order_form
