// A musician's first session, from the first start to the printed page,
// with the program started as its own main starts it. Run by the
// application tests (AppInstanceSession) in a home of its own, with or
// without a PulseAudio server; each test here is one start of the program.

#include <cmath>

#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QQuickItem>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>

#include "appglobals.h"
#include "notes/beam.h"
#include "cantovia.h"
#include "notes/chord.h"
#include "text/harmony.h"
#include "spanners/hairpin.h"
#include "instruments/instrumentswidget.h"
#include "instruments/instrumenttemplatelistitem.h"
#include "instruments/instrumenttemplate.h"
#include "signatures/keysig.h"
#include "text/lyrics.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "newscore/newwizard.h"
#include "newscore/newwizardinfopage.h"
#include "newscore/newwizardinstrumentspage.h"
#include "newscore/newwizardkeysigpage.h"
#include "newscore/newwizardtemplatepage.h"
#include "newscore/newwizardtimesigpage.h"
#include "newscore/templatebrowser.h"
#include "newscore/templateitem.h"
#include "newscore/timesigwizard.h"
#include "newscore/titlewizard.h"
#include "notes/note.h"
#include "palette/palettelistview.h"
#include "palette/palettewidget.h"
#include "playback/playpanel.h"
#include "scoreview/continuouspanel.h"
#include "scoreview/scoreview.h"
#include "scoreview/zoombox.h"
#include "model/segment.h"
#include "seq.h"
#include "session.h"
#include "windowtest.h"
#include "sessionsteps.h"
#include "scoreview/positioncursor.h"
#include "edit/shadownote.h"
#include "shortcut.h"
#include "model/staff.h"
#include "model/system.h"
#include "model/page.h"
#include "maps/timesigmap.h"
#include "signatures/timesig.h"
#include "undo/undo.h"
#include "workspace/workspace.h"
#include "edit/selection.h"

namespace tst_firstsession {

using namespace CvTest;

// The docks shown, by object name, and those without a title.
QStringList shownDocks(QStringList* untitled = nullptr)
{
    QStringList shown;
    for (QDockWidget* d : window()->findChildren<QDockWidget*>()) {
        if (d->isVisible()) {
            shown << d->objectName();
            if (untitled && d->windowTitle().trimmed().isEmpty()) {
                *untitled << d->objectName();
            }
        }
    }
    shown.sort();
    return shown;
}

void firstStartLooksRight(Session& s)
{
    s.step("first start");
    EXPECT_TRUE(Cv::canzoFirstStart);
    ASSERT_TRUE(waitFor([]() { return window()->paletteWidget() && window()->paletteWidget()->isVisible(); }))
        << "no palettes at the first start";
    EXPECT_TRUE(waitFor([]() { return paletteItem("paletteTree") != nullptr; }));
    QStringList untitled;
    const QStringList docks = shownDocks(&untitled);
    EXPECT_TRUE(untitled.isEmpty()) << qPrintable(untitled.join(','));
    s.shot("firststart", onScreen(window()));
}

// File > New: a title, the blank template with flute and piano, G major,
// 3/4 and 16 measures.
void newScore(Session& s)
{
    s.step("new score");
    focusView();
    ASSERT_TRUE(newScoreFromWizard(s, { "Road Song", { "flute", "piano" }, "G major", 3, 4, 16 }));
    ASSERT_NE(score(), nullptr);
    EXPECT_EQ(score()->nstaves(), 3);
    EXPECT_EQ(score()->nmeasures(), 16);
    EXPECT_EQ(score()->staff(0)->keySigEvent(Cv::Fraction(0, 1)).key(), Cv::Key::G);
    EXPECT_EQ(score()->sigmap()->timesig(0).nominal(), Cv::Fraction(3, 4));
    EXPECT_EQ(score()->title(), "Road Song");
}

// Notes typed from the keyboard: quarters, eighths under beams, a sharp and a chord.
void typeNotes(Session& s)
{
    s.step("note entry");
    focusView();
    press("note-input");
    ASSERT_TRUE(view()->noteEntryMode());
    press("pad-note-4");
    typeKeys("gab");
    press("pad-note-8");
    typeKeys("cdefga");
    press("pad-note-4");
    typeKeys("c");
    press("pitch-up");
    press("chord-e");
    typeKeys("dd");
    key(Qt::Key_Escape);
    EXPECT_FALSE(view()->noteEntryMode());
    std::vector<int> bar1;
    for (Cv::Element* e : chordRests(1)) {
        bar1.push_back(e->type() == Cv::ElementType::CHORD ? static_cast<Cv::Chord*>(e)->upNote()->pitch() : -1);
    }
    EXPECT_EQ(bar1, (std::vector<int> { 67, 69, 71 }));
    int beamed = 0;
    for (Cv::Element* e : chordRests(2)) {
        beamed += e->type() == Cv::ElementType::CHORD && static_cast<Cv::Chord*>(e)->beam() ? 1 : 0;
    }
    EXPECT_EQ(beamed, 6);
    Cv::Chord* c = chord(3, 0);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->notes().size(), 2u);
    EXPECT_EQ(c->downNote()->pitch() % 12, 1);  // C sharp
    s.shot("notes", onScreen(view()));
}

