/*
 * Colours a caption and reads the colour back. A group box takes a style sheet and keeps the
 * colour in a dynamic property; any other widget takes it through its palette.
 */
#include "ScreenCaptions.h"

#include <QGroupBox>
#include <QVariant>

namespace operative_record {

namespace {
const char *const ColourProperty = "captionColour";
}

void setCaptionColour(QWidget *caption, const QColor &colour)
{
    if (qobject_cast<QGroupBox *>(caption)) {
        // A palette would colour every field inside the group as well.
        caption->setStyleSheet(QStringLiteral("QGroupBox::title { color: %1; }").arg(colour.name()));
        // captionColour reads this property, because it does not parse the style sheet.
        caption->setProperty(ColourProperty, colour);
        return;
    }
    QPalette palette = caption->palette();
    palette.setColor(QPalette::WindowText, colour);
    caption->setPalette(palette);
}

QColor captionColour(const QWidget *caption)
{
    if (qobject_cast<const QGroupBox *>(caption)) {
        const QVariant colour = caption->property(ColourProperty);
        // A group never coloured here has no property and answers with its palette's text colour.
        return colour.isValid() ? colour.value<QColor>() : caption->palette().color(QPalette::WindowText);
    }
    return caption->palette().color(QPalette::WindowText);
}

} // namespace operative_record
