// Palette cells and panels: their XML, their drag payloads and palette files.

#include <gtest/gtest.h>

#include <QFile>
#include <QDir>
#include <QImage>
#include <QSaveFile>

#include "marks/bracket.h"
#include "marks/bracketitem.h"
#include "file/cvzipreader.h"
#include "file/cvzipwriter.h"
#include "file/imagestore.h"
#include "file/imagestoreitem.h"
#include "marks/image.h"
#include "palette/palettecell.h"
#include "palette/palettepanel.h"
#include "palette/palettetree.h"
#include "palettefixture.h"

namespace tst_palettedata {

using namespace Cv;

// Checks that palette cells, panels and the panel tree survive being written out and read back, as
// XML text, as drag payloads and as .cpal archives. Tests of one cell come first, then panels and
// the tree, then archives. Many tests write an object, read it into a fresh one and compare the
// two; others feed hand-written XML or hand-made archives to the readers. Elements belong to the
// shared score gscore, whose format version also changes when a palette file is read, so the
// version test looks at it straight after each load.
class PaletteCellXml : public CvTest::PaletteFixture
{
};

TEST_F(PaletteCellXml, EmptyCellIsOneEmptyTag)
{
    PaletteCell cell;
    EXPECT_EQ(cellXml(cell), "<Cell/>\n");
}

TEST_F(PaletteCellXml, PlainCellWritesStartTagAndElementOnly)
{
    // Nothing but the name is set here, so custom, visible, the offsets and the mag keep their
    // defaults, and the writer must leave all of them out.
    PaletteCell cell(dynamic("mf"), "mf");
    const QStringList lines = cellXml(cell).split('\n', Qt::SkipEmptyParts);
    // Asserted rather than expected, because the checks below index into the list and a shorter
    // one would be read past its end.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.first(), "<Cell name=\"mf\">");
    EXPECT_TRUE(lines[1].startsWith("  <Dynamic")) << qPrintable(lines[1]);
    EXPECT_EQ(lines.last().trimmed(), "</Cell>");
}

// Every optional part set: the attributes and children in their fixed order.
TEST_F(PaletteCellXml, AttributesAndChildrenKeepTheirOrder)
{
    // The ampersand in the name forces the writer to escape it. The numbers 1.5, 0.25 and -1.5 are
    // exact in binary, so their text form can be compared literally.
    PaletteCell cell(clef(ClefType::F), "F & clef", "t1", 1.5);
    cell.custom = true;
    cell.visible = false;
    cell.xoffset = 0.25;
    cell.yoffset = -1.5;
    cell.setElementTranslated(true);
    const QStringList lines = cellXml(cell).split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[0], "<Cell name=\"F &amp; clef\" custom=\"1\" visible=\"0\" trElement=\"1\">");
    // The test never sets drawStaff, yet the line is expected: a cell built around a clef has its
    // staff on from the start.
    EXPECT_EQ(lines[1], "  <staff>1</staff>");
    EXPECT_EQ(lines[2], "  <xoffset>0.25</xoffset>");
    EXPECT_EQ(lines[3], "  <yoffset>-1.5</yoffset>");
    EXPECT_EQ(lines[4], "  <tag>t1</tag>");
    EXPECT_EQ(lines[5], "  <mag>1.5</mag>");
    EXPECT_TRUE(lines[6].startsWith("  <Clef")) << qPrintable(lines[6]);
}

TEST_F(PaletteCellXml, PayloadReadsBackEveryField)
{
    PaletteCell cell(clef(ClefType::F), "bass", "t", 0.8);
    // Custom, visible and mag are moved off their defaults, so a value lost on the way out or in
    // cannot pass unnoticed.
    cell.custom = true;
    cell.visible = false;
    cell.xoffset = 1.0;
    const PaletteCellPtr back = PaletteCell::readMimeData(cell.mimeData());
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->element);
    EXPECT_EQ(back->element->type(), ElementType::CLEF);
    EXPECT_EQ(static_cast<Clef*>(back->element)->clefType(), ClefType::F);
    EXPECT_EQ(back->name, "bass");
    EXPECT_EQ(back->tag, "t");
    EXPECT_DOUBLE_EQ(back->mag, 0.8);
    EXPECT_DOUBLE_EQ(back->xoffset, 1.0);
    EXPECT_TRUE(back->drawStaff);
    EXPECT_TRUE(back->custom);
    EXPECT_FALSE(back->visible);
    // another first element, or an empty cell, gives nothing
    EXPECT_FALSE(PaletteCell::readMimeData("<Palette name=\"x\"/>"));
    EXPECT_FALSE(PaletteCell::readMimeData(PaletteCell().mimeData()));
}

