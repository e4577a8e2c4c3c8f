// Makes the action print's workbook template from its description:
//   make_detail_template DESCRIPTION.json OUTPUT.xlsx
#include "platform/error/KelError.h"
#include "platform/office/XlsxDescription.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

// Reads the whole JSON description into memory and hands its bytes, with the output path, to
// XlsxDescription. The exit code is 0 when the write returns, 1 when the description cannot be
// opened or a KelError is raised, 2 for a wrong argument count.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program's own name counts as the first argument.
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: make_detail_template DESCRIPTION.json OUTPUT.xlsx\n");
        return 2;
    }
    QFile description(args[1]);
    if (!description.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[1]), qPrintable(description.errorString()));
        return 1;
    }
    try {
        XlsxDescription::write(description.readAll(), args[2]);
    } catch (const KelError& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[1]), qPrintable(e.description()));
        return 1;
    }
    return 0;
}
