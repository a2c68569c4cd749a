#include "mxmlexportfixture.h"
#include "mxmlfragment.h"

#include "text/chordlist.h"
#include "marks/fretdiagram.h"
#include "text/harmony.h"
#include "model/measure.h"
#include "musicxmlsupport.h"
#include "model/score.h"
#include "model/segment.h"
#include "style/style.h"

namespace tst_exportharmony {

using namespace CvTest;

// Chord symbols put on the first beat of a one-measure staff.
class MxmlExportHarmony : public MxmlExportFixture
{
protected:
    void SetUp() override
    {
        MxmlExportFixture::SetUp();
        ASSERT_TRUE(load(mxmlVoiceScoreDoc({ "<Rest><durationType>measure</durationType>"
                                             "<duration>4/4</duration></Rest>" })));
    }

    // A chord symbol read from its text, owned by the score.
    Cv::Harmony* chordSymbol(const QString& text, Cv::HarmonyType type = Cv::HarmonyType::STANDARD)
    {
        auto* h = new Cv::Harmony(score.get());
        h->setTrack(0);
        h->setHarmonyType(type);
        if (!text.isEmpty()) {
            h->setHarmony(text);
        }
        score->firstMeasure()->first(Cv::SegmentType::ChordRest)->add(h);
        return h;
    }

    // One line per leaf element of the harmony: name, sorted attributes, "=" and text.
    static QStringList harmonyOutline(const QString& xml)
    {
        const QDomDocument doc = mxmlFragmentDom(xml);
        EXPECT_FALSE(doc.isNull()) << xml.toStdString();
        QStringList lines;
        std::function<void(const QDomElement&)> walk = [&](const QDomElement& e) {
            if (e.firstChildElement().isNull()) {
                QStringList attributes;
                const QDomNamedNodeMap attrs = e.attributes();
                for (int i = 0; i < attrs.size(); ++i) {
                    attributes << QString("%1=%2").arg(attrs.item(i).nodeName(), attrs.item(i).nodeValue());
                }
                attributes.sort();
                attributes.prepend(e.tagName());
                lines << attributes.join(' ') + "=" + e.text();
                return;
            }
            for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
                walk(c);
            }
        };
        for (const QDomElement& h : mxmlElements(doc, "harmony")) {
            walk(h);
        }
        return lines;
    }

    QString writeHarmony(const Cv::Harmony* h, const Cv::FretDiagram* fd = nullptr, int offset = 0)
    {
        return mxmlWrittenBy(score.get(), [&](Cv::ExportMusicXml& exp) { exp.harmony(h, fd, offset); });
    }
};

