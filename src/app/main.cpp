/*
 * Starts the Qt application, names it, installs the screen font, and runs the event loop only if
 * the window's Form_Load succeeds.
 */
#include "platform/ui/ProgramFacts.h"
#include "platform/ui/ScreenFont.h"
#include "startup/QEL_Mgr.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral(KEL_PROGRAM_TITLE));
    ProgramFacts::setTitle(QStringLiteral(KEL_PROGRAM_TITLE));
    ScreenFont::install();

    QEL_Mgr window;
    if (!window.Form_Load())
        return 0;
    window.show();
    return app.exec();
}
