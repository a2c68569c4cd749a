// File > New from the wizard's Finish to the new tab: measures, rests, time
// and key signatures, tempo text, title frame, templates with part scores,
// failures, and the new score saved and read back.

#include "newscorefixture.h"

#include <algorithm>

#include "canzo/pagescores.h"
#include "instruments/channel.h"
#include "model/excerpt.h"
#include "instruments/instrument.h"
#include "signatures/keysig.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "shortcut.h"
#include "model/staff.h"
#include "model/system.h"
#include "text/tempotext.h"
#include "text/text.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"
#include "startup.h"
#include "frames/vbox.h"

namespace tst_newscore {

using namespace Cv;

// What the user enters; the defaults leave the wizard's own values.
struct Answers {
    // Must match the file name of a template without its suffix. This one already has a flute, so
    // the instruments page does not come up.
    QString templ = "01-Flute";
    QStringList instruments;
    // Row in the key palette; a negative value leaves the key page as the wizard shows it.
    int keyRow = -1;
    // Picks one of the time signature page's radio buttons. It is a function and not a button
    // because the widgets exist only once the wizard is open; null keeps the fraction chosen.
    QRadioButton* (*sigButton)(TimesigWizard*) = nullptr;
    int z = 4;
    // Position in the list of denominators, not the denominator itself: 2 stands for quarters and
    // 3 for eighths, so z = 3 with nIndex = 2 is 3/4.
    int nIndex = 2;
    bool pickup = false;
    int pickupZ = 1;
    int pickupNIndex = 2;
    // Full measures only; a pickup measure comes on top of these.
    int measures = 32;
    bool tempo = false;
    double bpm = 120;
    QString title, subtitle, composer, poet, copyright;
};

class NewScoreTest : public CvTest::NewScoreFixture
{
protected:
    void SetUp() override
    {
        NewScoreFixture::SetUp();
        // The templates must be on disk before a test opens the wizard, and the share folder they
        // go to exists only after the base set-up.
        writeStandardTemplates();
    }

    // A step that fills the wizard's pages through their widgets and
    // finishes it.
    static CvTest::ModalScript::Step fill(const Answers& a)
    {
        // The answers are captured by value, because the step runs later, inside the dialog's own
        // event loop, when the reference passed to fill may no longer be valid.
        return [a](QWidget* d) {
            auto* w = qobject_cast<NewWizard*>(d);
            ASSERT_NE(w, nullptr);
            TitleWizard* tw = w->infoPage()->titleWizard();
            const std::pair<QLineEdit*, QString> texts[] = { { tw->title, a.title },
                                                             { tw->subtitle, a.subtitle },
                                                             { tw->composer, a.composer },
                                                             { tw->poet, a.poet },
                                                             { tw->copyright, a.copyright } };
            for (const auto& t : texts) {
                // Typing inserts into what a field already holds, so it is emptied first. An empty
                // answer therefore leaves the field blank.
                t.first->clear();
                QTest::keyClicks(t.first, t.second);
            }
            clickButton(w, QWizard::NextButton);
            chooseTemplate(w, a.templ);
            clickButton(w, QWizard::NextButton);
            // The instruments page belongs to templates without parts. An answer with "00-Blank"
            // has to name instruments and one with a template that has parts must not, or the page
            // checks here and below fail.
            if (!a.instruments.isEmpty()) {
                ASSERT_EQ(w->currentId(), NewWizard::Instruments);
                addInstruments(w, a.instruments);
                clickButton(w, QWizard::NextButton);
            }
            // Stops the step if the wizard went another way, before keysigPage is driven while a
            // different page is showing.
            ASSERT_EQ(w->currentId(), NewWizard::Keysig);
            if (a.keyRow >= 0) {
                chooseKey(w, a.keyRow);
            }
            clickButton(w, QWizard::NextButton);
            TimesigWizard* t = w->timesigPage()->timesigWizard();
            // The fraction is chosen first and its numbers filled in; a sigButton checked
            // afterwards takes the choice away from it, as radio buttons of one group exclude each
            // other.
            t->tsFraction->setChecked(true);
            t->timesigZ->setValue(a.z);
            t->timesigN->setCurrentIndex(a.nIndex);
            if (a.sigButton) {
                a.sigButton(t)->setChecked(true);
            }
            t->pickupMeasure->setChecked(a.pickup);
            // The pickup's length is set even when the pickup is off, so the tests with a = false
            // also show that an unchecked group has no effect on the measure count.
            t->pickupTimesigZ->setValue(a.pickupZ);
            t->pickupTimesigN->setCurrentIndex(a.pickupNIndex);
            t->measureCount->setValue(a.measures);
            t->tempoGroup->setChecked(a.tempo);
            t->spinboxTempo->setValue(a.bpm);
            clickButton(w, QWizard::FinishButton);
        };
    }

