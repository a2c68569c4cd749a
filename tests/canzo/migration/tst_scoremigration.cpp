// Scores of older formats opened in the window: the style defaults of their
// version, the font styles and the position reset, as one undoable step.

#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>

#include "core/canzo.h"
#include "model/excerpt.h"
#include "model/masterscore.h"
#include "migration/iscoremigrationhandler.h"
#include "migration/scoremigrator_3_6.h"
#include "core/spatium.h"
#include "style/style.h"
#include "undo/undo.h"
#include "canzo/windowtest.h"

namespace tst_scoremigration {

using namespace Cv;
using namespace CvTest;

// The (element, text) pairs of a style file's "Style" element.
static QList<QPair<QString, QString>> styleFileValues(const QString& path)
{
    // A file that can't be opened marks the test as failed but still returns, with an empty list;
    // callers that compare the count stop there.
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(path);
    QXmlStreamReader r(&f);
    QList<QPair<QString, QString>> values;
    bool inStyle = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == "Style") {
                inStyle = true;
            } else if (inStyle) {
                const QString name = r.name().toString();
                // readElementText moves the reader past the closing tag, so the loop goes on with
                // the next sibling and each value is taken once.
                values.append({ name, r.readElementText() });
            }
        }
    }
    return values;
}

// The style value as the file writes it; alignments as their flags.
static QString valueText(const CvStyle& style, Sid id)
{
    // The stored type decides the text, so that valueText and fileText can be compared as strings.
    // Numbers pass through QString::number on both sides, which makes 0.5 and 0.50 the same text.
    const QVariant v = style.value(id);
    if (v.userType() == qMetaTypeId<Spatium>()) {
        return QString::number(v.value<Spatium>().val());
    }
    if (v.userType() == qMetaTypeId<Align>()) {
        return QString::number(int(v.value<Align>()));
    }
    if (v.userType() == QMetaType::Bool) {
        return v.toBool() ? "1" : "0";
    }
    if (v.userType() == QMetaType::Double) {
        return QString::number(v.toDouble());
    }
    return v.toString();
}

// Brings the text of a style file into the form valueText gives. The alignment words become their
// flags as a number, numeric text is normalised, and anything else, such as a font name, stays as
// it is.
static QString fileText(const QString& text)
{
    if (text == "left,baseline") {
        return QString::number(int(Align::LEFT | Align::BASELINE));
    }
    bool number = false;
    const double d = text.toDouble(&number);
    return number ? QString::number(d) : text;
}

// Sets each value of the file to something else, so that a load shows.
static void setOtherValues(CvStyle& style, const QList<QPair<QString, QString>>& values)
{
    // Each kind of value is moved off its old one in its own way: numbers go up by 1, booleans
    // flip, and texts become a name that serves as a marker.
    for (const auto& v : values) {
        const Sid id = CvStyle::styleIdx(v.first);
        const QVariant old = style.value(id);
        if (old.userType() == qMetaTypeId<Spatium>()) {
            style.set(id, QVariant::fromValue(Spatium(old.value<Spatium>().val() + 1.0)));
        } else if (old.userType() == qMetaTypeId<Align>()) {
            style.set(id, QVariant::fromValue(Align::RIGHT | Align::TOP));
        } else if (old.userType() == QMetaType::Bool) {
            style.set(id, !old.toBool());
        } else if (old.userType() == QMetaType::Double) {
            style.set(id, old.toDouble() + 1.0);
        } else if (old.userType() == QMetaType::Int) {
            style.set(id, old.toInt() + 1);
        } else {
            style.set(id, QString("Elsewhere"));
        }
    }
}

