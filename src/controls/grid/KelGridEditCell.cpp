// Placing a host's editor over the grid's current cell. The grid only lays the editor out;
// reading the typed value, writing it into the cell and hiding the editor are the host's.
#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelGrid.h"

#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/PendingEvents.h"
#include "platform/ui/Twips.h"

#include <QFont>

void KelGrid::EditCell(QWidget* ao_Control)
{
    if (!ao_Control)
        return;
    const int cellWidth = Grid->cellWidth();
    const int cellHeight = Grid->cellHeight();
    // A cell scrolled out of view or in a hidden column has no place to edit in.
    if (cellWidth <= 0 || cellHeight <= 0)
        return;
    // The container's twips: the grid's place, the cell's place on the surface, and the surface's
    // place inside the grid, which the grid lays out in pixels.
    const double left = double(Left()) + Grid->cellLeft() + Twips::fromPixelsX(Grid->x());
    const double top = double(Top()) + Grid->cellTop() + Twips::fromPixelsY(Grid->y());
    ao_Control->move(Twips::toPixelsX(left), Twips::toPixelsY(top));
    ao_Control->resize(Twips::toPixelsX(cellWidth), ao_Control->height());

    const QString type = ControlType::typeName(ao_Control);
    if (type.compare(QLatin1String("TextBox"), Qt::CaseInsensitive) == 0) {
        ao_Control->resize(ao_Control->width(), Twips::toPixelsY(cellHeight));
        QFont font = ao_Control->font();
        font.setFamily(Grid->fontName());
        font.setPointSizeF(Grid->fontSize());
        ao_Control->setFont(font);
    } else if (type.compare(QLatin1String("KelCombobox"), Qt::CaseInsensitive) == 0) {
        // The combo box keeps the height of its own list box.
        if (auto* combo = qobject_cast<KelCombobox*>(ao_Control)) {
            QFont font = combo->Font();
            font.setFamily(Grid->fontName());
            font.setPointSizeF(Grid->fontSize());
            combo->setComboFont(font);
        }
    }
    PendingEvents::process();
    ao_Control->setVisible(true);
    ao_Control->setFocus();
}