// Whether the score holds a spanner of the type.
bool hasSpanner(Cv::ElementType type)
{
    for (const auto& sp : score()->spannerMap()) {
        if (sp.second->type() == type) {
            return true;
        }
    }
    return false;
}

// The annotations of a type at the segment of a chord.
std::vector<Cv::Element*> annotations(Cv::Chord* c, Cv::ElementType type)
{
    std::vector<Cv::Element*> l;
    if (!c) {
        return l;
    }
    for (Cv::Element* e : c->segment()->annotations()) {
        if (e->type() == type && e->track() == c->track()) {
            l.push_back(e);
        }
    }
    return l;
}

// A staccato by a click on its cell, a forte dragged onto a note.
void palettes(Session& s)
{
    s.step("palette cell clicked");
    focusView();
    click(chord(1, 0)->upNote());
    ASSERT_TRUE(expandPalette("Articulations"));
    ASSERT_TRUE(clickPaletteItem("paletteCell:Staccato above"));
    EXPECT_TRUE(waitFor([]() { return chord(1, 0)->articulations().size() == 1; }));

    s.step("palette cell dragged");
    ASSERT_TRUE(expandPalette("Dynamics"));
    s.shot("palettes", onScreen(window()));
    EXPECT_TRUE(dragPaletteCell("paletteCell:f", onView(chord(2, 0)->upNote())));
    EXPECT_TRUE(waitFor([]() { return annotations(chord(2, 0), Cv::ElementType::DYNAMIC).size() == 1; }));
}

// Records whether the view painted a hairpin: a tour that opens after
// the command that adds one finds it on the screen.
class HairpinPaints : public QObject
{
public:
    bool painted = false;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o == view() && hasSpanner(Cv::ElementType::HAIRPIN)) {
            painted = true;
        }
        return false;
    }
};

void hairpinAndItsTour(Session& s)
{
    s.step("hairpin from the palette");
    focusView();
    clickMeasure(1);
    clickMeasure(2, 0, Qt::ShiftModifier);
    ASSERT_TRUE(score()->selection().isRange());
    ASSERT_TRUE(expandPalette("Lines"));
    HairpinPaints paints;
    view()->installEventFilter(&paints);
    s.onTour = [&paints](QMessageBox*) {
        return QString("hairpin %1, %2").arg(hasSpanner(Cv::ElementType::HAIRPIN) ? "in the score" : "missing",
                                            paints.painted ? "painted" : "not painted");
    };
    const size_t tours = s.tours().size();
    ASSERT_TRUE(clickPaletteItem("paletteCell:Crescendo hairpin"));
    EXPECT_TRUE(waitFor([&]() { return s.tours().size() > tours; })) << "no tour after the first line";
    view()->removeEventFilter(&paints);
    s.onTour = nullptr;
    if (s.tours().size() > tours) {
        EXPECT_EQ(s.tours().back().found.toStdString(), "hairpin in the score, painted");
    }
    EXPECT_TRUE(hasSpanner(Cv::ElementType::HAIRPIN));
}