// Fixture for scores whose format version is older than the current one. The tests run the
// migrator by hand on a score that was read, or let the opening run it from the preferences.
class ScoreMigration : public WindowTest
{
protected:
    // A score of the format version, with part scores when parts is true.
    MasterScore* oldScore(const QString& name, const QString& version, bool parts = false)
    {
        // scoreXml is expected to write the 3.02 root element exactly as spelled here. If the text
        // did not match, replace would change nothing and the score would stay current, which is
        // why tests assert cvcVersion after reading.
        QString xml = scoreXml({ "Flute", "Oboe", "Horn" }, parts);
        xml.replace("<cantoVia version=\"3.02\">", "<cantoVia version=\"" + version + "\">");
        return readWritten(name, xml);
    }
};

TEST_F(ScoreMigration, DefaultsVersionOfEachFormat)
{
    // A version resolves to the nearest of 114, 206, 301 and 302 that is not below it, and
    // anything above 302 resolves to 302. So 207 goes up to 301, 115 up to 206, and 100 up to 114.
    // The pairs sit on both sides of the borders.
    const std::pair<int, int> cases[] = { { 301, 301 }, { 207, 301 }, { 206, 206 }, { 115, 206 }, { 114, 114 },
                                          { 100, 114 }, { 302, 302 }, { 400, 302 } };
    for (const auto& c : cases) {
        EXPECT_EQ(StyleDefaultsHandler::resolveDefaultsVersion(c.first), c.second) << c.first;
    }
}

TEST_F(ScoreMigration, OldScoresKeepTheirDefaultsCurrentOnesStayAsTheyAre)
{
    MasterScore* current = oldScore("current.cvcx", "3.02");
    ASSERT_EQ(current->cvcVersion(), 302);
    {
        ScoreMigrator_3_6 m;
        m.registerHandler(new StyleDefaultsHandler);
        m.migrateScore(current);
    }
    EXPECT_FALSE(current->style().value(Sid::usePre_3_6_defaults).toBool());
    EXPECT_EQ(current->style().value(Sid::defaultsVersion).toInt(), 302);
    // The tag is written by a migration that took place, so an empty tag shows that the current
    // score was passed over.
    EXPECT_EQ(current->metaTag("cvcVersion"), "");

    // a 3.01 file with part scores; older formats as bare scores of that
    // version
    MasterScore* withParts = oldScore("old301.cvcx", "3.01", true);
    ASSERT_EQ(withParts->cvcVersion(), 301);
    ASSERT_FALSE(withParts->excerpts().isEmpty());
    // These two are built on the base style and given their version directly, so no file of that
    // age has to be readable for the test.
    MasterScore v206(Canzo::_baseStyle);
    v206.setCvcVersion(206);
    MasterScore v114(Canzo::_baseStyle);
    v114.setCvcVersion(114);
    const std::pair<MasterScore*, int> versions[] = { { withParts, 301 }, { &v206, 206 }, { &v114, 114 } };
    for (const auto& v : versions) {
        MasterScore* s = v.first;
        {
            ScoreMigrator_3_6 m;
            m.registerHandler(new StyleDefaultsHandler);
            m.migrateScore(s);
        }
        EXPECT_TRUE(s->style().value(Sid::usePre_3_6_defaults).toBool()) << v.second;
        EXPECT_EQ(s->style().value(Sid::defaultsVersion).toInt(), v.second) << v.second;
        EXPECT_EQ(s->metaTag("cvcVersion"), "3.02") << v.second;
        EXPECT_EQ(s->style().defaultStyleVersion(), v.second) << v.second;
        // The assertion on excerpts above makes sure that this loop runs for the 3.01 score; part
        // scores have styles of their own and must get the same defaults version as the main
        // score.
        for (Excerpt* e : s->excerpts()) {
            EXPECT_EQ(e->partScore()->style().defaultStyleVersion(), v.second) << v.second;
        }
    }
}

