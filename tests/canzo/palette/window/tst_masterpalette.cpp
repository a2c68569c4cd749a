// The master palette window with its palette, time signature and symbol
// pages, and the special characters window, beside the window's long score.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>

#include "appglobals.h"
#include "symbols/fsymbol.h"
#include "signatures/groups.h"
#include "dialogs/keyeditor.h"
#include "mastersynthesizer.h"
#include "dialogs/notegroups.h"
#include "palette/masterpalette.h"
#include "palette/palette.h"
#include "palette/palettecell.h"
#include "palette/smuflranges.h"
#include "palette/symboldialog.h"
#include "palette/textpalette.h"
#include "palette/timedialog.h"
#include "symbols/scorefont.h"
#include "shortcut.h"
#include "symbols/sym.h"
#include "symbols/symbol.h"
#include "text/text.h"
#include "libcanzo/text/textbase.h"
#include "signatures/timesig.h"
#include "undo/undo.h"
#include "canzo/scoreview/viewroad.h"

namespace tst_masterpalette {

using namespace Cv;
using namespace CvTest;

// Drives the master palette window, its time signature and symbol pages and the special characters
// window through real widgets, and checks what lands in palettes, user files and the score.
// ViewRoad supplies the window, the score and the data folder. Tests reach the master palette
// through the command or a named request, then compare tree entries with the stacked pages whose
// index each entry carries. Time signature tests build dialogs directly, because a dialog picks
// its signatures when constructed: the user file and useFactorySettings must be in place before
// that. Both outlast a dialog, so the order of steps within a test matters.
class MasterPaletteWindow : public ViewRoad
{
protected:
    // The base set-up comes first. The action is then unchecked because masterCommand toggles
    // instead of setting a state: a check left over from an earlier test would make the first
    // command here switch it off.
    void SetUp() override
    {
        ViewRoad::SetUp();
        Cantovia::makePaletteScore();
        // the action outlives the windows of earlier tests
        getAction("masterpalette")->setChecked(false);
    }
    // useFactorySettings is global and a fatal assertion can leave a test while it is true.
    // Resetting it here, which also runs after a failed test, keeps the next test from starting
    // with factory settings.
    void TearDown() override
    {
        useFactorySettings = false;
        ViewRoad::TearDown();
    }
    // As the command does: a checkable action toggles before the command runs.
    void masterCommand()
    {
        // Triggering the action through the user interface would flip its check mark by itself.
        // Calling showMasterPalette directly does not, so the flip is made by hand and has to come
        // first.
        QAction* a = getAction("masterpalette");
        if (a->isCheckable()) {
            a->toggle();
        }
        window->showMasterPalette();
    }
    // Sends the command, which toggles, so the window must be closed when this is called. The
    // checks are EXPECT because an ASSERT cannot be used in a function that returns a value; a
    // missing window comes back as null and callers assert on it.
    MasterPalette* shownMaster()
    {
        masterCommand();
        MasterPalette* mp = window->masterPalette();
        EXPECT_NE(mp, nullptr);
        if (mp) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(mp));
        }
        return mp;
    }
    static QStringList topLevelTexts(QTreeWidget* tree)
    {
        QStringList l;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            l << tree->topLevelItem(i)->text(0);
        }
        return l;
    }
    // Looks through the top level only, so a symbol range below "Symbols" is not found. The first
    // match wins and null means there is none.
    static QTreeWidgetItem* topLevel(QTreeWidget* tree, const QString& text)
    {
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            if (tree->topLevelItem(i)->text(0) == text) {
                return tree->topLevelItem(i);
            }
        }
        return nullptr;
    }
    // visualItemRect is in viewport coordinates, so the event goes to the viewport and not to the
    // tree itself. The item has to be scrolled into view beforehand, or its centre lies outside
    // the visible area.
    static void click(QTreeWidget* tree, QTreeWidgetItem* item)
    {
        const QRect r = tree->visualItemRect(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }
    // Each call builds a new dialog, which makes it the way to see what the current file and
    // settings lead to.
    static std::unique_ptr<TimeDialog> timeDialog() { return std::make_unique<TimeDialog>(); }
    // The file carries the suffix that Palette::write adds: storeTimesigs passes the path without
    // it and then checks for this name.
    static QString timesigsFile() { return dataPath + "/timesigs.cpal"; }
    // A user time signature palette of one 11/16 cell.
    static void storeTimesigs()
    {
        Palette p;
        // The signature is made on gscore, the palettes' score, so the window's own score is not
        // involved.
        auto t = new TimeSig(gscore);
        t->setSig(Fraction(11, 16));
        p.append(t, "eleven");
        p.write(dataPath + "/timesigs");
        ASSERT_TRUE(QFileInfo::exists(timesigsFile()));
    }
};

