// Space and Return in the number fields of the playback docks and keys in
// the palette's search field, with the program started as its own main
// starts it, clicked and typed through the X server: Return hands the
// keyboard back to the score, Space plays and stops wherever a field takes
// no space, and the search field keeps the keys it was clicked for.
// Run by the application tests (AppInstanceSession) with a PulseAudio
// server of its own.

#include <algorithm>
#include <functional>
#include <cstdio>
#include <numeric>

#include <QAbstractSpinBox>
#include <QBuffer>
#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QQuickItem>
#include <QTest>

#include "marks/articulation.h"
#include "cantovia.h"
#include "notes/chord.h"
#include "model/masterscore.h"
#include "mastersynthesizer.h"
#include "notes/note.h"
#include "palette/palettewidget.h"
#include "qml/cvquickview.h"
#include "scoreview/scoreview.h"
#include "seq.h"
#include "session.h"
#include "sessionsteps.h"
#include "shortcut.h"
#include "xtestinput.h"

namespace tst_fieldkeyssession {

using namespace CvTest;

bool playing()
{
    return Cv::seq->isPlaying();
}

// Space through the X server; whether the sequencer and the window's play
// command went to the state.
bool spaceTurns(XTestInput& x, bool on)
{
    x.key(Qt::Key_Space);
    return waitFor([on]() { return playing() == on && Cv::getAction("play")->isChecked() == on; });
}

QPoint middleOf(QWidget* w)
{
    return w->mapToGlobal(w->rect().center());
}

struct GainField {
    const char* toggle;   // the command that shows the dock
    const char* field;    // the spin box's object name
};

TEST(FieldKeysSession, SpaceAndReturnInTheGainFields)
{
    const QString band = bandScoreFile(2, 24);
    ASSERT_FALSE(band.isEmpty());

    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_NE(Cv::seq, nullptr);
        ASSERT_NE(Cv::seq->driver(), nullptr) << "no audio driver on the test's server";
        ASSERT_NE(score(), nullptr);
        const GainField fields[] = {
            { "toggle-mixer", "masterSpin" },
            { "toggle-playpanel", "volSpinBox" },
        };
        for (const GainField& f : fields) {
            s.step(QString("%1: %2").arg(f.toggle, f.field));
            focusView();
            press(f.toggle);
            auto spin = window()->findChild<QDoubleSpinBox*>(f.field);
            ASSERT_NE(spin, nullptr);
            ASSERT_TRUE(waitFor([spin]() { return spin->isVisible(); })) << "the field is not shown";
            const double before = spin->value();
            const double typed = before > -12.0 ? -12.0 : -6.0;

            // a value typed and confirmed: the score has the keyboard again
            QLineEdit* edit = spin->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            x.click(middleOf(edit), 2);
            ASSERT_TRUE(waitFor([spin]() { return spin->hasFocus(); })) << "the field took no focus";
            x.key(Qt::Key_A, Qt::ControlModifier);
            x.type(QString::number(typed));
            x.key(Qt::Key_Return);
            EXPECT_DOUBLE_EQ(spin->value(), typed);
            EXPECT_NEAR(Cv::synti->gainAsDecibels(), typed, 0.01) << "the gain was not set";
            const QString text = spin->text();
            EXPECT_TRUE(waitFor([]() { return QApplication::focusWidget() == view(); }))
                << "Return left the keyboard in "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");

            // Space plays and stops, and the field keeps what it shows
            EXPECT_TRUE(spaceTurns(x, true)) << "Space after Return did not play";
            EXPECT_TRUE(spaceTurns(x, false)) << "Space after Return did not stop";
            EXPECT_EQ(spin->text(), text);
            EXPECT_DOUBLE_EQ(spin->value(), typed);

            // the same with the keyboard still in the field
            x.click(middleOf(edit));
            ASSERT_TRUE(waitFor([spin]() { return spin->hasFocus(); }));
            EXPECT_TRUE(spaceTurns(x, true)) << "Space in the field did not play";
            EXPECT_TRUE(spaceTurns(x, false)) << "Space in the field did not stop";
            EXPECT_EQ(spin->text(), text);
            EXPECT_DOUBLE_EQ(spin->value(), typed);

            focusView();
            press(f.toggle);
        }

        s.step("a field that takes a space");
        focusView();
        press("find");
        const auto findField = []() {
            auto box = qobject_cast<QComboBox*>(QApplication::focusWidget());
            return box ? box->lineEdit() : nullptr;
        };
        ASSERT_TRUE(waitFor([findField]() { return findField() != nullptr; })) << "no find field";
        QLineEdit* edit = findField();
        x.type("1 2");
        EXPECT_EQ(edit->text(), "1 2");
        QTest::qWait(200);
        EXPECT_FALSE(playing()) << "Space in a text field played";
        x.key(Qt::Key_Escape);

        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The score as its file holds it.
QByteArray saved()
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    score()->saveFile(&out, false, false);
    return out.data();
}

QQuickItem* searchField()
{
    return paletteItem("paletteSearchField");
}

QString searchText()
{
    QQuickItem* f = searchField();
    return f ? f->property("text").toString() : QString();
}

QPoint screenPoint(QQuickItem* i)
{
    return i->mapToGlobal(QPointF(i->width() / 2, i->height() / 2)).toPoint();
}

QPoint screenPoint(const Cv::Element* e)
{
    view()->adjustCanvasPosition(e, false);
    QCoreApplication::processEvents();
    return view()->mapToGlobal(onView(e));
}

// The keyboard is where the search field shows its cursor.
::testing::AssertionResult fieldHasTheKeyboard()
{
    QQuickItem* f = searchField();
    QWindow* palette = window()->paletteWidget()->getView();
    const bool ok = waitFor([&]() { return QGuiApplication::focusWindow() == palette && f && f->hasActiveFocus(); },
                            2000);
    if (ok) {
        return ::testing::AssertionSuccess();
    }
    QWindow* w = QGuiApplication::focusWindow();
    return ::testing::AssertionFailure() << "the keyboard is with " << (w ? w->metaObject()->className() : "nothing")
                                         << ", the field " << (f && f->hasActiveFocus() ? "shows" : "has no")
                                         << " cursor";
}

// Selects the note with a click on it; the score has the keyboard.
void selectNote(XTestInput& x, Cv::Note* n)
{
    x.click(screenPoint(n));
    ASSERT_TRUE(waitFor([n]() { return score()->selection().element() == n; })) << "the click selected nothing";
    EXPECT_TRUE(waitFor([]() { return QGuiApplication::focusWindow() == window()->windowHandle(); }));
}

// The second chord of bar 2 is there and still a quarter note.
::testing::AssertionResult stillAQuarter()
{
    const Cv::Chord* c = chord(2, 1);
    if (!c) {
        return ::testing::AssertionFailure() << "the chord is gone";
    }
    if (c->durationType().type() != Cv::TDuration::DurationType::V_QUARTER) {
        return ::testing::AssertionFailure() << "the chord is " << qPrintable(c->durationType().name());
    }
    return ::testing::AssertionSuccess();
}

// What the score shortcuts would have done to the score or the window.
void expectNothingElseTouched(Session& s, const QByteArray& before, Cv::Element* selected)
{
    EXPECT_TRUE(saved() == before) << "the keys changed the score";
    EXPECT_EQ(score()->selection().elements().size(), 1) << "the keys changed the selection";
    EXPECT_EQ(score()->selection().element(), selected);
    EXPECT_FALSE(window()->state() & Cv::STATE_NOTE_ENTRY) << "the keys started note input";
    EXPECT_TRUE(s.unexpected().isEmpty()) << qPrintable(s.unexpected().join('\n'));
}

// Keys typed into the palette's search field go into it, after a click on
// the field that has the keyboard, after a double click, after a single
// click, after a palette cell was applied, after the pointer rested on
// cells, and typed before the program has seen the click: the score keeps
// what it has. Clicks and keys come through the X server, whose window
// manager moves the keyboard to the main window on each click into it.
TEST(FieldKeysSession, KeysInThePaletteSearch)
{
    const QString band = bandScoreFile(2, 24);
    ASSERT_FALSE(band.isEmpty());

    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_NE(score(), nullptr);
        ASSERT_TRUE(waitFor([]() { return window()->paletteWidget() && window()->paletteWidget()->isVisible(); }));
        Cv::Note* note = chord(2, 1)->upNote();
        ASSERT_EQ(chord(2, 1)->durationType().type(), Cv::TDuration::DurationType::V_QUARTER);

        s.step("palette search started");
        selectNote(x, note);
        QQuickItem* searchButton = paletteItem("searchButton");
        ASSERT_NE(searchButton, nullptr);
        x.click(screenPoint(searchButton));
        ASSERT_TRUE(waitFor([]() { return searchField() && searchField()->isVisible(); })) << "no search field";
        EXPECT_TRUE(fieldHasTheKeyboard());
        QByteArray before = saved();
        x.type("lines");
        EXPECT_EQ(searchText(), "lines");
        expectNothingElseTouched(s, before, note);

        s.step("letters after a click into the field that has the keyboard");
        ASSERT_TRUE(fieldHasTheKeyboard());
        x.click(screenPoint(searchField()));
        EXPECT_TRUE(fieldHasTheKeyboard());
        x.key(Qt::Key_A, Qt::ControlModifier);
        x.type("cross");
        EXPECT_EQ(searchText(), "cross");
        x.click(screenPoint(searchField()));
        EXPECT_TRUE(fieldHasTheKeyboard());
        x.key(Qt::Key_End);
        x.type("a");
        EXPECT_EQ(searchText(), "crossa");
        expectNothingElseTouched(s, before, note);

        s.step("a digit after a double click into the field");
        selectNote(x, note);
        x.click(screenPoint(searchField()), 2);
        EXPECT_TRUE(fieldHasTheKeyboard());
        x.type("7");
        EXPECT_EQ(searchText(), "7");
        expectNothingElseTouched(s, before, note);
        EXPECT_TRUE(stillAQuarter());

        s.step("Ctrl+A and keys after a double click into the field");
        selectNote(x, note);
        x.click(screenPoint(searchField()), 2);
        EXPECT_TRUE(fieldHasTheKeyboard());
        x.key(Qt::Key_A, Qt::ControlModifier);
        x.type("y4");
        EXPECT_EQ(searchText(), "y4");
        expectNothingElseTouched(s, before, note);

        s.step("a cell found and applied, then a click into the field");
        selectNote(x, note);
        x.click(screenPoint(searchField()));
        EXPECT_TRUE(fieldHasTheKeyboard());
        x.key(Qt::Key_A, Qt::ControlModifier);
        x.type("staccato");
        EXPECT_EQ(searchText(), "staccato");
        QQuickItem* cell = nullptr;
        ASSERT_TRUE(waitFor([&cell]() {
            cell = paletteItem("paletteCell:Staccato above");
            return cell && cell->isVisible() && cell->width() > 0;
        })) << "no staccato cell found";
        QTest::qWait(400);
        ASSERT_NE(chord(2, 1), nullptr) << "the chord is gone";
        const size_t articulations = chord(2, 1)->articulations().size();
        x.click(screenPoint(paletteItem("paletteCell:Staccato above")));
        ASSERT_TRUE(waitFor([articulations]() { return chord(2, 1)->articulations().size() == articulations + 1; }))
            << "the cell was not applied";
        before = saved();
        // the staccato is selected now
        Cv::Element* staccato = score()->selection().element();
        ASSERT_NE(staccato, nullptr);
        x.click(screenPoint(searchField()));
        EXPECT_TRUE(fieldHasTheKeyboard());
        x.key(Qt::Key_A, Qt::ControlModifier);
        x.type("ax");
        EXPECT_EQ(searchText(), "ax");
        expectNothingElseTouched(s, before, staccato);

        s.step("the pointer on cells, then a click into the field");
        x.key(Qt::Key_A, Qt::ControlModifier);
        x.type("line");
        QStringList cells;
        ASSERT_TRUE(waitFor([&cells]() {
            cells.clear();
            for (const char* name :
                 { "paletteCell:Slur", "paletteCell:Crescendo hairpin", "paletteCell:Diminuendo hairpin" }) {
                QQuickItem* c = paletteItem(name);
                if (c && c->isVisible() && c->width() > 0) {
                    cells << name;
                }
            }
            return cells.size() >= 2;
        })) << "no line cells found";
        QTest::qWait(400);
        for (const QString& name : cells) {
            x.moveTo(screenPoint(paletteItem(name)));
            // long enough for the tool tip
            QTest::qWait(900);
        }
        x.click(screenPoint(searchField()));
        EXPECT_TRUE(fieldHasTheKeyboard());
        x.key(Qt::Key_A, Qt::ControlModifier);
        x.type("Lines");
        EXPECT_EQ(searchText(), "Lines");
        expectNothingElseTouched(s, before, staccato);

        // a hand quicker than the program (busy with a large score): the
        // keys reach the server before the program has seen the click that
        // gives the field the keyboard
        s.step("a digit typed before the program saw the click into the field");
        selectNote(x, note);
        before = saved();
        const int length = int(searchText().size());
        x.beginAhead();
        x.click(screenPoint(searchField()));
        x.type("7");
        x.endAhead();
        EXPECT_TRUE(fieldHasTheKeyboard());
        EXPECT_EQ(searchText().size(), length + 1) << qPrintable(searchText());
        EXPECT_TRUE(searchText().contains('7')) << qPrintable(searchText());
        expectNothingElseTouched(s, before, note);
        EXPECT_TRUE(stillAQuarter());

        s.step("a double click, Ctrl+A and digits before the program saw them");
        selectNote(x, note);
        x.beginAhead();
        x.click(screenPoint(searchField()), 2);
        x.key(Qt::Key_A, Qt::ControlModifier);
        x.type("y4");
        x.endAhead();
        EXPECT_TRUE(fieldHasTheKeyboard());
        EXPECT_EQ(searchText(), "y4");
        expectNothingElseTouched(s, before, note);
        EXPECT_TRUE(stillAQuarter());

        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// Whether the "Add Palettes" popup shows its list.
bool palettesListShown()
{
    QQuickItem* i = paletteItem("createCustomPaletteButton");
    return i && i->isVisible();
}

// Score keys typed while the "Add Palettes" popup is open over the palettes
// with a note selected: the popup stays open and keeps them, the score
// stays as it was; Escape closes the popup.
TEST(FieldKeysSession, KeysWhileAddPalettesIsOpen)
{
    const QString band = bandScoreFile(2, 24);
    ASSERT_FALSE(band.isEmpty());

    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_NE(score(), nullptr);
        ASSERT_TRUE(waitFor([]() { return window()->paletteWidget() && window()->paletteWidget()->isVisible(); }));
        Cv::Note* note = chord(2, 0)->upNote();
        const struct {
            const char* what;
            std::function<void()> keys;
        } typed[] = {
            { "R, the repeat key", [&x]() { x.key(Qt::Key_R); } },
            { "letters and a digit", [&x]() { x.type("ab5"); } },
            { "Up and Delete", [&x]() {
                 x.key(Qt::Key_Up);
                 x.key(Qt::Key_Delete);
             } },
        };
        for (const auto& t : typed) {
            s.step(QString("%1 with \"Add Palettes\" open").arg(t.what));
            selectNote(x, note);
            const QByteArray before = saved();
            QQuickItem* add = paletteItem("addPalettesButton");
            ASSERT_NE(add, nullptr);
            x.click(screenPoint(add));
            ASSERT_TRUE(waitFor([]() { return palettesListShown(); })) << "the popup did not open";
            s.shot("add-palettes", onScreen(window()));
            t.keys();
            EXPECT_TRUE(palettesListShown()) << "the keys closed the popup";
            expectNothingElseTouched(s, before, note);
            x.key(Qt::Key_Escape);
            EXPECT_TRUE(waitFor([]() { return !palettesListShown(); })) << "Escape left the popup open";
            EXPECT_TRUE(saved() == before) << "Escape changed the score";
        }
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

struct TypedGain {
    const char* toggle;  // the command that shows the dock
    const char* field;   // the spin box's object name
    const char* typed;   // what the musician types, key by key
};

// A master volume typed digit by digit while the score plays, recorded on
// the null sink: the numbers the field passes through on the way ("-4" on
// the way to "-46") are never heard, the value is once Return commits it.
TEST(FieldKeysSession, TypedMasterVolumeOnTheNullSink)
{
    const QString band = bandScoreFile(2, 40);
    ASSERT_FALSE(band.isEmpty());

    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_NE(Cv::seq, nullptr);
        ASSERT_NE(Cv::seq->driver(), nullptr) << "no audio driver on the test's server";
        const TypedGain cases[] = {
            { "toggle-playpanel", "volSpinBox", "-46" },
            { "toggle-mixer", "masterSpin", "-52" },
        };
        for (const TypedGain& c : cases) {
            s.step(QString("%1 typed into %2 while playing").arg(c.typed, c.field));
            focusView();
            press(c.toggle);
            auto spin = window()->findChild<QDoubleSpinBox*>(c.field);
            ASSERT_NE(spin, nullptr);
            ASSERT_TRUE(waitFor([spin]() { return spin->isVisible(); })) << "the field is not shown";
            const double startDb = Cv::synti->gainAsDecibels();
            const double typedDb = QString(c.typed).toDouble();

            click(chord(1, 0)->upNote());
            focusView();
            press("play");
            ASSERT_TRUE(waitFor([]() { return playing(); })) << "Space started nothing";
            QTest::qWait(1500);
            MonitorRecording rec;
            ASSERT_TRUE(rec.started()) << "parec did not start";
            QTest::qWait(1200);

            QLineEdit* edit = spin->findChild<QLineEdit*>();
            x.click(edit->mapToGlobal(edit->rect().center()));
            x.key(Qt::Key_A, Qt::ControlModifier);
            // a musician's pace: each number the field passes through shows a while
            for (const QChar k : QString(c.typed)) {
                x.type(QString(k));
                QTest::qWait(700);
            }
            EXPECT_EQ(spin->text().left(3), QString(c.typed)) << qPrintable(spin->text());
            EXPECT_NEAR(Cv::synti->gainAsDecibels(), startDb, 0.05) << "applied before it was committed";
            x.key(Qt::Key_Return);
            EXPECT_NEAR(Cv::synti->gainAsDecibels(), typedDb, 0.05) << "Return did not apply it";
            QTest::qWait(1500);
            rec.stop();
            focusView();
            press("play");
            ASSERT_TRUE(waitFor([]() { return !playing(); })) << "Space did not stop";

            // the loudest 50 ms against the loudest of the first and the last 800 ms
            const std::vector<double> levels = rec.blockLevels(50);
            ASSERT_GT(levels.size(), size_t(80)) << "a short recording";
            const size_t edge = 16;
            const auto loudest = [&levels](size_t from, size_t to) {
                return *std::max_element(levels.begin() + long(from), levels.begin() + long(to));
            };
            const auto mean = [&levels](size_t from, size_t to) {
                return std::accumulate(levels.begin() + long(from), levels.begin() + long(to), 0.0) / double(to - from);
            };
            const double before = loudest(0, edge);
            const double after = loudest(levels.size() - edge, levels.size());
            const double all = loudest(0, levels.size());
            std::printf("[session] %s: loudest %.1f, first %.1f (mean %.1f), last %.1f (mean %.1f)\n", c.typed, all,
                        before, mean(0, edge), after, mean(levels.size() - edge, levels.size()));
            EXPECT_GT(before, 30.0) << "nothing heard before the typing";
            EXPECT_LE(all, 2.0 * std::max(before, after)) << "a number on the way was heard";
            EXPECT_LT(mean(levels.size() - edge, levels.size()), 0.8 * mean(0, edge)) << "the typed volume is not heard";

            focusView();
            press(c.toggle);
        }
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_fieldkeyssession
