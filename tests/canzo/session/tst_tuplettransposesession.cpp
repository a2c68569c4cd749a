// A tuplet of a ratio of the user's own and transposition, on a long score
// opened from the command line, with the program started as its own main
// starts it. Run by the application tests (AppInstanceSessionTupletTranspose)
// in a home of its own, without an audio server.

#include <algorithm>
#include <cstdint>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "appglobals.h"
#include "marks/articulation.h"
#include "cantovia.h"
#include "notes/chord.h"
#include "controls/radiobuttongroupbox.h"
#include "dialogs/transposedialog.h"
#include "dialogs/tupletdialog.h"
#include "file/fileerror.h"
#include "marks/fretdiagram.h"
#include "text/harmony.h"
#include "text/lyrics.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "session.h"
#include "sessionsteps.h"
#include "shortcut.h"
#include "model/staff.h"
#include "notes/tuplet.h"
#include "undo/undo.h"

namespace tst_tuplettransposesession {

using namespace CvTest;

constexpr int bars = 40;
// Bars (from 1) with a chord symbol of their own, and with a fretboard
// diagram that carries one; roots as tonal pitch classes (14 = C).
const std::vector<std::pair<int, int>> symbolBars { { 2, 15 }, { 4, 14 }, { 10, 17 }, { 20, 16 }, { 40, 15 } };
const std::vector<std::pair<int, int>> diagramBars { { 3, 16 }, { 30, 14 } };

// A flute and a piano in G major and 4/4 under a title frame: 40 bars of
// quarter notes climbing the scale on the flute's and the right hand's
// staves, half notes in the left hand; the chord symbols and fretboard
// diagrams above the flute.
QByteArray fortyBars()
{
    static const int pitches[] = { 67, 69, 71, 72, 74, 76, 78, 79 };
    static const int tpcs[] = { 15, 17, 19, 14, 16, 18, 20, 15 };
    const auto chord = [](const char* type, int pitch, int tpc) {
        return QString("<Chord><durationType>%1</durationType><Note><pitch>%2</pitch><tpc>%3</tpc></Note></Chord>")
            .arg(type)
            .arg(pitch)
            .arg(tpc);
    };
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<metaTag name=\"workTitle\">Forty in G</metaTag>\n"
                "<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType></Staff>"
                "<trackName>Flute</trackName><Instrument><longName>Flute</longName><trackName>Flute</trackName>"
                "<instrumentId>wind.flutes.flute</instrumentId></Instrument></Part>\n"
                "<Part><Staff id=\"2\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>"
                "<bracket type=\"1\" span=\"2\" col=\"0\"/></Staff>"
                "<Staff id=\"3\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>"
                "<defaultClef>F</defaultClef></Staff>"
                "<trackName>Piano</trackName><Instrument><longName>Piano</longName><trackName>Piano</trackName>"
                "<instrumentId>keyboard.piano</instrumentId></Instrument></Part>\n";
    for (int staff = 1; staff <= 3; ++staff) {
        x += QString("<Staff id=\"%1\">\n").arg(staff);
        if (staff == 1) {
            x += "<VBox><height>10</height><Text><style>Title</style><text>Forty in G</text></Text></VBox>\n";
        }
        for (int m = 1; m <= bars; ++m) {
            x += "<Measure><voice>";
            if (m == 1) {
                if (staff == 3) {
                    x += "<Clef><concertClefType>F</concertClefType><transposingClefType>F</transposingClefType></Clef>";
                }
                x += "<KeySig><accidental>1</accidental></KeySig><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
            }
            for (const auto& [bar, root] : staff == 1 ? symbolBars : std::vector<std::pair<int, int>>()) {
                if (bar == m) {
                    x += QString("<Harmony><root>%1</root><name></name></Harmony>").arg(root);
                }
            }
            for (const auto& [bar, root] : staff == 1 ? diagramBars : std::vector<std::pair<int, int>>()) {
                if (bar == m) {
                    x += QString("<FretDiagram><Harmony><root>%1</root><name></name></Harmony><fretDiagram>"
                                 "<string no=\"1\"><dot fret=\"3\">normal</dot></string></fretDiagram></FretDiagram>")
                             .arg(root);
                }
            }
            for (int b = 0; b < (staff == 3 ? 2 : 4); ++b) {
                const int i = (m + b) % 8;
                x += staff == 3 ? chord("half", pitches[i] - 24, tpcs[i]) : chord("quarter", pitches[i] - (staff - 1) * 12, tpcs[i]);
            }
            x += "</voice></Measure>\n";
        }
        x += "</Staff>\n";
    }
    return (x + "</Score>\n</cantoVia>\n").toUtf8();
}

// The pitch of every note of the staff, in time order.
std::vector<int> pitches(Cv::Score* s, int staff = 0)
{
    std::vector<int> l;
    for (Cv::Segment* seg = s->firstSegment(Cv::SegmentType::ChordRest); seg;
         seg = seg->next1(Cv::SegmentType::ChordRest)) {
        if (Cv::Element* e = seg->element(staff * Cv::VOICES); e && e->type() == Cv::ElementType::CHORD) {
            for (Cv::Note* n : static_cast<Cv::Chord*>(e)->notes()) {
                l.push_back(n->pitch());
            }
        }
    }
    return l;
}

// The pitches of each staff.
using StaffPitches = std::vector<std::vector<int>>;
StaffPitches allPitches(Cv::Score* s)
{
    StaffPitches l;
    for (int i = 0; i < s->nstaves(); ++i) {
        l.push_back(pitches(s, i));
    }
    return l;
}

// The pitches, notes [from, to) of the staff (of every staff for -1) moved by semitones.
StaffPitches moved(StaffPitches l, int semitones, int staff = -1, size_t from = 0, size_t to = SIZE_MAX)
{
    for (size_t i = 0; i < l.size(); ++i) {
        if (staff >= 0 && i != size_t(staff)) {
            continue;
        }
        for (size_t j = from; j < std::min(to, l[i].size()); ++j) {
            l[i][j] += semitones;
        }
    }
    return l;
}

// The roots of the chord symbols of bar n: its own, then those of its
// fretboard diagrams.
std::vector<int> roots(int n, Cv::Score* s = nullptr)
{
    std::vector<int> l;
    for (Cv::Segment* seg = measure(n, s)->first(Cv::SegmentType::ChordRest); seg;
         seg = seg->next(Cv::SegmentType::ChordRest)) {
        for (Cv::Element* a : seg->annotations()) {
            if (a->type() == Cv::ElementType::HARMONY) {
                l.push_back(static_cast<Cv::Harmony*>(a)->rootTpc());
            }
        }
        for (Cv::Element* a : seg->annotations()) {
            if (a->type() == Cv::ElementType::FRET_DIAGRAM) {
                Cv::Harmony* h = static_cast<Cv::FretDiagram*>(a)->harmony();
                l.push_back(h ? h->rootTpc() : -1);
            }
        }
    }
    return l;
}

// Bar number and roots of every bar with chord symbols.
std::vector<std::pair<int, std::vector<int>>> allRoots(Cv::Score* s = nullptr)
{
    std::vector<std::pair<int, std::vector<int>>> l;
    for (int m = 1; m <= bars; ++m) {
        std::vector<int> r = roots(m, s);
        if (!r.empty()) {
            l.emplace_back(m, r);
        }
    }
    return l;
}

// Steps that undo can take back.
int undoSteps()
{
    return score()->undoStack()->doneCount();
}

// The entry of the menu bar's menu `top` (by object name) and its submenus
// that runs the command.
QAction* menuEntry(const QString& top, const char* command)
{
    QAction* wanted = Cv::getAction(command);
    std::function<QAction*(QMenu*)> find = [&](QMenu* m) -> QAction* {
        for (QAction* a : m->actions()) {
            if (a == wanted) {
                return a;
            }
            if (a->menu()) {
                if (QAction* f = find(a->menu())) {
                    return f;
                }
            }
        }
        return nullptr;
    };
    for (QAction* a : window()->menuBar()->actions()) {
        if (a->menu() && a->menu()->objectName() == top) {
            return find(a->menu());
        }
    }
    return nullptr;
}

// Chooses the command from the menu, as a click on its entry does.
void choose(const QString& top, const char* command)
{
    QAction* entry = menuEntry(top, command);
    ASSERT_NE(entry, nullptr) << command << " is not in the menu " << qPrintable(top);
    ASSERT_TRUE(entry->isEnabled()) << command << " is disabled";
    entry->trigger();
}

void lyricAndAccent(Session& s)
{
    s.step("a lyric and an accent on the first note");
    focusView();
    click(chord(1, 0)->upNote());
    press("lyrics");
    typeKeys("world");
    key(Qt::Key_Escape);
    click(chord(1, 0)->upNote());
    press("add-sforzato");
    Cv::Chord* c = chord(1, 0);
    ASSERT_EQ(c->lyrics().size(), 1u);
    EXPECT_EQ(c->lyrics().front()->plainText(), "world");
    ASSERT_EQ(c->articulations().size(), 1u);
    EXPECT_TRUE(c->articulations().front()->isAccent());
}

// What the first note of bar 1 carries: "pitch lyric accents ticks".
std::string firstNote()
{
    const std::vector<Cv::Element*> crs = chordRests(1);
    if (crs.empty() || crs.front()->type() != Cv::ElementType::CHORD) {
        return "no chord";
    }
    auto c = static_cast<Cv::Chord*>(crs.front());
    int accents = 0;
    for (const Cv::Articulation* a : c->articulations()) {
        accents += a->isAccent() ? 1 : 0;
    }
    return QString("%1 %2 %3 %4")
        .arg(c->upNote()->pitch())
        .arg(c->lyrics().empty() ? QString("-") : c->lyrics().front()->plainText())
        .arg(accents)
        .arg(c->ticks().toString())
        .toStdString();
}

void tupletOfFiveToFour(Session& s)
{
    s.step("Add > Tuplets > Other... 5:4");
    focusView();
    click(chord(1, 0)->upNote());
    ASSERT_EQ(firstNote(), "69 world 1 1/4");
    const int steps = undoSteps();
    const auto fiveToFour = [](QWidget* w) {
        auto d = qobject_cast<Cv::TupletDialog*>(w);
        ASSERT_NE(d, nullptr) << w->metaObject()->className();
        for (auto [box, text] : { std::pair<QSpinBox*, const char*>(d->actualNotes, "5"), { d->normalNotes, "4" } }) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, text);
        }
        QTest::mouseClick(d->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
    ASSERT_TRUE(withModal(s, []() { choose("Add", "tuplet-dialog"); }, { fiveToFour }));
    const std::vector<Cv::Element*> crs = chordRests(1);
    ASSERT_EQ(crs.size(), 8u);
    auto first = static_cast<Cv::ChordRest*>(crs.front());
    ASSERT_NE(first->tuplet(), nullptr);
    EXPECT_EQ(first->tuplet()->ratio(), Cv::Fraction(5, 4));
    EXPECT_EQ(first->tuplet()->ticks(), Cv::Fraction(1, 4));
    EXPECT_EQ(first->tuplet()->elements().size(), 5u);
    // a sixteenth of the tuplet, with what the quarter carried
    EXPECT_EQ(firstNote(), "69 world 1 1/16");
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(crs[i]->type(), Cv::ElementType::REST);
        EXPECT_EQ(static_cast<Cv::ChordRest*>(crs[i])->tuplet(), first->tuplet());
    }
    EXPECT_EQ(undoSteps(), steps + 1);
    key(Qt::Key_Escape);

