#include "AgentCharacter.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

namespace media {

namespace {

const QString Magic = QStringLiteral("SURGIVANT CHARACTER 1");

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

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
            ok = ok && v >= 32 && v <= 512;
            (key == QLatin1String("width") ? c.width : c.height) = v;
        } else if (colours.contains(key)) {
            *colours.value(key) = QColor::fromString(value);
            ok = colours.value(key)->isValid();
        } else if (key.startsWith(QLatin1String("animation.")) && key.size() > 10) {
            QList<int> frames;
            for (const QString &part : value.split(u',')) {
                frames.append(part.trimmed().toInt(&ok));
                if (!ok)
                    break;
            }
            c.animations.insert(key.mid(10), frames);
        }
        if (!ok) {
            fail(error, QStringLiteral("line %1: bad value for %2").arg(lineNo).arg(key));
            return std::nullopt;
        }
    }
    if (c.name.isEmpty() || c.width == 0 || c.height == 0) {
        fail(error, QStringLiteral("name, width and height are required"));
        return std::nullopt;
    }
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
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("Agent1"));
}

bool AgentCharacter::Load(const QString &characterName, const QString &path)
{
    std::optional<CharacterFile> file = CharacterFile::read(path);
    if (!file)
        return false;
    m_file = std::move(file);
    m_name = characterName;
    setFixedSize(m_file->width, m_file->height);
    return true;
}

void AgentCharacter::Unload()
{
    hide();
    m_file.reset();
    m_name.clear();
}

void AgentCharacter::MoveTo(int x, int y)
{
    move(x, y);
}

void AgentCharacter::paintEvent(QPaintEvent *)
{
    if (!m_file)
        return;
    const CharacterFile &c = *m_file;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = width(), h = height();

    QPainterPath robe;
    robe.moveTo(w * 0.5, h * 0.38);
    robe.lineTo(w * 0.85, h);
    robe.lineTo(w * 0.15, h);
    robe.closeSubpath();
    p.fillPath(robe, c.robe);

    p.setPen(Qt::NoPen);
    p.setBrush(c.skin);
    p.drawEllipse(QRectF(w * 0.36, h * 0.26, w * 0.28, h * 0.2));

    QPainterPath beard;
    beard.moveTo(w * 0.38, h * 0.38);
    beard.quadTo(w * 0.5, h * 0.75, w * 0.62, h * 0.38);
    beard.closeSubpath();
    p.fillPath(beard, c.beard);

    QPainterPath hat;
    hat.moveTo(w * 0.5, 0);
    hat.lineTo(w * 0.7, h * 0.3);
    hat.lineTo(w * 0.3, h * 0.3);
    hat.closeSubpath();
    p.fillPath(hat, c.hat);

    p.setBrush(c.stars);
    for (const QPointF &star : {QPointF(w * 0.47, h * 0.16), QPointF(w * 0.56, h * 0.24), QPointF(w * 0.4, h * 0.7),
                                QPointF(w * 0.62, h * 0.84)})
        p.drawEllipse(star, w * 0.025, w * 0.025);
}

} // namespace media