    // Runs File > New with the answers; the score shown, or null.
    MasterScore* newScore(const Answers& a)
    {
        // The count tells a new tab from a failed or cancelled run, in which the list keeps its
        // length and null is returned.
        const int before = window->scores().size();
        // Has to exist before newFile is called: that call does not return until the dialogs are
        // closed, so the script is the only thing that can answer them.
        CvTest::ModalScript script({ fill(a) });
        window->newFile();
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(script.unexpected(), 0);
        if (window->scores().size() != before + 1) {
            return nullptr;
        }
        // A new score is taken to be the last in the window's list.
        return window->scores().last();
    }

    static int measureCount(Score* s)
    {
        int n = 0;
        // Walks measures and not all bases, so a title frame is left out while a pickup counts as
        // one.
        for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
            ++n;
        }
        return n;
    }
    static KeySig* keySigAt(Score* s, int staffIdx)
    {
        Segment* seg = s->firstMeasure()->findSegmentR(SegmentType::KeySig, Fraction(0, 1));
        // Elements of a segment are indexed by track, and a staff owns VOICES tracks in a row, so
        // staffIdx * VOICES is its first voice. Null comes back both when the segment is absent
        // and when only this staff has no key in it.
        return seg ? static_cast<KeySig*>(seg->element(staffIdx * VOICES)) : nullptr;
    }
};

// Checks the split between nominal and actual length: the pickup is written in 3/4 but lasts a
// quarter, and the full measures follow directly after it.
TEST_F(NewScoreTest, BlankTemplateWithPickupAndMeasures)
{
    Answers a;
    a.templ = "00-Blank";
    a.instruments = QStringList { "piano" };
    a.z = 3;
    a.pickup = true;
    a.measures = 16;
    MasterScore* s = newScore(a);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->nstaves(), 2);
    // Sixteen measures asked for and one pickup.
    ASSERT_EQ(measureCount(s), 17);
    Measure* pickup = s->firstMeasure();
    EXPECT_TRUE(pickup->irregular());
    EXPECT_EQ(pickup->ticks(), Fraction(1, 4));
    EXPECT_EQ(pickup->timesig(), Fraction(3, 4));
    // The time signature and the rest must be on both staves of the piano, not just on the first.
    for (int staff = 0; staff < 2; ++staff) {
        Segment* ts = pickup->findSegmentR(SegmentType::TimeSig, Fraction(0, 1));
        ASSERT_NE(ts, nullptr);
        auto* sig = static_cast<TimeSig*>(ts->element(staff * VOICES));
        ASSERT_NE(sig, nullptr) << staff;
        EXPECT_EQ(sig->sig(), Fraction(3, 4));
        int rests = 0;
        for (Segment* seg = pickup->first(SegmentType::ChordRest); seg; seg = seg->next(SegmentType::ChordRest)) {
            // A segment may hold an element for the other staff only, so an empty slot is not an
            // error. The count after the loop makes sure that the staff has exactly one rest, a
            // quarter that fills the pickup.
            if (Element* e = seg->element(staff * VOICES)) {
                ASSERT_EQ(e->type(), ElementType::REST);
                EXPECT_EQ(static_cast<Rest*>(e)->durationType().type(), TDuration::DurationType::V_QUARTER);
                ++rests;
            }
        }
        EXPECT_EQ(rests, 1) << staff;
    }
    // The first full measure starts where the pickup ends, at 1/4; the next ones are expected at
    // 1/4 + 3/4 = 1, then 7/4, and so on.
    Fraction tick(1, 4);
    for (Measure* m = pickup->nextMeasure(); m; m = m->nextMeasure()) {
        EXPECT_EQ(m->tick(), tick);
        EXPECT_EQ(m->ticks(), Fraction(3, 4));
        EXPECT_FALSE(m->irregular());
        for (int staff = 0; staff < 2; ++staff) {
            auto* r = static_cast<Rest*>(m->first(SegmentType::ChordRest)->element(staff * VOICES));
            ASSERT_NE(r, nullptr);
            // A full measure gets one measure rest whose length is that of the measure, 3/4,
            // unlike the pickup, whose rest has an ordinary note value.
            EXPECT_TRUE(r->durationType().isMeasure());
            EXPECT_EQ(r->ticks(), Fraction(3, 4));
        }
        tick += Fraction(3, 4);
    }
    // The map at tick 0 has to give the nominal 3/4 even though the measure there is only a
    // quarter long.
    EXPECT_EQ(s->sigmap()->timesig(0).nominal(), Fraction(3, 4));
}

