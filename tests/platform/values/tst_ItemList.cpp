/*
 * The tests fix the format in which several answers share one column: each item is preceded by
 * ":;". Packing cleans the items so that none can contain a separator, and reading splits the text
 * again, so a packed list must come back as its cleaned items. Reading keeps "no list" apart from
 * "an empty list", while item() turns both into empty text.
 */
#include "ItemList.h"
#include "TestMain.h"

// Lets the optional list be a table column and be fetched by QFETCH. It has to stand at global
// scope, before the first use.
Q_DECLARE_METATYPE(std::optional<QStringList>)

using Pieces = std::optional<QStringList>;

// The one text column that holds a group of a form's answers.
class tst_ItemList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { core::resetProcessState(); }

    void packingPutsTheSeparatorBeforeEachItem_data()
    {
        // Since the separator leads, empty items still count: three of them pack to three
        // separators.
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("packed");
        QTest::newRow("three texts, one empty") << QStringList{"A", "", "C"} << ":;A:;:;C";
        QTest::newRow("two unselected buttons") << QStringList{"N", "N"} << ":;N:;N";
        QTest::newRow("all empty") << QStringList{"", "", ""} << ":;:;:;";
        QTest::newRow("no controls") << QStringList{} << "";
        QTest::newRow("blanks and an apostrophe kept") << QStringList{" O'HARA ", "x"} << ":; O'HARA :;x";
        QTest::newRow("a pasted separator loses its ;") << QStringList{"BP 120:;80", "B"} << ":;BP 120:80:;B";
        // One pass is not enough here: taking the ; out of "a::;;b" leaves "a::;b", which holds a
        // new separator. Only a second pass gives "a::b".
        QTest::newRow("a doubled one too") << QStringList{"a::;;b"} << ":;a::b";
        QTest::newRow("a tilde becomes a dash") << QStringList{"1~2", "~"} << ":;1-2:;-";
        QTest::newRow("a colon or a semicolon alone stays") << QStringList{"10:30", "a;b", ";:"} << ":;10:30:;a;b:;;:";
    }
    void packingPutsTheSeparatorBeforeEachItem()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, packed);
        QCOMPARE(itemlist::pack(items), packed);
        // What was packed reads back as its items, cleaned.
        if (!items.isEmpty()) {
            // The comparison is with the cleaned items, because a removed ; or a replaced tilde
            // does not come back. A list without items is skipped, as its packed text reads as no
            // list.
            QStringList cleaned;
            for (const QString &item : items)
                cleaned << itemlist::cleanItem(item);
            QCOMPARE(itemlist::read(packed), Pieces(cleaned));
        }
    }

    void readingSplitsAtEverySeparator_data()
    {
        // Pieces() stands for no list at all, Pieces(QStringList{}) for a list without items. Less
        // than two characters gives the first; "AB" gives the second, because its only piece is
        // the dropped one.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<Pieces>("pieces");
        // Whatever stands before the first separator is dropped, here a lone colon, so A is the
        // first item.
        QTest::newRow("a written list") << QVariant("::;A:;:;C") << Pieces({"A", "", "C"});
        QTest::newRow("a Null column") << QVariant() << Pieces();
        QTest::newRow("an empty one") << QVariant("") << Pieces();
        QTest::newRow("one character") << QVariant("Y") << Pieces();
        QTest::newRow("one separator: one empty item") << QVariant(":;") << Pieces(QStringList{""});
        QTest::newRow("the first piece dropped") << QVariant("junk:;A:;B") << Pieces({"A", "B"});
        QTest::newRow("a tilde separates") << QVariant(":;A~B") << Pieces({"A", "B"});
        QTest::newRow("two characters without a separator") << QVariant("AB") << Pieces(QStringList{});
        QTest::newRow("small figures") << QVariant(":;5:;10:;:;:;:;:;:;") << Pieces({"5", "10", "", "", "", "", "", ""});
    }
    void readingSplitsAtEverySeparator()
    {
        QFETCH(QVariant, stored);
        QFETCH(Pieces, pieces);
        QCOMPARE(itemlist::read(stored), pieces);
    }

    void theNthItemIsEmptyPastTheLast_data()
    {
        // Items count from 1. Zero, a number past the end and a value that holds no list all give
        // empty text instead of an error, so a caller cannot tell them from an empty item.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("item");
        QTest::newRow("first") << QVariant(":;A:;:;C") << 1 << "A";
        QTest::newRow("an empty one") << QVariant(":;A:;:;C") << 2 << "";
        QTest::newRow("last") << QVariant(":;A:;:;C") << 3 << "C";
        QTest::newRow("past the last") << QVariant(":;A:;:;C") << 4 << "";
        QTest::newRow("zero") << QVariant(":;A:;:;C") << 0 << "";
        QTest::newRow("of a Null") << QVariant() << 1 << "";
        QTest::newRow("of one character") << QVariant("Y") << 1 << "";
    }
    void theNthItemIsEmptyPastTheLast()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, n);
        QFETCH(QString, item);
        QCOMPARE(itemlist::item(stored, n), item);
    }
};

SURGIVANT_TEST_MAIN(tst_ItemList)
#include "tst_ItemList.moc"
