/*
 * Converts a workbook to PDF by running an external office program without a window and waiting
 * for it to end. convert() finds the program, lets it write into a temporary folder, checks the
 * result and only then moves it to the requested path. Failures are raised as KelError:
 * CannotCreateObject for a missing program, ApplicationDefinedError for the rest. A Program object
 * overrides the program's name for its lifetime.
 */
#include "platform/office/SpreadsheetPdf.h"

#include "platform/error/KelError.h"
#include "platform/office/SpreadsheetApp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

namespace {

std::optional<QString>& programOverride()
{
    static std::optional<QString> program;
    return program;
}

KelError conversionError(const QString& what)
{
    return KelError(SpreadsheetApp::ApplicationDefinedError, what, QStringLiteral("SpreadsheetPdf"));
}

// The profile the program runs with, made once per process and removed at its end: a warm
// profile makes every conversion after the first one faster.
QString profileFolder()
{
    static std::unique_ptr<QTemporaryDir> folder;
    // A folder that could not be made is tried again on the next call; an empty result tells
    // convert() that it failed.
    if (!folder || !folder->isValid())
        folder = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("kel-office-XXXXXX")));
    return folder->isValid() ? folder->path() : QString();
}

} // namespace

QString SpreadsheetPdf::program()
{
    const QString name = programOverride().value_or(QString::fromLatin1(ProgramName));
    // A name with a slash is taken as a path and must be executable; a bare name is searched for
    // in the PATH. Both give an empty string when nothing fits.
    if (name.contains(u'/'))
        return QFileInfo(name).isExecutable() ? name : QString();
    return QStandardPaths::findExecutable(name);
}

void SpreadsheetPdf::requireProgram()
{
    if (program().isEmpty())
        throw KelError(SpreadsheetApp::CannotCreateObject,
                       QStringLiteral("The spreadsheet program (%1) is not installed: install the package %2 "
                                      "to print workbooks")
                           .arg(QString::fromLatin1(ProgramName), QString::fromLatin1(PackageName)),
                       QStringLiteral("SpreadsheetPdf"));
}

void SpreadsheetPdf::convert(const QString& workbook, const QString& pdf)
{
    requireProgram();
    const QString exe = program();
    const QString profile = profileFolder();
    // Made beside the target so that the final rename stays on the same file system in the usual
    // case. Its destructor removes whatever is left, also when an exception is thrown.
    QTemporaryDir out(QFileInfo(pdf).absolutePath() + QStringLiteral("/.kel-pdf-XXXXXX"));
    if (profile.isEmpty() || !out.isValid())
        throw conversionError(QStringLiteral("No folder for the conversion of %1 can be made").arg(workbook));

    QProcess process;
    process.setProgram(exe);
    process.setArguments({QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                          QStringLiteral("--headless"), QStringLiteral("--invisible"),
                          QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"),
                          QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                          out.path(), QFileInfo(workbook).absoluteFilePath()});
    // Error output joins standard output, so readAll() below can quote both in the message.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    if (!process.waitForStarted(30000))
        throw conversionError(
            QStringLiteral("The spreadsheet program %1 does not start: %2").arg(exe, process.errorString()));
    if (!process.waitForFinished(TimeoutMs)) {
        // kill() does not wait, so up to 5 seconds are given for the process to end before its
        // output folder is removed.
        process.kill();
        process.waitForFinished(5000);
        throw conversionError(QStringLiteral("The spreadsheet program gave no PDF of %1 within %2 seconds")
                                  .arg(workbook)
                                  .arg(TimeoutMs / 1000));
    }
    // Only the last suffix is replaced: report.v2.xlsx gives report.v2.pdf.
    const QString made =
        QDir(out.path()).filePath(QFileInfo(workbook).completeBaseName() + QStringLiteral(".pdf"));
    QFile result(made);
    // A missing or unreadable file fails here as well, so an exit code of 0 alone does not count
    // as success.
    const bool isPdf = result.open(QIODevice::ReadOnly) && result.read(5) == "%PDF-";
    result.close();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !isPdf)
        throw conversionError(
            QStringLiteral("The spreadsheet program made no PDF of %1: %2")
                .arg(workbook, QString::fromLocal8Bit(process.readAll()).trimmed().left(500)));
    // QFile::rename() does not overwrite, so an existing PDF has to go first. A conversion that
    // failed earlier has left it untouched.
    QFile::remove(pdf);
    if (!QFile::rename(made, pdf))
        throw conversionError(QStringLiteral("The PDF %1 cannot be written").arg(pdf));
}

SpreadsheetPdf::Program::Program(const QString& program) : m_previous(programOverride())
{
    programOverride() = program;
}

SpreadsheetPdf::Program::~Program()
{
    programOverride() = m_previous;
}
