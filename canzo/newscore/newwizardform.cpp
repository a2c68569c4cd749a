#include "newwizardform.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>

namespace Cv {

void NewWizardForm::setupUi(QWidget* w)
{
    if (w->objectName().isEmpty()) {
        w->setObjectName(QStringLiteral("NewWizard"));
    }
    auto* grid = new QGridLayout(w);
    // Pointers to the member pointers, so that the loop can fill in the public fields themselves.
    QLineEdit** edits[] = { &title, &subtitle, &composer, &poet, &copyright };
    const char* names[] = { "title", "subtitle", "composer", "poet", "copyright" };
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(w);
        _labels[i] = label;
        *edits[i] = new QLineEdit(w);
        (*edits[i])->setObjectName(QString::fromLatin1(names[i]));
        label->setBuddy(*edits[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(*edits[i], i, 1);
    }
    // The stretching row below the last field takes up spare height and keeps the fields together
    // at the top.
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 1);
    // Must come last, since it writes to labels and fields through pointers that are null until
    // the loop has run.
    retranslateUi(w);
}

void NewWizardForm::retranslateUi(QWidget*)
{
    const struct {
        const char* label;
        const char* name;
        const char* description;
    } rows[] = {
        { QT_TRANSLATE_NOOP("NewWizard", "Title:"), QT_TRANSLATE_NOOP("NewWizard", "Title"),
          QT_TRANSLATE_NOOP("NewWizard", "Enter score title") },
        { QT_TRANSLATE_NOOP("NewWizard", "Subtitle:"), QT_TRANSLATE_NOOP("NewWizard", "Subtitle"),
          QT_TRANSLATE_NOOP("NewWizard", "Enter score subtitle") },
        { QT_TRANSLATE_NOOP("NewWizard", "Composer:"), QT_TRANSLATE_NOOP("NewWizard", "Composer"),
          QT_TRANSLATE_NOOP("NewWizard", "Enter the composer's name") },
        { QT_TRANSLATE_NOOP("NewWizard", "Lyricist:"), QT_TRANSLATE_NOOP("NewWizard", "Lyricist"),
          QT_TRANSLATE_NOOP("NewWizard", "Enter the lyricist's name") },
        { QT_TRANSLATE_NOOP("NewWizard", "Copyright:"), QT_TRANSLATE_NOOP("NewWizard", "Copyright"),
          QT_TRANSLATE_NOOP("NewWizard", "Enter copyright information") },
    };
    QLineEdit* edits[] = { title, subtitle, composer, poet, copyright };
    for (int i = 0; i < 5; ++i) {
        // The cast holds because setupUi stores nothing but QLabel objects in this array. The
        // context must equal the one in the table above, or the translations are not found.
        static_cast<QLabel*>(_labels[i])->setText(QCoreApplication::translate("NewWizard", rows[i].label));
        edits[i]->setAccessibleName(QCoreApplication::translate("NewWizard", rows[i].name));
        edits[i]->setAccessibleDescription(QCoreApplication::translate("NewWizard", rows[i].description));
    }
}

}  // namespace Cv