TEST_F(ScoreMigration, FontStylesReachEveryValue)
{
    // The count guards against a style file that reads as empty or short, which would let the
    // value checks pass on nothing. The lambdas capture nothing, so they convert to plain function
    // pointers and make a new handler for each file.
    const struct {
        const char* path;
        int count;
        IScoreMigrationHandler* (*make)();
    } files[] = {
        { ":/styles/Orvane.cvs", 24, []() -> IScoreMigrationHandler* { return new OrvaneStyleHandler; } },
        { ":/styles/Brisa.cvs", 95, []() -> IScoreMigrationHandler* { return new BrisaStyleHandler; } },
    };
    for (const auto& f : files) {
        const auto values = styleFileValues(f.path);
        ASSERT_EQ(values.size(), f.count) << f.path;
        MasterScore* s = oldScore(QString("fonts%1.cvcx").arg(f.count), "3.01");
        int differing = 0;
        for (const auto& v : values) {
            const Sid id = CvStyle::styleIdx(v.first);
            ASSERT_NE(id, Sid::NOSTYLE) << qPrintable(v.first);
            // Counts the values that differ from the file before the migration. Without at least 5
            // of them, the comparison afterwards could succeed although nothing had been loaded.
            differing += valueText(s->style(), id) != fileText(v.second) ? 1 : 0;
        }
        EXPECT_GE(differing, 5) << f.path;
        ScoreMigrator_3_6 m;
        m.registerHandler(f.make());
        m.migrateScore(s);
        for (const auto& v : values) {
            EXPECT_EQ(valueText(s->style(), CvStyle::styleIdx(v.first)), fileText(v.second))
                << f.path << " " << qPrintable(v.first);
        }
        EXPECT_EQ(s->metaTag("cvcVersion"), "3.02");
    }
}

// Records the scores it loads into; fails on the one named.
class RecordingStyleHandler : public StyleFileHandler
{
public:
    RecordingStyleHandler(QList<Score*>* loaded, Score* failOn)
        : StyleFileHandler(":/styles/Orvane.cvs"), _loaded(loaded), _failOn(failOn) {}

protected:
    // The target is recorded before the failure is decided, so the score that fails is in the list
    // too. Other targets go through the real load of the base class.
    bool loadInto(Score* target) override
    {
        _loaded->append(target);
        if (target == _failOn) {
            return false;
        }
        return StyleFileHandler::loadInto(target);
    }

private:
    // Belongs to the test, which keeps the list alive for as long as the handler may load.
    QList<Score*>* _loaded;
    Score* _failOn;
};

TEST_F(ScoreMigration, PartScoresFirstAndAFailedLoadStopsTheChain)
{
    MasterScore* s = oldScore("parts.cvcx", "3.01", true);
    ASSERT_EQ(s->excerpts().size(), 3);
    QList<Score*> parts;
    for (Excerpt* e : s->excerpts()) {
        parts.append(e->partScore());
    }
    QList<Score*> loaded;
    {
        ScoreMigrator_3_6 m;
        m.registerHandler(new RecordingStyleHandler(&loaded, nullptr));
        m.migrateScore(s);
    }
    // The order matters as well as the content: the part scores come in excerpt order and the main
    // score last.
    EXPECT_EQ(loaded, parts + QList<Score*>({ s }));

    // a broken load on the second part: the third and the score stay, no tag
    MasterScore* t = oldScore("broken.cvcx", "3.01", true);
    ASSERT_EQ(t->excerpts().size(), 3);
    const auto values = styleFileValues(":/styles/Orvane.cvs");
    // The main score and every part first get values unlike those of the file. An unchanged value
    // later then means that no load reached that score.
    setOtherValues(t->style(), values);
    for (Excerpt* e : t->excerpts()) {
        setOtherValues(e->partScore()->style(), values);
    }
    const QString before = valueText(t->style(), Sid::endBarWidth);
    const QString partBefore = valueText(t->excerpts()[2]->partScore()->style(), Sid::endBarWidth);
    loaded.clear();
    bool reset = false;
    {
        ScoreMigrator_3_6 m;
        // The chain breaks at the second of three parts, so one score before it has been loaded
        // and two after it must not be.
        m.registerHandler(new RecordingStyleHandler(&loaded, t->excerpts()[1]->partScore()));
        m.registerHandler(new ResetAllElementsPositionsHandler);
        m.migrateScore(t);
        reset = true;
    }
    ASSERT_TRUE(reset);
    EXPECT_EQ(loaded, QList<Score*>({ t->excerpts()[0]->partScore(), t->excerpts()[1]->partScore() }));
    // What was loaded before the failure is not rolled back: the first part has the 0.55 of the
    // style file, while the third part and the main score keep the values noted above.
    EXPECT_EQ(valueText(t->excerpts()[0]->partScore()->style(), Sid::endBarWidth), "0.55");
    EXPECT_EQ(valueText(t->excerpts()[2]->partScore()->style(), Sid::endBarWidth), partBefore);
    EXPECT_EQ(valueText(t->style(), Sid::endBarWidth), before);
    EXPECT_EQ(t->metaTag("cvcVersion"), "");
}

