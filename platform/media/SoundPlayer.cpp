#include "SoundPlayer.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <utility>

namespace media {

SoundPlayer::SoundPlayer(QObject *parent) : QObject(parent) {}

void SoundPlayer::play(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return;
    const QString key = file.absoluteFilePath();
    for (QSoundEffect *effect : std::as_const(m_effects))
        effect->stop();
    QSoundEffect *&effect = m_effects[key];
    // Made on first use: a station that never plays a sound never opens the audio output.
    if (!effect) {
        effect = new QSoundEffect(this);
        effect->setSource(QUrl::fromLocalFile(key));
    }
    effect->play();
    Q_EMIT started(path);
}

} // namespace media
