// The file form of the synthesizer settings stored with a score.

#include <gtest/gtest.h>

#include <QBuffer>

#include "playback/synthesizerstate.h"
#include "libcanzo/testelement.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace tst_synthesizerstateio {

using namespace Cv;

class SynthesizerStateIO : public CvTest::ElementTestBase
{
protected:
    QString write(const SynthesizerState& st, bool force = false)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            // The block ends the writer's life before the buffer is read, so that all its text has
            // arrived there.
            XmlWriter xml(score.get(), &buffer);
            st.write(xml, force);
        }
        return QString::fromUtf8(buffer.data());
    }

    // Reads the first element of doc, as the score reader does on its start tag.
    static void read(SynthesizerState& st, const QString& doc)
    {
        XmlReader e(doc, "test");
        // read() expects the reader to stand on the element's start tag, so that tag is taken
        // first.
        e.readNextStartElement();
        st.read(e);
    }

    static SynthesizerState sample()
    {
        SynthesizerState st;
        // The groups cover the edge cases: empty data here, a group without values next, and last
        // an ampersand that XML has to escape.
        st.push_back(SynthesizerGroup("master", { { 0, "Fluid" }, { 2, "0.5" }, { 3, "" } }));
        st.push_back(SynthesizerGroup("Zerberus", {}));
        st.push_back(SynthesizerGroup("Fluid", { { 0, "a & b.sf2" } }));
        st.setIsDefault(false);
        return st;
    }
};

TEST_F(SynthesizerStateIO, RoundTrip)
{
    const SynthesizerState st = sample();
    const QString doc = write(st);
    ASSERT_TRUE(doc.contains("<val id=\"2\">0.5</val>")) << qPrintable(doc);

    SynthesizerState back;
    read(back, doc);
    EXPECT_FALSE(back.isDefault());
    // Fatal on a mismatch, because a is moved along beside the loop and would run past the end of
    // st if back had more groups.
    ASSERT_EQ(back.size(), st.size());
    auto a = st.begin();
    for (const SynthesizerGroup& g : back) {
        SCOPED_TRACE(qPrintable(g.name()));
        EXPECT_EQ(g.name(), a->name());
        ASSERT_EQ(g.size(), a->size());
        for (size_t i = 0; i < g.size(); ++i) {
            EXPECT_EQ(g[i].id, (*a)[i].id);
            EXPECT_EQ(g[i].data, (*a)[i].data);
        }
        ++a;
    }
    // Writing the read state again must give the same text, which also covers anything the field
    // checks leave out.
    EXPECT_EQ(write(back).toStdString(), doc.toStdString());
}

TEST_F(SynthesizerStateIO, ReadsKnownDocument)
{
    SynthesizerState st;
    read(st, "<Synthesizer>"
             "<master><val id=\"4\">2</val><val>x</val><val id=\"z\">y</val><other>1</other></master>"
             "<Fluid><val id=\"0\">piano.sf3</val></Fluid>"
             "</Synthesizer>");
    // A new state starts as default, and reading groups clears that mark.
    EXPECT_FALSE(st.isDefault());
    ASSERT_EQ(st.size(), 2u);
    const SynthesizerGroup master = st.group("master");
    // The master element has four children but gives three values: the one named other is skipped.
    ASSERT_EQ(master.size(), 3u);
    EXPECT_EQ(master[0].id, 4);
    EXPECT_EQ(master[0].data, "2");
    // a missing or non-numeric id reads as 0
    EXPECT_EQ(master[1].id, 0);
    EXPECT_EQ(master[1].data, "x");
    EXPECT_EQ(master[2].id, 0);
    EXPECT_EQ(master[2].data, "y");
    ASSERT_EQ(st.group("Fluid").size(), 1u);
    EXPECT_EQ(st.group("Fluid")[0].data, "piano.sf3");
}

// Read groups replace the present ones; an element without groups changes nothing.
TEST_F(SynthesizerStateIO, ReadReplacesOnlyWhenThereAreGroups)
{
    SynthesizerState st = sample();
    read(st, "<Synthesizer><Zerberus><val id=\"1\">on</val></Zerberus></Synthesizer>");
    // All three groups of sample() are replaced, master and Fluid included, though the document
    // names just Zerberus.
    ASSERT_EQ(st.size(), 1u);
    EXPECT_EQ(st.front().name(), "Zerberus");
    EXPECT_EQ(st.front()[0].data, "on");

    SynthesizerState def;
    def.push_back(SynthesizerGroup("master", { { 1, "v" } }));
    read(def, "<Synthesizer/>");
    // With no group to read, both the default mark and the present values stay.
    EXPECT_TRUE(def.isDefault());
    ASSERT_EQ(def.size(), 1u);
    EXPECT_EQ(def.front()[0].data, "v");
}

// The reader goes on after the element.
TEST_F(SynthesizerStateIO, ReaderStandsAfterTheElement)
{
    XmlReader e(QString("<Score><Synthesizer><master><val id=\"1\">v</val></master></Synthesizer>"
                        "<next>7</next></Score>"),
                "test");
    e.readNextStartElement();
    ASSERT_TRUE(e.readNextStartElement());
    SynthesizerState st;
    st.read(e);
    // This finds the following element only if read() consumed everything through its own closing
    // tag. Stopping early would leave the reader inside, and going further would lose that
    // element.
    ASSERT_TRUE(e.readNextStartElement());
    EXPECT_EQ(e.name(), "next");
    EXPECT_EQ(e.readInt(), 7);
}

}  // namespace tst_synthesizerstateio
