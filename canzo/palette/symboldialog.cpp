/*
 * Shows the symbols of one SMuFL range as palette cells, drawn in the chosen score font and
 * narrowed by the search text. Changing the font or the text empties the palette and fills it
 * again through createSymbols, which reads both from the widgets. Those widgets therefore have to
 * exist, and the font list has to be filled, before the palette is first made.
 */
#include "symboldialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "appglobals.h"
#include "model/masterscore.h"
#include "palette.h"
#include "palettescrollarea.h"
#include "symbols/scorefont.h"
#include "smuflranges.h"
#include "symbols/sym.h"
#include "symbols/symbol.h"

namespace Cv {

SymbolDialog::SymbolDialog(const QString& range, QWidget* parent)
    : QWidget(parent, Qt::WindowFlags(Qt::Dialog | Qt::Window)), _range(range)
{
    setupUi();
    int idx = 0;
    int currentIndex = 0;
    for (const ScoreFont& f : ScoreFont::scoreFonts()) {
        fontList->addItem(f.name());
        // If both names are listed the later one wins; if neither is, the first font stays
        // selected. With fonts A, Bravura and B, the index becomes 1.
        if (f.name() == "Orvane" || f.name() == "Bravura") {
            currentIndex = idx;
        }
        ++idx;
    }
    fontList->setCurrentIndex(currentIndex);

    auto l = new QVBoxLayout();
    frame->setLayout(l);
    createSymbolPalette();
    auto sa = new PaletteScrollArea(_palette);
    l->addWidget(sa);

    _palette->setAcceptDrops(false);
    _palette->setDrawGrid(true);
    _palette->setSelectable(true);

    // Connected last, because filling the font list and selecting a font change its index, and the
    // slot would then reach for _palette before it exists.
    connect(systemFlag, &QCheckBox::stateChanged, this, &SymbolDialog::systemFlagChanged);
    connect(fontList, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &SymbolDialog::systemFontChanged);
    connect(search, &QLineEdit::textChanged, this, &SymbolDialog::on_search_textChanged);
    connect(clearSearch, &QPushButton::clicked, this, &SymbolDialog::on_clearSearch_clicked);
}

void SymbolDialog::setupUi()
{
    setObjectName("SymbolDialogBase");
    resize(711, 532);
    auto top = new QVBoxLayout(this);

    auto searchRow = new QHBoxLayout;
    search = new QLineEdit(this);
    search->setObjectName("search");
    clearSearch = new QPushButton(this);
    clearSearch->setObjectName("clearSearch");
    searchRow->addWidget(search);
    searchRow->addWidget(clearSearch);
    searchRow->addStretch();
    top->addLayout(searchRow);

    frame = new QFrame(this);
    frame->setObjectName("frame");
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    top->addWidget(frame);

    auto fontRow = new QHBoxLayout;
    systemFlag = new QCheckBox(this);
    systemFlag->setObjectName("systemFlag");
    _label = new QLabel(this);
    _label->setObjectName("label");
    fontList = new QComboBox(this);
    fontList->setObjectName("fontList");
    fontRow->addWidget(systemFlag);
    fontRow->addStretch();
    fontRow->addWidget(_label);
    fontRow->addWidget(fontList);
    top->addLayout(fontRow);
    // Sets text on the widgets made above, so it has to come after them. The frame is still empty
    // here; the constructor gives it its layout.
    retranslate();
}

void SymbolDialog::retranslate()
{
    const char* context = "SymbolDialogBase";
    setWindowTitle(QCoreApplication::translate(context, "Symbols"));
    search->setPlaceholderText(QCoreApplication::translate(context, "Search"));
    clearSearch->setText(QCoreApplication::translate(context, "Clear"));
    systemFlag->setText(QCoreApplication::translate(context, "System flag"));
    _label->setText(QCoreApplication::translate(context, "Font:"));
}

void SymbolDialog::createSymbolPalette()
{
    _palette = new Palette();
    _palette->setSymbolCodeMenu(true);
    createSymbols();
}

void SymbolDialog::createSymbols()
{
    const int currentIndex = fontList->currentIndex();
    const QVector<ScoreFont>& fonts = ScoreFont::scoreFonts();
    // The combo box was filled in the order of scoreFonts, so its index also serves for that
    // vector. With nothing selected the index is -1, and the score's own font is used.
    ScoreFont* f = currentIndex >= 0 && currentIndex < fonts.size() ? ScoreFont::fontFactory(fonts[currentIndex].name())
                                                                    : gscore->scoreFont();
    _palette->clear();
    const QMap<QString, QStringList>& ranges = smuflRanges();
    // An unknown range gives an empty list, and so an empty palette.
    const QStringList names = ranges.value(_range);
    const QString text = search->text();
    for (const QString& name : names) {
        const SymId id = Sym::lnhash.value(name, SymId::noSym);
        const QString userName = QCoreApplication::translate("symUserNames", Sym::symUserNames[int(id)]);
        // The search looks at the translated, readable name and not at the SMuFL glyph name,
        // ignoring case: "CLEF" finds a symbol shown as "G clef". An empty search lets all names
        // through.
        if (!text.isEmpty() && !userName.contains(text, Qt::CaseInsensitive)) {
            continue;
        }
        auto s = new Symbol(gscore);
        s->setFlag(ElementFlag::MOVABLE, true);
        s->setSym(id, f);
        _palette->append(s, QCoreApplication::translate("symUserNames", qPrintable(userName))
                                + QString(" \"<sym>%1</sym>\"").arg(name));
    }
}

void SymbolDialog::systemFlagChanged(int state)
{
    // A partially checked box counts as off.
    const bool set = state == Qt::Checked;
    for (int i = 0; i < _palette->size(); ++i) {
        Element* e = _palette->element(i);
        // Cells without an element, or with one of another type, are passed over.
        if (e && e->type() == ElementType::SYMBOL) {
            e->setSystemFlag(set);
        }
    }
}

void SymbolDialog::systemFontChanged(int)
{
    createSymbols();
}

void SymbolDialog::on_search_textChanged(const QString&)
{
    createSymbols();
}

void SymbolDialog::on_clearSearch_clicked()
{
    // Clearing a filled box already rebuilds the palette through textChanged; an empty box sends
    // no signal, and then the direct call below does it.
    search->clear();
    createSymbols();
}

void SymbolDialog::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The text was matched against names in the former language. Clearing it, if there was
        // any, also rebuilds the cells with the new names through textChanged.
        search->clear();
    }
}

}  // namespace Cv