TEST_F(MasterPaletteWindow, EntriesPagesAndSymbolRanges)
{
    MasterPalette* mp = shownMaster();
    ASSERT_NE(mp, nullptr);
    EXPECT_EQ(mp->windowTitle(), "Master Palette");
    // The order matters as well as the names: the loop below picks the special pages by position,
    // 1 for the key editor, 2 for the time dialog and 25, the last, for the symbols.
    const QStringList expected = { "Clefs", "Key Signatures", "Time Signatures", "Brackets", "Accidentals",
                                   "Articulations", "Ornaments", "Breaths & Pauses", "Grace Notes", "Noteheads",
                                   "Lines", "Barlines", "Arpeggios & Glissandi", "Tremolos", "Text", "Tempo",
                                   "Dynamics", "Fingering", "Repeats & Jumps", "Fretboard Diagrams", "Accordion",
                                   "Bagpipe Embellishments", "Breaks & Spacers", "Frames & Measures",
                                   "Beam Properties", "Symbols" };
    EXPECT_EQ(topLevelTexts(mp->treeWidget), expected);

    // each entry shows its own page; palettes are read-only
    for (int i = 0; i < mp->treeWidget->topLevelItemCount(); ++i) {
        // Setting the current item is enough to switch the stack, so no mouse click is needed
        // here.
        mp->treeWidget->setCurrentItem(mp->treeWidget->topLevelItem(i));
        QWidget* page = mp->stack->currentWidget();
        if (i == 1) {
            EXPECT_EQ(page, static_cast<QWidget*>(mp->keyEditor()));
        } else if (i == 2) {
            EXPECT_EQ(page, static_cast<QWidget*>(mp->timeDialog()));
        } else if (i == 25) {
            auto sd = qobject_cast<SymbolDialog*>(page);
            ASSERT_NE(sd, nullptr);
            EXPECT_EQ(sd->range(), "All symbols");
        } else {
            // The palette is a descendant of the page, not the page itself, which is why it is
            // searched for.
            auto p = page->findChild<Palette*>();
            ASSERT_NE(p, nullptr) << i;
            EXPECT_TRUE(p->readOnly());
            EXPECT_EQ(p->name(), expected[i]) << i;
        }
    }

    // one child per range, "All symbols" first, each with its own symbol page
    QTreeWidgetItem* symbols = topLevel(mp->treeWidget, "Symbols");
    const QMap<QString, QStringList>& ranges = smuflRanges();
    ASSERT_EQ(symbols->childCount(), ranges.size());
    EXPECT_EQ(symbols->child(0)->text(0), "All symbols");
    // The parent entry and its first child hold the same stack index, so choosing "Symbols" shows
    // the page of "All symbols".
    EXPECT_EQ(symbols->child(0)->data(0, Qt::UserRole), symbols->data(0, Qt::UserRole));
    QStringList rest;
    // Starts at 1 because child 0 was checked above. The page is fetched from the stack by the
    // index stored in the child, without selecting it.
    for (int i = 1; i < symbols->childCount(); ++i) {
        rest << symbols->child(i)->text(0);
        auto sd = qobject_cast<SymbolDialog*>(mp->stack->widget(symbols->child(i)->data(0, Qt::UserRole).toInt()));
        ASSERT_NE(sd, nullptr);
        EXPECT_EQ(sd->range(), rest.last());
    }
    // QMap returns its keys sorted. Taking "All symbols" out leaves the order expected of the
    // remaining children, wherever that key sorts.
    QStringList keys = ranges.keys();
    keys.removeAll("All symbols");
    EXPECT_EQ(rest, keys);

    // a palette name with a doubled ampersand shows a single one
    auto p = new Palette;
    // In Qt labels a single ampersand marks a shortcut letter and a doubled one stands for the
    // character, so the tree has to show "Drums & Cymbals". The new entry is looked up as the last
    // one, after "Symbols".
    p->setName("Drums && Cymbals");
    mp->addPalette(p);
    EXPECT_EQ(mp->treeWidget->topLevelItem(mp->treeWidget->topLevelItemCount() - 1)->text(0), "Drums & Cymbals");
}

