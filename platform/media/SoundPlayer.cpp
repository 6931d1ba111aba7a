#include "SoundPlayer.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace media {

SoundPlayer::SoundPlayer(QObject *parent) : QObject(parent) {}

void SoundPlayer::play(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return;
    // Made on first use: a station that never plays a sound never opens the audio output.
    if (!m_effect)
        m_effect = new QSoundEffect(this);
    m_effect->stop();
    const QUrl source = QUrl::fromLocalFile(file.absoluteFilePath());
    if (m_effect->source() != source)
        m_effect->setSource(source);
    m_effect->play();
    Q_EMIT started(path);
}

} // namespace media
