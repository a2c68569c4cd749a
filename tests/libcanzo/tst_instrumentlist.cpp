/*
 * Loads small instrument lists from text and checks the genres, families, groups, templates and
 * articulations that result. The loaded data is shared by the whole program and not held by a
 * test, so the fixture clears it after each test, and a second load within a test adds to what the
 * first one left. The two texts overlap in some groups, one template and one articulation, which
 * shows what is merged, replaced or appended. Templates are compared as short strings, and groups
 * together with their templates in order.
 */
#include <gtest/gtest.h>

#include <vector>

#include <QTemporaryDir>

#include "instrumenttemplate.h"
#include "xmlreader.h"

namespace tst_instrumentlist {

// Mixes valid entries with ones the loader has to pass over: Strange hides a genre and a family
// that must not be found, and colour and oddity are unknown tags. A group may be spelled
// InstrumentGroup with a name child or instrument-group with a name attribute, and the instrument
// "loose" stands outside any group.
const char* firstList = R"(<cantoVia>
  <Genre id="common"><name>Common</name></Genre>
  <Family id="flutes"><name>Flutes</name></Family>
  <Strange><Genre id="hidden"/><Family id="hidden"/></Strange>
  <Genre id="jazz"><name>Jazz</name><colour>red</colour></Genre>
  <InstrumentGroup id="woodwinds" extended="0"><name>Woodwinds</name>
    <Instrument id="flute"><trackName>Flute</trackName></Instrument>
    <Instrument id="piccolo"><trackName>Piccolo</trackName></Instrument>
  </InstrumentGroup>
  <Family id="violins"><name>Violins</name></Family>
  <instrument-group id="strings" name="Strings" extended="1">
    <Instrument id="violin"><trackName>Violin</trackName></Instrument>
  </instrument-group>
  <Instrument id="loose"/>
  <Articulation name="staccato"><velocity>100</velocity><gateTime>50</gateTime></Articulation>
  <Articulation name="accent"><descr>louder</descr><velocity>120</velocity><oddity/></Articulation>
</cantoVia>)";

// Strings and woodwinds are known from the first list and come here without a name, in the
// opposite order. Flute is known too, while viola, horn, brass and tenuto are new.
const char* secondList = R"(<cantoVia>
  <InstrumentGroup id="strings"><Instrument id="viola"/></InstrumentGroup>
  <InstrumentGroup id="woodwinds">
    <Instrument id="flute"><trackName>Flute in G</trackName></Instrument>
  </InstrumentGroup>
  <InstrumentGroup id="brass" name="Brass"><Instrument id="horn"/></InstrumentGroup>
  <Articulation name="staccato"><gateTime>40</gateTime></Articulation>
  <Articulation name="tenuto"><gateTime>100</gateTime></Articulation>
</cantoVia>)";

bool load(const char* text)
{
    // The braces matter: with round brackets the line would declare a function that takes a
    // QByteArray called text, not a reader.
    Cv::XmlReader e { QByteArray(text) };
    return Cv::loadInstrumentTemplates(e);
}

// Gives each template as id, colon and track name, for example "flute:Flute". A template without a
// track name ends in the colon, as in "loose:".
QStringList ids(const QList<Cv::InstrumentTemplate*>& list)
{
    QStringList l;
    for (const Cv::InstrumentTemplate* t : list) {
        l.append(t->id + ":" + t->trackName);
    }
    return l;
}

struct ExpectedGroup {
    QString id;
    QString name;
    bool extended;
    QStringList templates;
};

// The loaded groups are these, in this order.
void expectGroups(const std::vector<ExpectedGroup>& groups)
{
    // A failed assertion leaves only this helper, not the test that called it. It has to come
    // first, because the loop indexes the loaded groups by the expected count.
    ASSERT_EQ(size_t(Cv::instrumentGroups().size()), groups.size());
    for (size_t i = 0; i < groups.size(); ++i) {
        SCOPED_TRACE(groups[i].id.toStdString());
        const Cv::InstrumentGroup* g = Cv::instrumentGroups()[int(i)];
        EXPECT_EQ(g->id, groups[i].id);
        EXPECT_EQ(g->name, groups[i].name);
        EXPECT_EQ(g->extended, groups[i].extended);
        EXPECT_EQ(ids(g->instrumentTemplates), groups[i].templates);
    }
}

class InstrumentList : public ::testing::Test
{
protected:
    // Runs after a failed assertion as well, so no test sees the lists of the one before it.
    void TearDown() override { Cv::clearInstrumentTemplates(); }
};

