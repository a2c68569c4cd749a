/*
 * Edits a private copy of a score's chord list and, on OK, applies it to the score as one undoable
 * style change. setChordList() makes the copy, lists its descriptions and builds a palette of
 * symbols for each font. harmonyChanged() hands the current row's description to the canvas, and
 * updateChordDescription() is called before a switch of rows, a save or OK to bring in the pending
 * edit. Rows and canvas hold bare pointers into the copy, so setChordList() and accept() make both
 * let go before deleting it.
 */
#include "chordstyleeditor.h"

#include <QFontMetricsF>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "appglobals.h"
#include "cantovia.h"
#include "text/chordlist.h"
#include "symbols/fsymbol.h"
#include "harmonycanvas.h"
#include "model/masterscore.h"
#include "palette/palette.h"
#include "palette/palettescrollarea.h"
#include "undo/undocommands.h"
#include "windows/windowgeometry.h"

namespace Cv {

ChordStyleEditor::ChordStyleEditor(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    setObjectName("ChordStyleEditor");
    setWindowTitle(tr("Chord Symbols Style Editor"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(fileButton, &QToolButton::clicked, this, &ChordStyleEditor::fileButtonClicked);
    connect(saveButton, &QPushButton::clicked, this, &ChordStyleEditor::saveButtonClicked);
    connect(harmonyList, &QTreeWidget::currentItemChanged, this, &ChordStyleEditor::harmonyChanged);
}

ChordStyleEditor::~ChordStyleEditor()
{
    delete _chordList;
}

// A null score leaves the list on show as it was, and accept() then applies nothing.
void ChordStyleEditor::setScore(Score* s)
{
    _score = s;
    if (s) {
        setChordList(s->style().chordList());
    }
}

void ChordStyleEditor::setChordList(const ChordList* cl)
{
    // no description is written back while the list is rebuilt
    canvas->setChordDescription(nullptr, nullptr);
    harmonyList->clear();
    // The old copy is deleted before cl is read, so cl must not be _chordList itself.
    delete _chordList;
    _chordList = new ChordList(*cl);
    for (ChordDescription& d : *_chordList) {
        auto item = new QTreeWidgetItem;
        item->setText(0, QString::number(d.id));
        item->setText(1, d.names.value(0));
        item->setData(0, Qt::UserRole, QVariant::fromValue(&d));
        harmonyList->addTopLevelItem(item);
    }
    canvas->setChordDescription(nullptr, nullptr);

    // removeTab() only takes a page out of the tab widget without deleting it, so the page is
    // fetched first and deleted afterwards.
    while (paletteTab->count()) {
        QWidget* w = paletteTab->widget(0);
        paletteTab->removeTab(0);
        delete w;
    }
    for (const ChordFont& cf : qAsConst(_chordList->fonts)) {
        auto p = new Palette;
        p->setGrid(50, 50);
        QFont f(cf.family);
        // Without merging, characters that the family lacks are not borrowed from another font, so
        // the palette shows this family's own glyphs.
        f.setStyleStrategy(QFont::NoFontMerging);
        f.setPixelSize(100);
        const QFontMetricsF fm(f);
        for (uint code = 0; code < 255; ++code) {
            if (!fm.inFontUcs4(code)) {
                continue;
            }
            auto fs = new FSymbol(gscore);
            fs->setFont(f);
            fs->setCode(int(code));
            p->append(fs, "??");
        }
        auto area = new PaletteScrollArea(p);
        area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        area->setRestrictHeight(false);
        paletteTab->addTab(area, cf.family);
    }
    raise();
}

void ChordStyleEditor::harmonyChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    // The canvas still holds the previous row's description at this point, so its edit has to be
    // written before the next description replaces it. Without a previous row there is nothing to
    // write.
    if (previous) {
        canvas->updateChordDescription();
    }
    if (current) {
        canvas->setChordDescription(current->data(0, Qt::UserRole).value<ChordDescription*>(), _chordList);
    }
}

bool ChordStyleEditor::loadChordDescriptionFile(const QString& path)
{
    ChordList cl;
    // The chosen file is read on top of chords.xml, into a local list. If either read fails, the
    // editor keeps the list it had.
    if (!cl.read("chords.xml") || !cl.read(path)) {
        return false;
    }
    setChordList(&cl);
    return true;
}

void ChordStyleEditor::fileButtonClicked()
{
    const QString path = canzo->getChordStyleFilename(true);
    if (!path.isEmpty()) {
        loadChordDescriptionFile(path);
    }
}

void ChordStyleEditor::saveButtonClicked()
{
    if (!_chordList) {
        return;
    }
    // Brings the edit on the canvas into the list, which would otherwise be written without it.
    // This happens even if the user then cancels the file dialog.
    canvas->updateChordDescription();
    const QString path = canzo->getChordStyleFilename(false);
    if (!path.isEmpty()) {
        _chordList->write(path);
    }
}

void ChordStyleEditor::accept()
{
    if (_score && _chordList) {
        canvas->updateChordDescription();
        // the canvas must not point into the list about to go
        canvas->setChordDescription(nullptr, nullptr);
        harmonyList->clear();
        // The new list goes into a copy of the style. The score itself takes it over through the
        // ChangeStyle command below, so that undo can bring the former style back.
        CvStyle st = _score->style();
        st.setChordList(_chordList, true);
        delete _chordList;
        _chordList = nullptr;
        // the style change renders every chord symbol again and lays the score out
        _score->startCmd();
        _score->undo(new ChangeStyle(_score, st));
        _score->endCmd();
    }
    QDialog::accept();
}

void ChordStyleEditor::restore()
{
    WindowGeometry::restore(this);
    if (useFactorySettings) {
        return;
    }
    QSettings settings;
    // The object name set in the constructor is the settings group, which gives keys such as
    // ChordStyleEditor/splitter1. save() has to use the same group and keys.
    settings.beginGroup(objectName());
    // A value that was never saved gives an empty byte array, which restoreState() rejects,
    // leaving the splitter as it is.
    splitter1->restoreState(settings.value("splitter1").toByteArray());
    splitter2->restoreState(settings.value("splitter2").toByteArray());
    harmonyList->setColumnWidth(0, settings.value("col1", 30).toInt());
    settings.endGroup();
}

void ChordStyleEditor::save()
{
    QSettings settings;
    settings.beginGroup(objectName());
    settings.setValue("splitter1", splitter1->saveState());
    settings.setValue("splitter2", splitter2->saveState());
    settings.setValue("col1", harmonyList->columnWidth(0));
    settings.endGroup();
    WindowGeometry::save(this);
}

// The editor is created on first use and then kept, so its saved layout is restored just that
// once. setScore() runs on each call, so edits left over from a cancelled session give way to the
// score's own list.
void Cantovia::editChordStyle()
{
    if (!cs) {
        return;
    }
    if (!_chordStyleEditor) {
        _chordStyleEditor = new ChordStyleEditor;
        _chordStyleEditor->restore();
    }
    _chordStyleEditor->setScore(cs);
    _chordStyleEditor->show();
    _chordStyleEditor->raise();
}

}  // namespace Cv
