#include "scoremigrationdialog.h"

#include <QQmlEngine>
#include <QQuickItem>

#include "model/score.h"
#include "scoremigrationdialogmodel.h"

// resources of a static library are registered by hand, outside any namespace;
// the page uses the palettes' button
static void initScoreMigrationResources()
{
    static bool done = false;
    if (!done) {
        Q_INIT_RESOURCE(migration);
        Q_INIT_RESOURCE(palettes);
        done = true;
    }
}

namespace Cv {

ScoreMigrationDialog::ScoreMigrationDialog(QQmlEngine* engine, Score* score)
    : QQuickView(engine, nullptr), _model(new ScoreMigrationDialogModel(score, this))
{
    initScoreMigrationResources();
    qRegisterMetaType<ScoreMigrationDialogModel*>("ScoreMigrationDialogModel*");
    setMinimumWidth(600);
    setMinimumHeight(_model->isAutomaticPlacementAvailable() ? 570 : 548);
    setFlags(Qt::Dialog);
    setTitle(score ? score->title() : QString());
    setSource(QUrl("qrc:/qml/migration/ScoreMigrationDialog.qml"));
    setModality(Qt::ApplicationModal);
    setResizeMode(QQuickView::SizeRootObjectToView);
    resize(qMax(width(), minimumWidth()), qMax(height(), minimumHeight()));
    connect(_model, &ScoreMigrationDialogModel::closeRequested, this, &QWindow::close);
    if (QQuickItem* root = rootObject()) {
        root->setProperty("model", QVariant::fromValue(_model));
    }
}

ScoreMigrationDialog::~ScoreMigrationDialog() = default;

void ScoreMigrationDialog::focusInEvent(QFocusEvent* event)
{
    QQuickView::focusInEvent(event);
    if (QQuickItem* root = rootObject()) {
        root->forceActiveFocus();
    }
}

}  // namespace Cv
