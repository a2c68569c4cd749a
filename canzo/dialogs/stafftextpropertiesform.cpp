/*
 * Builds the controls of a dialog with four tab pages and fills in their texts. The setup step
 * creates pages, controls and layouts with most texts still empty, then calls the translation
 * step, which writes titles, labels and list texts into what already exists. That order is fixed,
 * because the translation step uses the stored control pointers without checking them. The
 * pointers are plain members that the dialog class inherits, while the controls themselves belong
 * to their parent widgets. The values set here are only starting values; no staff text is read.
 */
#include "stafftextpropertiesform.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/namedwidget.h"

namespace Cv {

namespace {

QLabel* boldLabel(QWidget* parent, const char* name)
{
    auto* l = namedWidget<QLabel>(parent, name);
    // QWidget::font() gives read-only access, so the font is changed on a copy and set again. The
    // size of 10 points replaces whatever size the label inherited.
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(10);
    l->setFont(f);
    return l;
}

}  // namespace

void StaffTextPropertiesForm::setupUi(QDialog* dialog)
{
    // A name the dialog was given before this call is kept.
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("StaffTextProperties"));
    }
    dialog->resize(954, 588);
    auto* layout = new QVBoxLayout(dialog);
    tabWidget = namedWidget<QTabWidget>(dialog, "tabWidget");

    // the voices' channels
    tabChangeChannel = namedWidget<QWidget>(tabWidget, "tabChangeChannel");
    auto* change = new QVBoxLayout(tabChangeChannel);
    switchLabel = boldLabel(tabChangeChannel, "switchLabel");
    change->addWidget(switchLabel);
    auto* grid = new QGridLayout();
    voiceLabel = boldLabel(tabChangeChannel, "voiceLabel");
    channelLabel = boldLabel(tabChangeChannel, "channelLabel");
    grid->addWidget(voiceLabel, 0, 0, 1, 4);
    grid->addWidget(channelLabel, 0, 4);
    // Grid row 0 holds the two headings, so row r of the arrays sits in grid row r + 1. For v = 2
    // and row = 1 the button is named "voice3_2", shows "3", is stored in voice[2][1] and sits in
    // grid row 2, column 2. In the numbering of voiceButtonClicked that pair is 256 × 2 + 1 = 513.
    for (int row = 0; row < 4; ++row) {
        for (int v = 0; v < 4; ++v) {
            const QByteArray name = QString("voice%1_%2").arg(v + 1).arg(row + 1).toLatin1();
            auto* b = namedWidget<QToolButton>(tabChangeChannel, name.constData());
            b->setCheckable(true);
            b->setText(QString::number(v + 1));
            // The property name depends on the voice alone, so the four buttons of one voice carry
            // the same property whatever their row. Qt adds it as a dynamic property, since
            // QToolButton declares none of that name.
            b->setProperty(QString("voice%1").arg(v + 1).toLatin1().constData(), true);
            voice[v][row] = b;
            grid->addWidget(b, row + 1, v);
        }
        const QByteArray name = QString("channelCombo%1").arg(row + 1).toLatin1();
        channelCombo[row] = namedWidget<QComboBox>(tabChangeChannel, name.constData());
        grid->addWidget(channelCombo[row], row + 1, 4);
    }
    // Only the combo box column stretches, so the voice buttons stay narrow when the dialog is
    // widened.
    grid->setColumnStretch(4, 1);
    change->addLayout(grid);
    change->addStretch(1);
    // The tab title is left empty here; retranslateUi finds the tab through its page pointer,
    // which therefore has to be set by then.
    tabWidget->addTab(tabChangeChannel, QString());

    // the MIDI actions of each channel
    tabMidiAction = namedWidget<QWidget>(tabWidget, "tabMidiAction");
    auto* actions = new QHBoxLayout(tabMidiAction);
    auto* left = new QVBoxLayout();
    channelListLabel = boldLabel(tabMidiAction, "channelListLabel");
    channelList = namedWidget<QTreeWidget>(tabMidiAction, "channelList");
    // The two columns match the name and description headers that retranslateUi sets.
    channelList->setColumnCount(2);
    // One channel at a time, because the action list beside it shows the actions of the selected
    // channel.
    channelList->setSelectionMode(QAbstractItemView::SingleSelection);
    channelList->setSelectionBehavior(QAbstractItemView::SelectRows);
    channelList->setAlternatingRowColors(true);
    channelList->setRootIsDecorated(false);
    left->addWidget(channelListLabel);
    left->addWidget(channelList);
    auto* right = new QVBoxLayout();
    actionListLabel = boldLabel(tabMidiAction, "actionListLabel");
    actionList = namedWidget<QTreeWidget>(tabMidiAction, "actionList");
    actionList->setColumnCount(2);
    // A channel can have several actions. In this mode a click toggles one row and leaves the
    // other rows selected, with no modifier key needed.
    actionList->setSelectionMode(QAbstractItemView::MultiSelection);
    actionList->setSelectionBehavior(QAbstractItemView::SelectRows);
    actionList->setIndentation(0);
    actionList->setRootIsDecorated(false);
    right->addWidget(actionListLabel);
    right->addWidget(actionList);
    actions->addLayout(left);
    actions->addLayout(right);
    tabWidget->addTab(tabMidiAction, QString());

    // swing
    tabSwing = namedWidget<QWidget>(tabWidget, "tabSwing");
    auto* swingPage = new QVBoxLayout(tabSwing);
    setSwingBox = namedWidget<QGroupBox>(tabSwing, "setSwingBox");
    // An unchecked group box disables its children, so the swing controls can't be used until the
    // box is checked.
    setSwingBox->setCheckable(true);
    setSwingBox->setChecked(false);
    auto* swing = new QGridLayout(setSwingBox);
    swingLabel = namedWidget<QLabel>(setSwingBox, "swingLabel");
    swingOff = namedWidget<QRadioButton>(setSwingBox, "swingOff");
    swingEighth = namedWidget<QRadioButton>(setSwingBox, "swingEighth");
    swingSixteenth = namedWidget<QRadioButton>(setSwingBox, "swingSixteenth");
    // Radio buttons with the same parent exclude each other, so checking one of the three clears
    // the others. This preset holds even while the box around them is off.
    swingEighth->setChecked(true);
    swing->addWidget(swingLabel, 0, 0);
    swing->addWidget(swingOff, 0, 1);
    swing->addWidget(swingEighth, 0, 2);
    swing->addWidget(swingSixteenth, 0, 3);
    ratioLabel = namedWidget<QLabel>(setSwingBox, "ratioLabel");
    swingBox = namedWidget<QSpinBox>(setSwingBox, "swingBox");
    // The spin box clamps to this range: setting 40 would give 50. The number is a percentage, and
    // its sign is added as a suffix in retranslateUi.
    swingBox->setRange(50, 99);
    swingBox->setValue(60);
    swing->addWidget(ratioLabel, 1, 0);
    swing->addWidget(swingBox, 1, 1);
    swing->setColumnStretch(4, 1);
    swingPage->addWidget(setSwingBox);
    swingPage->addStretch(1);
    tabWidget->addTab(tabSwing, QString());

    // capo
    tabCapo = namedWidget<QWidget>(tabWidget, "tabCapo");
    auto* capoPage = new QVBoxLayout(tabCapo);
    setCapoBox = namedWidget<QGroupBox>(tabCapo, "setCapoBox");
    setCapoBox->setCheckable(true);
    setCapoBox->setChecked(false);
    auto* capo = new QHBoxLayout(setCapoBox);
    capoLabel = namedWidget<QLabel>(setCapoBox, "capoLabel");
    fretList = namedWidget<QComboBox>(setCapoBox, "fretList");
    // The index is the fret, from 0 for no capo up to 12. The entries have to exist before
    // retranslateUi runs, because it changes item texts and adds no items.
    for (int i = 0; i < 13; ++i) {
        fretList->addItem(QString());
    }
    capo->addWidget(capoLabel);
    capo->addWidget(fretList);
    capo->addStretch(1);
    capoPage->addWidget(setCapoBox);
    capoPage->addStretch(1);
    tabWidget->addTab(tabCapo, QString());

    layout->addWidget(tabWidget);
    buttonBox = namedWidget<QDialogButtonBox>(dialog, "buttonBox");
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttonBox);

    // Has to come after the last control is created, the button box aside, since every control
    // with a text is used there.
    retranslateUi(dialog);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