TEST_F(MasterPaletteWindow, NamedRequestsOpenSelectAndClose)
{
    // A named request has three outcomes, taken in turn here: it opens a closed window, changes
    // the page of an open one, and closes the window if that page already shows.
    window->showMasterPalette("Lines");
    MasterPalette* mp = window->masterPalette();
    ASSERT_NE(mp, nullptr);
    EXPECT_TRUE(mp->isVisible());
    EXPECT_EQ(mp->selectedItem(), "Lines");

    // another page shows: the request selects "Lines" and keeps the window
    mp->selectItem("Tempo");
    EXPECT_EQ(mp->selectedItem(), "Tempo");
    window->showMasterPalette("Lines");
    EXPECT_TRUE(mp->isVisible());
    EXPECT_EQ(mp->selectedItem(), "Lines");
    // selectedItem only tells about the tree. This compares the stack's index with the one stored
    // in the current item, so the visible page has followed too.
    EXPECT_EQ(mp->stack->currentIndex(), mp->treeWidget->currentItem()->data(0, Qt::UserRole).toInt());

    // "Lines" shows: the request closes the window
    window->showMasterPalette("Lines");
    EXPECT_FALSE(mp->isVisible());

    // without a name it toggles
    masterCommand();
    EXPECT_TRUE(mp->isVisible());
    masterCommand();
    EXPECT_FALSE(mp->isVisible());

    // a palette's "Show More" asks for its page
    std::unique_ptr<Palette> dynamics(Cantovia::newDynamicsPalette(true));
    // The signal is emitted by hand, standing in for the button. The window was closed just
    // before, so its being visible afterwards proves that the request opened it.
    ASSERT_TRUE(dynamics->moreElements());
    emit dynamics->displayMore(dynamics->name());
    EXPECT_TRUE(mp->isVisible());
    EXPECT_EQ(mp->selectedItem(), "Dynamics");
}

