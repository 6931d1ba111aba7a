/*
 * Checks the fixed-width text that a catalogue row shows in its list, and the reading of that text
 * back into fields. Each data row goes through listedDescription into a CatalogueItem, whose
 * text() is compared with the expected string; parse() then reads the expected string, so writing
 * and reading are judged against the same layout. The description fills the first 50 places, and
 * the department, section and code follow. A second, simpler format for departments puts the code
 * behind 100 blanks and is checked both ways too.
 */
#include "CatalogueItem.h"
#include "TestMain.h"

using orders::CatalogueItem;

class tst_CatalogueItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each catalogue row as its list shows it, and what the picks read back from that text.
    void itemTextAndItsReading_data()
    {
        // The description is a QVariant so that a row can pass Null. The columns ending in 2 hold
        // what parse gives back, which can differ from the input because the text is shortened and
        // recased on the way.
        QTest::addColumn<QVariant>("description");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("description2");
        QTest::addColumn<QString>("section2");
        QTest::addColumn<QString>("code2");

        const QString longName = QStringLiteral("Immunohistochemistry panel for lymphoproliferative disorders");
        QTest::newRow("45 characters or more: the first 45 and exactly 5 blanks")
            << QVariant(longName) << "XR" << "" << "1234"
            << longName.left(45) + QString(5, u' ') + "XR 1234" << longName.left(45) << "" << "1234";
        const QString cutOnBlank = QStringLiteral("Glycosylated haemoglobin by high performance liquid chromatography");
        QTest::newRow("cut where a blank stands: trimmed to 44, six blanks")
            << QVariant(cutOnBlank) << "XR" << "" << "1234"
            << cutOnBlank.left(44) + QString(6, u' ') + "XR 1234" << cutOnBlank.left(44) << "" << "1234";
        // Outside the laboratory one blank follows the department and the code is right-aligned in
        // four places, so U1 gives "US", a blank, two blanks of padding and "U1".
        QTest::newRow("10 characters: 40 blanks, the department at 51")
            << QVariant(QStringLiteral("Urinalysis")) << "US" << "" << "U1"
            << "Urinalysis" + QString(40, u' ') + "US " + "  U1" << "Urinalysis" << "" << "U1";
        QTest::newRow("capitals: only the first letter stays upper case")
            << QVariant(QStringLiteral("COMPLETE BLOOD COUNT")) << "CT" << "" << "C7"
            << "Complete blood count" + QString(30, u' ') + "CT   C7" << "Complete blood count" << "" << "C7";
        QTest::newRow("a code of 2: two blanks before it")
            << QVariant(QStringLiteral("Pelvic")) << "US" << "" << "42"
            << "Pelvic" + QString(44, u' ') + "US   42" << "Pelvic" << "" << "42";
        // In the laboratory the section takes three places after the department: "LB", "B" with
        // two blanks, then "1234" make 9 characters after the first 50, hence the end at 59.
        QTest::newRow("laboratory section of 1: two blanks after it, the code ends at 59")
            << QVariant(QStringLiteral("Blood typing")) << "LB" << "B" << "1234"
            << "Blood typing" + QString(38, u' ') + "LBB  1234" << "Blood typing" << "B" << "1234";
        // The cut loses a letter for good: CHEM is written as CHE, and CHE is all that parse can
        // return.
        QTest::newRow("laboratory section of 4: cut to its three places")
            << QVariant(QStringLiteral("Creatinine")) << "LB" << "CHEM" << "L4"
            << "Creatinine" + QString(40, u' ') + "LBCHE  L4" << "Creatinine" << "CHE" << "L4";
        QTest::newRow("a five-character code stays whole after the tag")
            << QVariant(QStringLiteral("Chest PA")) << "XR" << "" << "XR001"
            << "Chest pa" + QString(42, u' ') + "XR XR001" << "Chest pa" << "" << "XR001";
        QTest::newRow("a five-character laboratory code")
            << QVariant(QStringLiteral("Urinalysis")) << "LB" << "CM" << "LB002"
            << "Urinalysis" + QString(40, u' ') + "LBCM LB002" << "Urinalysis" << "CM" << "LB002";
        QTest::newRow("a Null description lists as blanks")
            << QVariant() << "PT" << "" << "P1"
            << QString(50, u' ') + "PT   P1" << "" << "" << "P1";
        QTest::newRow("a description that ends in blanks is trimmed first")
            << QVariant(QStringLiteral("Tympanometry   ")) << "AU" << "" << "A1"
            << "Tympanometry" + QString(38, u' ') + "AU   A1" << "Tympanometry" << "" << "A1";
    }
    void itemTextAndItsReading()
    {
        QFETCH(QVariant, description);
        QFETCH(QString, department);
        QFETCH(QString, section);
        QFETCH(QString, code);
        QFETCH(QString, text);
        const CatalogueItem item{CatalogueItem::listedDescription(description), department, section, code};
        QCOMPARE(item.text(), text);
        // Index 50 counts from zero, so this is the 51st place, where the department must stand
        // however long the description is.
        QCOMPARE(item.text().mid(50, 2), department);

        const CatalogueItem read = CatalogueItem::parse(text);
        QTEST(read.description, "description2");
        QCOMPARE(read.department, department);
        QTEST(read.section, "section2");
        QTEST(read.code, "code2");
    }

    void departmentItemKeepsItsCodeAtTheEnd()
    {
        // Name and code are both passed with blanks around them; the expected text shows them
        // trimmed before the 100 blanks go between.
        const QString text = CatalogueItem::departmentText(QStringLiteral(" Center for Women "), QStringLiteral(" WC "));
        QCOMPARE(text, QStringLiteral("Center for Women") + QString(100, u' ') + QStringLiteral("WC"));
        QCOMPARE(CatalogueItem::departmentOf(text), QStringLiteral("WC"));
    }
};

SURGIVANT_TEST_MAIN(tst_CatalogueItem)
#include "tst_CatalogueItem.moc"
