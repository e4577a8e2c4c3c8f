#pragma once

// The cost panel the links benchmark fills is a window: it goes before the application does.
void releaseLinksBench();
