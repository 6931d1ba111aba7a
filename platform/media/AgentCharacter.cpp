/*
 * Shows a small drawn figure on the desktop that moves, speaks and reports clicks. Loading parses
 * a text file into colours, a size and lists of vertical offsets; those drive one drawing routine,
 * used both for painting and for cutting the window's outline. One timer steps through an
 * animation's offsets, while a second timer and the speech engine each can end the balloon. A
 * character must be loaded before showing, playing or speaking has any effect.
 */
#include "AgentCharacter.h"

#include <QBitmap>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <QTextToSpeech>
#include <QTimer>

namespace media {

namespace {

const QString Magic = QStringLiteral("SURGIVANT CHARACTER 1");
// At 80 ms a frame, an animation of ten offsets lasts 800 ms.
constexpr int FrameMs = 80;
// How long the balloon stays where no voice tells when it is done: a reading pace, at least 3 seconds.
int readingMs(const QString &text) { return qMax(3000, 60 * int(text.size())); }

// The reason is dropped when the caller passed no place for it, as Load does.
bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

// Everything is gathered in a local object and returned only after the last check, so a caller
// never sees a half-read character.
std::optional<CharacterFile> CharacterFile::read(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        fail(error, f.errorString());
        return std::nullopt;
    }
    QTextStream in(&f);
    if (in.readLine().trimmed() != Magic) {
        fail(error, QStringLiteral("not a character file"));
        return std::nullopt;
    }
    CharacterFile c;
    // The pointers lead into c, so one table serves both the parsing of colour keys and the check
    // at the end that none is missing.
    QHash<QString, QColor *> colours{{QStringLiteral("robe"), &c.robe},
                                     {QStringLiteral("hat"), &c.hat},
                                     {QStringLiteral("beard"), &c.beard},
                                     {QStringLiteral("skin"), &c.skin},
                                     {QStringLiteral("stars"), &c.stars}};
    int lineNo = 1;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        ++lineNo;
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        // Rejects a line without "=" and also one with nothing before it, such as "=5".
        if (eq <= 0) {
            fail(error, QStringLiteral("line %1: key=value expected").arg(lineNo));
            return std::nullopt;
        }
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        bool ok = true;
        if (key == QLatin1String("name")) {
            c.name = value;
        } else if (key == QLatin1String("width") || key == QLatin1String("height")) {
            const int v = value.toInt(&ok);
            // Text that is no number and a size outside 32 to 512 both end as a bad value for this
            // line.
            ok = ok && v >= 32 && v <= 512;
            (key == QLatin1String("width") ? c.width : c.height) = v;
        } else if (colours.contains(key)) {
            *colours.value(key) = QColor::fromString(value);
            ok = colours.value(key)->isValid();
        } else if (key.startsWith(QLatin1String("animation.")) && key.size() > 10) {
            // "animation." is ten characters long, so a key reaches here only with a name after
            // it.
            QList<int> frames;
            for (const QString &part : value.split(u',')) {
                // Each toInt overwrites ok, so the loop must stop at the first bad part: in
                // "0,x,4" the 4 would otherwise hide the x. An empty value fails too, so a list
                // that is accepted has at least one frame.
                frames.append(part.trimmed().toInt(&ok));
                if (!ok)
                    break;
            }
            // A later line with the same animation name replaces the earlier one.
            c.animations.insert(key.mid(10), frames);
        }
        // An unknown key leaves ok true and is passed over without an error.
        if (!ok) {
            fail(error, QStringLiteral("line %1: bad value for %2").arg(lineNo).arg(key));
            return std::nullopt;
        }
    }
    // 0 can only mean that the size was never given, since the range check above refuses it.
    if (c.name.isEmpty() || c.width == 0 || c.height == 0) {
        fail(error, QStringLiteral("name, width and height are required"));
        return std::nullopt;
    }
    // A QColor that was never assigned is invalid, which is how a missing colour line shows up.
    for (QColor *colour : colours)
        if (!colour->isValid()) {
            fail(error, QStringLiteral("every colour is required"));
            return std::nullopt;
        }
    return c;
}