// Can be called again after a language change: it replaces texts only, so the pages, checked
// buttons and chosen fret stay as they are.
void StaffTextPropertiesForm::retranslateUi(QDialog* dialog)
{
    // The form is no QObject and has no tr() of its own. The context name has to match the one in
    // the translation files, or the source texts are shown.
    auto tr = [](const char* s) { return QCoreApplication::translate("StaffTextProperties", s); };
    dialog->setWindowTitle(tr("Staff Text Properties"));
    tabWidget->setTabText(tabWidget->indexOf(tabChangeChannel), tr("Change Channel"));
    tabWidget->setTabText(tabWidget->indexOf(tabMidiAction), tr("MIDI Action"));
    tabWidget->setTabText(tabWidget->indexOf(tabSwing), tr("Swing Settings"));
    tabWidget->setTabText(tabWidget->indexOf(tabCapo), tr("Capo Settings"));
    switchLabel->setText(tr("Switch one or more voices to a specified channel:"));
    voiceLabel->setText(tr("Voice:"));
    channelLabel->setText(tr("Channel:"));
    channelListLabel->setText(tr("Channel:"));
    actionListLabel->setText(tr("Actions for selected channel:"));
    channelList->setHeaderLabels({ tr("Name"), tr("Description") });
    actionList->setHeaderLabels({ tr("Name"), tr("Description") });
    setSwingBox->setTitle(tr("Swing Settings"));
    swingLabel->setText(tr("Swing:"));
    swingOff->setText(tr("Off"));
    swingEighth->setText(tr("Eighth note"));
    swingSixteenth->setText(tr("Sixteenth note"));
    ratioLabel->setText(tr("Select swing ratio:"));
    swingBox->setSuffix(tr("%"));
    setCapoBox->setTitle(tr("Capo Settings"));
    capoLabel->setText(tr("Capo fret:"));
    // Only the first entry needs translating; the others show their own index, so entry 5 reads
    // "5".
    fretList->setItemText(0, tr("No capo"));
    for (int i = 1; i < 13; ++i) {
        fretList->setItemText(i, QString::number(i));
    }
}

}  // namespace Cv