// Lyrics and a chord symbol typed under and over the first note; undo and
// redo of the chord symbol; bar 1 copied to bar 5.
void textsUndoAndCopy(Session& s)
{
    s.step("lyrics");
    focusView();
    click(chord(1, 0)->upNote());
    press("lyrics");
    typeKeys("La");
    key(Qt::Key_Escape);
    ASSERT_EQ(chord(1, 0)->lyrics().size(), 1u);
    EXPECT_EQ(chord(1, 0)->lyrics().front()->plainText(), "La");

    s.step("chord symbol");
    click(chord(1, 0)->upNote());
    press("chord-text");
    typeKeys("G7");
    key(Qt::Key_Escape);
    std::vector<Cv::Element*> h = annotations(chord(1, 0), Cv::ElementType::HARMONY);
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(static_cast<Cv::Harmony*>(h.front())->harmonyName(), "G7");

    s.step("undo and redo");
    press("undo");
    EXPECT_TRUE(annotations(chord(1, 0), Cv::ElementType::HARMONY).empty());
    press("redo");
    EXPECT_EQ(annotations(chord(1, 0), Cv::ElementType::HARMONY).size(), 1u);

    s.step("copy and paste");
    clickMeasure(1);
    press("copy");
    clickMeasure(5);
    press("paste");
    std::vector<int> bar5;
    for (Cv::Element* e : chordRests(5)) {
        bar5.push_back(e->type() == Cv::ElementType::CHORD ? static_cast<Cv::Chord*>(e)->upNote()->pitch() : -1);
    }
    EXPECT_EQ(bar5, (std::vector<int> { 67, 69, 71 }));
}

// A click on a note names it, its bar, beat and staff in the status bar.
void statusBarNamesTheSelection(Session& s)
{
    s.step("status bar");
    focusView();
    click(chord(2, 2)->upNote());
    const QString text = statusText();
    EXPECT_TRUE(text.startsWith("Note; ")) << qPrintable(text);
    EXPECT_TRUE(text.contains("Measure: 2; Beat: 2")) << qPrintable(text);
    EXPECT_TRUE(text.contains("Staff: 1 (Flute)")) << qPrintable(text);
    QLabel* label = window()->statusBar()->findChild<QLabel*>("accessibility-info");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(text.left(20)));
}

