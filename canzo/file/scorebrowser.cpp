// The score browser builds one heading and icon grid per folder and one
// grid for loose files in the column of its scroll area. The pictures are
// composed once per file path and kept in the shared pixmap cache, so that
// building the browser again reads no score file.

#include "scorebrowser.h"

#include <algorithm>
#include <cmath>

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QSet>
#include <QStyle>
#include <QVBoxLayout>

#include "mainwindow.h"
#include "icons.h"
#include "scoreitem.h"
#include "scorelistwidget.h"
#include "scorepreview.h"

namespace Cv {

namespace {

bool isScoreFileName(const QString& path)
{
    return path.endsWith(".cvcz") || path.endsWith(".cvcx");
}

QPixmap documentIcon()
{
    // The result may be a null pixmap, which genScoreItem() tests before scaling or drawing it.
    if (QIcon* icon = icons[int(Icons::document)]) {
        return icon->pixmap(QSize(50, 60));
    }
    return QPixmap();
}

}  // namespace

ScoreBrowser::ScoreBrowser(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    // A child of the list area from the start; setScores() keeps it through every rebuild and
    // filter() decides when it is seen.
    _noMatchedScoresLabel = new QLabel(tr("There are no templates matching the current search."), scoreList);
    _noMatchedScoresLabel->setObjectName("noMatchedScoresLabel");
    _noMatchedScoresLabel->hide();
    scoreListLayout->addWidget(_noMatchedScoresLabel);
    preview->hide();
    connect(preview, &ScorePreview::doubleClicked, this, &ScoreBrowser::scoreActivated);
}

void ScoreBrowser::setShowPreview(bool on)
{
    // Read when a list is created, so it has to be set before setScores() for the selection mode
    // to follow it.
    _showPreview = on;
}

QString ScoreBrowser::displayName(const QString& name) const
{
    QString s = name;
    // Only the first character is tested, then three are cut: "01-Choral_Works" is shown as
    // "Choral Works".
    if (_stripNumbers && !s.isEmpty() && s.at(0).isNumber()) {
        s = s.mid(3);
    }
    return s.replace('_', ' ');
}

QLabel* ScoreBrowser::makeHeading(const QString& text)
{
    auto label = new QLabel(text, scoreList);
    QFont f = label->font();
    f.setWeight(QFont::Bold);
    label->setFont(f);
    // Remembered so that filter() can tell a heading from other labels in the same column.
    _headings.append(label);
    return label;
}

ScoreListWidget* ScoreBrowser::createScoreList()
{
    auto list = new ScoreListWidget(scoreList);
    list->setViewMode(QListView::IconMode);
    list->setWrapping(true);
    list->setFlow(QListView::LeftToRight);
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    list->setLayoutMode(QListView::SinglePass);
    list->setUniformItemSizes(true);
    list->setWordWrap(true);
    list->setTextElideMode(Qt::ElideRight);
    // The icon is 30 pixels lower than the cell, which leaves that strip for the name below it.
    list->setIconSize(QSize(list->cellWidth(), list->cellHeight() - 30));
    list->setSpacing(list->space());
    list->setFrameShape(QFrame::NoFrame);
    list->setLineWidth(0);
    // The lists never scroll themselves. They grow to the size of their contents, and the area
    // around them does the scrolling.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    // Without a preview a click opens the score at once, so there is nothing to keep selected.
    if (!_showPreview) {
        list->setSelectionMode(QAbstractItemView::NoSelection);
    } else {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    // Where the style activates items on a single click, itemActivated already reports it, and
    // handling the click too would report the score twice.
    if (!list->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, list)) {
        // after the click's own handling; nothing when the list went meanwhile
        QPointer<ScoreListWidget> guard(list);
        connect(list, &QListWidget::itemClicked, this, [this, guard](QListWidgetItem* item) {
            QMetaObject::invokeMethod(
                this, [this, guard, item]() {
                    // The guard turns null when the list is deleted, and row() gives -1 for an
                    // item that is not in the list.
                    if (guard && guard->row(item) >= 0) {
                        scoreClicked(item);
                    }
                },
                Qt::QueuedConnection);
        });
    }
    connect(list, &QListWidget::itemActivated, this, &ScoreBrowser::setScoreActivated);
    _scoreLists.append(list);
    return list;
}

ScoreItem* ScoreBrowser::genScoreItem(const QFileInfo& fi, ScoreListWidget* list)
{
    const qreal dpr = list->devicePixelRatioF();
    // The picture is composed in device pixels: an icon width of 100 at a ratio of 1.5 gives 150,
    // so it stays sharp on dense screens.
    const QSize size(int(std::lround(list->iconSize().width() * dpr)), int(std::lround(list->iconSize().height() * dpr)));
    const QString path = fi.filePath();
    const QString base = fi.completeBaseName();
    QPixmap picture;
    // Found again by path, the picture skips both reading the thumbnail and painting.
    if (!QPixmapCache::find(path, &picture)) {
        QPixmap thumbnail = mainWindowThumbnail(path);
        if (thumbnail.isNull()) {
            thumbnail = documentIcon();
        }
        if (!thumbnail.isNull()) {
            // Two pixels less in each direction leave room for the frame, and the picture is drawn
            // at (1, 1) inside it.
            thumbnail = thumbnail.scaled(size.width() - 2, size.height() - 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        picture = QPixmap(size);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setPen(QPen(QColor(0, 0, 0, 128), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        p.setBrush(Qt::white);
        if (base == "00-Blank" || base == "Create_New_Score") {
            const qreal radius = 8 * dpr;
            p.drawRoundedRect(QRectF(0, 0, size.width() - 1, size.height() - 1), radius, radius);
        } else {
            p.drawRect(QRect(QPoint(0, 0), QPoint(size.width() - 2, size.height() - 2)));
        }
        // The blank entry stays an empty sheet even if a thumbnail was found.
        if (base != "00-Blank" && !thumbnail.isNull()) {
            p.drawPixmap(1, 1, thumbnail);
        }
        // Painting has to end before the pixmap is changed and stored below.
        p.end();
        // Set only after the drawing, so that the coordinates above stay in device pixels; from
        // here on the picture is shown at its logical size.
        picture.setDevicePixelRatio(dpr);
        QPixmapCache::insert(path, picture);
    }
    ScoreInfo info(fi);
    info.setPixmap(picture);
    auto item = new ScoreItem(info);

    QFont f = font();
    f.setPixelSize(11);
    f.setBold(_boldTitle);
    QString text;
    // These two file names stand for actions and get a translated, always bold text. The others
    // follow the settings for titles and numbers.
    if (base == "00-Blank") {
        text = tr("Choose Instruments");
        f.setBold(true);
    } else if (base == "Create_New_Score") {
        text = tr("Create New Score…");
        f.setBold(true);
    } else {
        text = displayName(base);
    }
    item->setText(text);
    item->setFont(f);
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    item->setIcon(QIcon(picture));
    item->setSizeHint(QSize(list->cellWidth(), list->cellHeight()));
    return item;
}

void ScoreBrowser::setScores(QList<QFileInfo> entries)
{
    // the old lists go once control is back in the event loop: an
    // activation that rebuilt the browser may still run in one of them
    scoreListLayout->removeWidget(_noMatchedScoresLabel);
    // The label for an empty search has left the layout just before, so this loop disposes of the
    // old headings and lists but not of it.
    while (QLayoutItem* li = scoreListLayout->takeAt(0)) {
        if (QWidget* w = li->widget()) {
            // Deletion waits for the event loop, so the old widgets are hidden now to keep them
            // from showing among the new ones.
            w->hide();
            w->deleteLater();
        }
        delete li;
    }
    // The pointers are dropped while the widgets still exist, so later calls never reach a list
    // awaiting deletion.
    _scoreLists.clear();
    _headings.clear();
    if (_showCustomCategory) {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const QFileInfo& a, const QFileInfo& b) { return a.fileName() < b.fileName(); });
    }
    // Holds the paths already placed, across all folders and the loose files, so each path appears
    // once, in the first group that offers it.
    QSet<QString> shown;
    for (const QFileInfo& entry : entries) {
        if (!entry.isDir()) {
            continue;
        }
        QLabel* heading = makeHeading(displayName(entry.fileName()));
        scoreListLayout->addWidget(heading);
        ScoreListWidget* list = createScoreList();
        scoreListLayout->addWidget(list);
        const QFileInfoList files = QDir(entry.filePath())
                                        .entryInfoList({ "*.cvcz", "*.cvcx" }, QDir::Files,
                                                       QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& f : files) {
            if (shown.contains(f.filePath())) {
                continue;
            }
            list->addItem(genScoreItem(f, list));
            shown.insert(f.filePath());
        }
        // A folder that adds nothing leaves no bare heading. Both pointers leave the lists before
        // the widgets are deleted; deleting a widget also takes it out of the layout.
        if (list->count() == 0) {
            _headings.removeOne(heading);
            _scoreLists.removeOne(list);
            delete heading;
            delete list;
        }
    }
    ScoreListWidget* loose = nullptr;
    // A second pass, so that all folder groups stand before the loose files are placed. Their list
    // is created with the first accepted file, so no empty grid appears.
    for (const QFileInfo& entry : entries) {
        if (!entry.isFile() || shown.contains(entry.filePath()) || !isScoreFileName(entry.filePath())) {
            continue;
        }
        // after the first folder's group; without a heading of its own
        // the list takes the heading's place, so that it never comes
        // between the next folder's heading and list
        if (!loose) {
            // Heading and list of the first folder take places 0 and 1, so the loose files start
            // at 2, or their list at 3 below a heading of its own. With no folders, the limit to
            // the layout's count puts them at 0 and 1.
            int place = 2;
            if (_showCustomCategory) {
                scoreListLayout->insertWidget(std::min(place++, scoreListLayout->count()),
                                              makeHeading(tr("Custom Templates")));
            }
            loose = createScoreList();
            scoreListLayout->insertWidget(std::min(place, scoreListLayout->count()), loose);
        }
        loose->addItem(genScoreItem(entry, loose));
        shown.insert(entry.filePath());
    }
    scoreListLayout->addWidget(_noMatchedScoresLabel);
}

void ScoreBrowser::showInPreview(ScoreListWidget* list, int row)
{
    list->setCurrentRow(row);
    if (auto item = static_cast<ScoreItem*>(list->item(row))) {
        preview->setScore(item->info());
    }
}

void ScoreBrowser::selectFirst()
{
    // Looks at the first list only. With no list or no item in it, the preview keeps what it
    // shows.
    if (_scoreLists.isEmpty() || _scoreLists.first()->count() == 0) {
        return;
    }
    showInPreview(_scoreLists.first(), 0);
}

void ScoreBrowser::selectLast()
{
    if (_scoreLists.isEmpty() || _scoreLists.first()->count() == 0) {
        return;
    }
    showInPreview(_scoreLists.first(), _scoreLists.first()->count() - 1);
}

// Matches the shown text, not the file name, without regard to case. An empty text matches
// everything and so brings all items back.
void ScoreBrowser::filter(const QString& text)
{
    bool any = false;
    for (ScoreListWidget* list : _scoreLists) {
        int visible = 0;
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem* item = list->item(i);
            const bool match = item->text().contains(text, Qt::CaseInsensitive);
            item->setHidden(!match);
            visible += match ? 1 : 0;
        }
        // the heading just before the list, when it has one
        const int at = scoreListLayout->indexOf(list);
        // A list at place 0 has nothing before it. One without a heading follows another list, for
        // which the cast gives null, so no other group's heading is touched.
        QLayoutItem* before = at > 0 ? scoreListLayout->itemAt(at - 1) : nullptr;
        auto heading = before ? qobject_cast<QLabel*>(before->widget()) : nullptr;
        if (heading && _headings.contains(heading)) {
            heading->setVisible(visible > 0);
        }
        list->setVisible(visible > 0);
        // The list's size follows its visible items, so the layout has to be told to measure it
        // again.
        list->updateGeometry();
        any = any || visible > 0;
    }
    // With no lists at all nothing can match either, and the label appears.
    _noMatchedScoresLabel->setVisible(!any);
}

void ScoreBrowser::scoreClicked(QListWidgetItem* item)
{
    if (!item) {
        return;
    }
    auto scoreItem = static_cast<ScoreItem*>(item);
    // Without a preview the click itself opens the score. Otherwise it only selects, and opening
    // is left to activation or to a double click in the preview.
    if (!_showPreview) {
        emit scoreActivated(scoreItem->info().filePath());
        return;
    }
    preview->setScore(scoreItem->info());
    emit scoreSelected(scoreItem->info().filePath());
    // Each list keeps a selection of its own, so the others are cleared to leave one selected
    // score in the whole browser.
    for (ScoreListWidget* list : _scoreLists) {
        if (list != item->listWidget()) {
            list->clearSelection();
        }
    }
}

void ScoreBrowser::setScoreActivated(QListWidgetItem* item)
{
    if (item) {
        emit scoreActivated(static_cast<ScoreItem*>(item)->info().filePath());
    }
}

}  // namespace Cv
