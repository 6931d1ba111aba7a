#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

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

// The desktop-assistant character: a small frameless window of its own, drawn from its character file,
// hidden until it is asked to show itself.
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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<CharacterFile> m_file;
    QString m_name;
};

} // namespace media
