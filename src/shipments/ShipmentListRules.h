#pragma once

#include "platform/value/Value.h"

#include <QString>
#include <QStringList>
#include <vector>

// The shipment list's rules that need no widget: the rights and the buttons they show, the row
// colours of master groups, where an editor's row goes in the grid, and the look of the exported
// sheet. Colours are Windows colour values (red + 256 x green + 65536 x blue), as the grid and the
// sheet take them.
namespace ShipmentListRules {

constexpr int rgb(int red, int green, int blue)
{
    return red + 256 * green + 65536 * blue;
}

constexpr int White = rgb(255, 255, 255);
constexpr int Grey = rgb(220, 220, 220);
// A group whose carrier refuses sample shipments.
constexpr int Pink = rgb(255, 200, 200);
constexpr int LightPink = rgb(255, 235, 235);
// The grid's own master and detail colours of the master/detail setting.
constexpr int MasterRowColour = 16777215;
constexpr int DetailRowColour = 16776960;
// The exported sheet: the column-title row and the group band.
constexpr int TitleRowColour = 15395562;
constexpr int BandColour = 13431551;

// IsSampleCarrier of a carrier that refuses sample shipments.
constexpr int RefusesSamples = 2;

struct Rights
{
    bool Insert = false;
    bool Update = false;
    bool Delete = false;
    bool UpdateI = false;
    bool DeleteI = false;
    bool Memo = false;
};

// The rights of the Action texts of the rights rows, compared exactly (case matters).
Rights RightsOf(const QStringList& actions);

// The toolbar roles whose buttons the rights show or hide; the other roles keep what the toolbar
// definition gives them.
struct ButtonRight
{
    QString role;
    bool visible;
};
std::vector<ButtonRight> ButtonsByRights(const Rights& rights);
// True when the role may run with these rights ("s" adds a shipment: it needs Insert).
bool RoleAllowed(const QString& role, const Rights& rights);

// The back colour of the masterCount-th master row (from 1) of a load.
int MasterColour(int masterCount, const Value& isSampleCarrier);

// The grid columns that take the 20 values of an editor's row, in the row's order.
const QStringList& EditRowColumns();

// The columns removed from the exported sheet, in the grid's column order, and the sheet
// columns then hidden.
const QStringList& RemovedExportFields();
const QStringList& HiddenExportRanges();

// The back colour of each data row of the sheet from the shown text of its first cell: a text
// that does not begin with the current key opens a new band keyed by its text before the first
// "/", in the other colour. The first key is "z", the first colour white.
std::vector<int> BandColours(const QStringList& firstCellTexts);

} // namespace ShipmentListRules