TEST_F(MasterPaletteWindow, SymbolsExpandAndCollapseAndKeysClose)
{
    MasterPalette* mp = shownMaster();
    ASSERT_NE(mp, nullptr);
    QTreeWidgetItem* symbols = topLevel(mp->treeWidget, "Symbols");
    mp->treeWidget->scrollToItem(symbols);
    // This index is what both clicks must lead to: expanding and collapsing the entry each select
    // the full symbol page as well.
    const int allSymbols = symbols->data(0, Qt::UserRole).toInt();
    EXPECT_FALSE(symbols->isExpanded());
    click(mp->treeWidget, symbols);
    EXPECT_TRUE(symbols->isExpanded());
    EXPECT_EQ(mp->stack->currentIndex(), allSymbols);
    // Moves to another page before the second click. Otherwise the "All symbols" page would still
    // be showing and the index check after collapsing would prove nothing.
    mp->treeWidget->setCurrentItem(topLevel(mp->treeWidget, "Clefs"));
    mp->treeWidget->scrollToItem(symbols);
    click(mp->treeWidget, symbols);
    EXPECT_FALSE(symbols->isExpanded());
    EXPECT_EQ(mp->stack->currentIndex(), allSymbols);

    // The spy is set up before the keys so that it counts from the start: Escape with Shift must
    // not close, plain Escape must close and emit exactly one signal, with false as its argument.
    QSignalSpy closed(mp, &MasterPalette::closed);
    QTest::keyClick(mp, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(mp->isVisible());
    QTest::keyClick(mp, Qt::Key_Escape);
    EXPECT_FALSE(mp->isVisible());
    ASSERT_EQ(closed.size(), 1);
    EXPECT_FALSE(closed[0][0].toBool());
}

TEST_F(MasterPaletteWindow, ClosingAfterAddingATimeSignatureWritesTheUserPalette)
{
    // The later checks rest on the file's absence at the start: only then does its existence show
    // that closing wrote it.
    ASSERT_FALSE(QFileInfo::exists(timesigsFile()));
    MasterPalette* mp = shownMaster();
    ASSERT_NE(mp, nullptr);
    // closing unchanged writes nothing
    mp->close();
    EXPECT_FALSE(QFileInfo::exists(timesigsFile()));

    window->showMasterPalette("Time Signatures");
    TimeDialog* td = mp->timeDialog();
    // The size before adding is also the index of the new cell, and it is used that way for the
    // selection here and for the element in the next dialog.
    const int before = td->palette()->size();
    td->zNominal->setValue(5);
    td->nNominal->setCurrentIndex(TimeDialog::denominator2Idx(16));
    td->zText->setText("2+3");
    td->nText->setText("16");
    QTest::mouseClick(td->addButton, Qt::LeftButton);
    ASSERT_EQ(td->palette()->size(), before + 1);
    EXPECT_EQ(td->palette()->getSelectedIdx(), before);
    EXPECT_TRUE(td->dirty());
    // There is no explicit save: closing the window by key has to write the changed palette.
    QTest::keyClick(mp, Qt::Key_Escape);
    ASSERT_TRUE(QFileInfo::exists(timesigsFile()));

    // the next dialog starts from the file
    std::unique_ptr<TimeDialog> next = timeDialog();
    ASSERT_EQ(next->palette()->size(), before + 1);
    auto added = static_cast<TimeSig*>(next->palette()->element(before));
    ASSERT_NE(added, nullptr);
    // Value and text are stored separately: the signature counts as 5/16 while its numerator reads
    // "2+3".
    EXPECT_EQ(added->sig(), Fraction(5, 16));
    EXPECT_EQ(added->numeratorString(), "2+3");
}

TEST_F(MasterPaletteWindow, TimeSignatureEditor)
{
    std::unique_ptr<TimeDialog> td = timeDialog();
    // starts on the palette's third time signature
    auto third = static_cast<TimeSig*>(td->palette()->element(2));
    ASSERT_NE(third, nullptr);
    // The dialog opens with index 2 selected, and its fields must already match that cell before
    // anything is edited.
    EXPECT_EQ(td->palette()->getSelectedIdx(), 2);
    EXPECT_EQ(td->zNominal->value(), third->sig().numerator());
    EXPECT_EQ(td->denominator(), third->sig().denominator());

    // denominators and combo indices map one to one
    struct Denominator {
        int value;
        int index;
    };
    // For powers of two the index is the exponent, so 8 gives 3 and 64 gives 6. The last case, 3,
    // has no entry of its own and falls back to index 4, that of 16; it is left out of the way
    // back because that would yield 16, not 3.
    for (const Denominator& d : { Denominator { 1, 0 }, Denominator { 2, 1 }, Denominator { 4, 2 },
                                  Denominator { 8, 3 }, Denominator { 16, 4 }, Denominator { 32, 5 },
                                  Denominator { 64, 6 }, Denominator { 3, 4 } }) {
        EXPECT_EQ(TimeDialog::denominator2Idx(d.value), d.index) << d.value;
        if (d.value != 3) {
            td->nNominal->setCurrentIndex(d.index);
            EXPECT_EQ(td->denominator(), d.value);
            EXPECT_EQ(td->nNominal->currentText(), QString::number(d.value));
        }
    }
    // With nothing selected in the combo box the denominator is read as 4.
    td->nNominal->setCurrentIndex(-1);
    EXPECT_EQ(td->denominator(), 4);

    // added signatures: custom strings only when the texts differ
    struct Added {
        int z;
        int n;
        const char* zText;
        const char* nText;
        const char* zString;
        const char* nString;
    };
    // The first and second cases share the value 7/8 and differ only in the text. "3+4" differs
    // from "7", so both strings are kept, including the "8" that equals its number; with "7" and
    // "8" both stay empty.
    for (const Added& a : { Added { 7, 8, "7", "8", "", "" }, Added { 7, 8, "3+4", "8", "3+4", "8" },
                            Added { 6, 16, "6", "16", "", "" } }) {
        td->zNominal->setValue(a.z);
        td->nNominal->setCurrentIndex(TimeDialog::denominator2Idx(a.n));
        td->zText->setText(a.zText);
        td->nText->setText(a.nText);
        // editing resets the groups to the defaults of the new value, as far
        // as the examples hold a note of a field's value at its position
        Groups shown;
        // Clears the lowest four bits of the action where the position is not a multiple of 4, and
        // the next four where it is odd. An action 0x111 becomes 0x110 at position 6 and 0x100 at
        // position 3. Nodes left with no bits are dropped, since the editor does not list them.
        for (GroupNode node : Groups::endings(Fraction(a.z, a.n))) {
            if (node.pos % 4) {
                node.action &= ~0xf;
            }
            if (node.pos % 2) {
                node.action &= ~0xf0;
            }
            if (node.action) {
                shown.push_back(node);
            }
        }
        EXPECT_EQ(td->groups->groups(), shown) << a.z << "/" << a.n;
        td->addClicked();
        // addClicked appends, so the new signature is the last cell.
        auto ts = static_cast<TimeSig*>(td->palette()->element(td->palette()->size() - 1));
        ASSERT_NE(ts, nullptr);
        EXPECT_EQ(ts->sig(), Fraction(a.z, a.n)) << a.zText;
        EXPECT_EQ(ts->numeratorString(), a.zString) << a.zText;
        EXPECT_EQ(ts->denominatorString(), a.nString) << a.zText;
    }

    // choosing a signature without groups shows its default groups; an
    // empty slot disables the editor
    td->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(td.get()));
    Palette* p = td->palette();
    const int sixEight = 0;
    auto six = static_cast<TimeSig*>(p->element(sixEight));
    // The case needs a signature that carries no groups of its own; if the first cell had some,
    // the defaults checked at the end would not be what it shows.
    ASSERT_TRUE(six->groups().empty());
    const Fraction sig = six->sig();
    // A null element makes an empty slot at the end of the palette, which is then clicked like any
    // other cell.
    p->append(nullptr, QString());
    QTest::mousePress(p, Qt::LeftButton, Qt::NoModifier, p->idxRect(p->size() - 1).center());
    QTest::mouseRelease(p, Qt::LeftButton, Qt::NoModifier, p->idxRect(p->size() - 1).center());
    for (QWidget* w : std::initializer_list<QWidget*> { td->zNominal, td->nNominal, td->zText, td->nText, td->groups,
                                                        td->addButton }) {
        EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
    }
    QTest::mousePress(p, Qt::LeftButton, Qt::NoModifier, p->idxRect(sixEight).center());
    QTest::mouseRelease(p, Qt::LeftButton, Qt::NoModifier, p->idxRect(sixEight).center());
    EXPECT_TRUE(td->addButton->isEnabled());
    EXPECT_EQ(td->zNominal->value(), sig.numerator());
    EXPECT_EQ(td->denominator(), sig.denominator());
    EXPECT_EQ(td->groups->sig(), sig);
    // The check for emptiness comes in addition to the comparison, which two empty lists would
    // pass. Unlike after editing, the groups here equal the defaults unfiltered.
    EXPECT_FALSE(td->groups->groups().empty());
    EXPECT_EQ(td->groups->groups(), Groups::endings(sig));
}