    s.step("undo and redo the tuplet");
    focusView();
    press("undo");
    EXPECT_EQ(chordRests(1).size(), 4u);
    EXPECT_EQ(firstNote(), "69 world 1 1/4");
    EXPECT_EQ(chord(1, 0)->tuplet(), nullptr);
    press("redo");
    EXPECT_EQ(chordRests(1).size(), 8u);
    EXPECT_EQ(firstNote(), "69 world 1 1/16");
    key(Qt::Key_Escape);
}

// The choices of the dialog that exclude each other (chromatic or diatonic,
// by key or by interval) show radio buttons in their titles, as painted.
void expectRadioTitles(Cv::TransposeDialog* d)
{
    for (QGroupBox* box : { d->chromaticBox, d->diatonicBox, d->transposeByKey, d->transposeByInterval }) {
        EXPECT_TRUE(box->inherits("Cv::RadioButtonGroupBox"))
            << qPrintable(box->objectName()) << " is a " << box->metaObject()->className();
        const QImage img = box->grab().toImage();
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.subControls = QStyle::SC_GroupBoxCheckBox | QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        option.text = box->title();
        option.features = QStyleOptionFrame::None;
        const QRect check = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, box);
        ASSERT_FALSE(check.isEmpty()) << qPrintable(box->objectName());
        // the check box covered, a radio button drawn over it
        const QColor covered = Cv::RadioButtonGroupBox::indicatorBackground(box->palette().color(QPalette::Button));
        EXPECT_EQ(img.pixelColor(check.topLeft() - QPoint(1, 1)).rgb(), covered.rgb())
            << qPrintable(box->objectName()) << "'s title shows a check box";
    }
}

