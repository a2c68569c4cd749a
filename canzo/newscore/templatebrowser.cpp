#include "templatebrowser.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

#include "file/scorepreview.h"
#include "searchbox.h"
#include "templatecategory.h"
#include "templateitem.h"

namespace Cv {

namespace {

// The picture of a blank page.
QPixmap blankPagePicture()
{
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap pm(qRound(181 * ratio), qRound(256 * ratio));
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0, 128), 1, Qt::SolidLine));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0, 0, 181, 256), 12, 12, Qt::AbsoluteSize);
    return pm;
}

}  // namespace

TemplateBrowser::TemplateBrowser(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    preview->displayInfo(false);
    connect(preview, &ScorePreview::doubleClicked, this, &TemplateBrowser::scoreActivated);
    connect(templateTree, &QTreeWidget::itemSelectionChanged, this, &TemplateBrowser::scoreClicked);
    connect(templateTree, &QTreeWidget::itemActivated, this, &TemplateBrowser::handleItemActivated);
    templateSearch->setFilterableView(templateTree);
    templateTree->installEventFilter(this);
    templateTree->viewport()->installEventFilter(this);
}

QString TemplateBrowser::displayName(const QString& name) const
{
    QString s = name;
    if (!s.isEmpty() && s.at(0).isNumber() && _stripNumbers) {
        s = s.mid(3);
    }
    s.replace('_', ' ');
    return QCoreApplication::translate("Templates", s.toUtf8().constData());
}

TemplateItem* TemplateBrowser::genTemplateItem(QTreeWidgetItem* parent, const QFileInfo& fi)
{
    ScoreInfo info(fi);
    const QString base = fi.completeBaseName();
    QPixmap pm;
    if (!QPixmapCache::find(fi.filePath(), &pm) && (base == "00-Blank" || base == "Create_New_Score")) {
        pm = blankPagePicture();
        QPixmapCache::insert(fi.filePath(), pm);
    }
    info.setPixmap(pm);
    auto* item = new TemplateItem(info, parent);
    if (base == "00-Blank") {
        item->setText(0, tr("Choose Instruments"));
    } else if (base == "Create_New_Score") {
        item->setText(0, tr("Create New Score…"));
    } else {
        item->setText(0, displayName(base));
    }
    return item;
}

void TemplateBrowser::setScores(const QFileInfoList& entries)
{
    templateTree->clear();
    _listed.clear();
    auto* custom = new TemplateCategory(tr("Custom Templates"));
    for (const QFileInfo& fi : entries) {
        if (fi.isDir()) {
            auto* category = new TemplateCategory(displayName(fi.fileName()), templateTree);
            const QDir dir(fi.filePath());
            const QFileInfoList files = dir.entryInfoList({ "*.cvcz", "*.cvcx" }, QDir::Files, QDir::Name);
            for (const QFileInfo& file : files) {
                if (!_listed.contains(file.filePath())) {
                    genTemplateItem(category, file);
                    _listed.insert(file.filePath());
                }
            }
            if (category->childCount() == 0) {
                delete category;
            }
        } else if (!_listed.contains(fi.filePath())
                   && (fi.filePath().endsWith(".cvcz") || fi.filePath().endsWith(".cvcx"))) {
            genTemplateItem(custom, fi);
            _listed.insert(fi.filePath());
        }
    }
    if (custom->childCount() > 0) {
        templateTree->insertTopLevelItem(templateTree->topLevelItemCount() > 0 ? 1 : 0, custom);
    } else {
        delete custom;
    }
    templateTree->toInitialState();
    templateTree->selectFirst();
}

void TemplateBrowser::filter(const QString& text)
{
    templateTree->filter(text);
}

void TemplateBrowser::scoreClicked()
{
    const QList<QTreeWidgetItem*> selected = templateTree->selectedItems();
    if (selected.isEmpty()) {
        preview->unsetScore();
        emit scoreSelected(QString());
        return;
    }
    auto* item = static_cast<TemplateItem*>(selected.first());
    item->info().pixmap();
    preview->setScore(item->info());
    emit scoreSelected(item->info().filePath());
}

void TemplateBrowser::handleItemActivated(QTreeWidgetItem* item)
{
    if (item->flags() & Qt::ItemIsSelectable) {
        emit scoreActivated(static_cast<TemplateItem*>(item)->info().filePath());
    }
}

bool TemplateBrowser::eventFilter(QObject* watched, QEvent* event)
{
    // Enter activates the current item; a dialog around must not take the
    // same key for its default button
    if (watched == templateTree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && templateTree->currentIndex().isValid()) {
            static_cast<QObject*>(templateTree)->event(event);
            event->accept();
            return true;
        }
    }
    // a category opens or closes under the mouse and leaves the chosen file
    // chosen
    if (watched == templateTree->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const QModelIndex index = templateTree->indexAt(static_cast<QMouseEvent*>(event)->pos());
        if (index.isValid() && !(index.flags() & Qt::ItemIsSelectable)) {
            if (event->type() == QEvent::MouseButtonPress) {
                templateTree->toggleExpanded(index);
            }
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TemplateBrowser::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) {
        retranslateUi(this);
    }
}

}  // namespace Cv