TEST_F(MasterPaletteWindow, UserTimeSignaturesAndFactorySettings)
{
    const int builtIn = timeDialog()->palette()->size();
    // More than three built-in signatures keep their count distinct from the one-cell user
    // palette, so the sizes below tell which source was read.
    ASSERT_GT(builtIn, 3);
    storeTimesigs();
    EXPECT_EQ(timeDialog()->palette()->size(), 1);
    useFactorySettings = true;
    std::unique_ptr<TimeDialog> factory = timeDialog();
    EXPECT_EQ(factory->palette()->size(), builtIn);
    // nor does such a run overwrite the user's file it did not read
    const QByteArray users = readBytes(timesigsFile());
    factory->addButton->click();
    ASSERT_TRUE(factory->dirty());
    factory->save();
    EXPECT_EQ(readBytes(timesigsFile()), users);
    useFactorySettings = false;

    // a damaged file leaves the built-in signatures, and the editor at 4/4; it is kept
    ASSERT_TRUE(writeBytes(timesigsFile(), "damaged"));
    std::unique_ptr<TimeDialog> damaged = timeDialog();
    EXPECT_EQ(damaged->palette()->size(), builtIn);
    damaged->addButton->click();
    damaged->save();
    EXPECT_EQ(readBytes(timesigsFile()), QByteArray("damaged"));

    // without a file, a run with factory settings writes one
    QFile::remove(timesigsFile());
    useFactorySettings = true;
    std::unique_ptr<TimeDialog> fresh = timeDialog();
    fresh->addButton->click();
    fresh->save();
    useFactorySettings = false;
    EXPECT_TRUE(QFileInfo::exists(timesigsFile()));
}

