// The palette widget's XML and palette files: what is written, what comes
// back, and that a damaged or failed file never costs the cells already there.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

#include "marks/barline.h"
#include "file/cvzipreader.h"
#include "file/cvzipwriter.h"
#include "marks/image.h"
#include "palette/palette.h"
#include "palette/palettecell.h"
#include "palettefixture.h"
#include "canzo/scorefiles.h"
#include "signatures/timesig.h"

namespace tst_classicpalettestorage {

using namespace Cv;
using namespace CvTest;

// Writes palettes to XML and to zip files in the fixture's folder, reads them back and compares
// the two. fill() makes a palette that uses many fields at once, and paletteXml() gives its text
// without touching the disk. For input that Palette::write() would not produce, writeZip() packs a
// file from hand-written parts, normally with container() as the part that names the palette's
// XML. The damaged-file tests start from a palette that already has cells, because a read that
// fails must leave those in place.
class ClassicPaletteStorage : public PaletteFixture
{
protected:
    static QString paletteXml(const Palette& p)
    {
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        XmlWriter xml(gscore, &b);
        p.write(xml);
        // Flushed before the buffer is read, so that no text is still held back by the writer.
        xml.flush();
        return QString::fromUtf8(b.data());
    }
    static TimeSig* timeSig(int z, int n)
    {
        auto t = new TimeSig(gscore);
        t->setSig(Fraction(z, n));
        return t;
    }
    // A palette of two time signatures, an empty slot between them, a clef
    // with offsets and a tag, and the "Show More" cell.
    static void fill(Palette& p)
    {
        // The ampersand is there to show that names are escaped in the XML and restored on
        // reading.
        p.setName("Mine & yours");
        p.setGrid(42, 54);
        p.setMag(1.5);
        p.setDrawGrid(true);
        p.setYOffset(1.0);
        p.append(timeSig(3, 4), "3/4");
        // A null element makes an empty slot, which still counts as a cell and is written as an
        // empty Cell tag.
        p.append(nullptr, QString());
        p.append(timeSig(7, 8), QString());
        PaletteCell* c = p.append(clef(ClefType::F), "Bass clef", "x", 0.8);
        c->xoffset = 0.5;
        c->yoffset = -1.0;
        // This adds a cell of its own, so the four appended above become five.
        p.setMoreElements(true);
    }
    // A zip palette file from its two parts; a null container leaves it out.
    void writeZip(const QString& file, const QByteArray& container, const QByteArray& root)
    {
        CvZipWriter w(file);
        // The test is for null, not for empty: a default-constructed QByteArray leaves the entry
        // out, while an empty but non-null one would still be added.
        if (!container.isNull()) {
            w.addFile("META-INF/container.xml", container);
        }
        w.addFile("palette.xml", root);
        // Closed before the status is checked, so that errors from finishing the archive are seen
        // too. The assertion leaves only this helper, not the test that called it.
        w.close();
        ASSERT_EQ(w.status(), CvZipWriter::NoError);
    }
    // The path named here must stay the same as the entry name that writeZip() uses for the root
    // part.
    static QByteArray container()
    {
        return "<?xml version=\"1.0\"?><container><rootfiles><rootfile full-path=\"palette.xml\"/>"
               "</rootfiles></container>";
    }
    QString png(const QString& name, QColor color)
    {
        QImage img(8, 8, QImage::Format_ARGB32);
        img.fill(color);
        const QString f = path(name);
        // EXPECT and not ASSERT, because the fatal form cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(img.save(f));
        return f;
    }
};

TEST_F(ClassicPaletteStorage, XmlHasOnlyTheWidgetsFieldsAndRoundTrips)
{
    Palette p;
    fill(p);
    ASSERT_EQ(p.cells().size(), 5);
    const QString xml = paletteXml(p);
    // "ShowMore" must not appear as a cell. The file carries only the moreElements flag, from
    // which reading makes the cell again.
    for (const char* absent : { "<type>", "<visible>", "<editable>", "<expanded>", "custom=", "trElement", "ShowMore" }) {
        EXPECT_FALSE(xml.contains(absent)) << absent << "\n" << qPrintable(xml);
    }
    for (const char* present : { "<Palette name=\"Mine &amp; yours\">", "<gridWidth>42</gridWidth>",
                                 "<gridHeight>54</gridHeight>", "<mag>1.5</mag>", "<grid>1</grid>",
                                 "<moreElements>1</moreElements>", "<yoffset>1</yoffset>", "<Cell/>",
                                 "<Cell name=\"3/4\">", "<Cell name=\"Bass clef\">", "<tag>x</tag>",
                                 "<xoffset>0.5</xoffset>", "<staff>1</staff>" }) {
        EXPECT_TRUE(xml.contains(present)) << present << "\n" << qPrintable(xml);
    }
    // the unnamed time signature's cell has no attribute at all
    EXPECT_EQ(xml.count("<Cell>"), 1) << qPrintable(xml);

    const QString file = path("mine");
    p.write(file);
    ASSERT_TRUE(QFileInfo::exists(file + ".cpal"));
    Palette back;
    // Reading must replace the contents. If it appended, this clef would make six cells instead of
    // five.
    back.append(clef(ClefType::G), "replaced");
    ASSERT_TRUE(back.read(file));
    EXPECT_EQ(back.name(), "Mine & yours");
    EXPECT_EQ(back.gridWidth(), 42);
    EXPECT_EQ(back.gridHeight(), 54);
    EXPECT_DOUBLE_EQ(back.mag(), 1.5);
    EXPECT_TRUE(back.drawGrid());
    EXPECT_DOUBLE_EQ(back.yOffset(), 1.0);
    EXPECT_TRUE(back.moreElements());
    // the "Show More" cell comes back exactly once, last
    ASSERT_EQ(back.cells().size(), 5);
    EXPECT_EQ(back.cells()[4]->tag, "ShowMore");
    ASSERT_NE(back.cells()[1], nullptr);
    // The empty slot comes back as a cell object without an element, not as a null cell.
    EXPECT_EQ(back.cells()[1]->element, nullptr);
    ASSERT_NE(back.element(2), nullptr);
    EXPECT_EQ(static_cast<TimeSig*>(back.element(2))->sig(), Fraction(7, 8));
    EXPECT_EQ(back.cells()[3]->tag, "x");
    EXPECT_DOUBLE_EQ(back.cells()[3]->mag, 0.8);
    EXPECT_DOUBLE_EQ(back.cells()[3]->yoffset, -1.0);
    // Comparing the whole text also catches written fields that have no check of their own above.
    EXPECT_EQ(paletteXml(back), xml);
}

TEST_F(ClassicPaletteStorage, FileNamesGetTheSuffixUnlessTheyEndInIt)
{
    struct Case {
        const char* given;
        const char* written;
    };
    // The suffix is matched with its case, so "x.CPAL" does not count as having it and becomes
    // "x.CPAL.cpal".
    for (const Case& c : { Case { "a", "a.cpal" }, Case { "b.cpal", "b.cpal" }, Case { "x.CPAL", "x.CPAL.cpal" } }) {
        Palette p;
        p.append(timeSig(5, 4), "five");
        p.write(path(c.given));
        EXPECT_TRUE(QFileInfo::exists(path(c.written))) << c.given;
        Palette back;
        // Reads by the given name, not the written one, so read() has to complete names by the
        // same rule as write().
        EXPECT_TRUE(back.read(path(c.given))) << c.given;
        ASSERT_EQ(back.cells().size(), 1) << c.given;
        EXPECT_EQ(back.cells()[0]->name, "five");
    }
    EXPECT_FALSE(QFileInfo::exists(path("x.CPAL")));
}

TEST_F(ClassicPaletteStorage, APictureUsedTwiceIsStoredOnce)
{
    const QString red = png("red.png", Qt::red);
    const QString blue = png("blue.png", Qt::blue);
    Palette p;
    // Three separate Image objects from two files. The sharing has to be found when storing, as no
    // object is used twice.
    for (const QString& f : { red, blue, red }) {
        auto img = new Image(gscore);
        ASSERT_TRUE(img->load(f));
        p.append(img, QFileInfo(f).completeBaseName());
    }
    p.write(path("pictures.cpal"));

    CvZipReader zip(path("pictures.cpal"));
    const QString containerXml = QString::fromUtf8(zip.fileData("META-INF/container.xml"));
    EXPECT_EQ(containerXml.count("<file>"), 2) << qPrintable(containerXml);
    int pictures = 0;
    for (const CvZipReader::FileInfo& fi : zip.fileInfoList()) {
        if (fi.filePath.startsWith("Pictures/")) {
            ++pictures;
            // Each stored picture must also be listed in the container, so the two counts of 2
            // refer to the same entries.
            EXPECT_TRUE(containerXml.contains(fi.filePath)) << qPrintable(fi.filePath);
        }
    }
    EXPECT_EQ(pictures, 2);

    Palette back;
    ASSERT_TRUE(back.read(path("pictures.cpal")));
    ASSERT_EQ(back.cells().size(), 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(back.element(i), nullptr);
        ASSERT_EQ(back.element(i)->type(), ElementType::IMAGE);
    }
    // Sharing survives the reading: the two red cells use one store item and the blue cell
    // another.
    EXPECT_EQ(static_cast<Image*>(back.element(0))->storeItem(), static_cast<Image*>(back.element(2))->storeItem());
    EXPECT_NE(static_cast<Image*>(back.element(0))->storeItem(), static_cast<Image*>(back.element(1))->storeItem());
}

TEST_F(ClassicPaletteStorage, AnUnknownCellIsLeftOutAndTheCellsAfterItStay)
{
    writeZip(path("odd.cpal"), container(),
             "<?xml version=\"1.0\"?><cantoVia version=\"3.02\"><Palette name=\"Odd\">"
             "<gridWidth>0</gridWidth><gridHeight>40</gridHeight>"
             "<Cell name=\"first\"><TimeSig><sigN>2</sigN><sigD>2</sigD></TimeSig></Cell>"
             "<Cell name=\"broken\"><NoSuchElement><x>1</x></NoSuchElement></Cell>"
             "<Cell name=\"icon\"><Icon><subtype>8</subtype><action>no-such-command</action></Icon></Cell>"
             "<Cell name=\"last\"><TimeSig><sigN>6</sigN><sigD>8</sigD></TimeSig></Cell>"
             "</Palette></cantoVia>");
    Palette p;
    // Reading succeeds even though two of the four cells are dropped, one with an unknown element
    // and one whose icon names an unknown command.
    ASSERT_TRUE(p.read(path("odd")));
    EXPECT_EQ(p.name(), "Odd");
    // A width of 0 is not taken over and the palette ends up with 28, while the valid height of 40
    // is kept.
    EXPECT_EQ(p.gridWidth(), 28);
    EXPECT_EQ(p.gridHeight(), 40);
    ASSERT_EQ(p.cells().size(), 2);
    EXPECT_EQ(p.cells()[0]->name, "first");
    EXPECT_EQ(p.cells()[1]->name, "last");
    ASSERT_NE(p.element(1), nullptr);
    EXPECT_EQ(static_cast<TimeSig*>(p.element(1))->sig(), Fraction(6, 8));
}

TEST_F(ClassicPaletteStorage, ADamagedFileLeavesThePaletteAsItWas)
{
    // The container is present but names no root file, so the palette part cannot be found even
    // though it is in the archive.
    writeZip(path("noroot.cpal"), "<?xml version=\"1.0\"?><container><rootfiles/></container>",
             "<cantoVia version=\"3.02\"><Palette name=\"X\"/></cantoVia>");
    // The null array leaves the container out altogether.
    writeZip(path("nocontainer.cpal"), QByteArray(), "<cantoVia version=\"3.02\"><Palette name=\"X\"/></cantoVia>");
    writeZip(path("garbage.cpal"), container(), "this is no palette");
    // Starts with the letters of a zip signature, so a look at the first two bytes would not be
    // enough to reject it.
    ASSERT_TRUE(writeBytes(path("notzip.cpal"), "PK but not really a zip file"));

    // "missing" was never written, so it stands for a file that does not exist.
    for (const char* name : { "missing", "noroot", "nocontainer", "garbage", "notzip" }) {
        Palette p;
        p.setName("Kept");
        p.append(timeSig(3, 4), "three");
        p.append(timeSig(5, 8), "five");
        EXPECT_FALSE(p.read(path(name))) << name;
        EXPECT_EQ(p.name(), "Kept") << name;
        ASSERT_EQ(p.cells().size(), 2) << name;
        EXPECT_EQ(p.cells()[1]->name, "five") << name;
        ASSERT_NE(p.element(0), nullptr) << name;
    }
}

TEST_F(ClassicPaletteStorage, AFailedSaveLeavesTheOldFileWhole)
{
    Palette old;
    old.append(timeSig(3, 4), "three");
    old.append(timeSig(5, 8), "five");
    old.write(path("timesigs"));
    // The old file is kept as raw bytes, so that even a rewrite with the same cells but other
    // bytes would be noticed.
    const QByteArray before = readBytes(path("timesigs.cpal"));
    ASSERT_FALSE(before.isEmpty());

    Palette other;
    other.append(timeSig(2, 2), "alla breve");
    // The hook gets the QSaveFile just before it is committed. Once writing is cancelled, commit()
    // fails and the target is never replaced.
    PalettePanel::beforeCommit = [](QSaveFile* f) { f->cancelWriting(); };
    other.write(path("timesigs"));
    // The hook is static and would make every later save fail, so it is cleared at once, with no
    // assertion in between that could return early.
    PalettePanel::beforeCommit = nullptr;

    EXPECT_EQ(readBytes(path("timesigs.cpal")), before);
    Palette back;
    ASSERT_TRUE(back.read(path("timesigs")));
    ASSERT_EQ(back.cells().size(), 2);
    EXPECT_EQ(back.cells()[1]->name, "five");
}

}  // namespace tst_classicpalettestorage
