/*
 * Builds a complete compound document in memory and returns it as one byte array. The sector
 * counts come first, because the start of a region follows from the sizes of the regions before
 * it. The tables are then filled in with little-endian writes, and the closing concatenation has
 * to keep the order that the start sectors assume: header, stream, directory, allocation table,
 * table extension.
 */
#include "CompoundFile.h"

#include <QtEndian>

namespace reports {

namespace {

constexpr int SectorSize = 512;
constexpr quint32 FreeSector = 0xFFFFFFFF;
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FatSector = 0xFFFFFFFD;
constexpr quint32 DifatSector = 0xFFFFFFFC;
constexpr quint32 NoStream = 0xFFFFFFFF;
constexpr int HeaderDifatEntries = 109;
constexpr int EntriesPerSector = SectorSize / 4;
constexpr int MiniStreamCutoff = 4096;

// Overwrites bytes in place and checks no bounds, so the array must already reach past the last
// byte written.
void put16(QByteArray &b, int at, quint16 v)
{
    qToLittleEndian(v, b.data() + at);
}

void put32(QByteArray &b, int at, quint32 v)
{
    qToLittleEndian(v, b.data() + at);
}

// One 128-byte directory entry.
QByteArray directoryEntry(const QString &name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray e(128, '\0');
    // The name field takes 64 bytes: 31 UTF-16 units and a closing zero, which the zero fill
    // supplies. A longer name is cut.
    const QString n = name.left(31);
    for (int i = 0; i < n.size(); ++i)
        put16(e, i * 2, n.at(i).unicode());
    // The length counts bytes and includes the closing zero: "Root Entry" gives (10 + 1) * 2 = 22.
    // An unused entry keeps 0.
    put16(e, 64, n.isEmpty() ? 0 : quint16((n.size() + 1) * 2));
    e[66] = char(type);
    e[67] = type ? 1 : 0; // black: a tree of one entry per level needs no balancing
    put32(e, 68, NoStream);
    put32(e, 72, NoStream);
    put32(e, 76, child);
    put32(e, 116, start);
    put32(e, 120, size);
    return e;
}

} // namespace

QByteArray compoundFile(const QString &streamName, QByteArray stream)
{
    // The size is taken after this padding, so the directory records 4096 for a stream of 100
    // bytes.
    if (stream.size() < MiniStreamCutoff)
        stream.append(QByteArray(MiniStreamCutoff - stream.size(), '\0'));
    const int streamSize = int(stream.size());
    // Rounds up: 5000 bytes take 10 sectors, and 120 zeros fill the last one.
    const int streamSectors = (streamSize + SectorSize - 1) / SectorSize;
    stream.append(QByteArray(streamSectors * SectorSize - streamSize, '\0'));
    constexpr int directorySectors = 1;

    // The allocation table lists every sector, its own ones and those of its extension included.
    int fatSectors = 0;
    int difatSectors = 0;
    // The table's own sectors need entries too, so the counts are raised until they repeat. With
    // 127 stream sectors the total of 128 asks for one table sector, that makes 129 and asks for
    // two, and 130 still fits two.
    for (;;) {
        const int total = streamSectors + directorySectors + fatSectors + difatSectors;
        const int neededFat = (total + EntriesPerSector - 1) / EntriesPerSector;
        const int neededDifat = neededFat > HeaderDifatEntries
                                    ? (neededFat - HeaderDifatEntries + EntriesPerSector - 2) / (EntriesPerSector - 1)
                                    : 0;
        if (neededFat == fatSectors && neededDifat == difatSectors)
            break;
        fatSectors = neededFat;
        difatSectors = neededDifat;
    }

    const quint32 directoryStart = quint32(streamSectors);
    const quint32 fatStart = directoryStart + directorySectors;
    const quint32 difatStart = fatStart + quint32(fatSectors);

    // The 0xFF fill makes an entry that is not written below read as FreeSector.
    QByteArray fat(fatSectors * SectorSize, '\xFF');
    for (int i = 0; i < streamSectors; ++i)
        put32(fat, i * 4, i + 1 < streamSectors ? quint32(i + 1) : EndOfChain);
    put32(fat, int(directoryStart) * 4, EndOfChain);
    for (int i = 0; i < fatSectors; ++i)
        put32(fat, int(fatStart + i) * 4, FatSector);
    for (int i = 0; i < difatSectors; ++i)
        put32(fat, int(difatStart + i) * 4, DifatSector);

    QByteArray header(SectorSize, '\0');
    static const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    header.replace(0, 8, QByteArray(signature, 8));
    put16(header, 24, 0x003E);
    put16(header, 26, 0x0003);
    put16(header, 28, 0xFFFE);
    put16(header, 30, 9); // 512-byte sectors
    put16(header, 32, 6); // 64-byte mini sectors
    put32(header, 44, quint32(fatSectors));
    put32(header, 48, directoryStart);
    put32(header, 56, MiniStreamCutoff);
    put32(header, 60, EndOfChain);
    put32(header, 64, 0);
    put32(header, 68, difatSectors ? difatStart : EndOfChain);
    put32(header, 72, quint32(difatSectors));
    for (int i = 0; i < HeaderDifatEntries; ++i)
        put32(header, 76 + i * 4, i < fatSectors ? fatStart + quint32(i) : FreeSector);

    QByteArray difat(difatSectors * SectorSize, '\xFF');
    // Table sectors past the 109 in the header go here, 127 to a sector, since the last slot links
    // to the next extension sector. Number 236 has k = 127 and so opens the second sector.
    for (int i = HeaderDifatEntries; i < fatSectors; ++i) {
        const int k = i - HeaderDifatEntries;
        const int sector = k / (EntriesPerSector - 1);
        put32(difat, sector * SectorSize + (k % (EntriesPerSector - 1)) * 4, fatStart + quint32(i));
    }
    for (int s = 0; s < difatSectors; ++s)
        put32(difat, s * SectorSize + (EntriesPerSector - 1) * 4,
              s + 1 < difatSectors ? difatStart + quint32(s + 1) : EndOfChain);

    QByteArray directory;
    // The root's child is 1, the index of the stream's entry, so these two must stay in this
    // order. Four entries of 128 bytes fill the single directory sector.
    directory += directoryEntry(QStringLiteral("Root Entry"), 5, 1, EndOfChain, 0);
    directory += directoryEntry(streamName, 2, NoStream, 0, quint32(streamSize));
    directory += directoryEntry(QString(), 0, NoStream, 0, 0);
    directory += directoryEntry(QString(), 0, NoStream, 0, 0);

    return header + stream + directory + fat + difat;
}

} // namespace reports