TEST_F(PaletteCellXml, IconOfUnknownActionDropsItsCell)
{
    const auto p = readPanel("<Palette name=\"p\"><type>Custom</type>"
                             "<Cell name=\"a\"><Icon><subtype>3</subtype><action>no-such-action</action></Icon></Cell>"
                             "<Cell name=\"b\"><Dynamic><subtype>p</subtype></Dynamic></Cell>"
                             "<Cell/></Palette>");
    // Of the three cells only b counts: a goes because its icon names an unknown action, and the
    // empty cell at the end adds nothing either.
    ASSERT_EQ(p->ncells(), 1);
    EXPECT_EQ(p->cell(0)->name, "b");
}

TEST_F(PaletteCellXml, FindsRenamedCopyOnlyWithoutNames)
{
    PalettePanel panel;
    panel.append(dynamic("p"), "piano");
    panel.append(dynamic("f"), "forte");
    // Same element as the cell at index 1 but another name. The lookup compares names only when
    // its second argument is true, and answers -1 when nothing matches.
    PaletteCell copy(dynamic("f"), "loud");
    EXPECT_EQ(panel.findPaletteCell(copy, false), 1);
    EXPECT_EQ(panel.findPaletteCell(copy, true), -1);
    copy.name = "forte";
    EXPECT_EQ(panel.findPaletteCell(copy, true), 1);
    // The mag takes part in the match even when names are ignored: 2.0 here against the 1.0 of the
    // stored cell.
    copy.mag = 2.0;
    EXPECT_EQ(panel.findPaletteCell(copy, false), -1);
    EXPECT_EQ(panel.findPaletteCell(PaletteCell(), false), -1);
}

// Provides one richly configured panel and one comparison, so that files, drag data and the tree
// are all held to the same list of properties.
class PalettePanelXml : public CvTest::PaletteFixture
{
protected:
    // The name needs XML escaping, and the expanded flag is switched on so that each test can tell
    // which format carries it. The caller owns the panel.
    std::unique_ptr<PalettePanel> fullPanel()
    {
        auto p = std::make_unique<PalettePanel>(PalettePanel::Type::Dynamic);
        p->setName("Loud & soft");
        p->setGrid(QSize(42, 36));
        p->setMag(0.75);
        p->setDrawGrid(true);
        p->setYOffset(1.5);
        p->setMoreElements(true);
        p->setVisible(false);
        p->setEditable(false);
        p->setExpanded(true);
        p->append(dynamic("p"), "p");
        p->append(dynamic("ff"), "ff");
        return p;
    }
    // Leaves out the expanded flag because only drag data keeps it; callers check it themselves.
    static void expectSameButExpanded(const PalettePanel& a, const PalettePanel& b)
    {
        EXPECT_EQ(a.name(), b.name());
        EXPECT_EQ(a.type(), b.type());
        EXPECT_EQ(a.gridSize(), b.gridSize());
        EXPECT_DOUBLE_EQ(a.mag(), b.mag());
        EXPECT_EQ(a.drawGrid(), b.drawGrid());
        EXPECT_DOUBLE_EQ(a.yOffset(), b.yOffset());
        EXPECT_EQ(a.moreElements(), b.moreElements());
        EXPECT_EQ(a.visible(), b.visible());
        EXPECT_EQ(a.editable(), b.editable());
        // Ends just this helper, not the calling test, but keeps the loop from indexing cells that
        // b does not have.
        ASSERT_EQ(a.ncells(), b.ncells());
        for (int i = 0; i < a.ncells(); ++i) {
            EXPECT_EQ(a.cell(i)->name, b.cell(i)->name);
            // Elements are compared by their serialized form, since the copies are separate
            // objects. Both sides use the same drag offset, so the offset cannot cause a
            // difference.
            EXPECT_EQ(a.cell(i)->element->mimeData(QPointF()), b.cell(i)->element->mimeData(QPointF()));
        }
    }
};

