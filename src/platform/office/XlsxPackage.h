#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>

// The parts of an .xlsx package (a zip file), held in memory by name in the order the package
// lists them. Reading refuses what no sound workbook holds: too many parts, a part that unpacks to
// more than MaxPartSize, a package that unpacks to more than MaxTotalSize, so that a small hostile
// file cannot fill the memory. Failures raise the spreadsheet's application-defined error.
class XlsxPackage
{
public:
    static constexpr int MaxParts = 10000;
    static constexpr qint64 MaxPartSize = 64LL * 1024 * 1024;
    static constexpr qint64 MaxTotalSize = 256LL * 1024 * 1024;

    static XlsxPackage readFile(const QString& path);
    static XlsxPackage readBytes(const QByteArray& zip);

    bool contains(const QString& name) const { return m_parts.count(name) != 0; }
    // The part's bytes; empty for a part the package does not hold.
    QByteArray part(const QString& name) const;
    // Replaces a part, or adds it at the end.
    void setPart(const QString& name, const QByteArray& bytes);
    const QStringList& names() const { return m_order; }

    // Writes every part into a temporary file beside `path`, renamed to `path` once complete; a
    // failure leaves no file behind.
    void writeFile(const QString& path) const;

private:
    QStringList m_order;
    std::map<QString, QByteArray> m_parts;
};
