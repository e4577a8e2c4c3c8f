/*
 * Sends a PDF to an external print command, or copies it to a file and has the desktop open that.
 * print() asks defaultPrinter() first, and an empty name selects the file route. Otherwise
 * commandFor() builds the argument list and the process runs under a time limit, its exit code
 * deciding between success and an error. The shared Printer object supplies the chosen device and
 * the output file.
 */
#include "platform/office/PdfPrint.h"

#include "KelConfig.h"
#include "platform/error/KelError.h"
#include "platform/office/Printer.h"
#include "platform/office/SpreadsheetApp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cstdio>

namespace {

// Without a value here the build setting KEL_PRINT_COMMAND applies.
std::optional<QString>& commandOverride()
{
    static std::optional<QString> command;
    return command;
}

KelError printError(const QString& what)
{
    return KelError(Printer::PrinterError, what, QStringLiteral("PdfPrint"));
}

QString pdfTarget()
{
    QString file = Printer::current().outputFile();
    if (file.isEmpty()) {
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty())
            folder = QDir::homePath();
        file = QDir(folder).filePath(QStringLiteral("Print.pdf"));
    }
    return file;
}

// Builds the copy in a hidden temporary file in the target's own folder, because a rename works
// only within one file system. The target is replaced in one step, so nobody sees half a file.
void copyWhole(const QString& from, const QString& to)
{
    const QFileInfo target(to);
    QDir().mkpath(target.absolutePath());
    QTemporaryFile part(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    QFile source(from);
    if (!part.open() || !source.open(QIODevice::ReadOnly))
        throw printError(QStringLiteral("The PDF file %1 cannot be written: %2").arg(to, part.errorString()));
    // The size comparison catches a short write, and flush() brings out a full disk before the old
    // target is replaced.
    if (part.write(source.readAll()) != source.size() || !part.flush())
        throw printError(QStringLiteral("The PDF file %1 cannot be written: %2").arg(to, part.errorString()));
    part.close();
    if (std::rename(QFile::encodeName(part.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        throw printError(QStringLiteral("The PDF file %1 cannot be written").arg(to));
    // The temporary name is gone after the rename. Until here auto-removal stays on, so each throw
    // above cleans up the partial copy.
    part.setAutoRemove(false);
}

} // namespace

QString PdfPrint::defaultPrinter()
{
    QStringList installed = Printer::installedNames();
    installed.removeAll(Printer::pdfPrinterName());
    if (installed.isEmpty())
        return {};
    // While the Printer is set to write a file, this is the PDF printer's name, which is not in
    // the list, so the system's default is tried next.
    const QString chosen = Printer::current().deviceName();
    if (installed.contains(chosen))
        return chosen;
    const QString system = QPrinterInfo::defaultPrinterName();
    return installed.contains(system) ? system : installed.first();
}

QStringList PdfPrint::commandFor(const QString& printer, const QString& file)
{
    const QString line = commandOverride().value_or(QString::fromUtf8(KEL_PRINT_COMMAND));
    // Splitting comes before filling, so spaces in names make no new words: "lp -d %p %f" with
    // "Office 2" and "/tmp/a b.pdf" gives four words, the last two being those names.
    QStringList words = QProcess::splitCommand(line);
    for (QString& word : words) {
        // One pass over the word, so a printer or file name holding "%f" stays as it is.
        QString filled;
        for (qsizetype i = 0; i < word.size(); ++i) {
            // A "%" at the end of a word or before another letter is copied unchanged.
            if (word[i] == u'%' && i + 1 < word.size() && (word[i + 1] == u'p' || word[i + 1] == u'f')) {
                filled += word[i + 1] == u'p' ? printer : file;
                ++i;
            } else {
                filled += word[i];
            }
        }
        word = filled;
    }
    return words;
}

QString PdfPrint::print(const QString& pdf, SpreadsheetApp& desktop)
{
    const QString printer = defaultPrinter();
    if (printer.isEmpty()) {
        const QString target = pdfTarget();
        copyWhole(pdf, target);
        // The copy stays on disk even when this fails.
        if (!desktop.openFile(target))
            throw printError(
                QStringLiteral("The PDF file %1 was written, but no program opened it").arg(target));
        return target;
    }
    // An absolute path starts with "/", so the command cannot take the file name for an option.
    QStringList words = commandFor(printer, QFileInfo(pdf).absoluteFilePath());
    if (words.isEmpty())
        throw printError(QStringLiteral("No print command is set"));
    QProcess process;
    // Error output joins the normal output, so the message below can quote it.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The list is passed by reference, so start() sees it without the program name, whichever
    // argument is evaluated first. No shell is involved.
    process.start(words.takeFirst(), words);
    if (!process.waitForStarted(10000))
        throw printError(
            QStringLiteral("The print command cannot start: %1 (the package cups-client holds lp)")
                .arg(process.errorString()));
    if (!process.waitForFinished(TimeoutMs)) {
        process.kill();
        // Gives the killed process time to end before the QProcess object is destroyed.
        process.waitForFinished(5000);
        throw printError(QStringLiteral("The printer %1 did not take the print").arg(printer));
    }
    // The exit code means something only after a normal exit, so a crash is tested first. At most
    // 500 characters of the output are quoted.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw printError(QStringLiteral("The printer %1 did not take the print: %2")
                             .arg(printer, QString::fromLocal8Bit(process.readAll()).trimmed().left(500)));
    return printer;
}

PdfPrint::Command::Command(const QString& command) : m_previous(commandOverride())
{
    commandOverride() = command;
}

PdfPrint::Command::~Command()
{
    // Restores the command in force before, so nested objects must end in reverse order.
    commandOverride() = m_previous;
}