// In note input the note under the mouse follows the mouse when the view
// scrolls under it, instead of staying with the music it was over.
void ghostNoteFollowsTheMouse(Session& s)
{
    s.step("ghost note");
    focusView();
    click(chordRests(6).front());
    press("note-input");
    ASSERT_TRUE(view()->noteEntryMode());
    Cv::Measure* m = measure(7);
    const QPointF over(m->canvasPos().x() + m->width() / 2, m->system()->staffCanvasYpage(0)
                                                                + m->system()->page()->pos().y() + m->spatium());
    const QPoint at = view()->toPhysical(over).toPoint();
    // from beside it: a pointer left there by an earlier run would not move
    QTest::mouseMove(view(), at - QPoint(view()->width() / 8, 0));
    QCoreApplication::processEvents();
    QTest::mouseMove(view(), at);
    QCoreApplication::processEvents();
    const auto under = [at]() {
        return QLineF(view()->toPhysical(view()->shadow()->canvasPos()), QPointF(at)).length();
    };
    // the shadow came up beside the note; it follows the pointer once the move is in
    ASSERT_TRUE(waitFor([under]() { return view()->shadow()->visible() && under() < 20.0; }))
        << "no shadow note under the mouse: " << (view()->shadow()->visible() ? under() : -1.0) << " px away";
    const double before = under();
    EXPECT_LT(before, 20.0);
    QWheelEvent wheel(QPointF(at), QPointF(view()->mapToGlobal(at)), QPoint(), QPoint(0, -240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view(), &wheel);
    QCoreApplication::processEvents();
    EXPECT_TRUE(!view()->shadow()->visible() || under() < before + 20.0)
        << "the shadow note stayed " << under() << " pixels from the mouse";
    key(Qt::Key_Escape);
    EXPECT_FALSE(view()->shadow()->visible());
}

// Space plays from the selection: the play cursor moves and the null
// sink's monitor records sound; Space again stops.
void playWithSound(Session& s)
{
    s.step("play");
    ASSERT_NE(Cv::seq, nullptr);
    ASSERT_NE(Cv::seq->driver(), nullptr) << "no audio driver on the test's server";
    focusView();
    click(chord(1, 0)->upNote());
    QTest::qWait(800);
    MonitorRecording quiet;
    QTest::qWait(400);
    const double silence = quiet.stop();
    MonitorRecording sound;
    ASSERT_TRUE(sound.started()) << "parec did not start";
    press("play");
    ASSERT_TRUE(waitFor([]() { return Cv::seq->isPlaying(); })) << "Space started nothing";
    QList<double> xs;
    for (int i = 0; i < 25; ++i) {
        QTest::qWait(100);
        const double x = view()->inputCursor()->rect().x();
        if (xs.isEmpty() || xs.last() != x) {
            xs << x;
        }
    }
    press("play");
    EXPECT_TRUE(waitFor([]() { return !Cv::seq->isPlaying(); })) << "Space did not stop";
    const double level = sound.stop();
    EXPECT_GE(xs.size(), 4) << "the play cursor did not move";
    EXPECT_GT(sound.frames(), 44100);
    EXPECT_GT(level, 200.0) << "silence on the sink (level before play " << silence << ")";
    std::printf("[session] level %.1f before play, %.1f while playing\n", silence, level);

    s.step("play panel");
    press("toggle-playpanel");
    auto panel = window()->findChild<Cv::PlayPanel*>();
    ASSERT_NE(panel, nullptr) << "no play panel";
    EXPECT_TRUE(waitFor([panel]() { return panel->isVisible() && panel->width() > 20 && panel->height() > 20; }));
    EXPECT_TRUE(Cv::getAction("toggle-playpanel")->isChecked());
    focusView();
    press("toggle-playpanel");
    EXPECT_TRUE(waitFor([panel]() { return !panel->isVisible(); }));
    EXPECT_FALSE(Cv::getAction("toggle-playpanel")->isChecked());
}

void continuousView(Session& s)
{
    s.step("continuous view");
    QComboBox* modes = window()->viewModeComboBox();
    ASSERT_NE(modes, nullptr);
    modes->setCurrentIndex(1);
    emit modes->activated(1);
    CanvasLook look = lookAtCanvas(s, "continuous");
    EXPECT_GE(look.staffLines, 5);
    EXPECT_LT(look.stale, 0.01);
    press("last-element");
    look = lookAtCanvas(s, "continuous-end");
    EXPECT_GE(look.staffLines, 5);
    EXPECT_LT(look.stale, 0.01);
    press("first-element");
    look = lookAtCanvas(s, "continuous-home");
    EXPECT_GE(look.staffLines, 5);
    EXPECT_LT(look.stale, 0.01);
    modes->setCurrentIndex(0);
    emit modes->activated(0);
    look = lookAtCanvas(s, "page-again");
    EXPECT_GE(look.staffLines, 5);
    EXPECT_LT(look.stale, 0.01);
}

// Zoom in and out from the box and the keys, and the whole page: the canvas
// shows the music after each.
void zoomSteps(Session& s)
{
    s.step("zoom");
    auto box = window()->findChild<Cv::ZoomBox*>();
    ASSERT_NE(box, nullptr);
    focusView();
    click(chord(1, 0)->upNote());
    box->setCurrentIndex(int(Cv::ZoomIndex::ZOOM_400));
    // the selected note stays in view
    EXPECT_TRUE(view()->rect().contains(onView(chord(1, 0)->upNote()))) << "the selection left the view";
    CanvasLook look = lookAtCanvas(s, "zoom-400");
    EXPECT_GE(look.staffLines, 1);
    EXPECT_LT(look.stale, 0.01);
    focusView();
    press("zoomout");
    look = lookAtCanvas(s, "zoom-out");
    EXPECT_LT(view()->logicalZoomLevel(), 4.0);
    EXPECT_TRUE(view()->rect().contains(onView(chord(1, 0)->upNote())));
    EXPECT_GE(look.staffLines, 1);
    EXPECT_LT(look.stale, 0.01);
    box->setCurrentIndex(int(Cv::ZoomIndex::ZOOM_WHOLE_PAGE));
    look = lookAtCanvas(s, "zoom-whole-page");
    EXPECT_GE(look.staffLines, 5);
    EXPECT_LT(look.stale, 0.01);
    // the first page fills the view's height and is shown from its top
    const QRectF r = score()->pages().front()->canvasBoundingRect();
    const QRectF page(view()->toPhysical(r.topLeft()), view()->toPhysical(r.bottomRight()));
    const QRectF shown = page.intersected(QRectF(view()->rect()));
    EXPECT_GE(page.top(), 0.0);
    EXPECT_LE(page.right(), view()->width() + 1.0);
    EXPECT_GE(shown.height(), 0.97 * page.height())
        << page.x() << "," << page.y() << " " << page.width() << "x" << page.height() << " in "
        << view()->width() << "x" << view()->height();
    EXPECT_GE(page.height(), 0.97 * view()->height());
    box->setCurrentIndex(int(Cv::ZoomIndex::ZOOM_100));
    look = lookAtCanvas(s, "zoom-100");
    EXPECT_GE(look.staffLines, 5);
    EXPECT_LT(look.stale, 0.01);
}

// While the preferences are open, the score behind them keeps its pages.
void canvasBehindADialog(Session& s)
{
    s.step("canvas behind the preferences");
    // the dialog stays open while the script looks behind it
    QDialog* dialog = openPreferences(s);
    if (dialog) {
        // out of the way of the canvas, nearly off the screen
        const QRect screen0 = dialog->screen()->geometry();
        dialog->move(screen0.right() - 40, screen0.bottom() - 40);
        // the window manager moves it, and the canvas is drawn again where it was
        QImage screen;
        EXPECT_TRUE(waitFor([&screen]() {
            screen = onScreen(view());
            return staffLineRows(screen) >= 5;
        }, 20000)) << "the canvas behind the moved preferences shows " << staffLineRows(screen) << " staff lines";
        s.shot("behind-preferences", screen);
        dialog->reject();
    }
    s.setScriptAnswers(false);
}

// Save under a name, close, reopen from File > Open Recent, export a PDF.
void saveReopenAndExport(Session& s, const QString& home)
{
    s.step("save");
    const QString file = home + "/road.cvcz";
    focusView();
    ASSERT_TRUE(withModal(s, []() { press("file-save"); }, { chooseFiles({ file }) }));
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_FALSE(score()->dirty());

    s.step("close");
    press("file-close");
    EXPECT_TRUE(waitFor([]() { return !score() || score()->title() != "Road Song"; }));

    s.step("reopen from the recent list");
    QMenu* recent = nullptr;
    for (QMenu* m : window()->findChildren<QMenu*>()) {
        if (m->menuAction()->text().remove('&') == "Open Recent") {
            recent = m;
        }
    }
    ASSERT_NE(recent, nullptr);
    emit recent->aboutToShow();
    QAction* entry = nullptr;
    for (QAction* a : recent->actions()) {
        if (a->data().toMap().value("filePath").toString() == QFileInfo(file).canonicalFilePath()) {
            entry = a;
        }
    }
    ASSERT_NE(entry, nullptr) << "the saved file is not in the recent list";
    emit recent->triggered(entry);
    ASSERT_TRUE(waitFor([&file]() { return score() && score()->masterScore()->fileInfo().absoluteFilePath() == file; }));
    EXPECT_EQ(score()->metaTag("workTitle"), "Road Song");
    EXPECT_EQ(score()->nmeasures(), 16);
    EXPECT_EQ(chord(1, 0)->upNote()->pitch(), 67);
    EXPECT_EQ(annotations(chord(1, 0), Cv::ElementType::HARMONY).size(), 1u);
    const CanvasLook look = lookAtCanvas(s, "reopened");
    EXPECT_GE(look.staffLines, 5);

    s.step("export PDF");
    const QString pdf = home + "/road.pdf";
    const auto asPdf = [](QWidget* w) {
        auto d = qobject_cast<QDialog*>(w);
        ASSERT_NE(d, nullptr);
        auto type = d->findChild<QComboBox*>("fileTypeComboBox");
        ASSERT_NE(type, nullptr);
        type->setCurrentIndex(0);
        ASSERT_EQ(type->currentText(), "PDF File");
        QMetaObject::invokeMethod(d, "accept");
    };
    ASSERT_TRUE(withModal(s, []() { press("file-export"); }, { asPdf, chooseFiles({ pdf }) }));
    ASSERT_TRUE(waitFor([&pdf]() { return QFileInfo(pdf).size() > 1000; }));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
    QProcess text;
    text.start("pdftotext", { pdf, "-" });
    ASSERT_TRUE(text.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains("Road Song"));
}

// A MusicXML file of 100 measures for piano: beamed eighths on the upper
// staff, whole notes on the lower one.
QString hundredBars()
{
    static const char* const steps = "CDEFGAB";
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 3.1 Partwise//EN\" "
                "\"http://www.musicxml.org/dtds/partwise.dtd\">\n"
                "<score-partwise version=\"3.1\">\n<work><work-title>Hundred Bars</work-title></work>\n"
                "<part-list><score-part id=\"P1\"><part-name>Piano</part-name></score-part></part-list>\n"
                "<part id=\"P1\">\n";
    for (int m = 1; m <= 100; ++m) {
        x += QString("<measure number=\"%1\">").arg(m);
        if (m == 1) {
            x += "<attributes><divisions>2</divisions><key><fifths>2</fifths></key>"
                 "<time><beats>4</beats><beat-type>4</beat-type></time><staves>2</staves>"
                 "<clef number=\"1\"><sign>G</sign><line>2</line></clef>"
                 "<clef number=\"2\"><sign>F</sign><line>4</line></clef></attributes>";
        }
        for (int n = 0; n < 8; ++n) {
            const int step = (m + n) % 7;
            const char* beam = n % 4 == 0 ? "begin" : n % 4 == 3 ? "end" : "continue";
            x += QString("<note><pitch><step>%1</step><octave>5</octave></pitch><duration>1</duration>"
                         "<voice>1</voice><type>eighth</type><staff>1</staff>"
                         "<beam number=\"1\">%2</beam></note>")
                     .arg(QChar(steps[step]))
                     .arg(beam);
        }
        x += "<backup><duration>8</duration></backup>";
        x += QString("<note><pitch><step>%1</step><octave>3</octave></pitch><duration>8</duration>"
                     "<voice>5</voice><type>whole</type><staff>2</staff></note>")
                 .arg(QChar(steps[m % 7]));
        x += "</measure>\n";
    }
    return x + "</part>\n</score-partwise>\n";
}

// Every beam of the measures from `from` on: its measure and its place
// relative to the measure.
struct BeamPlace {
    int measure;
    QPointF offset;
};
std::vector<BeamPlace> beamPlaces(int from)
{
    std::vector<BeamPlace> l;
    int n = 1;
    for (Cv::Measure* m = score()->firstMeasure(); m; m = m->nextMeasure(), ++n) {
        if (n < from) {
            continue;
        }
        for (Cv::Segment* seg = m->first(Cv::SegmentType::ChordRest); seg; seg = seg->next(Cv::SegmentType::ChordRest)) {
            auto c = static_cast<Cv::ChordRest*>(seg->element(0));
            if (c && c->beam() && c->beam()->elements().front() == c) {
                l.push_back({ n, c->beam()->pagePos() - m->pagePos() });
            }
        }
    }
    return l;
}

// A long MusicXML file opened from File > Open and edited in continuous
// view: the later measures' beams move with their measures as a full
// layout places them; the panel at the left edge keeps its parts apart.
void longScoreInContinuousView(Session& s, const QString& home)
{
    s.step("open a long MusicXML file");
    const QString file = home + "/hundred.musicxml";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(hundredBars().toUtf8());
    f.close();
    ASSERT_TRUE(openImported(s, file));
    ASSERT_TRUE(waitFor([]() { return score() && score()->title() == "hundred"; }));
    ASSERT_EQ(score()->nmeasures(), 100);
    ASSERT_FALSE(beamPlaces(3).empty());

    s.step("edit in continuous view");
    QComboBox* modes = window()->viewModeComboBox();
    modes->setCurrentIndex(1);
    emit modes->activated(1);
    focusView();
    click(chord(2, 0)->upNote());
    // bar 2 becomes wider: its first eighth becomes four 32nds
    press("note-input");
    press("pad-note-32");
    typeKeys("cdef");
    key(Qt::Key_Escape);
    ASSERT_EQ(chordRests(2).size(), 11u);
    const std::vector<BeamPlace> edited = beamPlaces(3);
    score()->doLayout();
    const std::vector<BeamPlace> full = beamPlaces(3);
    ASSERT_EQ(edited.size(), full.size());
    int moved = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        const QPointF d = edited[i].offset - full[i].offset;
        if (std::abs(d.x()) > 0.01 || std::abs(d.y()) > 0.01) {
            if (moved++ < 5) {
                ADD_FAILURE() << "the beam of measure " << full[i].measure << " lies (" << d.x() << ", " << d.y()
                              << ") from where a full layout puts it";
            }
        }
    }
    EXPECT_EQ(moved, 0) << "beams left behind by their measures";

    s.step("continuous view panel");
    click(chord(60, 0)->upNote());
    QTest::qWait(100);
    view()->update();
    const CanvasLook look = lookAtCanvas(s, "continuous-panel");
    EXPECT_GE(look.staffLines, 8);
    EXPECT_LT(look.stale, 0.01);
    EXPECT_TRUE(view()->panel()->visible());
    modes->setCurrentIndex(0);
    emit modes->activated(0);
}

