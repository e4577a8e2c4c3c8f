#pragma once

#include <QString>

// One failure as the server reports it: a native code and its text.
struct DbError
{
    int code = 0;
    QString text;
};
