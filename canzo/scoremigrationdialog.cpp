/*
 * Builds a small dialog that names the score and has a Close button. The score must not be null,
 * as its title is read at once.
 */
#include "scoremigrationdialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "score.h"

namespace Cv {

ScoreMigrationDialog::ScoreMigrationDialog(QQmlEngine* engine, Score* score, QWidget* parent)
    : QDialog(parent), _engine(engine), _score(score)
{
    setObjectName("ScoreMigrationDialog");
    // Closing deletes the dialog, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Score migration"));
    auto text = new QLabel(tr("This score was made with an older version: %1").arg(score->title()));
    auto buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
}

}  // namespace Cv