TEST_F(PalettePanelXml, FileKeepsAllButExpandedDragDataKeepsIt)
{
    const auto p = fullPanel();
    // Written without a suffix and read back with one, so this also relies on the writer adding
    // .cpal.
    ASSERT_TRUE(p->writeToFile(path("loud")));
    PalettePanel fromFile;
    ASSERT_TRUE(fromFile.readFromFile(path("loud.cpal")));
    expectSameButExpanded(*p, fromFile);
    EXPECT_FALSE(fromFile.expanded());

    const auto dragged = PalettePanel::readMimeData(p->mimeData());
    ASSERT_TRUE(dragged);
    expectSameButExpanded(*p, *dragged);
    EXPECT_TRUE(dragged->expanded());

    // workspace XML never carries the expanded state
    EXPECT_FALSE(panelXml(*p).contains("expanded"));
    // Puts the tag into the XML by hand to show that the ordinary reader ignores it, rather than
    // merely never meeting it.
    const auto fromXml = readPanel(panelXml(*p) .replace("</Palette>", "<expanded>1</expanded></Palette>"));
    EXPECT_FALSE(fromXml->expanded());
}

TEST_F(PalettePanelXml, TypeIsGuessedWithoutTypeAndCustomStays)
{
    const QString clefCell = "<Cell name=\"G\"><Clef><concertClefType>G</concertClefType></Clef></Cell>";
    EXPECT_EQ(readPanel("<Palette name=\"c\">" + clefCell + "</Palette>")->type(), PalettePanel::Type::Clef);
    // An unknown type name is handled like a missing one: the type is guessed from the cells.
    EXPECT_EQ(readPanel("<Palette name=\"c\"><type>NoSuchType</type>" + clefCell + "</Palette>")->type(),
              PalettePanel::Type::Clef);
    const auto custom = readPanel("<Palette name=\"c\"><type>Custom</type></Palette>");
    EXPECT_EQ(custom->type(), PalettePanel::Type::Custom);
    // An empty custom panel has no cell to judge by and answers Clef; the one below answers
    // Dynamic from its only cell. In both, type() itself stays Custom.
    EXPECT_EQ(custom->contentType(), PalettePanel::Type::Clef);
    const auto dyn = readPanel("<Palette name=\"d\"><type>Custom</type>"
                               "<Cell><Dynamic><subtype>p</subtype></Dynamic></Cell></Palette>");
    EXPECT_EQ(dyn->type(), PalettePanel::Type::Custom);
    EXPECT_EQ(dyn->contentType(), PalettePanel::Type::Dynamic);
}

TEST_F(PalettePanelXml, ZeroGridWidthReadsAsDefaultHeightStays)
{
    const auto p = readPanel("<Palette name=\"g\"><gridWidth>0</gridWidth><gridHeight>0</gridHeight></Palette>");
    // Only the width falls back: 0 by 0 becomes 28 by 0.
    EXPECT_EQ(p->gridSize(), QSize(28, 0));
    const auto q = readPanel("<Palette name=\"g\"><gridWidth>40.9</gridWidth><gridHeight>30</gridHeight></Palette>");
    // A fractional width is cut, not rounded: 40.9 gives 40.
    EXPECT_EQ(q->gridSize(), QSize(40, 30));
}

TEST_F(PalettePanelXml, BraceSpansTwoStavesOnlyInBracketPanels)
{
    // Both items are declared outside the loop so that they outlive the brackets, which are given
    // their addresses.
    BracketItem braceItem(gscore, BracketType::BRACE, 2);
    BracketItem squareItem(gscore, BracketType::SQUARE, 2);
    for (PalettePanel::Type t : { PalettePanel::Type::Bracket, PalettePanel::Type::Custom }) {
        PalettePanel panel(t);
        auto brace = new Bracket(gscore);
        brace->setBracketItem(&braceItem);
        auto square = new Bracket(gscore);
        square->setBracketItem(&squareItem);
        // append returns the stored cell, so any change of mag made while inserting can be read
        // directly.
        PaletteCell* b = panel.append(brace, "brace");
        PaletteCell* s = panel.append(square, "square");
        const bool bracketPanel = t == PalettePanel::Type::Bracket;
        EXPECT_DOUBLE_EQ(b->mag, bracketPanel ? 1.2 : 1.0);
        // lastStaff counts from 0, so 1 means that the brace reaches the second staff. The square
        // bracket stays at 0 in both panels.
        EXPECT_EQ(brace->lastStaff(), bracketPanel ? 1 : 0);
        EXPECT_DOUBLE_EQ(s->mag, 1.0);
        EXPECT_EQ(square->lastStaff(), 0);
    }
}

