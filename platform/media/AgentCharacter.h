#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QPainter;
class QTextToSpeech;
class QTimer;

namespace media {

// What a character file holds. The file is text: the first line "SURGIVANT CHARACTER 1", then
// key=value lines (blank lines and lines starting with '#' are skipped):
//   name, width, height (pixels, 32 to 512), the colours robe, hat, beard, skin, stars (#rrggbb) and
//   any number of animation.<name>=<vertical offsets in pixels, comma-separated>, one per frame.
struct CharacterFile
{
    QString name;
    int width = 0;
    int height = 0;
    QColor robe, hat, beard, skin, stars;
    QHash<QString, QList<int>> animations;

    // The character in the file, or nothing with the reason in `error`.
    static std::optional<CharacterFile> read(const QString &path, QString *error = nullptr);
};

// The desktop-assistant character: a small frameless window of its own, cut to the figure drawn from
// its character file, hidden until it is asked to show itself. It plays its animations, says a text in
// a speech balloon and aloud, and reports a click on itself. Where the machine has no speech engine or
// audio device it only shows the balloon; nothing it does reports an error.
class AgentCharacter : public QWidget
{
    Q_OBJECT

public:
    explicit AgentCharacter(QWidget *parent = nullptr);

    // Loads the character file under `characterName`; false (nothing loaded) when the file is missing
    // or not a character file.
    bool Load(const QString &characterName, const QString &path);
    // Drops the character and hides the window.
    void Unload();
    bool isLoaded() const { return m_file.has_value(); }
    QString characterName() const { return m_name; }
    const CharacterFile *file() const { return m_file ? &*m_file : nullptr; }

    // Moves the window without showing it; (x, y) is its top-left corner on the screen.
    void MoveTo(int x, int y);

    // Nothing happens while no character is loaded.
    void Show();
    // Plays the named animation of the character file once; an unknown name plays nothing.
    void Play(const QString &animation);
    // Shows the text in the balloon and says it; the balloon goes when the voice is done.
    void Speak(const QString &text);
    // Ends the animation and the speech at once.
    void Stop();
    void Hide();

    QString currentAnimation() const { return m_animation; }
    // The text in the balloon; empty while no balloon shows.
    QString balloonText() const;
    int verticalOffset() const { return m_offset; }

Q_SIGNALS:
    // A click on the character, with the name it was loaded under.
    void Click(const QString &characterName);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    struct FigureColours
    {
        QColor robe, hat, beard, skin, stars;
    };
    // Cuts the window to the figure as it stands in the current frame.
    void applyShape();
    void drawFigure(QPainter &p, const FigureColours &colours) const;
    void nextFrame();
    void endSpeech();
    void placeBalloon();
    QTextToSpeech *voice();

    std::optional<CharacterFile> m_file;
    QString m_name;
    QString m_animation;
    int m_frame = 0;
    int m_offset = 0;
    QTimer *m_frameTimer = nullptr;
    QTimer *m_balloonTimer = nullptr;
    QLabel *m_balloon = nullptr;
    QTextToSpeech *m_voice = nullptr;
    bool m_voiceTried = false;
};

} // namespace media
