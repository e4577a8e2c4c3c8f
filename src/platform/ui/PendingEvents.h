#pragma once

// Lets the window events that are waiting run now (the classic DoEvents), for example after a
// long operation or before a control reports a choice.
class PendingEvents
{
public:
    static void process();
};