TEST_F(MasterPaletteWindow, SymbolPages)
{
    SymbolDialog all("All symbols");
    EXPECT_EQ(all.fontList->currentText(), "Bravura");
    const QStringList glyphs = smuflRanges().value("All symbols");
    EXPECT_EQ(all.palette()->size(), glyphs.size());

    // searching lists every symbol whose name holds the text, in any case
    int flats = 0;
    for (const QString& g : glyphs) {
        // The range lists internal glyph names, while the search works on the user names. Each
        // name is therefore mapped to its id first, with noSym for one the hash does not know.
        const SymId id = Sym::lnhash.value(g, SymId::noSym);
        flats += QString(Sym::symUserNames[int(id)]).contains("flat", Qt::CaseInsensitive) ? 1 : 0;
    }
    // Guards the comparison below, which would also hold for a search that finds nothing if the
    // count were zero.
    ASSERT_GT(flats, 10);
    all.search->setText("fLaT");
    ASSERT_EQ(all.palette()->size(), flats);
    for (int i = 0; i < all.palette()->size(); ++i) {
        const PaletteCell* c = all.palette()->cellAt(i);
        EXPECT_TRUE(c->name.contains("flat", Qt::CaseInsensitive)) << qPrintable(c->name);
        EXPECT_TRUE(c->name.contains("\"<sym>")) << qPrintable(c->name);
    }
    QTest::mouseClick(all.clearSearch, Qt::LeftButton);
    EXPECT_EQ(all.palette()->size(), glyphs.size());

    // An unknown range gives an empty page.
    SymbolDialog none("No such range");
    EXPECT_EQ(none.palette()->size(), 0);

    // the system flag goes on every symbol; a new font drops it
    const QString range = smuflRanges().firstKey() == "All symbols" ? smuflRanges().lastKey() : smuflRanges().firstKey();
    SymbolDialog page(range);
    ASSERT_GT(page.palette()->size(), 0);
    page.systemFlag->setChecked(true);
    for (int i = 0; i < page.palette()->size(); ++i) {
        ASSERT_TRUE(page.palette()->element(i)->systemFlag());
    }
    // Any index other than the current one will do, because only a real change of font rebuilds
    // the page. The elements are fetched again afterwards, not kept from before.
    const int other = page.fontList->currentIndex() == 0 ? 1 : 0;
    page.fontList->setCurrentIndex(other);
    for (int i = 0; i < page.palette()->size(); ++i) {
        auto s = static_cast<Symbol*>(page.palette()->element(i));
        ASSERT_FALSE(s->systemFlag());
        EXPECT_EQ(s->scoreFont()->name(), page.fontList->currentText());
    }
}

