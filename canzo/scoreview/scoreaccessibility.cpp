/*
 * Describes what is selected in the current score view in two texts: a full status for the label
 * in the status bar and a shorter one, stored in the score, for screen readers.
 * updateAccessibilityInfo runs the whole sequence: currentInfoChanged composes and stores both
 * texts, the focus returns to the view unless a panel or text field holds it, and
 * updateAccessibility announces the stored text. The staff and bar last described are kept between
 * calls, so that the spoken text names them again only when they change. A single shared instance
 * is tied to the main window and is replaced once that window is gone.
 */
#include "scoreaccessibility.h"

#include <memory>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>

#include "appglobals.h"
#include "cantovia.h"
#include "inspector/inspector.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "playback/mixer.h"
#include "model/part.h"
#include "pianoroll/drumroll.h"
#include "pianoroll/pianoroll.h"
#include "playback/playpanel.h"
#include "model/score.h"
#include "symbols/scorefont.h"
#include "scorestate.h"
#include "scoreview.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "symbols/sym.h"
#include "keyboard/textfocus.h"
#include "signatures/timesigfrac.h"
#include "maps/timesigmap.h"

namespace Cv {

namespace {
// A static inside the function is built at first use, so it does not depend on the order in which
// other files set up their globals. The instance has no QObject parent; this pointer alone owns
// it.
std::unique_ptr<ScoreAccessibility>& scoreAccessibilityInstance()
{
    static std::unique_ptr<ScoreAccessibility> one;
    return one;
}

QString saText(const char* text)
{
    return QCoreApplication::translate("Cv::ScoreAccessibility", text);
}

// Six significant digits without trailing zeros: 1.0 gives "1", 2.5 gives "2.5" and a triplet's
// 1.333333 gives "1.33333".
QString saBeatText(float beat)
{
    return QString::number(double(beat), 'g', 6);
}

// The score keeps its info without ":" and ";", on which readers pause.
void saStoreInfo(Score* score, QString text)
{
    // The text is passed by value because remove() edits in place: the caller's string keeps its
    // punctuation for the status bar. "Measure: 3; Beat: 2" is stored as "Measure 3 Beat 2".
    score->setAccessibleInfo(text.remove(QLatin1Char(':')).remove(QLatin1Char(';')));
}

// A null panel holds nothing. isAncestorOf is false for the widget itself, hence the separate
// comparison.
bool saIsInside(QWidget* w, QWidget* panel)
{
    return panel && (panel == w || panel->isAncestorOf(w));
}
}  // namespace

ScoreAccessibility::ScoreAccessibility(QMainWindow* mainWindow)
    : QObject(nullptr), _mainWindow(mainWindow)
{
}

// Returns null once the window is gone, so callers test the result. The label is held by a
// QPointer and reads as null after the status bar has deleted it.
QLabel* ScoreAccessibility::statusBarLabel()
{
    // made in the status bar the window has once it is set up
    if (!_statusBarLabel && _mainWindow) {
        QStatusBar* bar = _mainWindow->statusBar();
        _statusBarLabel = new QLabel(bar);
        _statusBarLabel->setObjectName("accessibility-info");
        // as wide as its text where the bar has room; a long text is cut
        // rather than widening the window
        _statusBarLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // One rather than zero: Qt takes a zero minimum as not set and falls back to the label's
        // size hint, which is as wide as the text.
        _statusBarLabel->setMinimumWidth(1);
        bar->addWidget(_statusBarLabel, 0);
    }
    return _statusBarLabel;
}

void ScoreAccessibility::createInstance(QMainWindow* mainWindow)
{
    // a window made after the first one was closed gets an instance of its own
    std::unique_ptr<ScoreAccessibility>& one = scoreAccessibilityInstance();
    // _mainWindow turns null by itself when the window is destroyed. Replacing the instance
    // deletes the old one, so a pointer from instance() must not be kept beyond the life of its
    // window.
    if (one && one->_mainWindow) {
        return;
    }
    one.reset(new ScoreAccessibility(mainWindow));
}

ScoreAccessibility* ScoreAccessibility::instance()
{
    return scoreAccessibilityInstance().get();
}

namespace {
ScoreView* saCurrentView(QMainWindow* w)
{
    auto c = qobject_cast<Cantovia*>(w);
    return c ? c->currentScoreView() : nullptr;
}
}  // namespace

// The score is left with "No selection", not with an empty text. The -1 values match no staff
// index and no bar number, so the next element is spoken with both its staff and its measure.
void ScoreAccessibility::clearAccessibilityInfo()
{
    if (QLabel* l = statusBarLabel()) {
        l->setText(QString());
    }
    if (ScoreView* v = saCurrentView(_mainWindow)) {
        if (v->score()) {
            saStoreInfo(v->score(), saText("No selection"));
        }
    }
    _oldStaff = -1;
    _oldBar = -1;
}

// Climbs the parents to the nearest segment or measure. Bar 0 means that neither was found, which
// is also the answer for a null element; real bars start at 1.
std::pair<int, float> ScoreAccessibility::barbeat(const Element* e)
{
    const Element* p = e;
    while (p && p->type() != ElementType::SEGMENT && p->type() != ElementType::MEASURE) {
        p = p->parent();
    }
    if (!p) {
        return { 0, 0.0F };
    }
    if (p->type() == ElementType::MEASURE) {
        // counted as the time signature map counts the bars of segments
        int bar = 0;
        int beat = 0;
        int rest = 0;
        p->score()->sigmap()->tickValues(static_cast<const Measure*>(p)->tick().ticks(), &bar, &beat, &rest);
        return { bar + 1, 0.0F };
    }
    const Segment* s = static_cast<const Segment*>(p);
    const int ticks = s->tick().ticks();
    int bar = 0;
    int beat = 0;
    int rest = 0;
    const TimeSigMap* map = p->score()->sigmap();
    // the bar line that ends a measure stands at the next one's tick, but
    // belongs to its own measure: after its last beat
    const bool end = s->segmentType() == SegmentType::EndBarLine && s->rtick() > Fraction(0, 1);
    // One tick back puts the position inside the measure that is ending. With 480 ticks to the
    // beat, the end bar line of a first 4/4 measure is at 1920; 1919 gives bar 0, beat 3, rest
    // 479, the rest goes back up to 480, and the result is bar 1, beat 5. From 1920 itself it
    // would be bar 2, beat 1.
    const int at = end ? ticks - 1 : ticks;
    map->tickValues(at, &bar, &beat, &rest);
    if (end) {
        ++rest;
    }
    // The time signature is looked up at the adjusted tick, so a new one starting right after the
    // bar line does not set the beat length. A rest of 240 in a beat of 480 ticks adds 0.5.
    const int ticksPerBeat = ticks_beat(std::abs(map->timesig(at).timesig().denominator()));
    return { bar + 1, float(beat + 1) + float(rest) / float(ticksPerBeat) };
}

// Rebuilds both texts from the selection. Every early return before the texts are composed leaves
// what clearAccessibilityInfo has set: an empty label and, if there is a score, "No selection".
void ScoreAccessibility::currentInfoChanged()
{
    ScoreView* view = saCurrentView(_mainWindow);
    Score* score = view ? view->score() : nullptr;
    // The old texts, staff and bar have to be read before clearAccessibilityInfo overwrites them;
    // the comparisons further down need them.
    const QString oldStatus = statusBarLabel() ? statusBarLabel()->text() : QString();
    QString oldScreenReaderInfo = score ? score->accessibleInfo() : QString();
    const int oldStaff = _oldStaff;
    const int oldBar = _oldBar;
    _oldStaff = -1;
    _oldBar = -1;
    clearAccessibilityInfo();
    if (!score) {
        return;
    }
    const Selection& sel = score->selection();
    if (sel.isNone()) {
        return;
    }
    if (sel.isRange()) {
        QString b;
        std::pair<int, float> bb = barbeat(sel.startSegment());
        b += " " + saText("Start Measure: %1; Start Beat: %2").arg(QString::number(bb.first), saBeatText(bb.second));
        // The end segment lies just past the range, so the one before it is the last one selected.
        // A null end segment means that the range runs to the end of the score.
        Segment* end = sel.endSegment() ? sel.endSegment()->prev1MM() : score->lastSegment();
        bb = barbeat(end);
        b += " " + saText("End Measure: %1; End Beat: %2").arg(QString::number(bb.first), saBeatText(bb.second));
        const QString text = saText("Range Selection") + b;
        if (QLabel* l = statusBarLabel()) {
            l->setText(text);
        }
        saStoreInfo(score, text);
        return;
    }
    if (sel.elements().size() != 1) {
        const QString text = saText("List Selection");
        if (QLabel* l = statusBarLabel()) {
            l->setText(text);
        }
        saStoreInfo(score, text);
        return;
    }
    Element* e = sel.elements().front();
    if (!e) {
        return;
    }
    // For a piece of a spanner the position comes from the whole spanner, while the name and the
    // staff are still taken from the piece itself.
    Element* el = e->isSpannerSegment() ? static_cast<SpannerSegment*>(e)->spanner() : e;
    if (!el) {
        el = e;
    }
    QString barsAndBeats;
    QString shortBarsAndBeats;
    if (el->isSpanner()) {
        auto sp = static_cast<Spanner*>(el);
        std::pair<int, float> bb = barbeat(sp->startSegment());
        barsAndBeats += saText("Start Measure: %1; Start Beat: %2")
                            .arg(QString::number(bb.first), saBeatText(bb.second));
        Segment* lastCr = score->lastSegment() ? score->lastSegment()->prev1MM(SegmentType::ChordRest) : nullptr;
        Segment* end = sp->endSegment() ? sp->endSegment() : lastCr;
        const bool slurOrTie = el->type() == ElementType::SLUR || el->type() == ElementType::TIE;
        // A spanner's end segment is normally the first one after it: a line over four quarters of
        // bar 1 ends at bar 2, beat 1, and is reported as ending at bar 1, beat 4. Slurs and ties
        // end on their last note, and nothing follows the last chord or rest, so these are not
        // stepped back.
        if (end && lastCr && end->tick() != lastCr->tick() && !slurOrTie) {
            end = end->prev1MM(SegmentType::ChordRest);
        }
        bb = barbeat(end);
        barsAndBeats += "; " + saText("End Measure: %1; End Beat: %2")
                                  .arg(QString::number(bb.first), saBeatText(bb.second));
        // Both ends are always spoken. _oldBar stays -1 here, so a single element selected next
        // names its measure again.
        shortBarsAndBeats = barsAndBeats;
    } else {
        const std::pair<int, float> bb = barbeat(el);
        if (bb.first != 0) {
            _oldBar = bb.first;
            const QString measure = " " + saText("Measure: %1").arg(QString::number(bb.first));
            barsAndBeats += measure;
            // Going from beat 1 to beat 2 of bar 3, the status shows the measure and the beat, but
            // only the beat is spoken.
            if (bb.first != oldBar) {
                shortBarsAndBeats += measure;
            }
            if (bb.second != 0.0F) {
                const QString beat = "; " + saText("Beat: %1").arg(saBeatText(bb.second));
                barsAndBeats += beat;
                shortBarsAndBeats += beat;
            }
        }
    }
    QString status = e->accessibleInfo();
    if (!barsAndBeats.isEmpty()) {
        status += "; " + barsAndBeats;
    } else {
        // An empty old text fails the comparison below, so an element without a position has its
        // spoken text built anew.
        oldScreenReaderInfo.clear();
    }
    QString staffText;
    if (e->track() != -1 && e->staff()) {
        // Each staff owns VOICES consecutive tracks. With four voices, track 5 belongs to staff
        // index 1, shown as staff 2.
        const int staffIdx = e->track() / VOICES;
        _oldStaff = staffIdx;
        staffText = saText("Staff: %1").arg(QString::number(staffIdx + 1));
        Staff* staff = e->staff();
        QString name = staff->part() ? staff->part()->longName(e->tick()) : QString();
        if (name.isEmpty()) {
            name = staff->partName();
        }
        if (name.isEmpty()) {
            // "Unnamed" goes into the spoken text only; the status shows just the staff number.
            name = saText("Unnamed");
            status = QString("%1; %2").arg(status, staffText);
        } else {
            name.replace('\n', ' ');
            status = QString("%1; %2 (%3)").arg(status, staffText, name);
        }
        staffText = staffIdx != oldStaff ? QString("%1 (%2)").arg(staffText, name) : QString();
    }
    if (QLabel* l = statusBarLabel()) {
        l->setText(status);
    }
    const ScoreState state = view->canzoState();
    // While text is being edited the label still shows the status, but the score's info is
    // emptied. The next call after editing therefore finds no old text and composes a full one.
    if (state & (STATE_TEXT_EDIT | STATE_LYRICS_EDIT | STATE_HARMONY_FIGBASS_EDIT)) {
        saStoreInfo(score, QString());
        return;
    }
    const QString reader = e->screenReaderInfo();
    QString text;
    if (status == oldStatus && reader == oldScreenReaderInfo && !oldScreenReaderInfo.isEmpty()) {
        text = oldScreenReaderInfo;
    } else {
        // The four values are filled in by one arg() call, so a "%1" inside an element's own text
        // is not taken for a placeholder.
        text = QString("%1%2 %3 %4").arg(reader, shortBarsAndBeats, staffText, e->accessibleExtraInfo());
        makeReadable(text);
    }
    saStoreInfo(score, text);
}

// The order matters: the texts are composed first and announced last, after any change of focus,
// so the announcement carries the new text.
void ScoreAccessibility::updateAccessibilityInfo()
{
    auto window = qobject_cast<Cantovia*>(_mainWindow);
    ScoreView* view = window ? window->currentScoreView() : nullptr;
    if (!view) {
        return;
    }
    currentInfoChanged();
    QWidget* focus = QApplication::focusWidget();
    if (focus != view) {
        // Some of these may be null; saIsInside counts a null panel as not holding the focus.
        const QList<QWidget*> panels = { window->inspector(),       window->searchDialog(),   window->playPanel(),
                                         window->mixer(),           window->drumrollEditor(), window->pianorollEditor() };
        // the keyboard stays in a panel and in a text field the user types into,
        // a declarative view's too
        bool keep = takesText(focus) || focusTakesText(QGuiApplication::focusWindow());
        for (QWidget* p : panels) {
            keep = keep || (focus && saIsInside(focus, p));
        }
        if (!keep) {
            // The window is activated first because setFocus gives a widget the keyboard only
            // within the active window.
            window->activateWindow();
            view->setFocus(Qt::OtherFocusReason);
        }
    }
    updateAccessibility();
}

// Sends the text already stored in the score and composes nothing, so currentInfoChanged has to
// run before it when the selection has changed.
void ScoreAccessibility::updateAccessibility()
{
    ScoreView* view = saCurrentView(_mainWindow);
    if (!view || !view->score()) {
        return;
    }
    QAccessibleValueChangeEvent ev(view, view->score()->accessibleInfo());
    QAccessible::updateAccessibility(&ev);
}

void ScoreAccessibility::makeReadable(QString& text)
{
    // Built at the first call, with the translations installed by then. The leading space parts
    // the word from the note name: "B♭" becomes "B flat". The double accidentals lie beyond 16
    // bits, hence the UCS-4 literals.
    static const std::vector<std::pair<QString, QString>> accidentals = {
        { QString::fromUtf8("\u266D"), " " + QCoreApplication::translate("accessibleInfo", "flat") },
        { QString::fromUtf8("\u266E"), " " + QCoreApplication::translate("accessibleInfo", "natural") },
        { QString::fromUtf8("\u266F"), " " + QCoreApplication::translate("accessibleInfo", "sharp") },
        { QString::fromUcs4(U"\U0001D12B"), " " + QCoreApplication::translate("accessibleInfo", "double flat") },
        { QString::fromUcs4(U"\U0001D12A"), " " + QCoreApplication::translate("accessibleInfo", "double sharp") },
    };
    if (!QAccessible::isActive()) {
        return;
    }
    for (const auto& r : accidentals) {
        text.replace(r.first, r.second);
    }
    // Music symbols are recognised by the characters that the score font gives them. Without a
    // font only the accidentals above are replaced.
    ScoreFont* font = gscore ? gscore->scoreFont() : nullptr;
    if (!font) {
        return;
    }
    for (SymId id : Sym::commonScoreSymbols) {
        if (id == SymId::space) {
            continue;
        }
        const QString s = font->toString(id);
        // Replacing an empty string would insert the symbol's name around every character of the
        // text.
        if (!s.isEmpty()) {
            text.replace(s, QCoreApplication::translate("symUserNames", Sym::symUserNames[int(id)]));
        }
    }
}

}  // namespace Cv