// The transpose dialog as it opens, and set to A major by the closest way
// (from G: a major second up), then OK.
struct DialogSeen {
    int key = -1;
    bool chordSymbols = false;
};
ModalScript::Step toAMajor(DialogSeen* seen)
{
    return [seen](QWidget* w) {
        auto d = qobject_cast<Cv::TransposeDialog*>(w);
        ASSERT_NE(d, nullptr) << w->metaObject()->className();
        seen->key = d->keyList->currentIndex();
        seen->chordSymbols = d->transposeChordNames->isEnabled() && d->transposeChordNames->isChecked();
        EXPECT_TRUE(d->transposeByKey->isChecked());
        expectRadioTitles(d);
        d->keyList->setCurrentIndex(10);
        ASSERT_EQ(d->keyList->currentText(), QString::fromUtf8("A major / F♯ minor"));
        EXPECT_TRUE(d->closestKey->isChecked());
        QTest::mouseClick(d->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
}

// The transpose dialog set to a major second down by interval, then OK.
ModalScript::Step downAMajorSecond(DialogSeen* seen)
{
    return [seen](QWidget* w) {
        auto d = qobject_cast<Cv::TransposeDialog*>(w);
        ASSERT_NE(d, nullptr) << w->metaObject()->className();
        seen->key = d->keyList->currentIndex();
        seen->chordSymbols = d->transposeChordNames->isEnabled() && d->transposeChordNames->isChecked();
        // the title's check box, from the keyboard
        d->transposeByInterval->setFocus();
        QTest::keyClick(d->transposeByInterval, Qt::Key_Space);
        EXPECT_TRUE(d->transposeByInterval->isChecked());
        EXPECT_FALSE(d->transposeByKey->isChecked());
        d->intervalList->setCurrentIndex(4);
        ASSERT_EQ(d->intervalList->currentText(), "Major Second");
        QTest::mouseClick(d->downInterval, Qt::LeftButton);
        QTest::mouseClick(d->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
}

void transposeEverything(Session& s)
{
    s.step("transpose with nothing selected");
    focusView();
    key(Qt::Key_Escape);
    ASSERT_TRUE(score()->selection().isNone());
    const StaffPitches before = allPitches(score());
    ASSERT_EQ(before.size(), 3u);
    ASSERT_EQ(before[2].size(), size_t(2 * bars));
    const auto rootsBefore = allRoots();
    ASSERT_EQ(rootsBefore.size(), symbolBars.size() + diagramBars.size());
    ASSERT_EQ(roots(3), (std::vector<int> { 16 }));
    const int steps = undoSteps();
    DialogSeen seen;
    ASSERT_TRUE(withModal(s, []() { choose("Tools", "transpose"); }, { toAMajor(&seen) }));
    // the whole score as a range: the key of its start, chord symbols offered
    EXPECT_EQ(seen.key, 8);
    EXPECT_TRUE(seen.chordSymbols);
    EXPECT_EQ(allPitches(score()), moved(before, 2));
    // G major to A major: the keys and every chord symbol a major second up
    // (two fifths on the line of fifths)
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(score()->staff(i)->keySigEvent(Cv::Fraction(0, 1)).key(), Cv::Key::A) << "staff " << i;
    }
    auto upRoots = rootsBefore;
    for (auto& bar : upRoots) {
        for (int& r : bar.second) {
            r += 2;
        }
    }
    EXPECT_EQ(allRoots(), upRoots);
    EXPECT_TRUE(score()->selection().isNone());
    EXPECT_EQ(undoSteps(), steps + 1);

    s.step("undo the whole-score transposition");
    press("undo");
    EXPECT_EQ(allPitches(score()), before);
    EXPECT_EQ(allRoots(), rootsBefore);
    EXPECT_EQ(score()->staff(0)->keySigEvent(Cv::Fraction(0, 1)).key(), Cv::Key::G);
}

void transposeARange(Session& s)
{
    s.step("transpose bars 2 to 4");
    focusView();
    clickMeasure(2);
    clickMeasure(4, 0, Qt::ShiftModifier);
    ASSERT_TRUE(score()->selection().isRange());
    const StaffPitches before = allPitches(score());
    const auto rootsBefore = allRoots();
    const int steps = undoSteps();
    DialogSeen seen;
    ASSERT_TRUE(withModal(s, []() { choose("Tools", "transpose"); }, { downAMajorSecond(&seen) }));
    EXPECT_EQ(seen.key, 8);
    EXPECT_TRUE(seen.chordSymbols);
    // the flute's notes 5 to 16: bar 1 holds four, the tuplet's first among them
    EXPECT_EQ(allPitches(score()), moved(before, -2, 0, 4, 16));
    auto expectedRoots = rootsBefore;
    for (auto& bar : expectedRoots) {
        if (bar.first >= 2 && bar.first <= 4) {
            for (int& r : bar.second) {
                r -= 2;
            }
        }
    }
    EXPECT_EQ(allRoots(), expectedRoots);
    EXPECT_EQ(roots(3), (std::vector<int> { 14 })) << "the fretboard diagram's chord symbol stayed";
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_TRUE(score()->selection().isRange());
}

// Saved over its file and read again: the tuplet, its lyric and accent,
// and the chord symbols as they are now.
void saveAndReadBack(Session& s, const QString& file)
{
    s.step("save and read back");
    const StaffPitches now = allPitches(score());
    const auto rootsNow = allRoots();
    focusView();
    press("file-save");
    ASSERT_TRUE(waitFor([]() { return !score()->dirty(); }));
    Cv::MasterScore read;
    ASSERT_EQ(Cv::readScore(&read, file, false), Cv::ScoreFileError::NoError);
    const std::vector<Cv::Element*> crs = chordRests(1, 0, &read);
    ASSERT_EQ(crs.size(), 8u);
    ASSERT_EQ(crs.front()->type(), Cv::ElementType::CHORD);
    auto c = static_cast<Cv::Chord*>(crs.front());
    ASSERT_NE(c->tuplet(), nullptr);
    EXPECT_EQ(c->tuplet()->ratio(), Cv::Fraction(5, 4));
    ASSERT_EQ(c->lyrics().size(), 1u);
    EXPECT_EQ(c->lyrics().front()->plainText(), "world");
    ASSERT_EQ(c->articulations().size(), 1u);
    EXPECT_TRUE(c->articulations().front()->isAccent());
    EXPECT_EQ(allPitches(&read), now);
    EXPECT_EQ(allRoots(&read), rootsNow);
}

TEST(TupletAndTransposeSession, OnFortyBars)
{
    const QString file = qEnvironmentVariable("HOME") + "/forty.cvcx";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fortyBars());
    f.close();
    Session session([&file](Session& s) {
        s.step("the score opened from the command line");
        ASSERT_TRUE(waitFor([]() { return score() && score()->metaTag("workTitle") == "Forty in G"; }, 20000));
        ASSERT_EQ(score()->nmeasures(), bars);
        lyricAndAccent(s);
        tupletOfFiveToFour(s);
        transposeEverything(s);
        transposeARange(s);
        saveAndReadBack(s, file);
        s.step("quit");
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ file }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_tuplettransposesession
