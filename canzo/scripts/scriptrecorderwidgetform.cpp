/*
 * Builds the dock's widgets in code, lays them out in a three-column grid and connects them to the
 * dock's slots. The object names matter as much as the pointers, since the connection at the end
 * is made by matching names. The dock owns the contents widget, which in turn owns the controls.
 */
#include "scriptrecorderwidgetform.h"

#include <QDockWidget>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Cv {

namespace {

// Gives the widget its parent and object name together, as the lookup by name needs both. Without
// a text the widget starts empty, as the folder label and the name edit do.
template<class W>
W* recorderFormWidget(QWidget* parent, const char* name, const char* text = nullptr)
{
    auto w = new W(parent);
    w->setObjectName(QLatin1String(name));
    if (text) {
        w->setText(QString::fromLatin1(text));
    }
    return w;
}

}  // namespace

void ScriptRecorderWidgetForm::setupUi(QDockWidget* dock)
{
    // A name the dock's owner has already set is kept.
    if (dock->objectName().isEmpty()) {
        dock->setObjectName(QStringLiteral("ScriptRecorderWidget"));
    }
    dock->setWindowTitle(QStringLiteral("Script Recorder"));
    dockWidgetContents = new QWidget(dock);
    dockWidgetContents->setObjectName(QStringLiteral("dockWidgetContents"));
    auto grid = new QGridLayout(dockWidgetContents);

    label_2 = recorderFormWidget<QLabel>(dockWidgetContents, "label_2", "Folder:");
    folderLabel = recorderFormWidget<QLabel>(dockWidgetContents, "folderLabel");
    // Keeps a path that contains markup characters from being shown as rich text.
    folderLabel->setTextFormat(Qt::PlainText);
    // the elided path follows the dock's width, never widens it
    folderLabel->setMinimumWidth(1);
    folderLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    changeFolderButton = recorderFormWidget<QPushButton>(dockWidgetContents, "changeFolderButton", "Change folder");
    label_2->setBuddy(changeFolderButton);
    label_3 = recorderFormWidget<QLabel>(dockWidgetContents, "label_3", "Script name:");
    scriptNameEdit = recorderFormWidget<QLineEdit>(dockWidgetContents, "scriptNameEdit");
    label_3->setBuddy(scriptNameEdit);
    recordButton = recorderFormWidget<QPushButton>(dockWidgetContents, "recordButton", "Record");
    replayButton = recorderFormWidget<QPushButton>(dockWidgetContents, "replayButton", "Replay");

    grid->addWidget(label_2, 0, 0);
    grid->addWidget(folderLabel, 0, 1);
    grid->addWidget(changeFolderButton, 0, 2);
    grid->addWidget(label_3, 1, 0);
    grid->addWidget(scriptNameEdit, 1, 1);
    grid->addWidget(recordButton, 2, 1);
    grid->addWidget(replayButton, 2, 2);
    dock->setWidget(dockWidgetContents);

    QWidget::setTabOrder(changeFolderButton, scriptNameEdit);
    QWidget::setTabOrder(scriptNameEdit, recordButton);
    QWidget::setTabOrder(recordButton, replayButton);
    // Must come after the named children exist: it searches the dock's children and links, for
    // example, recordButton's clicked signal to on_recordButton_clicked(). Renaming either side
    // breaks the link without a compile error.
    QMetaObject::connectSlotsByName(dock);
}

}  // namespace Cv