TEST_F(PalettePanelXml, TreeWritesAndReadsEveryPanelInOrder)
{
    PaletteTree tree;
    // The tree takes a raw pointer and becomes the owner; release() keeps the unique_ptr from
    // deleting the panel as well.
    tree.append(fullPanel().release());
    auto second = new PalettePanel(PalettePanel::Type::Clef);
    second->setName("Clefs");
    second->append(clef(ClefType::G), "Treble");
    // Inserted in front of the panel appended earlier, so the clefs are at index 0 and the full
    // panel at index 1 in the checks below.
    tree.insert(0, second);

    QBuffer b;
    b.open(QIODevice::WriteOnly);
    XmlWriter xml(gscore, &b);
    tree.write(xml);
    // Pushes out text the writer may still hold; without it the buffer could be read incomplete.
    xml.flush();

    XmlReader e(b.data());
    // The tree's read() is called with the reader already standing on the PaletteBox start tag.
    ASSERT_TRUE(e.readNextStartElement());
    ASSERT_EQ(e.name(), "PaletteBox");
    PaletteTree back;
    EXPECT_TRUE(back.read(e));
    ASSERT_EQ(back.palettes.size(), 2u);
    EXPECT_EQ(back.palettes[0]->name(), "Clefs");
    EXPECT_EQ(back.palettes[0]->type(), PalettePanel::Type::Clef);
    expectSameButExpanded(*tree.palettes[1], *back.palettes[1]);
}

// Builds archives by hand, so that the reader can be given contents that writeToFile would not
// produce.
class PaletteFile : public CvTest::PaletteFixture
{
protected:
    // A container of the given parts.
    void writeZip(const QString& name, const std::vector<std::pair<QString, QByteArray>>& parts)
    {
        // Uses the name as given and adds no suffix, so callers must pass .cpal themselves.
        CvZipWriter z(path(name));
        for (const auto& part : parts) {
            z.addFile(part.first, part.second);
        }
        z.close();
    }
    static QByteArray container(const QString& inner)
    {
        // Text for META-INF/container.xml, which tells the reader which part holds the palette. An
        // empty inner string gives a container that names no part at all.
        return ("<?xml version=\"1.0\"?><container><rootfiles>" + inner + "</rootfiles></container>").toUtf8();
    }
    static QByteArray root(const QString& version)
    {
        return ("<?xml version=\"1.0\"?><cantoVia version=\"" + version + "\"><Palette name=\"R\"><type>Dynamic</type>"
                "<Cell name=\"p\"><Dynamic><subtype>p</subtype></Dynamic></Cell></Palette></cantoVia>")
            .toUtf8();
    }
    // A panel with one cell that a failed read must leave alone.
    static std::unique_ptr<PalettePanel> occupied()
    {
        auto p = std::make_unique<PalettePanel>();
        p->setName("old");
        p->append(dynamic("f"), "f");
        return p;
    }
};

TEST_F(PaletteFile, SuffixIsAddedOnceAndOneFileIsWritten)
{
    const auto p = occupied();
    ASSERT_TRUE(p->writeToFile(path("x")));
    ASSERT_TRUE(p->writeToFile(path("x.cpal")));
    // Both writes must land in the same file. An exact listing also shows that no temporary file
    // stays behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "x.cpal" });
    PalettePanel back;
    ASSERT_TRUE(back.readFromFile(path("x")));
    EXPECT_EQ(back.name(), "old");
    EXPECT_EQ(back.ncells(), 1);
}

TEST_F(PaletteFile, ImageCellComesBackWithItsPicture)
{
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QBuffer png;
    // The PNG bytes are kept so that the archive entry and the loaded picture can be compared byte
    // for byte.
    png.open(QIODevice::WriteOnly);
    picture.save(&png, "PNG");
    ImageStoreItem* item = imageStore.add("red.png", png.data());
    auto image = new Image(gscore);
    image->setStoreItem(item);
    PalettePanel panel;
    panel.append(image, "red");
    ASSERT_TRUE(panel.writeToFile(path("pictures")));

    CvZipReader zip(path("pictures.cpal"));
    const QString entry = "Pictures/" + item->hashName();
    EXPECT_TRUE(QString::fromUtf8(zip.fileData("META-INF/container.xml")).contains("<file>" + entry + "</file>"));
    EXPECT_EQ(zip.fileData(entry), png.data());

    PalettePanel back;
    ASSERT_TRUE(back.readFromFile(path("pictures.cpal")));
    ASSERT_EQ(back.ncells(), 1);
    // Asserted because the static_cast below is valid only for an image element.
    ASSERT_EQ(back.cell(0)->element->type(), ElementType::IMAGE);
    const ImageStoreItem* backItem = static_cast<Image*>(back.cell(0)->element)->storeItem();
    ASSERT_NE(backItem, nullptr);
    // Compares bytes, not item pointers, so it does not matter whether the store hands back the
    // same item.
    EXPECT_EQ(backItem->buffer(), png.data());
}