// The wizard's tempo is entered in quarters per minute, while the text names the beat of the time
// signature. In 6/8 at 100 the beat is a dotted quarter, one and a half quarters, so the text
// reads 100 / 1.5 = 66.6667; in 2/2 at 120 it is a half, 120 / 2 = 60.
TEST_F(NewScoreTest, TempoTextFollowsTheBeatUnit)
{
    struct Case {
        int z, nIndex;
        double bpm;
        const char* text;
    };
    const Case cases[] = {
        { 3, 2, 120, "<sym>metNoteQuarterUp</sym> = 120" },
        { 6, 3, 120, "<sym>metNoteQuarterUp</sym><sym>space</sym><sym>metAugmentationDot</sym> = 80" },
        { 6, 3, 100, "<sym>metNoteQuarterUp</sym><sym>space</sym><sym>metAugmentationDot</sym> = 66.6667" },
        { 2, 1, 120, "<sym>metNoteHalfUp</sym> = 60" },
        { 5, 3, 120, "<sym>metNote8thUp</sym> = 240" },
        { 9, 4, 120, "<sym>metNote8thUp</sym><sym>space</sym><sym>metAugmentationDot</sym> = 180" },
        { 3, 0, 120, "<sym>metNoteWhole</sym> = 30" },
    };
    for (const Case& c : cases) {
        Answers a;
        a.z = c.z;
        a.nIndex = c.nIndex;
        a.measures = 4;
        a.tempo = true;
        a.bpm = c.bpm;
        MasterScore* s = newScore(a);
        ASSERT_NE(s, nullptr) << c.text;
        // The tempo text is an annotation of the first segment with notes or rests, not an element
        // of the measure.
        Segment* seg = s->firstMeasure()->first(SegmentType::ChordRest);
        TempoText* tt = nullptr;
        for (Element* e : seg->annotations()) {
            if (e->type() == ElementType::TEMPO) {
                tt = static_cast<TempoText*>(e);
            }
        }
        ASSERT_NE(tt, nullptr) << c.text;
        EXPECT_EQ(tt->xmlText(), QString(c.text));
        EXPECT_EQ(tt->track(), 0);
        // The stored tempo is in quarters per second and does not depend on the beat unit: 120
        // gives 2.0, whether the text says 120, 80 or 60.
        EXPECT_DOUBLE_EQ(tt->tempo(), c.bpm / 60.0) << c.text;
        // The text and the number have to stay tied, so that an edit of the text also changes the
        // playback tempo.
        EXPECT_TRUE(tt->followText());
        // Asked of the score as well, since the tempo must have reached its tempo map and not just
        // the text element.
        EXPECT_DOUBLE_EQ(s->tempo(Fraction(0, 1)), c.bpm / 60.0) << c.text;
    }
    // no tempo asked for, none given
    Answers none;
    none.measures = 2;
    MasterScore* s = newScore(none);
    ASSERT_NE(s, nullptr);
    for (Element* e : s->firstMeasure()->first(SegmentType::ChordRest)->annotations()) {
        EXPECT_NE(e->type(), ElementType::TEMPO);
    }
}