void quit(Session& s)
{
    s.step("quit");
    s.discardChanges();
    window()->close();
}

TEST(FirstSession, WithSound)
{
    const QString home = qEnvironmentVariable("HOME");
    Session session([&home](Session& s) {
        firstStartLooksRight(s);
        newScore(s);
        typeNotes(s);
        palettes(s);
        hairpinAndItsTour(s);
        textsUndoAndCopy(s);
        statusBarNamesTheSelection(s);
        ghostNoteFollowsTheMouse(s);
        playWithSound(s);
        continuousView(s);
        zoomSteps(s);
        canvasBehindADialog(s);
        saveReopenAndExport(s, home);
        longScoreInContinuousView(s, home);
        quit(s);
    });
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// Without an audio server the status bar says why nothing will sound; the
// first Play explains in a box where to choose another driver, later ones
// do not ask again, and the score stays editable.
void noAudioOutputSaid(Session& s)
{
    // shown for 20 s from the start: looked at first, however slow the machine
    s.step("no audio output said");
    const QString message = window()->statusBar()->currentMessage();
    EXPECT_TRUE(message.startsWith("No audio output: PulseAudio: ")) << qPrintable(message);
}

void noAudioOutput(Session& s)
{
    s.step("no audio output");
    ASSERT_NE(Cv::seq, nullptr);
    EXPECT_FALSE(Cv::seq->isRunning());
    QToolBar* transport = window()->findChild<QToolBar*>("transport-tools");
    ASSERT_NE(transport, nullptr);
    EXPECT_TRUE(transport->isVisible());
    EXPECT_FALSE(transport->isEnabled());
    // the play panel has nothing to show
    EXPECT_FALSE(Cv::getAction("toggle-playpanel")->isEnabled());

    focusView();
    click(chord(1, 0)->upNote());
    QString boxText;
    const auto read = [&boxText](QWidget* w) {
        auto box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr) << w->metaObject()->className();
        boxText = box->text();
        QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    };
    ASSERT_TRUE(withModal(s, []() { press("play"); }, { read }));
    EXPECT_TRUE(boxText.contains("I/O")) << qPrintable(boxText);
    EXPECT_TRUE(boxText.contains("No audio output: PulseAudio: ")) << qPrintable(boxText);
    EXPECT_FALSE(Cv::seq->isPlaying());
    EXPECT_TRUE(window()->statusBar()->currentMessage().startsWith("No audio output: "));

    // the second Play asks nothing
    s.setScriptAnswers(true);
    press("play");
    QTest::qWait(300);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    s.setScriptAnswers(false);
    EXPECT_FALSE(Cv::seq->isPlaying());
}

TEST(FirstSession, WithoutSound)
{
    Session session([](Session& s) {
        noAudioOutputSaid(s);
        firstStartLooksRight(s);
        newScore(s);
        typeNotes(s);
        noAudioOutput(s);
        // still editable after the box
        s.step("editing goes on");
        focusView();
        click(chord(1, 1)->upNote());
        press("pitch-up");
        EXPECT_EQ(chord(1, 1)->upNote()->pitch(), 70);
        quit(s);
    });
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_firstsession