TEST_F(InstrumentList, GenresFamiliesAndGroupsInFileOrder)
{
    ASSERT_TRUE(load(firstList));
    const struct {
        QString id;
        QString name;
    } genres[] = { { "common", "Common" }, { "jazz", "Jazz" } }, families[] = { { "flutes", "Flutes" },
                                                                                 { "violins", "Violins" } };
    // Exactly two of each: the entries nested in Strange do not count. Families are collected
    // although groups stand between them in the text.
    ASSERT_EQ(Cv::instrumentGenres().size(), 2);
    ASSERT_EQ(Cv::instrumentFamilies().size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Cv::instrumentGenres()[i]->id, genres[i].id);
        EXPECT_EQ(Cv::instrumentGenres()[i]->name, genres[i].name);
        EXPECT_EQ(Cv::instrumentFamilies()[i]->id, families[i].id);
        EXPECT_EQ(Cv::instrumentFamilies()[i]->name, families[i].name);
    }
    expectGroups({
        { "woodwinds", "Woodwinds", false, { "flute:Flute", "piccolo:Piccolo" } },
        { "strings", "Strings", true, { "violin:Violin" } },
    });
    // The flat list holds the templates of all groups in reading order and also "loose", which
    // appears in no group.
    EXPECT_EQ(ids(Cv::instrumentTemplates()),
              QStringList({ "flute:Flute", "piccolo:Piccolo", "violin:Violin", "loose:" }));
}

TEST_F(InstrumentList, ASecondListAddsToKnownGroupsAndReplacesKnownTemplatesInPlace)
{
    ASSERT_TRUE(load(firstList));
    ASSERT_TRUE(load(secondList));
    // Names and the extended flag stay as the first list set them, although the second list gives
    // neither for these two groups. Flute keeps its first place with the new track name, viola
    // goes behind violin, and brass becomes a new last group.
    expectGroups({
        { "woodwinds", "Woodwinds", false, { "flute:Flute in G", "piccolo:Piccolo" } },
        { "strings", "Strings", true, { "violin:Violin", "viola:" } },
        { "brass", "Brass", false, { "horn:" } },
    });
    // A replaced template keeps its position here too, and new ones go to the end. That puts viola
    // behind "loose" although its group comes earlier.
    EXPECT_EQ(ids(Cv::instrumentTemplates()), QStringList({ "flute:Flute in G", "piccolo:Piccolo", "violin:Violin",
                                                            "loose:", "viola:", "horn:" }));
    // Compares pointers: the search and the group lead to the same object, so a replacement is
    // seen through both.
    EXPECT_EQ(Cv::searchTemplate("flute"), Cv::instrumentGroups()[0]->instrumentTemplates[0]);
}

TEST_F(InstrumentList, ArticulationsAreKeptOncePerName)
{
    ASSERT_TRUE(load(firstList));
    ASSERT_TRUE(load(secondList));
    // Staccato keeps its first place and takes the gate time 40 from the second list. Accent names
    // no gate time and tenuto no velocity, and both get 100 for it.
    const Cv::MidiArticulation expected[] = {
        { "staccato", "", 100, 40 },
        { "accent", "louder", 120, 100 },
        { "tenuto", "", 100, 100 },
    };
    ASSERT_EQ(Cv::instrumentArticulations().size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Cv::instrumentArticulations()[i] == expected[i]) << i;
    }
}

TEST_F(InstrumentList, ClearingEmptiesEverything)
{
    ASSERT_TRUE(load(firstList));
    Cv::clearInstrumentTemplates();
    EXPECT_TRUE(Cv::instrumentTemplates().isEmpty());
    EXPECT_TRUE(Cv::instrumentGroups().isEmpty());
    EXPECT_TRUE(Cv::instrumentGenres().isEmpty());
    EXPECT_TRUE(Cv::instrumentFamilies().isEmpty());
    EXPECT_TRUE(Cv::instrumentArticulations().isEmpty());
    // a fresh list after clearing starts new groups
    ASSERT_TRUE(load(secondList));
    // Without the first list, strings is the first group read, and the second list gives it no
    // name. An empty name therefore shows that nothing of the old "Strings" group was left.
    ASSERT_EQ(Cv::instrumentGroups().size(), 3);
    EXPECT_EQ(Cv::instrumentGroups()[0]->name, "");
}

TEST_F(InstrumentList, FailedReadsKeepWhatWasReadBefore)
{
    ASSERT_TRUE(load(firstList));
    QTemporaryDir dir;
    // The temporary directory is new and empty, so the file cannot exist. The load reports failure
    // and leaves the earlier lists as they were.
    EXPECT_FALSE(Cv::loadInstrumentTemplates(dir.filePath("missing.xml")));
    EXPECT_EQ(Cv::instrumentGroups().size(), 2);
    EXPECT_EQ(Cv::instrumentTemplates().size(), 4);

    // The text breaks off inside the second genre. The load returns false, yet the genre "late",
    // complete before the break, stays: a failed load is not rolled back.
    EXPECT_FALSE(load("<cantoVia><Genre id=\"late\"><name>Late</name></Genre><Genre id=\"broken\"><name>"));
    // At least three, because it is left open whether the half-read genre is kept as well.
    ASSERT_GE(Cv::instrumentGenres().size(), 3);
    EXPECT_EQ(Cv::instrumentGenres()[2]->id, "late");
    EXPECT_EQ(Cv::instrumentGroups().size(), 2);
    EXPECT_EQ(Cv::instrumentTemplates().size(), 4);
}

}  // namespace tst_instrumentlist