TEST_F(MasterPaletteWindow, AFlaggedSymbolKeepsTheFlagInTheScore)
{
    ASSERT_TRUE(open(LongScore()));
    SymbolDialog dialog("All symbols");
    // The search comes before the flag, so the flag is set on the symbols found, and cell 0 is one
    // of them.
    dialog.search->setText("segno");
    ASSERT_GT(dialog.palette()->size(), 0);
    dialog.systemFlag->setChecked(true);
    dialog.resize(500, 400);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The click applies the symbol to the selection, so the note is selected first and the step
    // count is taken right before the click.
    score->select(note(6, 0), SelectType::SINGLE, 0);
    Palette* p = dialog.palette();
    const int steps = score->undoStack()->doneCount();
    QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier, p->idxRect(0).center());
    EXPECT_EQ(score->undoStack()->doneCount(), steps + 1);

    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    int symbols = 0;
    for (Element* e : note(6, 0)->el()) {
        if (e->type() == ElementType::SYMBOL) {
            ++symbols;
            EXPECT_TRUE(e->systemFlag());
        }
    }
    // The count shows that the loop above met the symbol at all, and that it was added once.
    EXPECT_EQ(symbols, 1);
    EXPECT_TRUE(writtenScore(back).contains("<systemFlag>1</systemFlag>"));
}

TEST_F(MasterPaletteWindow, SpecialCharacters)
{
    auto tp = std::make_unique<TextPalette>(window.get());
    // only the first range is filled before a font is given
    EXPECT_EQ(tp->smuflRangeList()->currentRow(), 0);
    // The first range is filled on construction, while the other two palettes wait for setFont.
    EXPECT_EQ(tp->smuflPalette()->size(), smuflRanges().first().size());
    EXPECT_EQ(tp->commonPalette()->size(), 0);
    EXPECT_EQ(tp->unicodePalette()->size(), 0);
    EXPECT_EQ(tp->unicodeBlockList()->count(), 241);
    EXPECT_EQ(tp->unicodeBlockList()->currentItem()->text(), "Basic Latin");
    for (int i = 1; i < tp->unicodeBlockList()->count(); ++i) {
        EXPECT_LE(tp->unicodeBlockList()->item(i - 1)->text(), tp->unicodeBlockList()->item(i)->text());
    }

    // The size of 7 points is deliberately unlike the 20 points the cells must have: the palette
    // takes over the family of the font but not this size.
    QFont small("DejaVu Serif", 7);
    tp->setFont(small);
    Palette* common = tp->commonPalette();
    ASSERT_EQ(common->size(), 166);
    // One expected cell of the common palette. The code is compared for FSYMBOL only, so the 0
    // given for "Flat" is a filler.
    struct Cell {
        int index;
        ElementType type;
        int code;
        const char* name;
    };
    // The samples sit at the seams of the table: text characters up to 2, music symbols from 3,
    // characters again from 46, and the last cell at 165. A character's cell is named by the
    // character itself, a symbol's by its name.
    for (const Cell& c : { Cell { 0, ElementType::FSYMBOL, 0x266d, "\u266d" },
                           Cell { 2, ElementType::FSYMBOL, 0x266f, "\u266f" },
                           Cell { 3, ElementType::SYMBOL, 0, "Flat" }, Cell { 46, ElementType::FSYMBOL, 0xa9, "\u00a9" },
                           Cell { 47, ElementType::FSYMBOL, 0xc0, "\u00c0" },
                           Cell { 165, ElementType::FSYMBOL, 0xa5, "\u00a5" } }) {
        const PaletteCell* cell = common->cellAt(c.index);
        ASSERT_NE(cell->element, nullptr) << c.index;
        ASSERT_EQ(cell->element->type(), c.type) << c.index;
        EXPECT_EQ(cell->name, QString::fromUtf8(c.name)) << c.index;
        if (c.type == ElementType::FSYMBOL) {
            EXPECT_EQ(static_cast<FSymbol*>(cell->element)->code(), c.code) << c.index;
        }
    }
    for (int i = 0; i < common->size(); ++i) {
        const Element* e = common->element(i);
        if (e->type() == ElementType::FSYMBOL) {
            EXPECT_EQ(static_cast<const FSymbol*>(e)->font().pointSize(), 20);
            EXPECT_EQ(static_cast<const FSymbol*>(e)->font().family(), small.family());
        }
    }
    EXPECT_EQ(static_cast<Symbol*>(common->element(3 + 42))->sym(), SymId::space);

    Palette* unicode = tp->unicodePalette();
    ASSERT_EQ(unicode->size(), 96);
    EXPECT_EQ(static_cast<FSymbol*>(unicode->element(0))->code(), 0x20);
    // The block starts at 0x20, so the cell of a character is its code less 0x20: 0x41 is in cell
    // 33. Names are hexadecimal, padded to five digits.
    EXPECT_EQ(unicode->cellAt(0x41 - 0x20)->name, "0x00041");
    QList<QListWidgetItem*> emoji = tp->unicodeBlockList()->findItems("Emoticons (Emoji)", Qt::MatchExactly);
    ASSERT_EQ(emoji.size(), 1);
    tp->unicodeBlockList()->setCurrentItem(emoji[0]);
    // Choosing a block refills the same palette object, so the pointer taken above stays in use:
    // 0x50 is 80 cells, from 0x1f600 on.
    ASSERT_EQ(unicode->size(), 0x50);
    EXPECT_EQ(unicode->cellAt(0)->name, "0x1f600");

    // hiding keeps the geometry, closing unchecks the toggle
    // the text tools' toggle
    QAction* keys = getAction("show-keys");
    ASSERT_NE(keys, nullptr);
    // The action outlives this window, so being checkable is switched on for this test and off
    // again at its end.
    keys->setCheckable(true);
    keys->setChecked(true);
    tp->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tp.get()));
    tp->hide();
    EXPECT_TRUE(keys->isChecked());
    EXPECT_TRUE(QSettings().contains("Geometries/TextPalette"));
    tp->show();
    tp->close();
    EXPECT_FALSE(keys->isChecked());
    keys->setCheckable(false);
}

