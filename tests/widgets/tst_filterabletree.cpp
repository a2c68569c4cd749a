/*
 * Runs the same checks on a filterable tree view over a model and on a filterable tree widget,
 * both filled with the same groups of instruments and tied to a search box. The tests type into
 * the box or send keys and clicks to the tree, then read back which rows are hidden, open or
 * current. Lookups go through the view's model by name, so one test body serves both forms.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QStandardItemModel>
#include <QTest>

#include "filterabletreeviewtemplate.h"
#include "searchbox.h"

namespace tst_filterabletree {

using TreeView = Cv::FilterableTreeViewTemplate<QTreeView>;
using TreeWidget = Cv::FilterableTreeViewTemplate<QTreeWidget>;

// Groups (not selectable) with their instruments.
const std::vector<std::pair<QString, QStringList>> groups = {
    {"Woodwinds", {"Flute", "Oboe", QString::fromUtf8("Clarinet in B\u266D")}},
    {"Brass", {"Horn", QString::fromUtf8("B\u266D Trumpet"), "Trombone"}},
    {"Voices", {QString::fromUtf8("Soprano (Müller)"), QString::fromUtf8("Ténor"), QString::fromUtf8("Chœur")}},
    {"Strings", {"Violin", "Viola", "Cello"}},
};

// The same tree over a model or as tree widget items.
class Tree
{
public:
    explicit Tree(bool items)
    {
        if (items) {
            auto* w = new TreeWidget;
            for (const auto& g : groups) {
                auto* group = new QTreeWidgetItem(w, QStringList{g.first});
                // Without ItemIsSelectable the arrow keys pass over the group, which the walking
                // test relies on.
                group->setFlags(Qt::ItemIsEnabled);
                for (const QString& name : g.second) {
                    new QTreeWidgetItem(group, QStringList{name});
                }
            }
            view = w;
            filterable = w;
        } else {
            auto* v = new TreeView;
            // The view is the model's parent and deletes it with itself.
            model = new QStandardItemModel(v);
            for (const auto& g : groups) {
                auto* group = new QStandardItem(g.first);
                group->setFlags(Qt::ItemIsEnabled);
                for (const QString& name : g.second) {
                    group->appendRow(new QStandardItem(name));
                }
                model->appendRow(group);
            }
            // In Warning mode an inconsistent model is logged and does not by itself fail the
            // test.
            tester.reset(new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Warning));
            v->setModel(model);
            view = v;
            filterable = v;
        }
        box.setFilterableView(filterable);
        view->resize(300, 400);
        view->show();
        box.show();
        filterable->toInitialState();
    }
    // The view has no parent and is deleted by hand; box and then tester are destroyed after it,
    // as members go in reverse order.
    ~Tree() { delete view; }

    QModelIndex index(const QString& name) const
    {
        // Hiding is a state of the view, so hidden rows are found too; one hit is enough because
        // the names are unique.
        const QModelIndexList l = view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, name, 1,
                                                       Qt::MatchExactly | Qt::MatchRecursive);
        return l.isEmpty() ? QModelIndex() : l.first();
    }
    bool shown(const QString& name) const
    {
        const QModelIndex i = index(name);
        // Looks at the row's own hidden flag only: a child of a closed group still counts as
        // shown.
        return !view->isRowHidden(i.row(), i.parent());
    }
    bool open(const QString& name) const { return view->isExpanded(index(name)); }
    QString current() const { return view->currentIndex().data().toString(); }
    void type(const QString& text)
    {
        // Starts from an empty box, so searches do not add up. Typed keys then change the text
        // letter by letter, while setText below changes it in one go.
        box.clear();
        // Qt Test types Latin-1 only
        bool ascii = true;
        for (const QChar c : text) {
            ascii = ascii && c.unicode() < 128;
        }
        if (ascii) {
            QTest::keyClicks(&box, text);
        } else {
            box.setText(text);
        }
    }

    QTreeView* view = nullptr;
    Cv::FilterableView* filterable = nullptr;
    // Null in the tree widget form, which is how a test tells the two apart.
    QStandardItemModel* model = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
    Cv::SearchBox box;
};

class FilterableTree : public ::testing::TestWithParam<bool>
{
};

TEST_P(FilterableTree, SearchHidesAndOpens)
{
    Tree t(GetParam());
    t.type("bb");
    // The flat sign answers to a typed b, so "bb" finds both names with a B flat; their groups
    // stay visible to hold them.
    EXPECT_TRUE(t.shown(QString::fromUtf8("B\u266D Trumpet")));
    EXPECT_TRUE(t.shown("Brass"));
    EXPECT_TRUE(t.open("Brass"));
    EXPECT_FALSE(t.shown("Horn"));
    EXPECT_TRUE(t.shown(QString::fromUtf8("Clarinet in B\u266D")));
    EXPECT_FALSE(t.shown("Strings"));

    // unaccented finds accented, not the reverse
    t.type("tenor");
    EXPECT_TRUE(t.shown(QString::fromUtf8("Ténor")));
    EXPECT_FALSE(t.shown(QString::fromUtf8("Soprano (Müller)")));
    t.type("mueller");
    // An umlaut is found by its two-letter spelling as well, here ue for ü, just as oe finds œ
    // below.
    EXPECT_TRUE(t.shown(QString::fromUtf8("Soprano (Müller)")));
    t.type("choeur");
    EXPECT_TRUE(t.shown(QString::fromUtf8("Chœur")));
    EXPECT_FALSE(t.shown("Brass"));
    t.type(QString::fromUtf8("Trómbone"));
    EXPECT_FALSE(t.shown("Trombone"));
    t.type(QString::fromUtf8("Vïol"));
    EXPECT_FALSE(t.shown("Violin"));
    EXPECT_FALSE(t.shown("Strings"));

    // a matching group keeps all its children, one level open
    t.type("string");
    EXPECT_TRUE(t.shown("Strings"));
    EXPECT_TRUE(t.open("Strings"));
    // None of these names contains "string": they stay because their group matches, whatever the
    // case of its first letter.
    for (const QString name : {"Violin", "Viola", "Cello"}) {
        EXPECT_TRUE(t.shown(name)) << name.toStdString();
    }
    EXPECT_FALSE(t.shown("Woodwinds"));

    // clearing shows everything, all closed, hand-opened ones too
    t.view->expand(t.index("Woodwinds"));
    t.box.clear();
    for (const auto& g : groups) {
        EXPECT_TRUE(t.shown(g.first));
        EXPECT_FALSE(t.open(g.first)) << g.first.toStdString();
        for (const QString& name : g.second) {
            EXPECT_TRUE(t.shown(name));
        }
    }
}

TEST_P(FilterableTree, ArrowKeysWalkTheVisibleItems)
{
    Tree t(GetParam());
    // "Woodwinds" and "Voices" contain an o themselves and keep all their children, even Flute.
    // "Brass" does not, so it keeps Horn and Trombone and loses the trumpet.
    t.type("o");
    // Down in an untouched box takes the first visible selectable item
    QTest::keyClick(&t.box, Qt::Key_Down);
    EXPECT_EQ(t.current(), "Flute");
    QTest::keyClick(&t.box, Qt::Key_Down);
    EXPECT_EQ(t.current(), "Oboe");
    QTest::keyClick(&t.box, Qt::Key_Down);
    QTest::keyClick(&t.box, Qt::Key_Down);
    // The first of the two presses stops at the clarinet, the second steps over the unselectable
    // Brass.
    EXPECT_EQ(t.current(), "Horn");
    // the hidden trumpet is skipped both ways
    QTest::keyClick(&t.box, Qt::Key_Down);
    EXPECT_EQ(t.current(), "Trombone");
    QTest::keyClick(&t.box, Qt::Key_Up);
    EXPECT_EQ(t.current(), "Horn");
    QTest::keyClick(&t.box, Qt::Key_Up);
    QTest::keyClick(&t.box, Qt::Key_Up);
    QTest::keyClick(&t.box, Qt::Key_Up);
    EXPECT_EQ(t.current(), "Flute");
    // no wrap-around at either end
    QTest::keyClick(&t.box, Qt::Key_Up);
    EXPECT_EQ(t.current(), "Flute");
    t.view->setCurrentIndex(t.index("Viola"));
    QTest::keyClick(&t.box, Qt::Key_Down);
    // Cello is the last item of the last group, so the next Down has nowhere to go.
    EXPECT_EQ(t.current(), "Cello");
    QTest::keyClick(&t.box, Qt::Key_Down);
    EXPECT_EQ(t.current(), "Cello");
    // The arrow keys moved the tree's current item and left the search text alone.
    EXPECT_EQ(t.box.text(), "o");

    // selectFirst may pick a hidden row, selectNext never
    t.type("trumpet");
    t.filterable->selectFirst();
    EXPECT_EQ(t.current(), "Flute");
    EXPECT_FALSE(t.shown("Flute"));
    t.filterable->selectNext();
    // From the hidden Flute the step passes the hidden Oboe and clarinet, and Brass, to the one
    // match.
    EXPECT_EQ(t.current(), QString::fromUtf8("B\u266D Trumpet"));
}

TEST_P(FilterableTree, SpaceTogglesClickDoesNotOnItems)
{
    Tree t(GetParam());
    const QModelIndex brass = t.index("Brass");
    // An item that is enabled but not selectable can still be the current one, so Space has a
    // group to act on.
    t.view->setCurrentIndex(brass);
    QTest::keyClick(t.view, Qt::Key_Space);
    EXPECT_TRUE(t.open("Brass"));
    QTest::keyClick(t.view, Qt::Key_Space);
    EXPECT_FALSE(t.open("Brass"));

    // a click on a group opens it; on an item it only selects
    const QRect groupRect = t.view->visualRect(brass);
    QTest::mouseClick(t.view->viewport(), Qt::LeftButton, {}, groupRect.center());
    EXPECT_TRUE(t.open("Brass"));
    const QModelIndex horn = t.index("Horn");
    if (t.model) {
        // Horn gets a child so that there is something to open; on a leaf the last check would
        // prove nothing.
        t.model->itemFromIndex(horn)->appendRow(new QStandardItem("Descant"));
    } else {
        auto* w = static_cast<QTreeWidget*>(t.view);
        // Brass is the second group and Horn its first child, so these numbers depend on the order
        // in groups.
        w->topLevelItem(1)->child(0)->addChild(new QTreeWidgetItem(QStringList{ "Descant" }));
    }
    // Read only now, after the click opened Brass: a row in a closed group has no rectangle to aim
    // at, and the new child may have changed the layout.
    const QRect hornRect = t.view->visualRect(t.index("Horn"));
    QTest::mouseClick(t.view->viewport(), Qt::LeftButton, {}, hornRect.center());
    EXPECT_EQ(t.current(), "Horn");
    EXPECT_FALSE(t.open("Horn"));
}

// The parameter goes to Tree as items; the names make a failure show up as ending in /Model or
// /Widget.
INSTANTIATE_TEST_SUITE_P(Views, FilterableTree, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Widget" : "Model"; });

}  // namespace tst_filterabletree