// The chosen key is the sounding one, and a transposing staff gets its written key. The clarinet
// is notated two semitones higher, which adds two fifths: B flat major, -2, becomes C major, 0,
// and G flat major, -6, becomes A flat major, -4. A staff that ends up in C major gets no
// signature element at all, and neither do the drums.
TEST_F(NewScoreTest, KeySignaturesByStaff)
{
    // staves: clarinet in B flat, piano (two), drums; -100 means none
    struct Case {
        // Row of the key palette, which is not the number of sharps or flats: row 1 is D major
        // with two sharps, and row 12 is B flat major with two flats.
        int row;
        int keys[4];
    };
    const Case cases[] = {
        { 14, { 2, -100, -100, -100 } },  // C major: D major for the clarinet only
        { 1, { 4, 2, 2, -100 } },         // D major: E major for the clarinet
        { 12, { -100, -2, -2, -100 } },   // B flat major: C major for the clarinet
        { 8, { -4, -6, -6, -100 } },      // G flat major: A flat for the clarinet
    };
    for (const Case& c : cases) {
        Answers a;
        a.templ = "00-Blank";
        a.instruments = QStringList { "bb-clarinet", "piano", "drums" };
        a.keyRow = c.row;
        a.measures = 3;
        MasterScore* s = newScore(a);
        ASSERT_NE(s, nullptr) << c.row;
        ASSERT_EQ(s->nstaves(), 4);
        for (int i = 0; i < 4; ++i) {
            KeySig* k = keySigAt(s, i);
            if (c.keys[i] == -100) {
                EXPECT_EQ(k, nullptr) << c.row << " staff " << i;
                // An absent element is not enough. A leftover entry in the staff's key list would
                // still put the staff in a key, so that must be empty too.
                EXPECT_TRUE(s->staff(i)->keyList().empty()) << c.row << " staff " << i;
            } else {
                ASSERT_NE(k, nullptr) << c.row << " staff " << i;
                EXPECT_EQ(int(k->key()), c.keys[i]) << c.row << " staff " << i;
                // The drawn element and the staff's own key list are two records of the same key
                // and have to agree.
                EXPECT_EQ(int(s->staff(i)->keySigEvent(Fraction(0, 1)).key()), c.keys[i]) << c.row << " staff " << i;
            }
        }
    }
    // the open key goes on every staff but the drums', whole
    Answers open;
    open.templ = "00-Blank";
    open.instruments = QStringList { "bb-clarinet", "drums" };
    open.keyRow = 15;
    open.measures = 2;
    MasterScore* s = newScore(open);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(keySigAt(s, 0), nullptr);
    // An open key is a custom, atonal event and not a number of fifths, so there is nothing to
    // transpose for the clarinet.
    EXPECT_TRUE(keySigAt(s, 0)->keySigEvent().custom());
    EXPECT_TRUE(keySigAt(s, 0)->keySigEvent().isAtonal());
    EXPECT_EQ(keySigAt(s, 1), nullptr);
}

TEST_F(NewScoreTest, TitleFrameAndMetaTags)
{
    struct Case {
        QString title, subtitle, composer, poet, copyright;
        QStringList frameTexts;  // empty: no frame
    };
    const Case cases[] = {
        { "A & B", "", "Fish & Chips <live>", "", "", { "A &amp; B", "Fish &amp; Chips &lt;live&gt;" } },
        { "", "Only a subtitle", "", "", "", { "Only a subtitle" } },
        { "", "", "", "", "(c) 2026", {} },
        { "T", "S", "C", "L", "", { "T", "S", "C", "L" } },
    };
    // a template with a title frame of its own
    QString xml = CvTest::scoreXml({ "Flute" }, false);
    // QString::replace leaves the text as it is when nothing matches, so this depends on scoreXml
    // writing the staff and its first measure exactly in this form.
    xml.replace("<Staff id=\"1\"><Measure>",
                "<Staff id=\"1\"><VBox><height>13</height><topGap>4</topGap>"
                "<Text><style>Title</style><text>Template Title</text></Text></VBox><Measure>");
    writeTemplate("01-General/02-Framed.cvcx", xml);
    for (const Case& c : cases) {
        Answers a;
        a.templ = "02-Framed";
        a.title = c.title;
        a.subtitle = c.subtitle;
        a.composer = c.composer;
        a.poet = c.poet;
        a.copyright = c.copyright;
        a.measures = 2;
        MasterScore* s = newScore(a);
        ASSERT_NE(s, nullptr) << qPrintable(c.title);
        // Unlike firstMeasure, this returns a frame if the score starts with one, which is what is
        // being tested.
        MeasureBase* first = s->first();
        if (c.frameTexts.isEmpty()) {
            EXPECT_EQ(first->type(), ElementType::MEASURE);
        } else {
            ASSERT_EQ(first->type(), ElementType::VBOX);
            auto* frame = static_cast<VBox*>(first);
            EXPECT_DOUBLE_EQ(frame->boxHeight().val(), 13.0);
            // The file gives the gap in staff spaces while topGap returns it scaled, so the 4 is
            // multiplied by the score's spatium. The box height above is compared in spaces
            // directly.
            EXPECT_NEAR(frame->topGap(), 4.0 * s->spatium(), 1e-6);
            QStringList texts;
            for (Element* e : frame->el()) {
                if (e->type() == ElementType::TEXT) {
                    texts << static_cast<Text*>(e)->xmlText();
                }
            }
            // Compares order as well as content: title, subtitle, composer, lyricist. "Template
            // Title" would show up here if it had survived.
            EXPECT_EQ(texts, c.frameTexts);
        }
        // Meta tags hold the plain text, whereas the frame holds markup: "A & B" is stored
        // unchanged here but appears as "A &amp; B" in the frame.
        EXPECT_EQ(s->metaTag("workTitle"), c.title);
        EXPECT_EQ(s->metaTag("composer"), c.composer);
        // The poet field of the wizard is kept under the name "lyricist".
        EXPECT_EQ(s->metaTag("lyricist"), c.poet);
        EXPECT_EQ(s->metaTag("copyright"), c.copyright);
    }
}

