/*
 * Lets the user edit a score's layers and its tag names in two tables, and writes them back only
 * in accept(). The constructor fills the tag table first and builds each layer's tag text from it,
 * turning tag bits into names joined by commas. The button slots touch nothing but table cells.
 * accept() goes the other way: it stores the tag names, then looks up the names in a layer's text
 * to rebuild the bits. Rows stand for indices: row r of the tags is tag r + 1, and a layer's row
 * is its number in the score.
 */
#include "layermanager.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "appglobals.h"
#include "mainwindow.h"
#include "dialogwidgets.h"
#include "model/masterscore.h"
#include "model/score.h"
#include "windows/windowgeometry.h"

namespace Cv {

namespace {
// Tags 1 to 31 use bits 1 to 31 of a layer's mask. Bit 0 has no row in the tag table; accept()
// sets it for every layer.
constexpr int lmUserTags = 31;

// Rows are selected whole and one at a time, so currentRow() tells the tag slots and accept()
// which layer is meant.
QTableWidget* lmTable(const QStringList& headers, int rows)
{
    auto t = new QTableWidget(rows, 2);
    t->setHorizontalHeaderLabels(headers);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setShowGrid(false);
    t->setCornerButtonEnabled(false);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// item() returns null for a cell that was never given an item. Such a cell counts as empty text
// here, so callers need no check of their own.
QString lmCellText(const QTableWidget* t, int row, int column)
{
    const QTableWidgetItem* item = t->item(row, column);
    return item ? item->text() : QString();
}
}  // namespace

LayerManager::LayerManager(Score* score, QWidget* parent)
    : QDialog(parent), _score(score)
{
    setObjectName("LayerManager");
    setWindowTitle(tr("Layers"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(387, 306);

    _tabs = new QTabWidget;
    auto layerPage = new QWidget;
    auto grid = new QGridLayout(layerPage);
    _layers = lmTable({ tr("Layer"), tr("Tags") }, 0);
    _layers->setObjectName("layers");
    _layers->verticalHeader()->hide();
    _createButton = new QPushButton(tr("Create"));
    _createButton->setObjectName("createButton");
    _deleteButton = new QPushButton(tr("Delete"));
    _deleteButton->setObjectName("deleteButton");
    _addTagButton = new QPushButton(tr("Add Tag"));
    _addTagButton->setObjectName("addTagButton");
    _deleteTagButton = new QPushButton(tr("Delete Tag"));
    _deleteTagButton->setObjectName("deleteTagButton");
    grid->addWidget(_layers, 0, 0, 1, 5);
    grid->addWidget(_createButton, 1, 0);
    grid->addWidget(_deleteButton, 1, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    grid->addWidget(_addTagButton, 1, 3);
    grid->addWidget(_deleteTagButton, 1, 4);
    _tabs->addTab(layerPage, tr("Layer"));

    _tags = lmTable({ tr("Tag"), tr("Description") }, lmUserTags);
    _tags->setObjectName("tags");
    QStringList rowNames;
    for (int r = 1; r <= lmUserTags; ++r) {
        rowNames.append(QString::number(r));
    }
    _tags->setVerticalHeaderLabels(rowNames);
    _tabs->addTab(_tags, tr("Tags"));
    _tabs->setCurrentIndex(0);

    auto buttons = okCancelButtons(this);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(_tabs);
    layout->addWidget(buttons);
    setTabOrder(_tabs, _layers);
    setTabOrder(_layers, _createButton);
    setTabOrder(_createButton, _deleteButton);
    setTabOrder(_deleteButton, _addTagButton);
    setTabOrder(_addTagButton, _deleteTagButton);
    setTabOrder(_deleteTagButton, _tags);

    // This has to come before the layers are filled, because their tag text is read from these
    // cells. Tag r sits in row r - 1.
    for (int r = 1; r <= lmUserTags; ++r) {
        _tags->setItem(r - 1, 0, new QTableWidgetItem(score->layerTags()[r]));
        _tags->setItem(r - 1, 1, new QTableWidgetItem(score->layerTagComments()[r]));
    }
    const QList<Layer>& layers = score->layer();
    _layers->setRowCount(layers.size());
    for (int row = 0; row < layers.size(); ++row) {
        QString tags;
        for (int r = 1; r <= lmUserTags; ++r) {
            // A mask of 11, that is bits 0, 1 and 3, gives the names of tags 1 and 3 joined by a
            // comma; bit 0 is not shown. The unsigned 1u keeps the shift by 31 well defined.
            if (layers[row].tags & (1u << r)) {
                if (!tags.isEmpty()) {
                    tags += ",";
                }
                tags += lmCellText(_tags, r - 1, 0);
            }
        }
        _layers->setItem(row, 0, new QTableWidgetItem(layers[row].name));
        _layers->setItem(row, 1, new QTableWidgetItem(tags));
    }
    // A current layer outside the list selects no row here. While no row is current, the tag slots
    // return at once and accept() leaves the score's current layer alone.
    if (score->currentLayer() >= 0 && score->currentLayer() < layers.size()) {
        _layers->setCurrentCell(score->currentLayer(), 0);
    }

    connect(_createButton, &QPushButton::clicked, this, &LayerManager::createClicked);
    connect(_deleteButton, &QPushButton::clicked, this, &LayerManager::deleteClicked);
    connect(_addTagButton, &QPushButton::clicked, this, &LayerManager::addTagClicked);
    connect(_deleteTagButton, &QPushButton::clicked, this, &LayerManager::deleteTagClicked);
    WindowGeometry::restore(this);
}

// Appends a row named after its position, so with two rows present the new one is layer3. The
// layer exists only in the table until accept() reads the rows.
void LayerManager::createClicked()
{
    const int n = _layers->rowCount();
    _layers->insertRow(n);
    _layers->setItem(n, 0, new QTableWidgetItem(QString("layer%1").arg(n + 1)));
    _layers->setItem(n, 1, new QTableWidgetItem(QString()));
}

void LayerManager::deleteClicked()
{
    // a score keeps every layer it has: the current layer must stay valid
}

void LayerManager::addTagClicked()
{
    const int row = _layers->currentRow();
    if (row == -1) {
        return;
    }
    // each name once, the score's names first, then those typed so far
    QStringList names;
    for (int r = 1; r <= lmUserTags; ++r) {
        const QString& s = _score->layerTags()[r];
        if (!s.isEmpty() && !names.contains(s)) {
            names.append(s);
        }
    }
    // Reading the cells as well lets a tag typed on the other page be used before the dialog is
    // confirmed.
    for (int r = 0; r < lmUserTags; ++r) {
        const QString s = lmCellText(_tags, r, 0);
        if (!s.isEmpty() && !names.contains(s)) {
            names.append(s);
        }
    }
    if (names.isEmpty()) {
        return;
    }
    bool ok = false;
    // The list is not editable, so only an offered name can be picked. Cancelling leaves ok false
    // and the layer as it was.
    const QString name = QInputDialog::getItem(this, tr("Select layer tag"), tr("layer tag"), names, 0, false, &ok);
    if (!ok || name.isEmpty()) {
        return;
    }
    // Picking a name the layer already has repeats it in the text; accept() then sets the same bit
    // twice, which changes nothing.
    QString tags = lmCellText(_layers, row, 1);
    if (!tags.isEmpty()) {
        tags += ",";
    }
    tags += name;
    if (!_layers->item(row, 1)) {
        _layers->setItem(row, 1, new QTableWidgetItem);
    }
    _layers->item(row, 1)->setText(tags);
}

void LayerManager::deleteTagClicked()
{
    const int row = _layers->currentRow();
    if (row == -1) {
        return;
    }
    // Splitting an empty text yields one empty entry, so a layer without tags offers a blank
    // choice, and the check on name returns for it.
    QStringList parts = lmCellText(_layers, row, 1).split(",");
    bool ok = false;
    const QString name = QInputDialog::getItem(this, tr("Select layer tag"), tr("layer tag"), parts, 0, false, &ok);
    if (!ok || name.isEmpty()) {
        return;
    }
    // Takes out the first match: from a,b,c with b picked, a,c is left.
    parts.removeOne(name);
    if (!_layers->item(row, 1)) {
        _layers->setItem(row, 1, new QTableWidgetItem);
    }
    _layers->item(row, 1)->setText(parts.join(","));
}

void LayerManager::accept()
{
    _score->startCmd();
    // The names must be in the score before the layers are rebuilt, because the loop over the rows
    // looks them up in layerTags(). Index 0 is not written.
    for (int r = 1; r <= lmUserTags; ++r) {
        _score->layerTags()[r] = lmCellText(_tags, r - 1, 0);
        _score->layerTagComments()[r] = lmCellText(_tags, r - 1, 1);
    }
    if (_layers->currentRow() != -1) {
        _score->setCurrentLayer(_layers->currentRow());
    }
    QList<Layer>& layers = _score->layer();
    // The list is replaced as a whole, in table order, so the row passed to setCurrentLayer() is
    // also the index of that layer in the new list.
    layers.clear();
    for (int row = 0; row < _layers->rowCount(); ++row) {
        Layer l;
        l.name = lmCellText(_layers, row, 0);
        // Each layer starts with bit 0 set. With tag a at 1 and tag c at 3, the text a,c gives 1 +
        // 2 + 8 = 11, which the constructor turns back into a,c.
        l.tags = 1;
        for (const QString& part : lmCellText(_layers, row, 1).split(",")) {
            if (part.isEmpty()) {
                continue;
            }
            // The first tag of that name wins, and a name found nowhere sets no bit.
            for (int k = 0; k < 32; ++k) {
                if (_score->layerTags()[k] == part) {
                    l.tags |= 1u << k;
                    break;
                }
            }
        }
        layers.append(l);
    }
    _score->masterScore()->setLayoutAll();
    _score->endCmd();
    if (enableExperimental && canzo) {
        mainWindowUpdateLayer();
    }
    QDialog::accept();
}

// OK, Cancel and the window's close button all end in hiding, so the geometry that the constructor
// restores is saved on each of these ways out.
void LayerManager::hideEvent(QHideEvent* e)
{
    WindowGeometry::save(this);
    QDialog::hideEvent(e);
}

}  // namespace Cv
