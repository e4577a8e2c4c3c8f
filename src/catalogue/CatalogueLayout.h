#pragma once

#include "platform/value/Value.h"

#include <QString>
#include <QStringList>
#include <span>

// The catalogue's form as data: the controls placed at design time with their frame, place and
// size (twips) and design caption; the Tags the set-up gives them; the sample list's column
// definitions; the market check view's two role lists; the step between the stock rows. The
// control builds itself from these tables; nothing here touches a widget.
namespace CatalogueLayout {

constexpr int DesignWidth = 14640;
constexpr int DesignHeight = 6930;
// The stock rows stand one list position apart, counted from the hidden template row.
constexpr int StockRowStep = 350;
constexpr int GridMargin = 120;

enum class Kind
{
    Label,
    BoldLabel,
    TextBox,
    CheckBox,
    Button,
    Combo,
    Grid,
    CheckView,
    Frame,
};

enum class Place
{
    ListFrame,
    DetailFrame,
    StockFrame,
};

struct Design
{
    const char* name;
    // The element's index in its control array, -1 for a control of its own.
    int index;
    Kind kind;
    Place place;
    int left, top, width, height;
    // The caption at design, shown until a screen text replaces it.
    const char* caption;
    bool visible;
    // The Tag given at design; the set-up gives the others theirs.
    const char* tag = "";
};

// Every design control but the toolbar and the two frames of frm_frames, in creation order.
std::span<const Design> design();
// The control named so (with its index for an element of an array), or nullptr.
const Design* designOf(const QString& name, int index = -1);

// The top of the stock row at a 1-based position of the department list: the template row is
// position 1.
int stockRowTop(int templateTop, int position);

// The Tags InitComponents gives: the labels by index, the combo boxes as key field "®" display
// field, the frames, the grid and the check view by their screen-text key.
QString labelTag(int index);
QString comboTag(const QString& combo);

// The nine column definitions of the sample list, each its fields joined by "®©".
QStringList sampleColumns();
// The market check view's role lists "Main" (the read-only view list) and "Edit", 18 fields each.
Value marketRoleLists();
// The check view's built-in column captions: field and caption pairs.
QString marketCaptions();

} // namespace CatalogueLayout
