#pragma once

#include <QFile>
#include <QList>
#include <QString>
#include <memory>

// The configuration file: sections of keys read into memory, looked up without regard to case,
// changed, and written back whole. Lines end at CR LF, CR or LF. Nothing is trimmed; a stored
// value keeps its leading "=" so that lines without one are written back as they were read.
// No member shows a message or raises: a failure gives false (or empty text).
class IniFiles
{
public:
    IniFiles();
    ~IniFiles();
    IniFiles(const IniFiles&) = delete;
    IniFiles& operator=(const IniFiles&) = delete;

    QString FileName() const { return m_fileName; }
    void setFileName(const QString& ls_FileName) { m_fileName = ls_FileName; }

    // Lines are stored as three-digit character codes.
    bool IsCrypted() const { return m_crypted; }
    void setIsCrypted(bool crypted) { m_crypted = crypted; }

    // Reads the file into the sections (adding to what is held) and keeps it open.
    bool OpenFile();
    QString GetValue(const QString& ls_Section, const QString& ls_Key) const;
    // True only when an existing entry was changed; an appended entry leaves false.
    bool SetValue(const QString& ls_Section, const QString& ls_Key, const QString& ls_NewValue);
    // Writes every section with entries through a temporary file beside the file.
    bool SaveFile();
    bool CloseFile();

private:
    struct Entry
    {
        QString key;
        QString stored;
    };
    struct Section
    {
        QString name;
        QList<Entry> entries;
    };

    void AddSection(const QString& name);
    QString EncodeLine(const QString& line) const;
    QString DecodeLine(const QString& line) const;
    QByteArray toBytes(const QString& text) const;
    QString fromBytes(const QByteArray& bytes) const;
    int findSection(const QString& name) const;
    static int findKey(const Section& section, const QString& key);

    QString m_fileName;
    bool m_crypted = false;
    std::unique_ptr<QFile> m_heldFile;
    QList<Section> m_sections;
    // The file's text is UTF-8 when it reads as such, else single-byte; saves keep the form read.
    bool m_utf8 = true;
};
