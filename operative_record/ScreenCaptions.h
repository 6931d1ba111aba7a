#pragma once

#include <QColor>

class QWidget;

namespace operative_record {

// The record screens mark required entries by the colour of their captions: a label's text, or a
// group's title alone (its fields keep their own colours).
void setCaptionColour(QWidget *caption, const QColor &colour);
QColor captionColour(const QWidget *caption);

} // namespace operative_record
