#pragma once

#include <QString>
#include <QtGlobal>

// The rules of the files linked to a manual cost line, apart from any widget or database: the
// type a file is stored under, the name a linked file is opened under and whether it opens
// without asking, and the folders the links keep files in. Each folder is the user's own,
// readable by its owner only.
namespace LinkFiles {

// Mails dragged from a mail client, and .eml files.
inline const QString MailType = QStringLiteral("EML");
// The type of a file whose name has no extension.
inline const QString NoType = QStringLiteral("DAT");

// The extension as the file's name gives it ("xlsx" for report.xlsx); empty when it has none.
QString extensionOf(const QString& fileName);
// The extension's first three characters in upper case ("XLS"); NoType when there is none.
QString typeOf(const QString& fileName);
// The file is a mail file (.eml, any case).
bool isMailFile(const QString& fileName);

// The name a stored file is opened under: "File_" + its key + "." + an extension of the known
// types (mail files, PDF, pictures, text, office documents). The extension the link recorded is
// taken when it is known and fits the stored type, else the type's own; a type that is not known
// gets "dat", and the user is asked before such a file is opened.
struct OpenName
{
    QString fileName;
    bool known = false;
};
OpenName openName(qint64 storedKey, const QString& type, const QString& extension);

// "DC_Email_" + the stored file's key + ".eml": a message dragged from a mail client, as saved.
QString mailFileName(qint64 storedKey);

// Where the files of links not yet stored wait: one folder per new manual line below it.
QString cacheRoot();
// Where messages dragged from a mail client are saved.
QString downloadFolder();
// Where linked files are written to be opened.
QString openFolder();
// Makes the folder (and what is missing above it) and leaves it readable by its owner only.
bool makePrivateFolder(const QString& path);

} // namespace LinkFiles