AgentCharacter::AgentCharacter(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // An opaque window cut to the figure, not a translucent one: without a compositing manager the X
    // server draws a translucent window's clear pixels black, and a window of a second visual makes
    // window captures (xwd) read the windows under it as black.
    setObjectName(QStringLiteral("Agent1"));
    m_frameTimer = new QTimer(this);
    m_frameTimer->setInterval(FrameMs);
    connect(m_frameTimer, &QTimer::timeout, this, &AgentCharacter::nextFrame);
    m_balloonTimer = new QTimer(this);
    m_balloonTimer->setSingleShot(true);
    connect(m_balloonTimer, &QTimer::timeout, this, &AgentCharacter::endSpeech);
    // A child for ownership, but the ToolTip flag makes it a window of its own, so it can stand
    // outside the figure's cut-out shape.
    m_balloon = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_balloon->setObjectName(QStringLiteral("balloon"));
    m_balloon->setWordWrap(true);
    m_balloon->setMargin(8);
    m_balloon->setStyleSheet(QStringLiteral("background: #ffffe1; color: black; border: 1px solid #404040;"));
    m_balloon->hide();
}

bool AgentCharacter::Load(const QString &characterName, const QString &path)
{
    // Read into a local first: on failure m_file and m_name keep what an earlier load put there.
    std::optional<CharacterFile> file = CharacterFile::read(path);
    if (!file)
        return false;
    m_file = std::move(file);
    m_name = characterName;
    // The size must be set before applyShape, which makes its mask as large as the window.
    setFixedSize(m_file->width, m_file->height);
    applyShape();
    return true;
}

void AgentCharacter::Unload()
{
    // Stop comes before the reset because it still needs the file to restore the resting shape.
    Stop();
    hide();
    m_file.reset();
    m_name.clear();
}

void AgentCharacter::MoveTo(int x, int y)
{
    move(x, y);
}

void AgentCharacter::Show()
{
    if (!m_file)
        return;
    show();
    raise();
}

void AgentCharacter::Play(const QString &animation)
{
    if (!m_file || !m_file->animations.contains(animation))
        return;
    m_animation = animation;
    // nextFrame counts up before it reads, so -1 makes the first offset show at once instead of
    // after one interval.
    m_frame = -1;
    nextFrame();
    m_frameTimer->start();
}

// With offsets 0, -6, 0 the call from Play shows the first, two ticks show the others, and the
// third tick finds m_frame at 3, stops the timer and returns the figure to offset 0. With no
// character the list is empty and the animation ends the same way.
void AgentCharacter::nextFrame()
{
    const QList<int> frames = m_file ? m_file->animations.value(m_animation) : QList<int>();
    if (++m_frame >= frames.size()) {
        m_frameTimer->stop();
        m_animation.clear();
        m_offset = 0;
    } else {
        m_offset = frames.at(m_frame);
    }
    // The mask has to move with the figure; a repaint alone would be clipped to the previous
    // frame's outline.
    applyShape();
    update();
}

QTextToSpeech *AgentCharacter::voice()
{
    // A machine without a speech engine has no voice: the balloon alone speaks.
    if (!m_voiceTried) {
        // Set before trying, so a machine without a working engine is asked once and later calls
        // return null straight away.
        m_voiceTried = true;
        if (!QTextToSpeech::availableEngines().isEmpty()) {
            m_voice = new QTextToSpeech(this);
            if (m_voice->state() == QTextToSpeech::Error) {
                delete m_voice;
                m_voice = nullptr;
            } else {
                // Ready after speaking means the text is done, and an error means it won't be
                // finished; either way the balloon goes.
                connect(m_voice, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
                    if (state == QTextToSpeech::Ready || state == QTextToSpeech::Error)
                        endSpeech();
                });
            }
        }
    }
    return m_voice;
}

// The balloon is sized before it is placed, because its position depends on its width and height.
// While the character is hidden the text is still set and spoken, but no balloon appears. The
// timer gives 6000 ms for 100 characters and the 3000 ms minimum up to 50; if it runs out first,
// the balloon goes and the voice carries on.
void AgentCharacter::Speak(const QString &text)
{
    if (!m_file)
        return;
    m_balloon->setText(text);
    m_balloon->adjustSize();
    placeBalloon();
    if (isVisible())
        m_balloon->show();
    // The balloon goes at a reading pace even when the voice never says it is done.
    m_balloonTimer->start(readingMs(text));
    if (QTextToSpeech *v = voice())
        v->say(text);
}

