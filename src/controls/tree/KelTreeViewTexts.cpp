// The control's own texts in six languages, the captions they give and the find panel's level list.
#include "controls/tree/KelTreeView.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <array>

namespace {

// Columns: German, Dutch, French, Italian, Spanish, English (every other code).
using Row = std::array<const char*, 6>;
// The row number is the index passed to GetLocalText, and callers use plain numbers, so inserting
// or reordering rows would change captions elsewhere. New texts belong at the end, with the array
// size raised.
const std::array<Row, 15> Texts = {{
    {"Folgende", "Zoek volgende", "Chercher suivant", "Ricerca seguente", "Buscar el siguiente", "Find next"},
    {"Finden", "Zoek", "Chercher", "Cercare", "Buscar", "Find..."},
    {"Mehr Information", "Meer info", "Plus d 'infos", "Altre info", "Mas información", "More info..."},
    {"Schließen", "Annuleer", "Annuler", "Cancellare", "Cancelar", "Cancel"},
    {"Niveau", "Niveau", "Niveau", "livello", "Nivel", "Level"},
    {"Text", "Tekst", "Texte", "Testo", "Texto", "Text"},
    {"Alles", "Alles", "Tout", "Tutto", "Todo", "All"},
    {"Anzahl", "Tel op", "Compter", "Conteggio", "Contar", "Count"},
    {"Alle item", "Alles", "Tous les produits", "Tutto", "Todos los Items", "All items:"},
    {"Nächstes Niveau", "Volgend niveau", "Niveau suivant", "Prossimo livello", "Próximo Nivel",
     "Next level"},
    {"Überprüftete Items", "Items Checked", "Products Selectionnes", "Punti verificati", "Items chequeados",
     "Items checked:"},
    {"Checkbox", "Gebruik check box functie", "Utilse les check boxes", "Seleziona opzioni",
     "Utilice las casillas de chequeo", "Use checkboxes"},
    {"Check all", "Check all", "Check all", "Check all", "Check all", "Check all"},
    {"Uncheck all", "Uncheck all", "Uncheck all", "Uncheck all", "Uncheck all", "Uncheck all"},
    {"Nicht gefunden", "Niet gevonden", "Pas trouvé", "Non trovato", "No encontrado", "Not found"},
}};

} // namespace

// Picks the row by index and the column by language letter. Index 7 with "F" finds column 2 and
// gives "Compter"; with an unlisted letter the search gives -1, which selects column 5, "Count".
// An index outside the table gives an empty string.
QString KelTreeView::GetLocalText(int index, const QString& languageCode)
{
    if (index < 0 || index >= int(Texts.size()))
        return QString();
    // The code is compared exactly: a lower-case letter gives English.
    static const QString Codes = QStringLiteral("GDFIS");
    // The letters stand in the order of the table's first five columns. The length test comes
    // first, so an empty code does not reach at(0) and a longer one falls to English.
    const qsizetype column = languageCode.size() == 1 ? Codes.indexOf(languageCode.at(0)) : -1;
    return QString::fromUtf8(Texts[size_t(index)][size_t(column < 0 ? 5 : column)]);
}

// The language is stored first because FillLevelCombo reads it. That call rebuilds the level list
// with numbered captions, so names given through setLevelNames are lost and have to be set again
// after a change of language.
void KelTreeView::setLanguage(const QString& language)
{
    ms_Language = language;
    FillLevelCombo();
    MenuCheckBoxes->setText(GetLocalText(11, ms_Language));
    MenuCheckAll->setText(GetLocalText(12, ms_Language));
    MenuUnCheckAll->setText(GetLocalText(13, ms_Language));
    MenuCount->setTitle(GetLocalText(7, ms_Language));
    MenuInfo->setTitle(GetLocalText(2, ms_Language));
    MenuFind->setText(GetLocalText(1, ms_Language));
    lblLevel->setText(GetLocalText(4, ms_Language));
    lblText->setText(GetLocalText(5, ms_Language));
}

void KelTreeView::FillLevelCombo()
{
    cmbLevel->clear();
    // The item's data, not its position, is the level to search, and -1 stands for all levels.
    // Captions count from 1 and data from 0, so "Level 1" carries 0.
    cmbLevel->addItem(GetLocalText(6, ms_Language), -1);
    for (int i = 0; i < ml_Levels; ++i)
        cmbLevel->addItem(GetLocalText(4, ms_Language) + QLatin1Char(' ') + QString::number(i + 1), i);
    cmbLevel->setCurrentIndex(0);
    // The selection has been reset, so the next click must start a new search instead of
    // continuing the old one.
    mb_FindRestart = true;
}

bool KelTreeView::FindShow() const
{
    // Asks whether the panel is shown relative to this control, so the answer holds even while the
    // control itself is hidden.
    return frmFind->isVisibleTo(this);
}

void KelTreeView::setFindShow(bool show)
{
    mb_FindRestart = true;
    frmFind->setVisible(show);
    UserControl_Resize();
    if (show)
        txtFind->setFocus();
}

void KelTreeView::setLevelNames(const Value& lv_LevelNames)
{
    cmbLevel->clear();
    cmbLevel->addItem(GetLocalText(6, ms_Language), -1);
    // Anything but an array leaves just the entry for all levels. Otherwise the position in the
    // array becomes the level number.
    if (lv_LevelNames.isArray()) {
        const ValueList& names = lv_LevelNames.items();
        for (size_t i = 0; i < names.size(); ++i)
            cmbLevel->addItem(names[i].toText(), int(i));
    }
    cmbLevel->setCurrentIndex(0);
    mb_FindRestart = true;
}

void KelTreeView::cmdFindNext_Click()
{
    try {
        QString text = txtFind->text();
        bool doSearch = true;
        emit FindNextClick(text, doSearch);
        // A host that cancels gets no NodeFound signal, and the restart flag stays as it was.
        if (!doSearch)
            return;
        bool found = false;
        // The first click starts a search and later clicks continue it. A miss sets the flag
        // again, so the click after "not found" begins anew.
        if (mb_FindRestart) {
            mb_FindRestart = false;
            // Without any entry in the level list every level is searched.
            const int level = cmbLevel->currentIndex() >= 0 ? cmbLevel->currentData().toInt() : -1;
            // The field is read again here, so a text that a FindNextClick handler has put into it
            // is the one searched for.
            const Value sought(txtFind->text());
            // In an on-demand tree many nodes may not be loaded yet, so the search goes through
            // requests. In cursor mode, or with any other load type, Find does the work.
            if (ml_LoadType != LoadOnDemand || CursorMode())
                found = Find(sought, 2, nullptr, level);
            else
                found = FindSQL(sought, level);
        } else {
            found = FindNext();
        }
        emit NodeFound(found);
        if (!found)
            mb_FindRestart = true;
    } catch (...) {
        ReportEventError(QStringLiteral("cmdFindNext_Click"));
    }
}

void KelTreeView::cmdCancel_Click()
{
    try {
        setFindShow(false);
    } catch (...) {
        ReportEventError(QStringLiteral("cmdCancel_Click"));
    }
}
