/*
 * Turns a text into hexadecimal pairs and back, each character mixed with the pair before it and
 * the next key character. The public entry for both directions checks mode, key and start value
 * before the helpers run, since they check nothing themselves. For a typed code, the key and start
 * value are read from the configuration on each call and the text is checked against the code page
 * before it is enciphered.
 */
#include "modEncryption.h"

#include "SystemConfiguration.h"
#include "Windows1252.h"

#include <QList>

#include <stdexcept>

namespace components {

namespace {

// Pads with a blank, not a zero: 26 gives "1A", 10 gives " A". Decipherers must therefore trim
// each pair.
QString hexPair(int value)
{
    return QString::number(value, 16).toUpper().rightJustified(2, u' ');
}

// Reads leading hexadecimal digits as the old clients did; anything else reads as 0.
int hexValue(QStringView text)
{
    int value = 0;
    for (QChar c : text) {
        const int digit = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return value;
}

// The codes of `text` in the code page; a character outside the basic plane counts once, as "?".
QList<int> characterCodes(const QString &text)
{
    QList<int> codes;
    codes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            codes.append('?');
            ++i;
        } else {
            codes.append(windows1252::code(c));
        }
    }
    return codes;
}

// Needs a non-empty key: next() on an empty one would read outside the list. CryptAccessCode
// refuses empty keys first.
class KeyCursor
{
public:
    explicit KeyCursor(const QString &key) : m_codes(characterCodes(key)) {}
    // The key's next character: 1 to its length, then from 1 again.
    int next()
    {
        m_position = m_position < m_codes.size() ? m_position + 1 : 1;
        return m_codes.at(m_position - 1);
    }

private:
    QList<int> m_codes;
    qsizetype m_position = 0;
};

// With key "K" (75), text "A" (65) and start 16: 65 + 16 = 81, 81 xor 75 = 26, so the result is
// "101A".
QString encipher(const QString &key, const QString &text, int startValue)
{
    QString result = hexPair(startValue);
    KeyCursor keyCursor(key);
    int previous = startValue;
    for (int c : characterCodes(text)) {
        int value = (c + previous) % 255;
        value ^= keyCursor.next();
        result += hexPair(value);
        previous = value;
    }
    return result;
}

QString decipher(const QString &key, const QString &text)
{
    QString result;
    KeyCursor keyCursor(key);
    int previous = hexValue(QStringView(text).left(2).trimmed());
    for (qsizetype i = 2; i < text.size(); i += 2) {
        const int value = hexValue(QStringView(text).mid(i, 2).trimmed());
        int c = keyCursor.next() ^ value;
        // Undoes the sum modulo 255. With previous 250, "A" (65) was stored as 315 % 255 = 60; 60
        // <= 250, so 255 + 60 - 250 = 65.
        c = c <= previous ? 255 + c - previous : c - previous;
        result += windows1252::character(c);
        previous = value;
    }
    return result;
}

} // namespace

QString CryptAccessCode(const QString &mode, const QString &key, const QString &text, int startValue)
{
    if (mode != QLatin1String("E") && mode != QLatin1String("D"))
        return {};
    if (key.isEmpty())
        throw std::invalid_argument("The access-code key is empty.");
    // From 16 up the first pair has two digits, so trimming the enciphered text cannot remove a
    // leading blank and shift the pairs.
    if (startValue < 16 || startValue > 255)
        throw std::invalid_argument("The access-code start value must lie between 16 and 255.");
    return mode == QLatin1String("E") ? encipher(key, text, startValue) : decipher(key, text);
}

AccessCodeCipher configuredAccessCodeCipher(db::Connection &connection)
{
    AccessCodeCipher cipher;
    cipher.key = configuration::value(connection, configuration::AccessCodeKey);
    if (cipher.key.isEmpty())
        throw std::runtime_error("The access-code key (AccessCodeKey) is not configured.");
    bool ok = false;
    cipher.startValue = configuration::value(connection, configuration::AccessCodeStart).trimmed().toInt(&ok);
    if (!ok || cipher.startValue < 16 || cipher.startValue > 255)
        throw std::runtime_error("The access-code start value (AccessCodeStart) must be a whole number from 16 to 255.");
    return cipher;
}

bool CipherCanEncode(const QString &text)
{
    // A code of "?" marks a character the page lacks, unless the character is itself a question
    // mark.
    for (QChar c : text)
        if (c.isSurrogate() || (windows1252::code(c) == '?' && c != u'?'))
            return false;
    return true;
}

QString EncipherAccessCode(db::Connection &connection, const QString &typedCode)
{
    const AccessCodeCipher cipher = configuredAccessCodeCipher(connection);
    // Every character the code page lacks would become "?", so such codes would match one another.
    if (!CipherCanEncode(typedCode.trimmed()))
        return {};
    return CryptAccessCode(QStringLiteral("E"), cipher.key, typedCode.trimmed(), cipher.startValue).trimmed();
}

} // namespace components