TEST_F(MxmlExportHarmony, RootKindBassAndDegrees)
{
    const struct {
        const char* text;
        QStringList outline;
    } cases[] = {
        { "Cmaj7", { "root-step=C", "kind text=maj7=major-seventh" } },
        { "Bb7#11", { "root-step=B", "root-alter=-1", "kind text=7=dominant", "degree-value=11", "degree-alter=1",
                      "degree-type=add" } },
        { "F#m", { "root-step=F", "root-alter=1", "kind text=m=minor" } },
        { "G/B", { "root-step=G", "kind=major", "bass-step=B" } },
        { "D/F#", { "root-step=D", "kind=major", "bass-step=F", "bass-alter=1" } },
        { "C7#5", { "root-step=C", "kind text=7=dominant", "degree-value=5", "degree-alter=1", "degree-type=alter" } },
        { "C7(no5)", { "root-step=C", "kind parentheses-degrees=yes text=7=dominant", "degree-value=5", "degree-alter=0",
                       "degree-type=subtract" } },
        // the added ninth and seventh are already named by the kind text
        { "C9sus4", { "root-step=C", "kind text=9sus4=suspended-fourth", "degree-value text==7", "degree-alter=0",
                      "degree-type text==add", "degree-value text==9", "degree-alter=0", "degree-type text==add" } },
        // no chord description: the typed extension with the kind "other", all of it
        { "Dquirk", { "root-step=D", "kind text=quirk=other" } },
        { "Dquirk7", { "root-step=D", "kind text=quirk7=other" } },
        // the signs the chord descriptions draw, typed: the kind they say, the text they show,
        // or the text of the description they are a name of
        { "C\u00F87", { "root-step=C", "kind text=\u00F87=half-diminished" } },
        { "C\u00F8", { "root-step=C", "kind text=\u00F8=half-diminished" } },
        { "C\u03947", { "root-step=C", "kind text=maj7=major-seventh" } },
        { "C\u00B07", { "root-step=C", "kind text=dim7=diminished-seventh" } },
        { "C6/9", { "root-step=C", "kind text=6=major-sixth", "degree-value=9", "degree-alter=0", "degree-type=add" } },
        // the bass comes before the degrees, as the schema wants
        { "Bb7#11/D", { "root-step=B", "root-alter=-1", "kind text=7=dominant", "bass-step=D", "degree-value=11",
                        "degree-alter=1", "degree-type=add" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Cv::Harmony* h = chordSymbol(c.text);
        const QString xml = writeHarmony(h);
        EXPECT_EQ(harmonyOutline(xml), c.outline) << xml.toStdString();
        const QDomElement e = mxmlElements(mxmlFragmentDom(xml), "harmony").value(0);
        EXPECT_EQ(e.attribute("print-frame"), "no");
    }
}

// Every chord a chord description names, typed, is written with the
// description's kind and a text, in the standard and the jazz descriptions;
// only a major triad (with its degrees) goes without one.
TEST_F(MxmlExportHarmony, EveryChordOfTheDescriptionsIsWrittenWithItsKindAndText)
{
    for (const char* file : { "chords_std.xml", "chords_jazz.xml" }) {
        SCOPED_TRACE(file);
        score->style().set(Cv::Sid::chordDescriptionFile, QString(file));
        score->style().chordList()->unload();
        score->style().checkChordList();
        QList<QPair<QString, Cv::ChordDescription>> named;
        for (const Cv::ChordDescription& cd : *score->style().chordList()) {
            for (const QString& name : cd.names) {
                named.append({ name, cd });
            }
        }
        ASSERT_GT(named.size(), 100);
        for (const auto& n : named) {
            SCOPED_TRACE(qPrintable(n.first));
            const QDomElement kind = mxmlElements(mxmlFragmentDom(writeHarmony(chordSymbol("C" + n.first))), "harmony")
                                         .value(0).firstChildElement("kind");
            EXPECT_EQ(kind.text(), Cv::mxmlHarmonyKind(n.second.xmlKind));
            if (kind.text() != "major") {
                EXPECT_TRUE(!kind.attribute("text").isEmpty() || kind.attribute("use-symbols") == "yes");
            }
        }
    }
}

// Chord symbols without a root: Roman numerals and Nashville numbers as a
// function, text-only symbols as a silent C root with their text as the kind's.
TEST_F(MxmlExportHarmony, SymbolsWithoutRoot)
{
    const Cv::Harmony* roman = chordSymbol("V7", Cv::HarmonyType::ROMAN);
    EXPECT_EQ(harmonyOutline(writeHarmony(roman)), QStringList({ "function=V7", "kind text==none" }));

    const Cv::Harmony* noChord = chordSymbol("N.C.");
    ASSERT_FALSE(Cv::tpcIsValid(noChord->rootTpc()));
    EXPECT_EQ(harmonyOutline(writeHarmony(noChord)), QStringList({ "root-step text==C", "kind text=N.C.=none" }));

    Cv::Harmony* nashville = chordSymbol("", Cv::HarmonyType::NASHVILLE);
    nashville->setFunction("4");
    nashville->setExtensionName("m7<5>\"");
    const QString xml = writeHarmony(nashville);
    EXPECT_EQ(harmonyOutline(xml), QStringList({ "function=4", "kind text=m7<5>\"=none" })) << xml.toStdString();
}

// An offset of zero is left out; the diagram's frame follows the chord and
// stands before the offset.
TEST_F(MxmlExportHarmony, OffsetAndFretboardFrame)
{
    Cv::Harmony* h = chordSymbol("C");
    h->setFrameType(1);
    std::unique_ptr<Cv::FretDiagram> fd(Cv::FretDiagram::fromString(score.get(), "X32O1O"));

    QDomElement e = mxmlElements(mxmlFragmentDom(writeHarmony(h, fd.get(), 0)), "harmony").value(0);
    EXPECT_EQ(e.attribute("print-frame"), "yes");
    EXPECT_EQ(e.lastChildElement().tagName(), "frame");
    EXPECT_TRUE(e.firstChildElement("offset").isNull());
    EXPECT_EQ(e.firstChildElement("frame").elementsByTagName("frame-note").size(), 5);

    e = mxmlElements(mxmlFragmentDom(writeHarmony(h, nullptr, -2)), "harmony").value(0);
    EXPECT_TRUE(e.firstChildElement("offset").isNull());

    e = mxmlElements(mxmlFragmentDom(writeHarmony(h, fd.get(), 3)), "harmony").value(0);
    QStringList children;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        children << c.tagName();
    }
    EXPECT_EQ(children, QStringList({ "root", "kind", "frame", "offset" }));
    EXPECT_EQ(e.firstChildElement("offset").text(), "3");
}

// A coloured chord symbol says its colour; one without a root does not.
TEST_F(MxmlExportHarmony, ColourOnlyWithRoot)
{
    Cv::Harmony* withRoot = chordSymbol("Am");
    withRoot->setColor(QColor(Qt::red));
    Cv::Harmony* text = chordSymbol("N.C.");
    text->setColor(QColor(Qt::red));
    const QString xml = writeHarmony(withRoot) + writeHarmony(text);
    const QList<QDomElement> harmonies = mxmlElements(mxmlFragmentDom(xml), "harmony");
    ASSERT_EQ(harmonies.size(), 2);
    EXPECT_EQ(harmonies[0].attribute("color"), "#FF0000");
    EXPECT_FALSE(harmonies[1].hasAttribute("color"));
}

// Through the whole export a chord symbol and the diagram that holds it
// come before the rest they stand over, in a document the schema accepts.
TEST_F(MxmlExportHarmony, ChordSymbolThroughTheWholeExport)
{
    Cv::FretDiagram* fd = Cv::FretDiagram::fromString(score.get(), "X32O1O");
    fd->setTrack(0);
    score->firstMeasure()->first(Cv::SegmentType::ChordRest)->add(fd);
    auto* h = new Cv::Harmony(score.get());
    h->setHarmony("C");
    fd->add(h);
    score->doLayout();
    const QString xml = exportXml();
    EXPECT_EQ(schemaErrors(xml), QString());
    const QDomDocument doc = mxmlFragmentDom(xml);
    const QList<QDomElement> harmonies = mxmlElements(doc, "harmony");
    ASSERT_EQ(harmonies.size(), 1);
    EXPECT_EQ(harmonies[0].firstChildElement("root").firstChildElement("root-step").text(), "C");
    EXPECT_EQ(harmonies[0].lastChildElement().tagName(), "frame");
    EXPECT_EQ(harmonies[0].nextSiblingElement().tagName(), "note");
}

// Everything written above, in one measure, passes the schema.
TEST_F(MxmlExportHarmony, HarmoniesPassTheSchema)
{
    std::unique_ptr<Cv::FretDiagram> fd(Cv::FretDiagram::fromString(score.get(), "X32O1O"));
    QString music;
    for (const char* t : { "Cmaj7", "Bb7#11/D", "C7(no5)", "C9sus4", "Dquirk", "N.C." }) {
        music += writeHarmony(chordSymbol(t), fd.get(), 2);
    }
    music += writeHarmony(chordSymbol("V7", Cv::HarmonyType::ROMAN));
    Cv::Harmony* nashville = chordSymbol("", Cv::HarmonyType::NASHVILLE);
    nashville->setFunction("4");
    nashville->setExtensionName("m7");
    music += writeHarmony(nashville);
    EXPECT_EQ(schemaErrors(mxmlMeasureDocument(music)), QString());
}

}  // namespace tst_exportharmony