TEST_F(NewScoreTest, TemplatePartsAndStyle)
{
    QString xml = CvTest::scoreXml({ "Oboe", "Horn" }, false);
    // The style block is put in through text replacement, so the template differs from the
    // defaults in one known value.
    xml.replace("<Division>480</Division>", "<Division>480</Division><Style><Spatium>2.5</Spatium></Style>");
    writeTemplate("02-Chamber/Duo.cvcx", xml);
    Answers a;
    a.templ = "Duo";
    a.measures = 5;
    MasterScore* s = newScore(a);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->parts().size(), 2);
    EXPECT_EQ(s->parts()[0]->longName(), "Oboe");
    EXPECT_EQ(s->parts()[1]->longName(), "Horn");
    // The template has its spatium in millimetres and the style returns it in the program's own
    // units, hence the factor DPMM.
    EXPECT_NEAR(s->style().value(Sid::spatium).toDouble(), 2.5 * DPMM, 1e-6);
    // The template defines no part scores, and none may be made up for its two parts.
    EXPECT_TRUE(s->excerpts().isEmpty());
}

TEST_F(NewScoreTest, ShippedStringQuartetGivesItsPartScores)
{
    QDir().mkpath(path("share/templates/03-Chamber_Music"));
    // Copied from the saved share path, because the global one now leads to the temporary folder,
    // whose templates are only those a test has put there.
    ASSERT_TRUE(QFile::copy(savedShare + "templates/03-Chamber_Music/01-String_Quartet.cvcx",
                            path("share/templates/03-Chamber_Music/01-String_Quartet.cvcx")));
    Answers a;
    a.templ = "01-String_Quartet";
    a.measures = 6;
    a.pickup = true;
    MasterScore* s = newScore(a);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->parts().size(), 4);
    ASSERT_NE(s->scoreOrder(), nullptr);
    ASSERT_EQ(s->excerpts().size(), 4);
    for (int i = 0; i < 4; ++i) {
        Excerpt* ex = s->excerpts()[i];
        ASSERT_NE(ex->partScore(), nullptr);
        ASSERT_EQ(ex->parts().size(), 1) << i;
        // Each part score refers to the very part object in the main score, in the same order, not
        // to a copy.
        EXPECT_EQ(ex->parts()[0], s->parts()[i]);
        EXPECT_TRUE(ex->partScore()->styleB(Sid::createMultiMeasureRests));
        // Six measures and the pickup: the measures must have been added to the part scores too,
        // not only to the main score.
        EXPECT_EQ(measureCount(ex->partScore()), 7);
        EXPECT_TRUE(ex->partScore()->firstMeasure()->irregular());
    }
}

TEST_F(NewScoreTest, TablatureRestsAreLinkedCopies)
{
    QDir().mkpath(path("share/templates/04-Solo"));
    ASSERT_TRUE(QFile::copy(savedShare + "templates/04-Solo/01-Guitar_and_Tablature.cvcx",
                            path("share/templates/04-Solo/01-Guitar_and_Tablature.cvcx")));
    Answers a;
    a.templ = "01-Guitar_and_Tablature";
    a.measures = 3;
    a.pickup = true;
    // Three eighths cannot be filled by one plain rest, so the pickup is filled by two. Both must
    // be linked between the staves.
    a.pickupZ = 3;
    a.pickupNIndex = 3;
    MasterScore* s = newScore(a);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->nstaves(), 2);
    // Staff 1 has to be the linked tablature of staff 0, otherwise the comparison of rests below
    // means nothing.
    ASSERT_TRUE(s->staff(1)->isLinked(s->staff(0)));
    int rests = 0;
    for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
        for (Segment* seg = m->first(SegmentType::ChordRest); seg; seg = seg->next(SegmentType::ChordRest)) {
            // Track 0 is the first voice of the upper staff and track VOICES the first voice of
            // the tablature.
            Element* above = seg->element(0);
            Element* tab = seg->element(VOICES);
            ASSERT_NE(above, nullptr);
            ASSERT_NE(tab, nullptr);
            EXPECT_TRUE(tab->isLinked(above)) << m->tick().ticks();
            ++rests;
        }
    }
    // a quarter and an eighth in the pickup, then one per measure
    EXPECT_EQ(rests, 5);
}