TEST_F(MasterPaletteWindow, SpecialCharacterGoesToTheCaretOrTheSelection)
{
    ASSERT_TRUE(open(LongScore()));
    TextPalette tp(window.get());
    tp.setFont(QFont("DejaVu Serif"));
    tp.resize(700, 500);
    tp.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tp));
    Palette* common = tp.commonPalette();
    const QPoint eAcute = common->idxRect(3 + 43 + 1 + 32 + 9 + 9).center();
    // The sum above is 97. Checking the code first makes a shifted table fail here and not as a
    // wrong letter in the text.
    ASSERT_EQ(static_cast<FSymbol*>(common->element(3 + 43 + 1 + 32 + 9 + 9))->code(), 0xe9);

    // a staff text in edit, caret between "a" and "b"
    score->select(note(3, 0), SelectType::SINGLE, 0);
    view->cmd("staff-text");
    auto text = static_cast<TextBase*>(view->getEditElement());
    ASSERT_NE(text, nullptr);
    activate();
    QTest::keyClicks(view, "ab");
    QTest::keyClick(view, Qt::Key_Left);
    // Tells the palette which text receives the character. The caret is already between the two
    // letters, and the click must insert there without moving it.
    tp.setText(text);
    QTest::mouseClick(common, Qt::LeftButton, Qt::NoModifier, eAcute);
    EXPECT_EQ(text->plainText(), QString::fromUtf8("a\u00e9b"));
    view->changeState(ScoreView::ViewState::NORMAL);

    // without a text in edit a music symbol goes to the selected note
    const int steps = score->undoStack()->doneCount();
    score->select(note(20, 1), SelectType::SINGLE, 0);
    QTest::mouseClick(common, Qt::LeftButton, Qt::NoModifier, common->idxRect(3).center());
    EXPECT_EQ(score->undoStack()->doneCount(), steps + 1);
    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    const QByteArray file = writtenScore(back);
    // Both results are looked for in the score written after reopening: the letter inside the text
    // and the flat under its glyph name, not the "Flat" its cell shows.
    EXPECT_TRUE(file.contains(QString::fromUtf8("a\u00e9b").toUtf8())) << file.constData();
    EXPECT_TRUE(file.contains("<name>accidentalFlat</name>")) << file.constData();
}

}  // namespace tst_masterpalette
