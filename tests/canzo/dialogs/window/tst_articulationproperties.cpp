// The articulation properties dialog from an articulation's context menu on
// a laid-out score of 40 measures whose instrument has named and unnamed
// channels and MIDI actions: what it shows, the property changes OK pushes
// (none, one or two) as one undo step, the page drawing the mark where the
// anchor puts it, and the file.

#include <functional>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "marks/articulation.h"
#include "canzo/scoreview/popupmenu.h"
#include "notes/chord.h"
#include "dialogs/articulationproperties.h"
#include "menuroad.h"
#include "undo/undo.h"

namespace tst_articulationproperties {

using namespace Cv;
using namespace CvTest;

class ArticulationPropertiesTest : public ViewRoad
{
protected:
    // The long score with a staccato, pointing up and placed above the
    // chord, on every chord of measures 3 to 30 of the first staff; the
    // instrument has an unnamed channel, two named ones and two MIDI actions.
    bool openWithArticulations()
    {
        QString xml = longScoreXml(LongScore());
        xml.replace("<Channel><program value=\"0\"/></Channel>",
                    "<Channel><program value=\"0\"/></Channel>"
                    "<Channel name=\"pizzicato\"><program value=\"45\"/></Channel>"
                    "<Channel name=\"tremolo\"><program value=\"44\"/></Channel>"
                    "<MidiAction name=\"mute\"><program value=\"1\"/></MidiAction>"
                    "<MidiAction name=\"open\"><program value=\"2\"/></MidiAction>");
        // the staves' measures, from the first staff's third on
        int at = xml.indexOf("<Staff id=\"1\"><Measure>");
        for (int m = 1; m <= 30 && at >= 0; ++m) {
            at = xml.indexOf("<Measure>", at + 1);
            if (m < 3) {
                continue;
            }
            const int end = xml.indexOf("</Measure>", at);
            QString body = xml.mid(at, end - at);
            body.replace("<Chord><durationType>quarter</durationType>",
                         "<Chord><durationType>quarter</durationType><Articulation><subtype>articStaccatoAbove"
                         "</subtype><direction>up</direction><anchor>3</anchor></Articulation>");
            xml.replace(at, end - at, body);
        }
        score = openWritten("articulations.cvcx", xml);
        if (!score) {
            return false;
        }
        view = window->currentScoreView();
        window->activateWindow();
        return QTest::qWaitForWindowExposed(window.get());
    }
    Articulation* articulation(int measureNo, int beat, Score* s = nullptr) const
    {
        Chord* c = chord(measureNo, beat, 0, s);
        return c && !c->articulations().empty() ? c->articulations().front() : nullptr;
    }
    // Opens the dialog from the articulation's context menu; step answers it.
    bool run(Articulation* a, const std::function<void(ArticulationProperties*)>& step)
    {
        bool seen = false;
        ModalScript script({ [&](QWidget* w) {
            auto d = qobject_cast<ArticulationProperties*>(w);
            ASSERT_NE(d, nullptr) << qPrintable(w->metaObject()->className());
            seen = true;
            step(d);
        } });
        std::vector<MenuEntry> entries = runPopup([this, a]() { view->objectPopup(QPoint(100, 100), a); }, "a-props");
        bool listed = false;
        for (const MenuEntry& e : entries) {
            listed |= e.name == "a-props" && e.text == "Articulation Properties…";
        }
        EXPECT_TRUE(listed);
        EXPECT_EQ(script.unexpected(), 0);
        return seen;
    }
    static QStringList rows(const QListWidget* list, int role = Qt::DisplayRole)
    {
        QStringList r;
        for (int i = 0; i < list->count(); ++i) {
            r.append(list->item(i)->data(role).toString());
        }
        return r;
    }
};

// The form and what it shows of an articulation on a chord, and of one on
// no chord or rest.
TEST_F(ArticulationPropertiesTest, WhatTheDialogShows)
{
    ASSERT_TRUE(openWithArticulations());
    Articulation* a = articulation(12, 2);
    ASSERT_NE(a, nullptr);
    const int steps = score->undoStack()->count();
    ASSERT_TRUE(run(a, [](ArticulationProperties* d) {
        EXPECT_EQ(d->objectName(), "ArticulationProperties");
        EXPECT_EQ(d->windowTitle(), "Articulation Properties");
        EXPECT_FALSE(d->windowFlags() & Qt::WindowContextHelpButtonHint);
        EXPECT_EQ(d->size(), QSize(315, 574).expandedTo(d->minimumSizeHint()));
        EXPECT_EQ(d->findChild<QGroupBox*>("appearance")->title(), "Appearance");
        EXPECT_EQ(d->directionLabel->text(), "Direction:");
        EXPECT_EQ(d->anchorLabel->text(), "Anchor:");
        QStringList directions;
        for (int i = 0; i < d->direction->count(); ++i) {
            directions.append(d->direction->itemText(i));
        }
        EXPECT_EQ(directions, QStringList({ "Auto", "Up", "Down" }));
        QStringList anchors;
        for (int i = 0; i < d->anchor->count(); ++i) {
            anchors.append(d->anchor->itemText(i));
        }
        EXPECT_EQ(anchors, QStringList({ "Above Staff", "Below Staff", "Chord Automatic", "Above Chord", "Below Chord" }));
        // the articulation's own values
        EXPECT_EQ(d->direction->currentIndex(), 1);
        EXPECT_EQ(d->anchor->currentIndex(), 3);
        EXPECT_EQ(d->channelChange->title(), "Channel");
        EXPECT_TRUE(d->channelChange->isCheckable());
        EXPECT_TRUE(d->channelChange->isChecked());
        EXPECT_EQ(d->midiAction->title(), "MIDI Action");
        EXPECT_TRUE(d->midiAction->isCheckable());
        EXPECT_FALSE(d->midiAction->isChecked());
        EXPECT_EQ(rows(d->channelList), QStringList({ "normal", "pizzicato", "tremolo" }));
        EXPECT_EQ(rows(d->channelList, Qt::UserRole), QStringList({ "normal", "pizzicato", "tremolo" }));
        EXPECT_EQ(rows(d->midiActionList), QStringList({ "mute", "open" }));
        EXPECT_EQ(rows(d->midiActionList, Qt::UserRole), QStringList({ "mute", "open" }));
        // OK unchanged
        d->buttonBox->button(QDialogButtonBox::Ok)->click();
    }));
    EXPECT_EQ(score->undoStack()->count(), steps);

    // on no chord or rest
    Articulation loose(score);
    loose.setTrack(0);
    loose.setDirection(Direction::DOWN);
    loose.setAnchor(ArticulationAnchor::TOP_STAFF);
    ArticulationProperties d(&loose);
    EXPECT_EQ(d.channelList->count(), 0);
    EXPECT_EQ(d.midiActionList->count(), 0);
    EXPECT_EQ(d.direction->currentIndex(), 2);
    EXPECT_EQ(d.anchor->currentIndex(), 0);
}

// The changes OK pushes, one undo step each, the page and the file.
TEST_F(ArticulationPropertiesTest, ChangesPushedAndDrawn)
{
    ASSERT_TRUE(openWithArticulations());
    struct Case {
        const char* what;
        int measureNo;
        int direction;               // to choose
        int anchor;
        std::vector<std::pair<Pid, int>> pushed;
        bool below;                  // drawn below the notes
    };
    const std::vector<Case> cases = {
        { "below chord", 5, 1, 4, { { Pid::ARTICULATION_ANCHOR, 4 } }, true },
        { "down, above staff", 20, 2, 0, { { Pid::DIRECTION, 2 }, { Pid::ARTICULATION_ANCHOR, 0 } }, false },
        { "below staff", 28, 1, 1, { { Pid::ARTICULATION_ANCHOR, 1 } }, true },
    };
    for (const Case& c : cases) {
        Articulation* a = articulation(c.measureNo, 1);
        ASSERT_NE(a, nullptr) << c.what;
        const QByteArray before = writtenScore(score);
        const int steps = score->undoStack()->count();
        ASSERT_TRUE(run(a, [&](ArticulationProperties* d) {
            d->direction->setCurrentIndex(c.direction);
            d->anchor->setCurrentIndex(c.anchor);
            d->buttonBox->button(QDialogButtonBox::Ok)->click();
        })) << c.what;
        ASSERT_EQ(score->undoStack()->count(), steps + 1) << c.what;
        const UndoMacro* macro = score->undoStack()->command(steps);
        std::vector<std::pair<Pid, int>> pushed;
        for (const UndoCommand* cmd : macro->commands()) {
            auto cp = dynamic_cast<const ChangeProperty*>(cmd);
            if (!cp) {
                continue;
            }
            EXPECT_EQ(cp->element(), a) << c.what;
            EXPECT_EQ(cp->flags(), PropertyFlags::NOSTYLE) << c.what;
            // the command holds the value to go back to; the articulation the new one
            const QVariant now = a->getProperty(cp->getId());
            const int was = cp->getId() == Pid::DIRECTION ? int(cp->data().value<Direction>()) : cp->data().toInt();
            EXPECT_EQ(was, cp->getId() == Pid::DIRECTION ? 1 : 3) << c.what;
            pushed.emplace_back(cp->getId(),
                                cp->getId() == Pid::DIRECTION ? int(now.value<Direction>()) : now.toInt());
        }
        EXPECT_EQ(pushed, c.pushed) << c.what;
        EXPECT_EQ(int(a->direction()), c.direction) << c.what;
        EXPECT_EQ(int(a->anchor()), c.anchor) << c.what;
        // the page: the mark above the top of the chord's notes or below their bottom
        Chord* ch = static_cast<Chord*>(a->chordRest());
        const double markY = a->canvasBoundingRect().center().y();
        const double topNote = ch->upNote()->canvasBoundingRect().top();
        const double bottomNote = ch->downNote()->canvasBoundingRect().bottom();
        if (c.below) {
            EXPECT_GT(markY, bottomNote) << c.what;
        } else {
            EXPECT_LT(markY, topNote) << c.what;
        }
        // the articulations of other chords keep their values
        EXPECT_EQ(int(articulation(c.measureNo, 0)->anchor()), 3) << c.what;

        MasterScore* back = reopen(QString("art-%1.cvcx").arg(&c - cases.data()));
        ASSERT_NE(back, nullptr);
        Articulation* b = articulation(c.measureNo, 1, back);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(int(b->direction()), c.direction) << c.what;
        EXPECT_EQ(int(b->anchor()), c.anchor) << c.what;
        back->doLayout();
        const double backY = b->canvasBoundingRect().center().y();
        Chord* bc = static_cast<Chord*>(b->chordRest());
        if (c.below) {
            EXPECT_GT(backY, bc->downNote()->canvasBoundingRect().bottom()) << c.what;
        } else {
            EXPECT_LT(backY, bc->upNote()->canvasBoundingRect().top()) << c.what;
        }

        // one undo step
        view->startUndoRedo(true);
        EXPECT_EQ(writtenScore(score), before) << c.what;
        view->startUndoRedo(false);
    }
    // Cancel changes nothing
    Articulation* a = articulation(30, 3);
    const QByteArray before = writtenScore(score);
    ASSERT_TRUE(run(a, [](ArticulationProperties* d) {
        d->anchor->setCurrentIndex(1);
        d->buttonBox->button(QDialogButtonBox::Cancel)->click();
    }));
    EXPECT_EQ(writtenScore(score), before);
}

}  // namespace tst_articulationproperties