TEST_F(NewScoreTest, UnreadableTemplateIsReportedAndOpensNothing)
{
    // The XML breaks off with its elements still open, so reading it has to fail. The path is kept
    // because the message must name this file.
    const QString bad = writeTemplate("01-General/02-Broken.cvcx", "<cantoVia version=\"3.02\"><Score><Part>");
    Answers a;
    a.templ = "02-Broken";
    QString boxText;
    // Two dialogs are expected in a fixed order, the wizard and then the error box. That is why
    // newScore is not used here, as it counts on a single one.
    CvTest::ModalScript script({ fill(a), [&](QWidget* d) {
                                    auto* box = qobject_cast<QMessageBox*>(d);
                                    ASSERT_NE(box, nullptr);
                                    boxText = box->text();
                                    EXPECT_EQ(box->windowTitle(), "Load Error");
                                    // The box is modal too, and newFile cannot return until it is
                                    // closed.
                                    box->accept();
                                } });
    window->newFile();
    EXPECT_EQ(script.answered(), 2);
    EXPECT_TRUE(boxText.contains(bad)) << qPrintable(boxText);
    EXPECT_TRUE(window->scores().isEmpty());
}

TEST_F(NewScoreTest, CancelOpensNothing)
{
    // The step rejects the wizard on its first page, before anything has been entered.
    CvTest::ModalScript script({ [](QWidget* d) { static_cast<QDialog*>(d)->reject(); } });
    window->newFile();
    EXPECT_EQ(script.answered(), 1);
    EXPECT_TRUE(window->scores().isEmpty());
}

TEST_F(NewScoreTest, NewTabIsCurrentWithItsFirstRestSelectedAndReadsBack)
{
    Answers a;
    a.templ = "00-Blank";
    a.instruments = QStringList { "flute", "piano" };
    a.title = "Sonata";
    a.measures = 40;
    a.tempo = true;
    a.keyRow = 1;
    MasterScore* s = newScore(a);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(window->currentScore(), s);
    EXPECT_TRUE(s->created());
    EXPECT_EQ(s->title(), "Sonata");
    // Creating the score must not leave steps on the undo stack, or the user's first undo would
    // start taking the new score apart.
    EXPECT_FALSE(s->undoStack()->canUndo());
    // One rest at the very start is selected, so that note input can begin there at once.
    ASSERT_EQ(s->selection().elements().size(), 1);
    Element* sel = s->selection().elements().first();
    EXPECT_EQ(sel->type(), ElementType::REST);
    EXPECT_EQ(sel->track(), 0);
    EXPECT_EQ(sel->tick(), Fraction(0, 1));

    ASSERT_TRUE(window->saveAs(s, true, path("first.cvcx"), "cvcx"));
    // Opened as a second score next to the one that was saved, so the comparison is with what came
    // from the file and not with the score in memory.
    MasterScore* back = window->openScore(path("first.cvcx"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(measureCount(back), 40);
    ASSERT_TRUE(window->saveAs(back, true, path("second.cvcx"), "cvcx"));
    // Equal bytes show that nothing the writer puts out is lost or changed by reading it and
    // writing it again.
    EXPECT_EQ(CvTest::readBytes(path("first.cvcx")), CvTest::readBytes(path("second.cvcx")));
}

// The first score is still open when the second is made, so the two need different names. The
// title answer is left empty in both runs.
TEST_F(NewScoreTest, UntitledScoresGetNumberedNames)
{
    Answers a;
    a.measures = 2;
    MasterScore* first = newScore(a);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->title(), "Untitled");
    MasterScore* second = newScore(a);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->title(), "Untitled-2");
}

}  // namespace tst_newscore

namespace tst_newscore {

TEST_F(NewScoreTest, StartingWithANewScoreShowsTheWizardThenTheScore)
{
    struct Case {
        bool option;
        SessionStart start;
    };
    // Either cause is enough by itself: the start option with a session preference of Empty, or
    // the NewScore preference without the option.
    const Case cases[] = { { true, SessionStart::Empty }, { false, SessionStart::NewScore } };
    for (const Case& c : cases) {
        preferences.setPreference("application/startup/sessionStart", int(c.start));
        startWithNewScore = c.option;
        // The wizard is opened by loadScores here, so newScore, which calls newFile itself, cannot
        // be used.
        Answers a;
        a.measures = 3;
        CvTest::ModalScript script({ fill(a) });
        loadScores(QStringList());
        // The option is a global and is reset before any check that could leave the test, so that
        // it does not carry over to later tests.
        startWithNewScore = false;
        EXPECT_EQ(script.answered(), 1) << c.option;
        ASSERT_EQ(window->scores().size(), 1) << c.option;
        EXPECT_EQ(measureCount(window->scores().first()), 3);
        Cv::scriptTestMode = true;
        // Removes the score so that the next case starts from an empty window and can again expect
        // exactly one. The script test mode is on for this call alone.
        window->removeTab(0);
        Cv::scriptTestMode = false;
    }
}

}  // namespace tst_newscore

