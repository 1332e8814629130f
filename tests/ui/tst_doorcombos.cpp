/*
 * Checks the door pickers' combo boxes on the demo catalogue: the lighting combo with its quantity
 * box, and the combo of numbers of fillings. Each data row gives a style, the door set's values
 * before the fill and the entries expected after it, encoded by entries() as "text=data" with the
 * selected one starting with "*". Every case loads the demo with openDemo() before it builds a
 * CDoorContainer, and cleanup() resets ProgramState after each row, so every row loads the demo
 * afresh.
 */
#include "../catalogue/CatalogueFixture.h"
#include "CDoorContainer.h"
#include "CLanguage.h"
#include "CatalogueLoader.h"
#include "DoorCatalogue.h"
#include "DoorPickers.h"
#include "ProgramState.h"
#include "modMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest/QtTest>

namespace {

// The entries of a combo box as "text=data", the selected one marked with "*".
QStringList entries(const QComboBox &combo)
{
    QStringList out;
    for (int i = 0; i < combo.count(); ++i)
        out << (i == combo.currentIndex() ? QStringLiteral("*") : QString()) + combo.itemText(i) + u'=' + combo.itemData(i).toString();
    return out;
}

} // namespace

// The combo boxes of the door pickers, on the demo catalogue with its language.
class DoorCombosTest : public QObject
{
    Q_OBJECT

    void openDemo() { QVERIFY(CatalogueFixture::loadDemo()); }

private slots:
    // Runs after every row, so the state one row leaves behind is reset before the next row opens
    // the demo again.
    void cleanup() { ProgramState::reset(); }

    void lighting_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("lighting"); // to select
        QTest::addColumn<int>("before");   // the set's gLighting before
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("after");
        // For example "-2" means a disabled box showing 2, and "3" means an enabled box showing 3.
        QTest::addColumn<QString>("quantity"); // "text", "-" in front when disabled
        const QStringList linea{QStringLiteral("None=0"), QStringLiteral("*Light bar Linea=738"), QStringLiteral("Spotlight Round=138")};
        // A width of 4480 gives one light bar and 4481 gives two, as the next row shows. In both
        // rows the box is disabled, so the count is computed and cannot be typed.
        QTest::newRow("a light bar up to 4480 mm: one") << 3252 << 738 << 0 << 4480 << linea << 738 << QStringLiteral("-1");
        QTest::newRow("a light bar above 4480 mm: two") << 3252 << 738 << 0 << 4481 << linea << 738 << QStringLiteral("-2");
        // Lighting 740 on the three doors that lighting() sets gives 3, one per door, and leaves
        // the box enabled.
        QTest::newRow("another lighting: one per door")
            << 3254 << 740 << 0 << 3000
            << QStringList{QStringLiteral("None=0"), QStringLiteral("Light bar Linea=738"), QStringLiteral("*Light bar Slim=740"),
                           QStringLiteral("Spotlight Round=138")}
            << 740 << QStringLiteral("3");
        // Style 3252 does not list 741, so the stored 741 is added after the offered entries with
        // the suffix, and it is selected and kept in gLighting.
        QTest::newRow("a lighting the style does not offer: kept, shown as no longer offered")
            << 3252 << 741 << 741 << 3000
            << QStringList{QStringLiteral("None=0"), QStringLiteral("Light bar Linea=738"), QStringLiteral("Spotlight Round=138"),
                           QStringLiteral("*Light bar Linea Plus (no longer offered)=741")}
            << 741 << QStringLiteral("-1");
        // Style 3260 lists only None. It is selected, but the stored 741 stays in gLighting
        // unchanged.
        QTest::newRow("no lighting for the style: gLighting kept")
            << 3260 << 0 << 741 << 3000 << QStringList{QStringLiteral("*None=0")} << 741 << QStringLiteral("-1");
    }
    void lighting()
    {
        QFETCH(int, style);
        QFETCH(int, lighting);
        QFETCH(int, before);
        QFETCH(int, width);
        QFETCH(QStringList, entries);
        QFETCH(int, after);
        QFETCH(QString, quantity);
        openDemo();
        CDoorContainer set;
        set.LetStyle(style);
        set.LetNumDoors(3);
        // Sets the stored lighting separately from the lighting to select, so rows can tell the
        // two apart.
        set.gLighting = before;
        QComboBox combo;
        // An item left from before, which must be gone after the fill, since the expected entries
        // never hold "stale".
        combo.addItem(QStringLiteral("stale"));
        QLineEdit box;
        modMain::PopulateLightingCombo(combo, box, width, set, lighting);
        QCOMPARE(::entries(combo), entries);
        QCOMPARE(set.gLighting, after);
        // Encodes the box as the quantity column does: "-" in front when the box is disabled, then
        // its text.
        QCOMPARE((box.isEnabled() ? QString() : QStringLiteral("-")) + box.text(), quantity);
    }

    void numberOfFillings_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("profile");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("1, 2 and 4 fillings") << 3252 << 3300
                                             << QStringList{QStringLiteral("None=1"), QStringLiteral("1=2"), QStringLiteral("3=4")};
        QTest::newRow("1, 3 and 4 fillings") << 3253 << 3302
                                             << QStringList{QStringLiteral("None=1"), QStringLiteral("2=3"), QStringLiteral("3=4")};
        QTest::newRow("the door without profile") << 3252 << 0 << QStringList{QStringLiteral("1=2")};
        QTest::newRow("a profile of another style") << 3252 << 3302 << QStringList{};
        QTest::newRow("a style not loaded") << 3254 << 3301 << QStringList{};
    }
    void numberOfFillings()
    {
        QFETCH(int, style);
        QFETCH(int, profile);
        QFETCH(QStringList, entries);
        openDemo();
        // Style 3254 loads the door types of 3252, so the row "a style not loaded" has no door
        // types for its own style, and its combo stays empty.
        modMain::LoadDoorTypes(style == 3254 ? 3252 : style, 1000, 2400, false);
        CDoorContainer set;
        set.LetStyle(style);
        set.gProfile = profile;
        QComboBox combo;
        // An item left from before, plus a Tag of "x". Both must be gone after the fill.
        combo.addItem(QStringLiteral("stale"));
        combo.setProperty("Tag", QStringLiteral("x"));
        QStringList tagsSeen;
        connect(&combo, &QComboBox::currentIndexChanged, this,
                [&] { tagsSeen << combo.property("Tag").toString(); });
        modMain::PopulateNumFillingsCombo(combo, set);
        // Nothing selected after the fill.
        QCOMPARE(::entries(combo), entries);
        // The fill leaves no item selected, even when it lists entries.
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(combo.property("Tag").toString(), QString());
        // At least one index change happened during the fill, and the Tag was "Updating" at each
        // of them. Afterwards the Tag is empty again.
        QVERIFY(!tagsSeen.isEmpty());
        for (const QString &tag : tagsSeen)
            QCOMPARE(tag, QStringLiteral("Updating"));
    }
};

SORN_TEST_MAIN(DoorCombosTest)
#include "tst_doorcombos.moc"