// Reached from the timer, the voice and Stop, sometimes more than once for one text; a repeat
// finds nothing left to end.
void AgentCharacter::endSpeech()
{
    m_balloonTimer->stop();
    m_balloon->hide();
    m_balloon->clear();
}

void AgentCharacter::Stop()
{
    m_frameTimer->stop();
    m_animation.clear();
    m_offset = 0;
    // Uses m_voice directly, as voice() would create an engine merely to silence it.
    if (m_voice && m_voice->state() == QTextToSpeech::Speaking)
        m_voice->stop();
    endSpeech();
    applyShape();
    update();
}

void AgentCharacter::Hide()
{
    // The balloon is a separate window and is hidden explicitly. Its text, the timers and the
    // voice run on.
    m_balloon->hide();
    hide();
}

QString AgentCharacter::balloonText() const
{
    return m_balloon->text();
}

void AgentCharacter::placeBalloon()
{
    const QPoint corner = pos();
    // Right edges line up, with a gap of 4 pixels above the figure. For a 128-wide figure at (600,
    // 400) and a 200 by 50 balloon this gives (528, 346). Negative results become 0, so the
    // balloon doesn't run off at the left or top.
    m_balloon->move(qMax(0, corner.x() + width() - m_balloon->width()), qMax(0, corner.y() - m_balloon->height() - 4));
}

void AgentCharacter::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // Keeps the balloon with the figure on each move, whether from MoveTo or the window system.
    placeBalloon();
}

void AgentCharacter::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_file)
        Q_EMIT Click(m_name);
    QWidget::mouseReleaseEvent(event);
}

void AgentCharacter::applyShape()
{
    if (!m_file)
        return;
    QBitmap shape(size());
    shape.fill(Qt::color0);
    QPainter p(&shape);
    // All five parts are drawn in color1, so the mask is their union; pixels left at color0 are
    // cut from the window.
    drawFigure(p, {Qt::color1, Qt::color1, Qt::color1, Qt::color1, Qt::color1});
    p.end();
    setMask(shape);
}

void AgentCharacter::drawFigure(QPainter &p, const FigureColours &colours) const
{
    // No antialiasing: the window's shape has no half-covered pixels, so the figure ends where it does.
    p.translate(0, m_offset);
    // All positions are fractions of the window, so the figure scales with the file's width and
    // height. Parts drawn later cover earlier ones, which makes the order matter.
    const qreal w = width(), h = height();
    p.setPen(Qt::NoPen);

    QPainterPath robe;
    robe.moveTo(w * 0.5, h * 0.38);
    robe.lineTo(w * 0.85, h);
    robe.lineTo(w * 0.15, h);
    robe.closeSubpath();
    p.fillPath(robe, colours.robe);

    p.setBrush(colours.skin);
    p.drawEllipse(QRectF(w * 0.36, h * 0.26, w * 0.28, h * 0.2));

    QPainterPath beard;
    beard.moveTo(w * 0.38, h * 0.38);
    // The curve goes only halfway to its control point: at a height of 200 the beard hangs from y
    // 76 to y 113, not to 150.
    beard.quadTo(w * 0.5, h * 0.75, w * 0.62, h * 0.38);
    beard.closeSubpath();
    p.fillPath(beard, colours.beard);

    QPainterPath hat;
    // Drawn after the face so that its brim covers the top: at a height of 200 the hat ends at y
    // 60 and the face starts at y 52.
    hat.moveTo(w * 0.5, 0);
    hat.lineTo(w * 0.7, h * 0.3);
    hat.lineTo(w * 0.3, h * 0.3);
    hat.closeSubpath();
    p.fillPath(hat, colours.hat);

    p.setBrush(colours.stars);
    // The first two stars sit on the hat, the last two on the robe.
    for (const QPointF &star : {QPointF(w * 0.47, h * 0.16), QPointF(w * 0.56, h * 0.24), QPointF(w * 0.4, h * 0.7),
                                QPointF(w * 0.62, h * 0.84)})
        p.drawEllipse(star, w * 0.025, w * 0.025);
}

void AgentCharacter::paintEvent(QPaintEvent *)
{
    if (!m_file)
        return;
    const CharacterFile &c = *m_file;
    QPainter p(this);
    // The colours are matched by position and must follow the field order of FigureColours.
    drawFigure(p, {c.robe, c.hat, c.beard, c.skin, c.stars});
}

} // namespace media
