#pragma once

#include <QObject>
#include <QString>

class QSoundEffect;

namespace media {

// Plays .wav files asynchronously, one at a time: a new sound stops one still playing. A missing file
// plays nothing, and a machine without an audio device stays silent; neither is an error.
class SoundPlayer : public QObject
{
    Q_OBJECT

public:
    explicit SoundPlayer(QObject *parent = nullptr);

    void play(const QString &path);

Q_SIGNALS:
    // A file was found and handed to the audio output (which may still have no device to play it on).
    void started(const QString &path);

private:
    QSoundEffect *m_effect = nullptr;
};

} // namespace media