TEST_F(ScoreMigration, OpeningWithRememberedChoicesIsOneUndoStep)
{
    // The first preference suppresses the question and the other three are the remembered answers,
    // so the opening itself picks the migration steps and the test registers no handler.
    preferences.setPreference("import/compatibility/do_not_ask_me_again", true);
    preferences.setPreference("import/compatibility/apply_orvane_style", true);
    preferences.setPreference("import/compatibility/apply_brisa_style", true);
    preferences.setPreference("import/compatibility/reset_element_positions", true);
    QString xml = scoreXml({ "Flute" }, false);
    xml.replace("<cantoVia version=\"3.02\">", "<cantoVia version=\"3.01\">");
    // The file's own style gives values that neither style file would leave in place, 0.9, 30 and
    // Elsewhere, so both the migration and its undo can be seen.
    xml.replace("<Division>480</Division>\n",
                "<Division>480</Division>\n<Style><endBarWidth>0.9</endBarWidth><titleFontSize>30</titleFontSize>"
                "<titleFontFace>Elsewhere</titleFontFace></Style>\n");
    MasterScore* s = openWritten("choices.cvcx", xml);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(valueText(s->style(), Sid::endBarWidth), "0.55");
    EXPECT_EQ(valueText(s->style(), Sid::titleFontSize), "22");
    EXPECT_EQ(valueText(s->style(), CvStyle::styleIdx("titleFontFace")), "Brisa");
    EXPECT_EQ(s->metaTag("cvcVersion"), "3.02");
    EXPECT_TRUE(s->style().value(Sid::usePre_3_6_defaults).toBool());

    ASSERT_TRUE(s->undoStack()->canUndo());
    // True undoes. One call has to bring back the bar width, the title size, the title font and
    // the empty tag together.
    s->undoRedo(true, nullptr);
    EXPECT_EQ(valueText(s->style(), Sid::endBarWidth), "0.9");
    EXPECT_EQ(valueText(s->style(), Sid::titleFontSize), "30");
    EXPECT_EQ(valueText(s->style(), CvStyle::styleIdx("titleFontFace")), "Elsewhere");
    EXPECT_EQ(s->metaTag("cvcVersion"), "");
    EXPECT_FALSE(s->undoStack()->canUndo()) << "one step";
    // the two defaults values are not undone
    EXPECT_TRUE(s->style().value(Sid::usePre_3_6_defaults).toBool());
    EXPECT_EQ(s->style().value(Sid::defaultsVersion).toInt(), 301);
    for (const char* key : { "import/compatibility/do_not_ask_me_again", "import/compatibility/apply_orvane_style",
                             "import/compatibility/apply_brisa_style",
                             "import/compatibility/reset_element_positions" }) {
        // The preferences outlast this test, and a remembered choice left on would change how
        // later tests open old scores.
        preferences.setPreference(key, false);
    }
}

}  // namespace tst_scoremigration
