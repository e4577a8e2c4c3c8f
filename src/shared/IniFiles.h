#pragma once

#include <QFile>
#include <QList>
#include <QString>
#include <memory>

// The configuration file: sections of keys read into memory, looked up without regard to case,
// changed, and written back whole. The text is UTF-8 when the file is valid UTF-8, else code page
// 1252. Lines end at CR LF, CR or LF. Nothing is trimmed; a stored value keeps its leading "=" so
// that lines without one are written back as they were read.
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

    // Lines are stored as the three-digit codes of their characters in the ANSI code page.
    bool IsCrypted() const { return m_crypted; }
    void setIsCrypted(bool crypted) { m_crypted = crypted; }

    // Reads the file into the sections (adding to what is held) and keeps it open.
    bool OpenFile();
    QString GetValue(const QString& ls_Section, const QString& ls_Key) const;
    // True only when an existing entry was changed (a line read without "=" then gets one); an
    // appended entry leaves false.
    bool SetValue(const QString& ls_Section, const QString& ls_Key, const QString& ls_NewValue);
    // Writes every section with entries through a temporary file beside the file. A single-byte
    // file is written back in code page 1252 while its text fits and reads back the same, else
    // as UTF-8; false, and nothing written, when the text cannot be written whole.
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
    bool EncodeLine(const QString& line, QString* encoded) const;
    bool DecodeLine(const QString& line, QString* decoded) const;
    bool fileBytes(const QString& text, QByteArray* bytes, bool* utf8) const;
    int findSection(const QString& name) const;
    static int findKey(const Section& section, const QString& key);

    QString m_fileName;
    bool m_crypted = false;
    std::unique_ptr<QFile> m_heldFile;
    QList<Section> m_sections;
    // The file's text is UTF-8 when it reads as such, else code page 1252; decided when the file
    // is read and kept on save while the text fits it.
    bool m_utf8 = true;
};