TEST_F(PaletteFile, FailedReadsAnswerFalseOrGiveAnEmptyPanel)
{
    auto p = occupied();
    EXPECT_FALSE(p->readFromFile(path("missing")));
    EXPECT_EQ(p->ncells(), 1);

    // The archive does contain palette.xml, but the container lists no root file, so the read
    // fails: the reader goes by the list, not by the part's name.
    writeZip("noroot.cpal", { { "META-INF/container.xml", container("") }, { "palette.xml", root("3.02") } });
    EXPECT_FALSE(p->readFromFile(path("noroot.cpal")));

    p = occupied();
    writeZip("lost.cpal", { { "META-INF/container.xml", container("<rootfile full-path=\"gone.xml\"/>") } });
    // A listed part that is absent from the archive still counts as a successful read. The cells
    // are cleared while the old name stays, unlike the missing file above, which leaves the cell
    // in place.
    EXPECT_TRUE(p->readFromFile(path("lost.cpal")));
    EXPECT_EQ(p->ncells(), 0);
    EXPECT_EQ(p->name(), "old");

    // truncated and garbled archives
    ASSERT_TRUE(occupied()->writeToFile(path("good")));
    QFile good(path("good.cpal"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    // Cuts near the start, in the middle and just before the end, so different parts of the
    // archive are lost each time.
    for (int cut : { 10, int(bytes.size()) / 2, int(bytes.size()) - 5 }) {
        QFile bad(path("bad.cpal"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
        bad.write(bytes.left(cut));
        bad.close();
        PalettePanel q;
        // The result is ignored on purpose, as either answer is acceptable; the read must only
        // return and yield no more than the one cell that was saved.
        q.readFromFile(path("bad.cpal"));
        EXPECT_LE(q.ncells(), 1);
    }
    QByteArray garbled = bytes;
    // The first 30 bytes stay intact, then every seventh byte is changed; XOR with a nonzero value
    // never gives the same byte back.
    for (int i = 30; i < garbled.size(); i += 7) {
        garbled[i] = char(garbled[i] ^ 0x5a);
    }
    QFile bad(path("garbled.cpal"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(garbled);
    bad.close();
    PalettePanel q;
    q.readFromFile(path("garbled.cpal"));
    EXPECT_LE(q.ncells(), 1);
}

TEST_F(PaletteFile, VersionSetsTheDummyScoresFormat)
{
    // Lists two root files of which only the first is in the archive, so the reads below succeed
    // only if the first one is used.
    const QByteArray desc = container("<rootfile full-path=\"palette.xml\"/><rootfile full-path=\"other.xml\"/>");
    // The version becomes major times 100 plus minor: "2.06" gives 206, and "3" without a minor
    // part gives 300.
    for (const auto& c : std::vector<std::pair<QString, int>> { { "3", 300 }, { "3.02", 302 }, { "2.06", 206 } }) {
        writeZip("v.cpal", { { "META-INF/container.xml", desc }, { "palette.xml", root(c.first) } });
        PalettePanel p;
        ASSERT_TRUE(p.readFromFile(path("v.cpal")));
        EXPECT_EQ(gscore->cvcVersion(), c.second) << qPrintable(c.first);
        EXPECT_EQ(p.name(), "R");
        EXPECT_EQ(p.ncells(), 1);
    }
}

TEST_F(PaletteFile, FailedWriteLeavesTheOldFileWhole)
{
    ASSERT_TRUE(occupied()->writeToFile(path("keep")));
    QFile f(path("keep.cpal"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    // Closed before the path is written again, because an open handle can block replacing a file
    // on some platforms.
    f.close();

    PalettePanel other;
    other.setName("new");
    other.append(dynamic("pp"), "pp");
    // the disk fails while the file is written
    PalettePanel::beforeCommit = [](QSaveFile* file) { file->cancelWriting(); };
    const bool written = other.writeToFile(path("keep"));
    // The hook is static, so it is cleared before any check can end the test; otherwise later
    // writes would be cancelled too.
    PalettePanel::beforeCommit = nullptr;
    EXPECT_FALSE(written);

    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    PalettePanel back;
    ASSERT_TRUE(back.readFromFile(path("keep")));
    EXPECT_EQ(back.name(), "old");
    // The cancelled write must not leave its temporary file in the directory.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "keep.cpal" });
}

}  // namespace tst_palettedata
