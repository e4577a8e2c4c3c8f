// The cost panel's linked files of the manual line: where the list of links is filled and where the
// files waiting in the cache are stored once the new manual line is saved. The links themselves
// (reading, dropping, removing, opening) belong to the e-mail links of the cost lines, which fill
// in the members below.

#include "shipments/DCCost.h"

#include "platform/ui/MessageBox.h"
#include "shared/Globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QStorageInfo>

QString DCCost::cacheFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Cache/DCCost/");
}

bool DCCost::EML_MasterExists() const
{
    return ml_TransCode != 0 && ms_Mode != QLatin1String("Add");
}

void DCCost::RefreshLinkedEmails()
{
    try {
        lv_emails->clear();
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("RefreshLinkedEmails"));
    }
}

void DCCost::RefreshLinkedEmailsCache()
{
    try {
        lv_emails->clear();
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("RefreshLinkedEmailsCache"));
    }
}

bool DCCost::EML_InsertFileFromCache(const QString& /*as_CachedPath*/, qint64 /*al_TransCode*/)
{
    // No cached file carries its link yet, so none can be stored.
    return false;
}

bool DCCost::IsNTFS(const QString& path) const
{
    const QStorageInfo volume(QFileInfo(path).absolutePath());
    return volume.isValid() && volume.fileSystemType().compare("ntfs", Qt::CaseInsensitive) == 0;
}

void DCCost::clearCacheFolder()
{
    const QDir folder(cacheFolder());
    if (!folder.exists())
        return;
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        Globals::DeleteFile(file.absoluteFilePath());
}

void DCCost::storeCachedLinks()
{
    const QDir folder(cacheFolder());
    if (!folder.exists())
        return;
    for (const QFileInfo& file :
         folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (EML_InsertFileFromCache(file.absoluteFilePath(), ml_TransCode))
            continue;
        const QString text =
            m_helpers.GetMsgTextEx(5160, ms_Lang, QStringLiteral("#Link was not added!!! ($FILE$)"),
                                   {{QStringLiteral("$FILE$"), file.fileName()}});
        MessageBox::show(text, MessageBox::vbOKOnly | MessageBox::vbCritical);
    }
}