namespace tst_newscore {

TEST_F(NewScoreTest, ChordPlaybackOfNewScores)
{
    struct Case {
        bool disableNew;
        bool disableCompatibility;
        const char* version;  // of the program that saved the template; empty: the blank template
        bool play;
    };
    // The first flag decides for the blank template: playback is on unless it is set. For
    // templates saved with playback off, only 3.4.2 together with the second flag turns it on;
    // 3.5.0 keeps its stored value even with that flag, and so does 3.4.2 without it.
    const Case cases[] = {
        { true, false, "", false },       { false, false, "", true },
        { true, false, "3.5.0", false },  { false, true, "3.4.2", true },
        { false, true, "3.5.0", false },  { false, false, "3.4.2", false },
    };
    const bool savedNew = Canzo::harmonyPlayDisableNew;
    const bool savedCompat = Canzo::harmonyPlayDisableCompatibility;
    for (const Case& c : cases) {
        Canzo::harmonyPlayDisableNew = c.disableNew;
        Canzo::harmonyPlayDisableCompatibility = c.disableCompatibility;
        Answers a;
        a.measures = 2;
        if (QString(c.version).isEmpty()) {
            a.templ = "00-Blank";
            a.instruments = QStringList { "flute" };
        } else {
            // a template saved with chord playback off
            QString xml = CvTest::scoreXml({ "Flute" }, false);
            // The pattern includes the line break after the root element. If scoreXml wrote that
            // differently, no version would be inserted and the case would silently test something
            // else.
            xml.replace("<cantoVia version=\"3.02\">\n",
                        QString("<cantoVia version=\"3.02\">\n<programVersion>%1</programVersion>\n").arg(c.version));
            xml.replace("<Division>480</Division>",
                        "<Division>480</Division><Style><harmonyPlay>0</harmonyPlay></Style>");
            // The same file is overwritten by each case that has a version, so the wizard finds
            // one "03-Chords" with the current content.
            writeTemplate("01-General/03-Chords.cvcx", xml);
            a.templ = "03-Chords";
        }
        MasterScore* s = newScore(a);
        ASSERT_NE(s, nullptr) << c.version;
        EXPECT_EQ(s->styleB(Sid::harmonyPlay), c.play)
            << c.disableNew << " " << c.disableCompatibility << " " << c.version;
    }
    Canzo::harmonyPlayDisableNew = savedNew;
    Canzo::harmonyPlayDisableCompatibility = savedCompat;
}

TEST_F(NewScoreTest, ScoreFromATemplateOutlivesItAndReadsBack)
{
    Answers a;
    a.templ = "01-Flute";
    a.measures = 24;
    a.composer = "Someone";
    MasterScore* s = newScore(a);
    ASSERT_NE(s, nullptr);
    // the template score is gone: the part's instrument is the score's own
    ASSERT_EQ(s->parts().size(), 1);
    // Reading through part, instrument and channel touches data that would be dangling if it still
    // belonged to the template's score. The same number is expected again after the file has been
    // read back.
    EXPECT_EQ(s->parts()[0]->instrument()->channel(0)->program(), 73);
    ASSERT_TRUE(window->saveAs(s, true, path("a.cvcx"), "cvcx"));
    MasterScore* back = window->openScore(path("a.cvcx"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(measureCount(back), 24);
    EXPECT_EQ(back->parts()[0]->instrument()->channel(0)->program(), 73);
    ASSERT_TRUE(window->saveAs(back, true, path("b.cvcx"), "cvcx"));
    EXPECT_EQ(CvTest::readBytes(path("a.cvcx")), CvTest::readBytes(path("b.cvcx")));
}

// A new score, from a shipped template or from the instruments page, plays
// the staccato the user enters at half the length of the note after it.
TEST_F(NewScoreTest, StaccatoOfANewScorePlaysShort)
{
    // The fixture's small list has no articulation data, so the program's full instrument list
    // takes its place for this test.
    clearInstrumentTemplates();
    ASSERT_TRUE(loadInstrumentTemplates(":/data/instruments.xml"));
    QDir().mkpath(path("share/templates/01-General"));
    ASSERT_TRUE(QFile::copy(savedShare + "templates/01-General/02-Treble_Clef.cvcx",
                            path("share/templates/01-General/02-Treble_Clef.cvcx")));
    // The first template brings its own part, so the wizard skips the instruments page; the second
    // takes its flute from the list just loaded. The two ways of getting an instrument must play
    // alike.
    const struct {
        const char* templ;
        QStringList instruments;
    } cases[] = { { "02-Treble_Clef", {} }, { "00-Blank", { "flute" } } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templ);
        Answers a;
        a.templ = c.templ;
        a.instruments = c.instruments;
        a.measures = 4;
        MasterScore* s = newScore(a);
        ASSERT_NE(s, nullptr);
        // N, C, Shift+S, D, Esc: a staccato C and a plain D
        for (const char* name : { "note-input", "note-c", "add-staccato", "note-d", "escape" }) {
            // The order matters: the staccato is triggered after C and before D, so it belongs to
            // C alone.
            getAction(name)->trigger();
        }
        const QString mid = path(QString(c.templ) + ".mid");
        ASSERT_TRUE(window->saveMidi(s, mid));
        // MIDI events carry the time since the previous one, so the script adds them up per track.
        // A note-on with velocity 0 counts as a note-off. Each finished note is printed as its
        // start and length.
        const QString out = CvTest::toolOutput(
            "/usr/bin/python3",
            { "-c", "import mido,sys\nfor t in mido.MidiFile(sys.argv[1]).tracks:\n  tick=0\n  on={}\n"
                    "  for m in t:\n    tick+=m.time\n    if m.type=='note_on' and m.velocity>0: on[m.note]=tick\n"
                    "    elif m.type in ('note_on','note_off') and m.note in on: print(on[m.note],tick-on.pop(m.note))",
              mid });
        // onset and length, the note-off a tick before the note's end
        EXPECT_EQ(out.split('\n', Qt::SkipEmptyParts).join(", ").toStdString(), "0 239, 480 479");
    }
}

// A template of more staves than a page holds at its staff size gives a
// score whose systems each fit inside a page, one under the title on page
// 1; saved, the size chosen is the score's own and read back as it is.
TEST_F(NewScoreTest, EverySystemOfAManyStaffTemplateFitsInsideItsPage)
{
    QStringList names;
    for (int i = 1; i <= 24; ++i) {
        names << QString("Player %1").arg(i);
    }
    QString xml = CvTest::scoreXml(names, false);
    // At 1.764 mm per space a five-line staff is 4 × 1.764 = 7.056 mm high, so 24 of them take
    // about 169 mm before any distance between staves is added.
    xml.replace("<Division>480</Division>", "<Division>480</Division><Style><Spatium>1.764</Spatium></Style>");
    writeTemplate("02-Chamber/Tutti.cvcx", xml);
    Answers a;
    a.templ = "Tutti";
    a.measures = 8;
    a.title = "Tutti";
    MasterScore* s = newScore(a);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->nstaves(), 24);
    ASSERT_FALSE(s->pages().isEmpty());
    int systems = 0;
    for (const Page* p : s->pages()) {
        const double bottom = p->height() - p->bm();
        for (const System* sys : p->systems()) {
            // The title frame is listed among the page's systems but has no staves to measure, so
            // it is left out of the count.
            if (sys->vbox()) {
                continue;
            }
            ++systems;
            int shown = 0;
            for (const SysStaff* ss : sys->staves()) {
                if (!ss->show()) {
                    continue;
                }
                ++shown;
                // A staff's box is relative to its system, so the system's position is added
                // before comparing it with the limit on the page.
                EXPECT_LE(sys->y() + ss->bbox().bottom(), bottom) << "page " << p->no() + 1 << " staff " << shown;
            }
            // Hidden staves are skipped above, so this makes sure that the system was not made to
            // fit by dropping some.
            EXPECT_EQ(shown, 24);
        }
    }
    // With no systems the loops would check nothing and the test would pass, which this rules out.
    EXPECT_GT(systems, 0);
    const QList<System*>& first = s->pages().front()->systems();
    // A frame alone on page 1 would mean that the music was pushed to page 2, even though each
    // system there fits.
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const System* sys) { return !sys->vbox(); }))
        << "page 1 holds no system under its title";
    ASSERT_TRUE(window->saveAs(s, true, path("tutti.cvcx"), "cvcx"));
    MasterScore* back = window->openScore(path("tutti.cvcx"));
    ASSERT_NE(back, nullptr);
    // The size is compared with the laid-out score and not with the template's 1.764. A thousandth
    // of it is allowed for rounding in the file.
    EXPECT_NEAR(back->spatium(), s->spatium(), 1e-3 * s->spatium());
}

}  // namespace tst_newscore
