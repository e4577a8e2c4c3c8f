#pragma once

#include <QString>

namespace Shipments {

// The process-wide edit mode through which the shipment list tells an editor what to do, read by
// the editor when it opens a transaction and by its handlers: "Add", "Update", "Delete",
// "MoreInfo" or "List". Only the list writes it.
inline QString EditMode;

} // namespace Shipments
