/*
 * Tests how excerpts are named, created from a score's parts, read from XML and compared. Excerpts
 * refer to parts of a master score and map its tracks to their own, so most tests first add parts
 * through the fixture and then check titles, part lists and track maps against them. Excerpts made
 * by the helper or returned by createAllExcerpt() are kept in the fixture's list, which frees
 * them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/excerpt.h"
#include "libcanzo/scorefixture.h"
#include "file/xmlreader.h"

namespace tst_excerpt {

using namespace CvTest;

// Members of this class are destroyed before those of the base, so the excerpts go before the
// score they point to.
class ExcerptRecord : public ScoreFixture
{
protected:
    // An excerpt of the master with the title, owned by the fixture.
    Excerpt* excerpt(const QString& title)
    {
        // The returned pointer stays valid when the vector grows, since only the unique_ptr is
        // moved and not the excerpt.
        _owned.emplace_back(new Excerpt(score.get()));
        _owned.back()->setTitle(title);
        return _owned.back().get();
    }

    void readExcerpt(Excerpt* ex, const QString& doc)
    {
        XmlReader r(doc, "test");
        // Steps onto the root tag first, because read() works from the element the reader stands
        // on.
        r.readNextStartElement();
        ex->read(r);
    }

    std::vector<std::unique_ptr<Excerpt>> _owned;
};

TEST_F(ExcerptRecord, NamesCountTheNumberedNamesakes)
{
    struct Case {
        QString wanted;
        QStringList existing;
        QString name;
        QStringList after;
    };
    // A bare namesake is itself renamed: "Flute" beside "Flute" turns the old one into "Flute 1"
    // and yields "Flute 2". Case matters, extra spaces are collapsed, and "Flute 2 3" is no
    // numbered "Flute".
    const std::vector<Case> cases {
        { "Flute", { "Flute" }, "Flute 2", { "Flute 1" } },
        { "Flute", { "Flute 1", "Flute 2" }, "Flute 3", { "Flute 1", "Flute 2" } },
        // the count of matches, not the highest number
        { "Flute", { "Flute 1", "Flute 3" }, "Flute 3", { "Flute 1", "Flute 3" } },
        { "  Flute   1 ", {}, "Flute 1", {} },
        { "Flute", { "Flute 2 3" }, "Flute", { "Flute 2 3" } },
        { "flute", { "Flute" }, "flute", { "Flute" } },
        { "Oboe", { "Flute", "Oboe 1" }, "Oboe 2", { "Flute", "Oboe 1" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.wanted + " beside " + c.existing.join("|")));
        QList<Excerpt*> list;
        for (const QString& t : c.existing) {
            list.append(excerpt(t));
        }
        EXPECT_EQ(Excerpt::createName(c.wanted, list), c.name);
        QStringList titles;
        for (const Excerpt* e : list) {
            titles << e->title();
        }
        // createName() may change titles in the list it is given, so these are compared after the
        // call.
        EXPECT_EQ(titles, c.after);
    }
}

TEST_F(ExcerptRecord, OneExcerptPerShownPartWithItsTracksFromZero)
{
    const char* names[] = { "Flute", "Piano", "Flute", "Flute" };
    for (const char* n : names) {
        // Wrapping one side in QString makes this compare text and not pointers. The piano gets
        // two staves, the others one.
        addPart(n == QString("Piano") ? 2 : 1)->setPartName(n);
    }
    // The hidden flute gets no excerpt and uses up no number, so the last flute becomes "Flute 2".
    score->parts()[2]->setShow(false);
    QList<Excerpt*> all = Excerpt::createAllExcerpt(score.get());
    for (Excerpt* e : all) {
        _owned.emplace_back(e);
    }
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0]->title(), "Flute 1");
    EXPECT_EQ(all[1]->title(), "Piano");
    EXPECT_EQ(all[2]->title(), "Flute 2");
    EXPECT_EQ(all[2]->parts(), QList<Part*> { score->parts()[3] });
    EXPECT_EQ(all[1]->nstaves(), 2);
    QMultiMap<int, int> piano;
    // Each staff has four tracks. The first flute takes 0 to 3, so the piano's two staves are
    // master tracks 4 to 11, mapped to 0 to 7.
    for (int t = 4; t < 12; ++t) {
        piano.insert(t, t - 4);
    }
    EXPECT_EQ(all[1]->tracks(), piano);
    QMultiMap<int, int> last;
    // The hidden part still occupies master tracks 12 to 15, so the last flute starts at 16.
    for (int t = 16; t < 20; ++t) {
        last.insert(t, t - 16);
    }
    EXPECT_EQ(all[2]->tracks(), last);
    for (const Excerpt* e : all) {
        EXPECT_EQ(e->partScore(), nullptr);
        EXPECT_EQ(e->oscore(), score.get());
    }
}

TEST_F(ExcerptRecord, ReadsTitlePartsAndFallbackName)
{
    for (int i = 0; i < 3; ++i) {
        addPart(1);
    }
    Excerpt* horns = excerpt(QString());
    // The title wins over the name although it comes later, and is trimmed. With three parts only
    // index 1 is valid; 7 and -1 are skipped.
    readExcerpt(horns, "<Excerpt><name>Brass</name><title> Horns </title><part>1</part><part>7</part>"
                       "<part>-1</part></Excerpt>");
    EXPECT_EQ(horns->title(), "Horns");
    EXPECT_EQ(horns->parts(), QList<Part*> { score->parts()[1] });

    Excerpt* solo = excerpt(QString());
    // An empty title lets the name stand in, here trimmed too.
    readExcerpt(solo, "<Excerpt><title></title><name>  Solo </name><part>x</part><part>2</part></Excerpt>");
    EXPECT_EQ(solo->title(), "Solo");
    // text that is no number counts as part 0
    EXPECT_EQ(solo->parts(), (QList<Part*> { score->parts()[0], score->parts()[2] }));
    EXPECT_EQ(solo->nstaves(), 2);
}

TEST_F(ExcerptRecord, ComparesMasterTitlePartsAndTrackOrder)
{
    addPart(1);
    addPart(1);
    Excerpt* a = excerpt("Horns");
    Excerpt* b = excerpt("Horns");
    for (Excerpt* e : { a, b }) {
        e->parts().append(score->parts()[0]);
    }
    // QMultiMap keeps values of one key with the latest insertion first, so this gives 4, 0 while
    // the reordered excerpt below gives 0, 4. Equality takes that order into account.
    a->tracks().insert(0, 0);
    a->tracks().insert(0, 4);
    b->tracks().insert(0, 0);
    b->tracks().insert(0, 4);
    EXPECT_TRUE(*a == *b);
    EXPECT_FALSE(*a != *b);

    Excerpt* reordered = excerpt("Horns");
    reordered->parts().append(score->parts()[0]);
    reordered->tracks().insert(0, 4);
    reordered->tracks().insert(0, 0);
    EXPECT_TRUE(*a != *reordered);

    Excerpt* other = excerpt("horns");
    other->parts().append(score->parts()[0]);
    other->setTracks(a->tracks());
    EXPECT_FALSE(*a == *other);
    // With the title now equal, the extra part is the only difference left.
    other->setTitle("Horns");
    other->parts().append(score->parts()[1]);
    EXPECT_FALSE(*a == *other);

    MasterScore second;
    Excerpt elsewhere(&second);
    elsewhere.setTitle("Horns");
    // Uses the first score's part on purpose, so that only the master differs.
    elsewhere.parts().append(score->parts()[0]);
    elsewhere.setTracks(a->tracks());
    EXPECT_FALSE(*a == elsewhere);
}

}  // namespace tst_excerpt
